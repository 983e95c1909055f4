#pragma once
// The level-passed screen's gift-chest sub-panel: a 3D chest shakes and opens
// by itself, the item the shop model picks rises onto the stand of its
// category, and the player keeps it with a rewarded video or lets it go; then
// the screen falls back to the coin reward.
//
// The fields are scene settings, set before the component starts.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/callback_list.h"
#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace platform

namespace ui {

class Chest;
class LevelPassedPanel;
class ShopItem;

// The render target the chest camera draws into and ChestImage shows.
inline constexpr std::string_view kChestTexture = "chest";

class ChestOpenLevelPassedPanel : public platform::Component {
 public:
  static constexpr int kChestLayer = 23;
  static constexpr float kChestScale = 5;
  static constexpr float kOpenSeconds = 1.5f;
  static constexpr float kLoseItDelay = 1;
  static constexpr float kCarSwingDegrees = 80;
  static constexpr float kCarSwingSeconds = 3;
  static constexpr float kSinkDistance = 3;
  static inline const platform::Color kReadyColor{1, 1, 1, 1};
  static inline const platform::Color kNotReadyColor{0.625f, 0.625f, 0.625f, 1};

  // --- scene settings ---
  platform::Ref<platform::RectTransform> ProgressBar;  // kept hidden
  platform::Ref<platform::Image> ProgressImage;
  platform::Ref<platform::Text> PercentageText;
  platform::Ref<platform::Button> OpenButton;  // kept hidden
  platform::Ref<platform::Button> LoseItButton;
  platform::Ref<platform::Button> EquipButton;  // kept hidden
  platform::Ref<platform::Button> NextButton;   // kept hidden
  platform::Ref<platform::Button> ClaimButton;
  platform::Ref<platform::RawImage> ChestImage;
  platform::Ref<platform::Image> RarityBG;
  platform::Ref<platform::GameObject> GiftBoxTitle;  // kept hidden
  platform::Ref<platform::GameObject> TakeItTitle;
  platform::Ref<platform::Text> RarityText, NameText, BonusText;
  platform::Ref<platform::GameObject> CarParent, SWheelParent, GearParent;
  platform::Ref<platform::GameObject> ChestParent;  // the chest, and the stand of any other item
  platform::Ref<ui::LevelPassedPanel> m_LevelPassedPanel;
  platform::Ref<platform::Image> m_AdIcon;
  platform::Ref<platform::Text> m_OpenText;
  platform::Ref<platform::Button> m_OpenButton;
  // Builds the particle effect under a won item's stand.
  std::function<platform::GameObject&(platform::Transform& parent)> CarParticleTemplate;
  platform::Ref<platform::GameObject> ChestBG, ChestPattern;

  // --- state ---
  Chest* CurrentChest() const;
  const std::shared_ptr<ShopItem>& RewardItem() const { return m_RewardItem; }
  platform::GameObject* Reward() const { return m_Reward.Get(); }
  bool InputDisabled() const { return m_InputDisabled; }
  bool WaitShopCloseToProgress() const { return m_WaitShopCloseToProgress; }
  bool IsSwinging() const { return m_RewardTween.IsActive(); }

  void UpdateButtonInteractibles();
  // The opening sequence (the screen switched to this sub-panel).
  void UpdatePanel();
  platform::Sequence AnimatePercentage(float targetPerc);
  void OpenChest(std::shared_ptr<ShopItem> item);
  platform::Routine EndOpenAnimation(float delay);
  void ClaimClick();
  void OpenClick();
  // The gift video finished: the item is kept.
  void ClaimSuccess();
  void LoseItClick();
  void EquipClick();
  void NextClick();
  void OnShopStateChanged(bool state);
  void ProgressLevelPassedPanel();
  void ActivateLoseIt();
  platform::Routine ProgressLevelInternal(float delay);
  void SetAdsButtonVisibility(bool value);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShakeStep();
  void RevealStep();
  platform::GameObject* StandFor(const ShopItem& item) const;
  void ClearOpening();

  platform::Ref<Chest> m_Chest;
  bool m_InputDisabled = false;
  platform::ScopedTween m_OpenTween;
  platform::Vec3 m_RewardScale{1, 1, 1};
  std::shared_ptr<ShopItem> m_RewardItem;
  platform::Ref<platform::GameObject> m_Reward;
  platform::ScopedTween m_RewardTween;
  bool m_WaitShopCloseToProgress = false;
  bool m_RewardedReady = false;
  platform::Ref<platform::GameObject> m_CarParticle;
  platform::ScopedTween m_Sequence;  // the opening's steps
  platform::ScopedTween m_RewardScaleTween, m_RewardMoveTween, m_ChestSinkTween;
  platform::RoutineHandle m_EndOpenRoutine;
  core::Subscription m_ShopSubscription;
};

// Upper case of the ASCII letters; other bytes (such as UTF-8 letters) stay.
std::string UpperInvariant(const std::string& text);
// The reveal's bonus line, "{0}% BONUS CASH".
std::string BonusCashText(int percentage);

}  // namespace ui
