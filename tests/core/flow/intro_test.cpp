// Start-up: the services come up in order, the advertising kit is initialised
// once per process, and the scene "Game" follows.
#include "core/flow/intro.h"

#include <gtest/gtest.h>

#include "app/scenes/scenes.h"
#include "game_manager_fixture.h"
#include "platform/base/log.h"

namespace core {
namespace {

using testing::GameFlowTest;

class IntroTest : public GameFlowTest {
 protected:
  // Both scenes must be registered with the engine before a test loads one by name.
  IntroTest() { RegisterGameScenes(engine); }
  // Steps until the game manager has run its first frame.
  void RunToMenu() {
    // The game scene loads asynchronously, so the manager is looked up again after each step until
    // it exists and has run its first update. Ten steps are the limit, so a failed load ends in
    // the checks below and not in an endless loop.
    for (int i = 0; i < 10 && !(manager && !manager->FirstUpdate); ++i) {
      engine.Step();
      manager = GameManager::Instance();
    }
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(manager->FirstUpdate);
  }
};

TEST_F(IntroTest, StartUpInitialisesTheServicesThenOpensTheGameScene) {
  engine.LoadScene(kIntroScene);
  const platform::GameObject* hub = engine.Find("Analytics");
  // No frame has run yet, so the hub and the kit's initialisation must both come from the scene
  // waking.
  ASSERT_NE(hub, nullptr) << "the analytics hub is up while Intro wakes";
  EXPECT_TRUE(Intro::AdvertisementInited());
  EXPECT_EQ(AdsCalls("init"), 1u);
  EXPECT_EQ(engine.ActiveSceneName(), kIntroScene) << "the game scene loads asynchronously";
  RunToMenu();
  EXPECT_EQ(engine.ActiveSceneName(), kGameScene);
  EXPECT_EQ(engine.Find("Intro"), nullptr);
  EXPECT_EQ(engine.Find("Analytics"), hub) << "the hub survives the scene change";
  EXPECT_EQ(AdsCalls("init"), 1u) << "the game manager's start does not initialise again";
  EXPECT_EQ(manager->GameState(), GameState::MainMenu);
  EXPECT_EQ(LevelPath(), "Levels/Level001");
  EXPECT_EQ(manager->ActiveLevels().size(), 3u) << "the catalogue came from the scene's data";
}

// Without the Intro scene nothing has initialised the kit, so the game manager has to do it, again
// exactly once.
TEST_F(IntroTest, OpeningTheGameSceneDirectlyInitialisesTheKitFromTheGameManager) {
  engine.LoadScene(kGameScene);
  RunToMenu();
  EXPECT_EQ(AdsCalls("init"), 1u);
  Frames(5);
  EXPECT_TRUE(ads().IsMediationInitialized());
}

TEST_F(IntroTest, TheMediationKeyComesFromTheKitsSettingsAndIsNeverLogged) {
  struct Case {
    const char* key;
    bool up;
  } cases[] = {{"0badc0de1", true}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    platform::KitsSettings settings = testing::ReadyKits();
    settings.ads.appKey = c.key;
    UseKits(settings);
    // Initialisation happens once per process. Without this reset the second round would skip it
    // and keep the result of the first.
    Intro::ResetForTests();
    platform::LogCapture log;
    Intro::InitAds();
    Frames(3);
    EXPECT_EQ(ads().IsMediationInitialized(), c.up);
    if (*c.key) {
      for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(c.key), std::string::npos) << line.text;
    }
  }
}

TEST_F(IntroTest, AFailedInitialisationIsNotTriedAgain) {
  platform::KitsSettings settings = testing::ReadyKits();
  settings.ads.throws.insert("init");
  UseKits(settings);
  platform::LogCapture log;
  Intro::InitAds();
  // The attempt is marked as done even though it threw, so this second call does nothing and only
  // one error is logged.
  Intro::InitAds();
  EXPECT_TRUE(Intro::AdvertisementInited());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
  engine.LoadScene(kGameScene);
  RunToMenu();  // the game goes on without adverts
  EXPECT_EQ(manager->GameState(), GameState::MainMenu);
}

}  // namespace
}  // namespace core
