#pragma once
// The bonus-level schedule of the scene "Game": a start level per bonus type
// and one interval decide on each entry into the main menu whether a VIP or a
// truck level is offered. An offer plays a short scene (the bonus character
// walks up to the offer camera) and then opens the offer panel of its type.
//
// The fields are scene settings, set before the component wakes.
#include <memory>
#include <utility>
#include <vector>

#include "core/bonus_level_type.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace ui {

class BonusLevelManager : public platform::Component {
 public:
  static constexpr size_t kTypeCount = 2;  // Vip, Truck
  static constexpr float kWalkDistance = 3;
  static constexpr float kWalkSeconds = 2.5f;
  static constexpr int kOfferCameraIndex = 3;
  // The animator parameter of the character's idle pose.
  static const int IsIdle;

  static BonusLevelManager* Instance() { return m_Instance.Get(); }
  static void ResetForTests() { m_Instance.Reset(); }

  // --- scene settings ---
  std::vector<platform::Ref<platform::GameObject>> m_BonusCharacters;    // not read
  std::vector<platform::Ref<platform::GameObject>> m_BonusEnvironments;  // by BonusLevelType
  std::vector<int> BonusStartLevels{4, 6};                               // by BonusLevelType
  int BonusLevelInterval = 4;

  // Every entry into the main menu: the remote values, then the offer when due.
  void OnLevelStarted();
  // The type offered at the stored level number, or -1.
  int CheckForBonusLevelOffer() const;
  // The 0-based bonus level of a type at the stored level number; 0 for a type
  // without a start level.
  int GetIndex(core::BonusLevelType type) const;
  // The nearest bonus type and its distance in levels; (-1, INT_MAX) without start levels.
  std::pair<int, int> GetNextBonusLevel() const;
  void OnBonusLevelRejected();
  // The character of the running (or last) offer scene.
  platform::GameObject* Character() const { return m_Character.Get(); }
  bool IsOfferSceneRunning() const { return m_WalkTween.IsActive(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void TakeRemoteOverrides();
  void PlayOfferScene(int type);
  void OpenOffer(int type);

  static inline platform::Ref<BonusLevelManager> m_Instance;
  platform::Ref<platform::GameObject> m_Character;
  platform::ScopedTween m_WalkTween;
  std::shared_ptr<const std::vector<int>> m_RefusedStarts;  // logged once
};

}  // namespace ui
