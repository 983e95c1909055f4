#pragma once
// The level-passed screen: the coin reward with its multiplier (the Main
// sub-panel) or, on chest levels, the gift chest first (ChestOpen), and the
// progress image towards the next bonus level or chest.
//
// The passed level's number is taken once per entry into the level-passed
// state: the screen shown again within that state (after the shop closes)
// keeps it, although the stored level number has advanced by then.
#include <functional>
#include <string>
#include <vector>

#include "core/callback_list.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace platform {
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace ui {

class MainLevelPassedPanel;

enum class LevelPassedPanelState { Main = 0, ChestOpen = 1 };

// The chest's template and its pictures in the progress image.
struct ChestItem {
  // Builds the chest under a parent (the chest sub-panel's stand).
  std::function<platform::GameObject&(platform::Transform& parent)> ChestTemplate;
  std::string ChestIcon;    // the fill picture
  std::string ChestBWIcon;  // the picture behind it
};

class ChestOpenStatus {
 public:
  ChestOpenStatus(float prevPerc, float targetPerc, ui::ChestItem item, bool shouldOpen)
      : m_PreviousPercentage(prevPerc),
        m_TargetPercentage(targetPerc),
        m_ChestItem(std::move(item)),
        m_ShouldOpen(shouldOpen) {}
  float PreviousPercentage() const { return m_PreviousPercentage; }
  float TargetPercentage() const { return m_TargetPercentage; }
  const ui::ChestItem& ChestItem() const { return m_ChestItem; }
  bool ShouldOpen() const { return m_ShouldOpen; }

 private:
  float m_PreviousPercentage;
  float m_TargetPercentage;
  ui::ChestItem m_ChestItem;
  bool m_ShouldOpen;
};

class LevelPassedPanel : public platform::Component {
 public:
  using LevelPassedPanelState = ui::LevelPassedPanelState;
  static constexpr float kGlowDegreesPerSecond = 20;
  static constexpr float kTapPulseScale = 1.2f;
  static constexpr float kTapPulseSeconds = 0.9f;

  // --- scene settings ---
  ui::ChestItem ChestItem;
  platform::Ref<platform::Text> LevelCompletedText;
  platform::Ref<platform::RectTransform> TapToNextLevelButton;
  std::vector<std::string> m_CarSpritesBackGround, m_CarSprites;
  std::vector<std::string> m_BonusSpritesBackGround, m_BonusSprites;  // by BonusLevelType
  platform::Ref<platform::RectTransform> m_Glow;                      // optional
  platform::Ref<platform::RectTransform> m_Glow2;
  // [0] the Main sub-panel, [1] hidden whenever the screen opens or closes,
  // [2] the ChestOpen sub-panel.
  std::vector<platform::Ref<platform::GameObject>> m_Panels;
  platform::Ref<MainLevelPassedPanel> m_MainMenuPanel;

  // --- state ---
  int CompletedLevel() const { return m_CompletedLevel; }
  // A new entry into LevelPassed: the next showing takes the level number
  // again. Showings within the stay (the shop closing) keep it.
  void BeginStay();
  LevelPassedPanelState State() const { return _state; }
  void SetState(LevelPassedPanelState state);
  core::CallbackList<> StateChanged;
  const std::vector<std::string>& BonusSprites() const { return m_BonusSprites; }
  const std::vector<std::string>& BonusSpriteBackground() const { return m_BonusSpritesBackGround; }

  void UpdatePanel();
  void AnimateTapToNextLevel();
  void UpdateProgress();
  bool IsChestOpenReady() const;
  ChestOpenStatus GetResultChestStatus() const;
  void OnStateChanged();
  void ProgressPanel();
  void ProgressGame();
  void OnProgressClicked();
  // The multiplied reward's video finished and was paid (reward routing).
  void OnRewardedClaimPaid();
  int GetNextChestDistance() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int m_CompletedLevel = 0;
  bool m_EntryTaken = false;  // the number of this stay in LevelPassed is taken
  LevelPassedPanelState _state = LevelPassedPanelState::Main;
};

// The Main sub-panel: the claim controls and the progress image.
class MainLevelPassedPanel : public platform::Component {
 public:
  static constexpr float kProgressDelay = 0.2f;
  static constexpr float kBonusFloor = 0.2f;  // the lowest fifth of the bonus car is always filled
  static constexpr float kBonusPictureSize = 600;
  static constexpr float kChestPictureSize = 450;
  static constexpr float kFillSeconds = 1;
  static constexpr float kFillDelay = 0.5f;

  // --- scene settings ---
  platform::Ref<ui::LevelPassedPanel> m_LevelPassedPanel;
  platform::Ref<platform::Text> ChestPercentageText;
  platform::Ref<platform::Image> CarProgress;
  platform::Ref<platform::Image> CarBackGround;
  platform::Ref<platform::GameObject> ChestProgressParent;
  platform::Ref<platform::GameObject> Glow;
  platform::Ref<platform::GameObject> ClaimParent;
  platform::Ref<platform::RectTransform> m_Glow;  // optional

  void UpdatePanel();
  void UpdateCarImage(bool animate);
  void AnimateCarTypePercentage(float targetPerc, bool carImage);
  void ProgressPanel();
  void OnRetryClicked();
  bool IsProgressPending() const { return m_ProgressSequence.IsActive(); }

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::ScopedTween m_ProgressSequence;
  platform::ScopedTween m_FillTween;
};

}  // namespace ui
