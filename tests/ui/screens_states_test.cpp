// The panel of each game state, the settings button, the captions, the shop
// covering the panels, the shop landing and the banner strip.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/screen.h"
#include "platform/ui/graphic.h"
#include "tests/ui/screens_fixture.h"
#include "ui/level_passed_panel.h"
#include "ui/level_text.h"
#include "ui/main_menu_panel.h"

namespace ui::testing {
namespace {

// ShownPanel and the banner check both walk this list, so a state panel missing here escapes both.
// The shop is not in it: with the shop open, ShownPanel gives "".
const std::vector<std::string> kPanels = {"MainMenuPanel", "PlayPanel", "LevelPassedPanel", "GameoverPanel"};

class ScreensStatesTest : public ScreensTest {
 protected:
  // The one panel shown, "" for none, "several" when more than one is.
  std::string ShownPanel() {
    std::string shown;
    for (const auto& p : kPanels)
      if (Shown(p)) shown = shown.empty() ? p : "several";
    return shown;
  }
};

TEST_F(ScreensStatesTest, EachStateShowsItsOwnPanelAndTheSettingsButtonOutsidePlay) {
  standInScreens = true;
  BootScreens(false);
  struct Step {
    const char* what;
    std::function<void()> act;
    core::GameState state;
    const char* panel;
    bool settings;
  };
  // One continuous walk, not independent cases: each step acts on the state the step before it
  // left, so rows cannot be reordered or dropped alone. ProgressGame appears twice with different
  // results: after a wreck it goes to Loading, where no panel shows until the next frame, and
  // during play it passes the level.
  const std::vector<Step> steps = {
      {"first frame", [] {}, core::GameState::MainMenu, "MainMenuPanel", true},
      {"start", [&] { Click("MainMenuPanel/StartButton"); }, core::GameState::Playing, "PlayPanel", false},
      {"car wrecked", [&] { manager->GameOver(); }, core::GameState::GameOver, "GameoverPanel", true},
      {"restart routine", [&] { manager->ProgressGame(); }, core::GameState::Loading, "", false},
      {"level again", [&] { engine.Step(); }, core::GameState::Playing, "PlayPanel", false},
      {"parked", [&] { manager->ProgressGame(); }, core::GameState::LevelPassed, "LevelPassedPanel", true},
      {"claimed", [&] { Click("LevelPassedPanel/GetButton"); }, core::GameState::MainMenu, "MainMenuPanel",
       true},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(manager->GameState(), s.state) << s.what;
    EXPECT_EQ(ShownPanel(), s.panel) << s.what;
    EXPECT_EQ(Shown("SettingsButton"), s.settings) << s.what;
  }
}

TEST_F(ScreensStatesTest, CaptionsCarryTheStoredLevelNumber) {
  core::Registry::SetCurrentLevelNo(3);
  core::Registry::SetRateusGiven(true);  // no rating prompt over the menu of level 3
  BootScreens(false);
  EXPECT_EQ(TextOf("MainMenuPanel/LevelText"), "LEVEL 3");
  EXPECT_EQ(TextOf("GameoverPanel/LevelText"), "LEVEL 03") << "written on every state change, shown or not";
  PassLevel();
  // Passing the level has already moved the stored number on to 4, so this caption has to come
  // from the level just completed and not from the registry.
  EXPECT_EQ(TextOf("LevelPassedPanel/LevelCompletedText"), ui::LevelCompletedText(3));
  Click("LevelPassedPanel/GetButton");
  EXPECT_EQ(TextOf("MainMenuPanel/LevelText"), "LEVEL 4");
  Click("MainMenuPanel/StartButton");
  EXPECT_EQ(TextOf("PlayPanel/LevelText"), "LEVEL 4");
}

TEST_F(ScreensStatesTest, StateButtonsDoNothingOutsideTheirState) {
  BootScreens(false);
  PassLevel();
  // The handlers are called directly because their buttons sit on panels that are hidden in this
  // state. The stored level is already 2 from passing level 1; a handler that acted here would
  // change the state or the number.
  gui->OnMainMenuStartClicked();
  gui->OnGameOverRestartClicked();
  EXPECT_EQ(manager->GameState(), core::GameState::LevelPassed);
  EXPECT_EQ(core::Registry::CurrentLevelNo(), 2);
}

TEST_F(ScreensStatesTest, ShopClosingShowsTheSameLevelPassedScreenAgain) {
  standInScreens = true;
  BootScreens(false);
  PassLevel();
  // The reward here is 100 for level 1 and 200 for level 2, so a screen that read the stored
  // number again after the shop closed would give itself away with +200.
  EXPECT_EQ(TextOf("LevelPassedPanel/GetButton"), "+100");
  gui->OpenShop();
  EXPECT_EQ(ShownPanel(), "");
  EXPECT_FALSE(Shown("SettingsButton"));
  gui->CloseShop();
  EXPECT_EQ(ShownPanel(), "LevelPassedPanel");
  EXPECT_TRUE(Shown("SettingsButton"));
  // The stored number has advanced to 2; the screen still pays for level 1.
  EXPECT_EQ(gui->LevelPassedPanel->CompletedLevel(), 1);
  EXPECT_EQ(TextOf("LevelPassedPanel/GetButton"), "+100");
  Click("LevelPassedPanel/GetButton");
  EXPECT_EQ(manager->CoinCount(), 100);

  // The next stay takes the next level's number.
  PassLevel();
  EXPECT_EQ(gui->LevelPassedPanel->CompletedLevel(), 2);
}

// The counterpart of the test above: there the shop closes over the same stay and the level must
// be kept, here the stay is over before the shop closes and the level must be dropped. A panel
// that still took the next showing for a resumed one would report level 1 and +100.
TEST_F(ScreensStatesTest, AStayThatEndsUnderTheShopLeavesTheNextStayItsOwnLevel) {
  BootScreens(false);
  gui->Hooks.openShopPanel = [] {};  // stands in for a built shop screen
  PassLevel();
  gui->OpenShop();
  manager->ProgressGame();  // the stay on level 1 ends while the shop covers the screen
  ASSERT_EQ(manager->GameState(), core::GameState::MainMenu);
  gui->CloseShop();
  PassLevel();
  EXPECT_EQ(gui->LevelPassedPanel->CompletedLevel(), 2);
  EXPECT_EQ(TextOf("LevelPassedPanel/GetButton"), "+200");
}

TEST_F(ScreensStatesTest, ChestLevelOpensOnTheChestExceptOnAReplayFromItsRetry) {
  core::Registry::SetCurrentLevelNo(4);  // the first chest level
  BootScreens(false);
  int chestOpenings = 0;
  gui->Hooks.updateChestPanel = [&] { ++chestOpenings; };
  ui::LevelPassedPanel& passed = *gui->LevelPassedPanel;
  PassLevel();
  EXPECT_EQ(passed.State(), ui::LevelPassedPanelState::ChestOpen);
  EXPECT_TRUE(Shown("LevelPassedPanel/Chest"));
  EXPECT_FALSE(Shown("LevelPassedPanel/GetButton"));
  // Ends the chest step inside the panel; the game state stays LevelPassed, so the same screen
  // goes on with its main part.
  passed.ProgressPanel();  // the chest is done
  EXPECT_EQ(passed.State(), ui::LevelPassedPanelState::Main);
  EXPECT_EQ(manager->GameState(), core::GameState::LevelPassed);

  engine.Step();  // the retry button takes its click from its first frame on
  Click("LevelPassedPanel/RetryButton");
  // The retry puts the stored number back to 4, a chest level again. The missing chest below is
  // therefore due to the replay and not to a level without one.
  ASSERT_EQ(core::Registry::CurrentLevelNo(), 4);
  PassLevel();
  EXPECT_EQ(passed.State(), ui::LevelPassedPanelState::Main);
  EXPECT_EQ(chestOpenings, 1);
}

// No control leads to a dead end: each shows once its screen is built, and
// the automatic entries wait for theirs.
class DeadEndTest : public ScreensStatesTest {
 protected:
  // One body serves both tests: each expectation is compared with `built`, so a control that
  // ignores its screen fails in one of the two runs. The level, the remote switch and the two
  // flags must be set before BootScreens, which reads the flags while it builds the interface.
  void ExpectControlsFollowTheScreens(bool built) {
    core::Registry::SetCurrentLevelNo(4);  // the built-in landing level
    LoadRemote({{"v1.4_useRepairSystem", "1"}});
    standInScreens = built;
    withoutScreens = !built;
    BootScreens(false);
    Frames(1);  // the menu's components started
    int repairUpdates = 0;
    // Hooked up after the first menu frames, so the count covers only refreshes from here on, such
    // as the one the coin change causes.
    gui->Hooks.updateMenuRepairPanel = [&](bool) { ++repairUpdates; };
    manager->UpdateCoinsDiff(10, true);  // prices follow the coins while the repair side shows
    EXPECT_EQ(Shown("MainMenuPanel/ShopButton"), built);
    EXPECT_EQ(Shown("MainMenuPanel/PlateButton"), built);
    EXPECT_EQ(Shown("SettingsButton"), built);
    EXPECT_EQ(Shown("MainMenuPanel/RepairPanel"), built);
    EXPECT_EQ(repairUpdates > 0, built);

    Seconds(2.5f);  // past the landing delay
    EXPECT_EQ(gui->ShopOpened(), built);
    EXPECT_EQ(Shown("MainMenuPanel"), !built) << "the menu stays unless the shop covers it";
    // The open shop covers the menu; without closing it the start button below could not be
    // clicked.
    if (built) gui->CloseShop();

    Click("MainMenuPanel/StartButton");
    manager->GameOver();
    EXPECT_EQ(Shown("GameoverPanel/FailPanel"), !built) << "the fail text stays without a repair screen";
    EXPECT_EQ(Shown("GameoverPanel/RepairPanel"), built);

    int offers = 0;
    gui->Hooks.openOfferText = [&](core::BonusLevelType) { ++offers; };
    gui->OpenOfferPanel(core::BonusLevelType::Vip);
    EXPECT_EQ(offers, built ? 1 : 0) << "without its panel the offer is skipped";
  }
};

TEST_F(DeadEndTest, WithoutTheirScreensControlsAndEntriesStayAway) { ExpectControlsFollowTheScreens(false); }
TEST_F(DeadEndTest, BuildingAScreenTurnsItsControlsOn) { ExpectControlsFollowTheScreens(true); }

// Each test starts in the menu of a landing level with the delay already running, and reads the
// openings (true) and closings (false) of the shop from shopEvents in order.
class ShopLandingTest : public ScreensStatesTest {
 protected:
  void SetUp() override {
    core::Registry::SetCurrentLevelNo(4);  // the built-in landing level
    standInScreens = true;
    BootScreens(false);
    m_Sub = gui->OnShopStateChanged.Add([this](bool open) { shopEvents.push_back(open); });
  }
  // Must stay declared before m_Sub: members are destroyed in reverse order, so the subscription
  // goes first, while the vector its callback writes to still exists.
  std::vector<bool> shopEvents;
  core::Subscription m_Sub;
};

TEST_F(ShopLandingTest, OpensTheShopAfterTheDelayOnALandingLevel) {
  EXPECT_TRUE(gui->IsShopLandingPending());
  // Brackets the delay: 114 frames in the shop is still closed, and 12 frames later, at 2.1 s, it
  // has opened.
  Seconds(1.9f);
  EXPECT_TRUE(shopEvents.empty());
  Seconds(0.2f);
  EXPECT_EQ(shopEvents, std::vector<bool>{true});
  EXPECT_EQ(ShownPanel(), "");
}

TEST_F(ShopLandingTest, LeavesTheShopAloneWhenThePlayerOpenedItMeanwhile) {
  Click("MainMenuPanel/ShopButton");
  // The shop is closed again well before the delay runs out, so checking at that moment whether it
  // is open would not be enough; the player's own opening has to cancel the landing.
  gui->CloseShop();
  Seconds(3);
  EXPECT_EQ(shopEvents, (std::vector<bool>{true, false})) << "no second opening";
  EXPECT_EQ(ShownPanel(), "MainMenuPanel");
}

TEST_F(ShopLandingTest, StaysClosedWhenPlayStartedFirst) {
  Click("MainMenuPanel/StartButton");
  Seconds(3);
  EXPECT_TRUE(shopEvents.empty());
  EXPECT_EQ(ShownPanel(), "PlayPanel");
}

TEST_F(ShopLandingTest, TimerEndsWithTheController) {
  ASSERT_TRUE(gui->IsShopLandingPending());
  engine.DestroyImmediate(gui->Object());
  // Keeps the fixture's destructor from destroying the same object a second time.
  gui = nullptr;
  m_Sub.Reset();
  Seconds(3);  // a timer left behind would call into the destroyed controller
  EXPECT_EQ(ui::GuiManager::Instance(), nullptr);
}

TEST_F(ScreensStatesTest, CarUnlockBarShowsOnlyASpanItsTableCanGive) {
  LoadRemote({{"v1.4_useCarProgress", "1"}});
  core::Registry::SetCurrentLevelNo(3);
  BootScreens(false);
  const struct {
    std::array<int, 3> levels;
    bool shown;
  } cases[] = {
      {{1, 1, 1}, false},    // the built-in table: every class unlocked from level 1
      {{1, 10, 20}, false},  // no period to count in
      {{5, 10, 15}, true},
  };
  // The row that shows the bar has to stay last: the checks after the loop read the bar as that
  // row left it.
  for (const auto& c : cases) {
    core::GameManager::CarUnlockLevels = c.levels;
    gui->MainMenuPanel->UpdatePanel();
    EXPECT_EQ(Shown("MainMenuPanel/CarUnlock"), c.shown) << c.levels[0];
  }
  EXPECT_TRUE(Shown("MainMenuPanel/CarUnlock/Marker0"));
  EXPECT_TRUE(Shown("MainMenuPanel/CarUnlock/Marker5"));
  EXPECT_FALSE(Shown("MainMenuPanel/CarUnlock/Marker1"));
  // With the first class at level 5 the bar counts in quarters. At stored level 3 it starts from
  // the previous 1/4 and fills to 2/4, which the text reaches within the second that follows.
  EXPECT_EQ(TextOf("MainMenuPanel/CarUnlock/Percent"), "25%");
  Seconds(1);
  EXPECT_EQ(TextOf("MainMenuPanel/CarUnlock/Percent"), "50%");
}

TEST_F(ScreensStatesTest, BannerStripSitsAtTheBottomWithTheBannerHeight) {
  BootScreens(true);
  ASSERT_TRUE(Until([&] { return Shown("BannerBackground"); }, 5));
  const platform::RectTransform& strip = *At("BannerBackground").GetComponent<platform::RectTransform>();
  EXPECT_FLOAT_EQ(strip.SizeDelta().y, core::GameManager::GetBannerHeight());
  EXPECT_FLOAT_EQ(strip.AnchoredPosition().y, 0);
}

TEST_F(ScreensStatesTest, NothingOfTheScreensLiesUnderTheBanner) {
  platform::Screen::SetDpi(480);  // a tall banner: 192 pixels
  BootScreens(true);
  ASSERT_TRUE(Until([&] { return Shown("BannerBackground"); }, 5));
  // Screen y grows downwards, so the strip's y is its top edge and a graphic's Max().y is its
  // bottom edge.
  const float bannerTop = At("BannerBackground").GetComponent<platform::RectTransform>()->ScreenRect().y;
  // Guards the test itself: with a low banner the panels could clear it without being lifted, and
  // the checks below would prove little.
  ASSERT_LT(bannerTop, float(platform::Screen::Height()) - 150);
  const auto expectAbove = [&](const char* state) {
    for (const auto& name : kPanels) {
      const platform::GameObject& panel = At(name);
      // Only the panel of the current state is measured, which is why expectAbove is called again
      // after each change of state.
      if (!panel.ActiveInHierarchy()) continue;
      for (const platform::Graphic* g : panel.GetComponentsInChildren<platform::Graphic>(false)) {
        const platform::UiRect r = g->GetComponent<platform::RectTransform>()->ScreenRect();
        EXPECT_LE(r.Max().y, bannerTop + 0.5f) << state << ": " << platform::UiPath::Of(g->Object());
      }
    }
  };
  expectAbove("menu");
  Click("MainMenuPanel/StartButton");
  expectAbove("play");
  manager->GameOver();
  expectAbove("game over");
  // Back to the main menu, where PassLevel has to begin.
  manager->Restart(false);
  PassLevel();
  Seconds(2);  // every button of the screen in
  expectAbove("level passed");
  // Lifted above the strip, the screen's parts still stand apart.
  const char* parts[] = {"LevelPassedPanel/Main/Claim", "LevelPassedPanel/ClaimButton",
                         "LevelPassedPanel/GetButton", "LevelPassedPanel/RetryButton",
                         "LevelPassedPanel/NextHint"};
  // Compares each pair once, ten for five parts. Only vertical positions count: one part must end
  // above the start of the other, give or take half a pixel, so two parts placed side by side
  // would be reported as overlapping.
  for (size_t i = 0; i < std::size(parts); ++i)
    for (size_t j = i + 1; j < std::size(parts); ++j) {
      const platform::UiRect a = At(parts[i]).GetComponent<platform::RectTransform>()->ScreenRect();
      const platform::UiRect b = At(parts[j]).GetComponent<platform::RectTransform>()->ScreenRect();
      EXPECT_TRUE(a.Max().y <= b.y + 0.5f || b.Max().y <= a.y + 0.5f) << parts[i] << " overlaps " << parts[j];
    }
}

}  // namespace
}  // namespace ui::testing
