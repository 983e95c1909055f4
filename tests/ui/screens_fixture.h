#pragma once
// The game manager with the built interface on top, in one engine, over the
// small test levels; pointers go through the interface toolkit.
#include <gtest/gtest.h>

#include <string>

#include "core/flow/game_manager.h"
#include "core/registry.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/path.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/core/flow/game_manager_fixture.h"
#include "ui/claim_scale_behaviour.h"
#include "ui/gui_manager.h"
#include "ui/interface_builder.h"
#include "ui/level_passed_panel.h"

namespace ui::testing {

class ScreensTest : public core::testing::GameFlowTest {
 protected:
  ScreensTest() { ui::GuiManager::ResetForTests(); }
  ~ScreensTest() override {
    if (gui) engine.DestroyImmediate(gui->Object());
    ui::GuiManager::ResetForTests();
  }

  // Kits whose rewarded videos last `seconds` and end with `result`.
  void UseVideos(double seconds,
                 platform::RewardedVideoResult result = platform::RewardedVideoResult::Finished) {
    platform::KitsSettings s = core::testing::ReadyKits();
    s.ads.rewarded.durationSeconds = seconds;
    s.ads.rewarded.result = result;
    UseKits(s);
    m_KitsChosen = true;
  }

  // The game manager and the interface woken together, through the first
  // frame (main menu); with `videos` a rewarded video is always on offer.
  void BootScreens(bool videos) {
    if (!videos && !m_KitsChosen) {
      platform::KitsSettings s = core::testing::ReadyKits();
      s.ads.rewarded.fillRate = 0;  // the network never has a video
      UseKits(s);
    }
    Build([&](core::GameManager& m) {
      m.SimulatedRewardVideoReady = videos;
      gui = &ui::BuildInterface(engine);
      if (standInScreens) BuildStandInScreens(*gui);
      if (withoutScreens) ForgetScreens(*gui);
    });
    engine.Step();
    if (videos) WaitForAds();
  }

  // As if the shop, plate, settings, repair and offer screens were never
  // built (their objects stay, hidden and unreachable).
  static void ForgetScreens(ui::GuiManager& g) {
    g.ShopPanel = {};
    g.PlatePanel = {};
    g.SettingsPanel = {};
    g.Hooks.repairCar = nullptr;
    for (auto& offer : g.m_OfferPanels) offer = {};
  }

  // Plain stand-ins for the shop, plate, settings and repair screens (built
  // by their own issues), so that their controls show and the shop opens and
  // closes.
  static void BuildStandInScreens(ui::GuiManager& g) {
    platform::RectTransform& canvas = *g.GetComponent<platform::RectTransform>();
    auto screen = [&](const char* name) -> platform::GameObject& {
      platform::GameObject& o = platform::CreateUiObject(canvas, name).Object();
      o.SetActive(false);
      return o;
    };
    platform::Ref<platform::GameObject> shop = screen("ShopStandIn");
    g.ShopPanel = shop;
    g.Hooks.openShopPanel = [shop] { shop->SetActive(true); };
    g.Hooks.closeShopPanel = [shop] { shop->SetActive(false); };
    platform::Ref<platform::GameObject> settings = screen("SettingsStandIn");
    g.SettingsPanel = settings;
    g.Hooks.showSettingsPanel = [settings] { settings->SetActive(true); };
    g.Hooks.closeSettingsPanel = [settings] { settings->SetActive(false); };
    g.PlatePanel = screen("PlateStandIn");
    g.Hooks.repairCar = [] {};
  }

  platform::GameObject& At(const std::string& path) {
    platform::GameObject* o = platform::UiPath::Find(engine, path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
  std::string TextOf(const std::string& path) {
    return At(path).GetComponentInChildren<platform::Text>(true)->GetText();
  }
  void Click(const std::string& path) {
    const platform::UiClickOutcome outcome = platform::UiPath::Click(input.Ui(), path);
    ASSERT_TRUE(outcome) << path << ": " << platform::UiPath::Describe(outcome.result) << " "
                         << outcome.blocker;
  }
  void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }
  // Runs frames until `done` holds (at most `limit` seconds); false when it never did.
  template <class F>
  bool Until(F done, float limit = 30) {
    for (int i = 0; i < int(limit * 60) && !done(); ++i) engine.Step();
    return done();
  }

  // From the main menu into the level-passed screen of the stored level.
  void PassLevel() {
    Click("MainMenuPanel/StartButton");
    ASSERT_EQ(manager->GameState(), core::GameState::Playing);
    manager->ProgressGame();
    ASSERT_EQ(manager->GameState(), core::GameState::LevelPassed);
  }

  ui::ClaimScaleBehaviour& Claim() {
    return *At("LevelPassedPanel/Main/Claim").GetComponent<ui::ClaimScaleBehaviour>();
  }

  platform::Input input{engine};
  ui::GuiManager* gui = nullptr;
  bool m_KitsChosen = false;
  // BootScreens also builds the stand-in screens.
  bool standInScreens = false;
  bool withoutScreens = false;
};

}  // namespace ui::testing
