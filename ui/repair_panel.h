#pragma once
// The repair-and-upgrade panel of the main menu and of the game-over screen:
// prices with a coin or advert icon, what each buys, and the health bar.
#include <string>

#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace ui {

class RepairPanel : public platform::Component {
 public:
  static constexpr float kBarSeconds = 0.2f;
  static constexpr const char* kFullText = "FULL";
  static constexpr const char* kFreeText = "FREE";

  // --- scene settings ---
  platform::Ref<platform::Text> m_RepairPriceText;
  platform::Ref<platform::Text> m_RepairAmountText;
  platform::Ref<platform::Button> m_RepairButton;
  platform::Ref<platform::Button> m_UpgradeButton;
  platform::Ref<platform::Image> m_RepairCoinSprite;
  platform::Ref<platform::Image> m_UpgradeCoinSprite;
  platform::Ref<platform::Text> m_UpgradePriceText;
  platform::Ref<platform::Text> m_UpgradeAmountText;
  platform::Ref<platform::Text> m_FullHealthText;
  platform::Ref<platform::Text> m_CurrentHealthText;
  platform::Ref<platform::Image> m_CurrentHealthBar;
  std::string m_AdSprite = "icon_ad";
  std::string m_CoinSprite = "icon_coin";
  // The repair tutorial's overlay (main menu only); while it shows, a repair costs 10.
  platform::Ref<platform::GameObject> m_TutorialPanel;

  bool IsBarTweening() const { return m_Tween.IsActive(); }

  // direct: the bar and its number at once; else the bar moves there in 0.2 s.
  void UpdateRepairPanel(bool direct);

  void OnDestroy() override { m_Tween.Kill(); }

 private:
  platform::ScopedTween m_Tween;
};

}  // namespace ui
