#pragma once
// The interface of the scene "Game", built by code: one portrait canvas
// (1080 x 1920 reference) with the state panels, the coin counter, the
// settings button and the banner strip, and the interface controller on it.
//
// Elements have stable names, so scripts and tests can reach them by path:
//   MainMenuPanel/StartButton, MainMenuPanel/ShopButton, MainMenuPanel/LevelText
//   PlayPanel/SkipButton, PlayPanel/LevelText,
//   PlayPanel/WheelArea/SteeringWheel, PlayPanel/GearLever, PlayPanel/HealthBar
//   LevelPassedPanel/GetButton (plain), LevelPassedPanel/ClaimButton (video),
//   LevelPassedPanel/RetryButton, LevelPassedPanel/LevelCompletedText
//   LevelPassedPanel/Chest/ClaimButton (video), LevelPassedPanel/Chest/LoseItButton
//   VipOfferPanel/ClaimButton, VipOfferPanel/NoThanksButton,
//   TruckOfferPanel/ClaimButton, TruckOfferPanel/NoThanksButton
//   GameoverPanel/ContinueButton, GameoverPanel/RetryButton, GameoverPanel/LevelText
//   CoinCounter/Text, SettingsButton, BannerBackground
//   PlatePanel/InputField, PlatePanel/ConfirmButton, PlatePanel/NoThanksButton
//   SettingsPanel/SoundButton, SettingsPanel/VibrationButton, SettingsPanel/CloseButton
//   RateusPanel/Star1..Star5, RateusPanel/SubmitButton, RateusPanel/CancelButton
//   MainMenuPanel/RepairPanel/RepairButton, .../UpgradeButton (also under GameoverPanel/)
//   ShopPanel/CloseButton, ShopPanel/BuyButton, ShopPanel/WatchAdButton,
//   ShopPanel/Tabs/<tab name>, ShopPanel/Grid/<item name>, ShopPanel/LeftPageButton,
//   ShopPanel/RightPageButton (the shop screen, built when the scene has a shop)
#include <memory>

#include "platform/engine/object.h"

namespace platform {
class Engine;
}
namespace gameplay {
class PlayerCarConfigSO;
}

namespace ui {

class GuiManager;
class ShopManager;

inline constexpr const char* kInterfaceCanvasName = "GuiCanvas";

// Builds the canvas and its controller, and wires the game manager's hooks
// (reward owners, banner placement) and the shop model's equipment pictures
// when those exist. Wakes once the build is over (or with the scene).
// `carConfig` is the driving tuning the levels share (the wheel's spring-back
// speed); without one the wheel keeps its own default.
GuiManager& BuildInterface(platform::Engine& engine,
                           std::shared_ptr<const gameplay::PlayerCarConfigSO> carConfig = nullptr);

// The shop model's pictures of the equipped wheel and gear knob, for a shop
// built after the interface.
void ConnectShopToInterface(ShopManager& shop, GuiManager& gui);

}  // namespace ui
