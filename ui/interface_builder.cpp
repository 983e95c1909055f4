/*
 * Builds the game's canvas in code and ties it to the game manager and the shop. BuildInterface
 * creates the root object with the controller on it, then runs the panel builders, which hang
 * their elements under the canvas and leave references in the controller. Wiring follows the
 * building, because ConnectShopToInterface reads the stored shop screen at once. Apart from the
 * shop camera hook, the installed callbacks capture a platform::Ref and test it when they run, so
 * a call that finds its target gone has no effect. A scene without a shop or a game manager just
 * leaves that part unwired.
 */
#include "ui/interface_builder.h"

#include <optional>

#include "core/flow/game_manager.h"
#include "gameplay/steering_wheel.h"
#include "gameplay/camera_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/gameover_panel.h"
#include "ui/gui_manager.h"
#include "ui/interface_builder_parts.h"
#include "ui/level_passed_panel.h"
#include "ui/shop_manager.h"
#include "ui/shop_panel.h"

namespace ui {

namespace {

using build::Anchor::BottomLeft;
using build::Anchor::BottomRight;
using build::Anchor::Center;
using build::Anchor::TopLeft;
using build::Anchor::TopRight;

void BuildCoinCounter(platform::RectTransform& canvas, GuiManager& gui) {
  platform::Image& back =
      build::Box(canvas, "CoinCounter", TopRight, {-190, -100}, {300, 90}, build::Colors::Panel);
  platform::RectTransform& rect = *back.GetComponent<platform::RectTransform>();
  // The anchor is the middle of the box's left edge, so the 50 counts rightwards from there.
  platform::Image& icon = build::Box(rect, "Icon", {0, 0.5f}, {50, 0}, {64, 64}, build::Colors::Gold);
  gui.m_TargetMoneyIcon = icon.GetComponent<platform::RectTransform>();
  // Appended to the list rather than assigned, so coin labels registered by other builders stay in
  // it.
  gui.CoinTexts.push_back(
      &build::Label(rect, "Text", "0", 48, Center, {35, 0}, {200, 80}, platform::TextAlignment::MiddleRight));
}

void BuildSettingsButton(platform::RectTransform& canvas, GuiManager& gui) {
  platform::Button& button = build::TextButton(canvas, "SettingsButton", "SET", 34, TopLeft, {90, -100},
                                               {120, 120}, build::Colors::Grey);
  platform::Ref<GuiManager> ref = gui;
  button.OnClick().AddListener(gui, [ref] {
    if (ref) ref->OnSettingsPressed();
  });
  gui.SettingsButton = button.GetComponent<platform::RectTransform>();
  // Built hidden; the rectangle stored in the controller is the way to show it later.
  button.Object().SetActive(false);
}

void BuildBanner(platform::RectTransform& canvas, GuiManager& gui) {
  // Its local y is 0 at the screen's bottom edge, as the banner placement expects.
  platform::RectTransform& reference = build::Stretched(canvas, "ScreenReference");
  // With the pivot in the middle of the bottom edge, local x is 0 on the screen's centre line.
  reference.SetPivot({0.5f, 0});
  gui.ScreenReference = reference;

  platform::RectTransform& banner = platform::CreateUiObject(canvas, "BannerBackground");
  // The anchors are the two ends of the canvas's bottom edge, so a size of {0, 150} means the full
  // width and a height of 150.
  banner.SetAnchors({0, 0}, {1, 0});
  banner.SetPivot({0.5f, 0});
  banner.SetSizeDelta({0, 150});
  platform::Image& strip = banner.Object().AddComponent<platform::Image>();
  strip.SetColor({0.02f, 0.02f, 0.03f, 1});
  banner.Object().SetActive(false);
  gui.BannerBackground = banner;
}

// Points the game manager's hooks at the controller and its panels. Panels are looked up when a
// hook runs, not here, so one that is missing at that moment is skipped.
void WireGameManager(core::GameManager& gm, GuiManager& gui) {
  platform::Ref<GuiManager> ref = gui;
  core::GameManagerHooks& hooks = gm.Hooks();
  hooks.coinRewardClaimed = [ref] {
    if (ui::LevelPassedPanel* passed = ref ? ref->LevelPassedPanel.Get() : nullptr)
      passed->OnRewardedClaimPaid();
  };
  hooks.repairRewardWatched = [ref] {
    if (ui::GameoverPanel* over = ref ? ref->GameoverPanel.Get() : nullptr) over->RestartRewardedWatched();
  };
  hooks.watchAndGetItemClaimed = [ref] {
    // The controller keeps the shop screen as a plain object, so its component has to be fetched
    // on each call.
    const platform::GameObject* object = ref ? ref->ShopPanel.Get() : nullptr;
    if (ShopPanel* panel = object ? object->GetComponent<ShopPanel>() : nullptr) panel->WatchAdSuccess();
  };
  hooks.bonusOfferAccepted = [ref] {
    if (ref) ref->BonusOfferAccepted();
  };
  hooks.repairOrUpgradeResult = [ref](core::RewardReason reason) {
    if (ref) ref->RewardResult(reason);
  };
  hooks.setBannerBackgroundActive = [ref](bool active) {
    if (platform::RectTransform* banner = ref ? ref->BannerBackground.Get() : nullptr)
      banner->Object().SetActive(active);
    // Comes after the strip is switched, so the update sees the new state; it runs even if there
    // is no strip.
    if (ref) ref->UpdateBannerSpace();
  };
  hooks.screenToBannerLocal = [ref](platform::Vec2 point) -> std::optional<platform::Vec2> {
    const platform::RectTransform* reference = ref ? ref->ScreenReference.Get() : nullptr;
    if (!reference) return std::nullopt;
    // The banner code counts screen y from the bottom; the interface from the top.
    platform::Vec2 local;
    // On a screen 1920 pixels high, a point 150 above the bottom edge is passed on as 1920 - 150 =
    // 1770 from the top. No point is returned when the conversion fails.
    if (!reference->ScreenPointToLocal({point.x, float(platform::Screen::Height()) - point.y}, local))
      return std::nullopt;
    return local;
  };
  hooks.placeBannerBackground = [ref](float height, float y) {
    platform::RectTransform* banner = ref ? ref->BannerBackground.Get() : nullptr;
    // A banner found here also proves that ref is set, so the last line of the hook can use ref
    // without a test.
    if (!banner) return;
    // Only the height changes: the x of 0 set in BuildBanner is what keeps the strip as wide as
    // the canvas.
    banner->SetSizeDelta({banner->SizeDelta().x, height});
    banner->SetAnchoredPosition({banner->AnchoredPosition().x, y});
    ref->UpdateBannerSpace();
  };
}

}  // namespace

// Needs gui.ShopPanel to be stored already: with it empty, the three screen hooks stay as they
// were and only the camera and picture hooks are set. Calling it again replaces the hooks it set
// before.
void ConnectShopToInterface(ShopManager& shop, GuiManager& gui) {
  platform::Ref<GuiManager> ref = gui;
  if (const platform::GameObject* object = gui.ShopPanel.Get())
    if (ShopPanel* panel = object->GetComponent<ShopPanel>()) {
      // These hooks hold the screen found now, not the controller's reference, so a shop screen
      // built later needs another call.
      platform::Ref<ShopPanel> screen = *panel;
      shop.Hooks.initializeShopScreen = [screen] {
        if (ShopPanel* p = screen.Get()) p->Initialize();
      };
      gui.Hooks.openShopPanel = [screen] {
        if (ShopPanel* p = screen.Get()) p->Open();
      };
      gui.Hooks.closeShopPanel = [screen] {
        if (ShopPanel* p = screen.Get()) p->Close();
      };
    }
  // Closed in the menu, the shop gives the view back to the menu camera that
  // framed the menu before; elsewhere to the driving camera.
  shop.Hooks.changeShopCamera = [](bool open) {
    using CameraType = gameplay::CameraManager::CameraType;
    gameplay::CameraManager* cameras = gameplay::CameraManager::Instance();
    if (!cameras) return;
    const core::GameManager* gm = core::GameManager::Instance();
    // Without a game manager this counts as outside the menu, so closing the shop leads to the
    // driving camera.
    const bool inMenu = gm && gm->GameState() == core::GameState::MainMenu;
    cameras->ChangeCamera(open ? CameraType::Shop : inMenu ? CameraType::MainMenuCam : CameraType::MainCam);
  };
  shop.Hooks.showWheelSprite = [ref](const ShopItem& item) {
    if (platform::Image* image = ref ? ref->WheelImage.Get() : nullptr) image->SetSprite(item.Sprite);
  };
  shop.Hooks.showGearSprite = [ref](const ShopItem& item) {
    if (platform::Image* image = ref ? ref->GearImage.Get() : nullptr) image->SetSprite(item.Sprite);
  };
}

GuiManager& BuildInterface(platform::Engine& engine,
                           std::shared_ptr<const gameplay::PlayerCarConfigSO> carConfig) {
  // Filled inside the callback; the dereference at the end relies on Instantiate running that
  // callback before it returns.
  GuiManager* built = nullptr;
  engine.Instantiate(kInterfaceCanvasName, [&](platform::GameObject& root) {
    platform::Canvas& canvas = root.AddComponent<platform::Canvas>();
    canvas.SetReferenceResolution({1080, 1920});
    canvas.SetScaleMode(platform::CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetMatchWidthOrHeight(0.5f);
    GuiManager& gui = root.AddComponent<GuiManager>();
    platform::RectTransform& rect = canvas.Rect();

    BuildBanner(rect, gui);
    build::BuildMainMenuPanel(rect, gui);
    build::BuildPlayPanel(rect, gui);
    build::BuildGameoverPanel(rect, gui);
    build::BuildLevelPassedPanel(rect, gui);
    ShopManager* shop = engine.FindObjectOfType<ShopManager>(true);
    if (shop) build::BuildShopPanel(rect, gui, *shop);
    // Has to follow BuildLevelPassedPanel, whose third sub-panel it fills.
    build::BuildChestPanel(gui);
    build::BuildOfferPanels(rect, gui);
    // Later siblings lie on top: the button and the coin counter go over the state panels, and the
    // dialogs built after them go over both.
    BuildSettingsButton(rect, gui);
    BuildCoinCounter(rect, gui);
    build::BuildPlatePanel(rect, gui);
    build::BuildSettingsPanel(rect, gui);
    build::BuildRateusPanel(rect, gui);
    build::BuildDamagedCarStage(engine, gui);
    build::WireDialogs(gui);
    // The banner strip lies over everything else.
    if (platform::RectTransform* banner = gui.BannerBackground.Get())
      banner->GetTransform().SetAsLastSibling();

    // The wheel springs back at the car tuning's speed, as every level tunes it.
    if (auto* wheel = root.GetComponentInChildren<gameplay::SteeringWheel>(true))
      wheel->SetCarConfig(carConfig);
    if (core::GameManager* gm = engine.FindObjectOfType<core::GameManager>(true)) WireGameManager(*gm, gui);
    // Only after BuildShopPanel, so that the shop screen can be found.
    if (shop) ConnectShopToInterface(*shop, gui);
    built = &gui;
  });
  return *built;
}

}  // namespace ui
