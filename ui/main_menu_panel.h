#pragma once
// The main menu: the level number, the start hint, the shop and plate buttons
// that slide in, the shop badge, the car-unlock bar and the repair panel.
// Shown and hidden by the interface controller; each showing refreshes it.
#include "core/callback_list.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"
#include "ui/car_unlock_bar.h"

namespace platform {
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace ui {

enum class MainMenuType { TapToStart = 0, HoldMove = 1 };

class MainMenuPanel : public platform::Component {
 public:
  static constexpr float kButtonHiddenX = -900;
  static constexpr float kButtonShownX = -251;
  static constexpr float kButtonSlideSeconds = 1;
  static constexpr int kTapHintFontSize = 86;
  static constexpr int kTapHintPulseFontSize = 100;
  static constexpr float kHandStartX = -305;
  static constexpr float kHandStartY = -96.5f;
  static constexpr float kHandEndX = 400;

  // --- scene settings ---
  ui::MainMenuType MainMenuType = ui::MainMenuType::TapToStart;
  platform::Ref<platform::Text> TapToStartText;
  platform::Ref<platform::Image> HoldMoveHand;
  platform::Ref<platform::Text> LevelText;
  platform::Ref<platform::RectTransform> ShopButton;
  platform::Ref<platform::RectTransform> ShopEx;
  platform::Ref<platform::RectTransform> PlateButton;
  platform::Ref<platform::GameObject> HoldMoveContainer;
  CarUnlockBar CarUnlock;  // m_UnlockableParent, m_LevelEndImages, m_FillBar, m_FillText
  platform::Ref<platform::GameObject> m_RepairPanel;
  platform::Ref<platform::RectTransform> m_RepairButton;

  bool UseCarProgress() const { return m_UseCarProgress; }
  bool UseRepairSystem() const { return m_UseRepairSystem; }
  // The switch is on and the repair screen is built.
  bool RepairShown() const;

  void AnimateStart();
  void UpdatePanel();
  void AnimateMainButtons();
  void CheckExc();
  void UpdateRepairPanel(bool direct);
  void OnCoinChanged(int coins);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::ScopedTween m_MainSequence;
  platform::ScopedTween m_HintTween;
  bool m_UseCarProgress = false;
  bool m_UseRepairSystem = false;
  core::Subscription m_CoinSubscription;
};

}  // namespace ui
