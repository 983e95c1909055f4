#pragma once
// The interface of the scene "Game", built by code: one portrait canvas
// (1080 x 1920 reference) with the state panels, the coin counter, the
// settings button and the banner strip, and the interface controller on it.
//
// Elements have stable names, so scripts and tests can reach them by path:
//   MainMenuPanel/StartButton, MainMenuPanel/ShopButton, MainMenuPanel/LevelText
//   PlayPanel/SkipButton, PlayPanel/RetryButton, PlayPanel/LevelText,
//   PlayPanel/WheelArea/SteeringWheel, PlayPanel/GearLever, PlayPanel/HealthBar
//   LevelPassedPanel/ClaimButton (plain), LevelPassedPanel/MultiplyButton (video),
//   LevelPassedPanel/RetryButton, LevelPassedPanel/LevelCompletedText
//   LevelPassedPanel/Chest/ClaimButton (video), LevelPassedPanel/Chest/LoseItButton
//   VipOfferPanel/ClaimButton, VipOfferPanel/NoThanksButton,
//   TruckOfferPanel/ClaimButton, TruckOfferPanel/NoThanksButton
//   GameoverPanel/ContinueButton, GameoverPanel/RetryButton, GameoverPanel/LevelText
//   CoinCounter/Text, SettingsButton, BannerBackground
#include "platform/engine/object.h"

namespace platform {
class Engine;
}

namespace ui {

class GuiManager;
class ShopManager;

inline constexpr const char* kInterfaceCanvasName = "GuiCanvas";

// Builds the canvas and its controller, and wires the game manager's hooks
// (reward owners, banner placement) and the shop model's equipment pictures
// when those exist. Wakes once the build is over (or with the scene).
GuiManager& BuildInterface(platform::Engine& engine);

// The shop model's pictures of the equipped wheel and gear knob, for a shop
// built after the interface.
void ConnectShopToInterface(ShopManager& shop, GuiManager& gui);

}  // namespace ui
