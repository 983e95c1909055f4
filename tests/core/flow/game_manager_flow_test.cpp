// A whole level loop through the real scenes and the shipped levels, driven
// the way the screens drive it.
#include <gtest/gtest.h>

#include "tests/support/source_dir.h"
#include "app/scenes/scenes.h"
#include "game_manager_fixture.h"

namespace core {
namespace {

class GameLoopTest : public testing::GameFlowTest {
 protected:
  // Runs after the fixture's constructor, so it replaces the test levels with the shipped ones.
  // The fixture saved the earlier root and puts it back at the end.
  GameLoopTest() {
    platform::Resources::SetDataRoot(std::string(KERBSIDE_SOURCE_DIR) + "/data");
    RegisterGameScenes(engine);
  }
};

TEST_F(GameLoopTest, FromTheMenuThroughAPassedLevelAndAFailedOneBackToPlay) {
  engine.LoadScene(kIntroScene);
  // The scenes make the manager here, not Build, so it is polled for until its first update is
  // done, ten frames at most. Kept in the fixture's pointer, it serves LevelPath and is destroyed
  // by the fixture.
  for (int i = 0; i < 10 && !(manager && !manager->FirstUpdate); ++i) {
    engine.Step();
    manager = GameManager::Instance();
  }
  ASSERT_NE(manager, nullptr);
  // Recorded from the menu on, so the states of the start-up are not in the list.
  std::vector<GameState> changes;
  const Subscription sub = manager->GameStateChanged.Add([&](GameState s) { changes.push_back(s); });
  ASSERT_EQ(manager->GameState(), GameState::MainMenu);
  ASSERT_EQ(LevelPath(), "Levels/Level001");

  manager->ProgressGame();  // start
  engine.Step();
  manager->ProgressGame();  // last spot reached
  engine.Step();
  manager->ProgressGame();  // continue
  engine.Step();
  EXPECT_EQ(manager->GameState(), GameState::MainMenu);
  EXPECT_EQ(LevelPath(), "Levels/Level002");
  store.Reopen();
  EXPECT_EQ(Registry::CurrentLevelNo(), 2) << "the passed level is stored";

  manager->ProgressGame();  // start level 2
  engine.Step();
  manager->GameOver();
  const gameplay::Level* failed = manager->CurrentLevel();
  // One call after a game over goes through Loading straight into play, without a stop in the
  // menu.
  manager->ProgressGame();  // continue after the game over
  engine.Step();
  EXPECT_EQ(manager->GameState(), GameState::Playing);
  EXPECT_EQ(LevelPath(), "Levels/Level002");
  EXPECT_NE(manager->CurrentLevel(), failed);
  EXPECT_TRUE(manager->CurrentLevel()->IsRestartedLevel());
  EXPECT_EQ(changes, (std::vector<GameState>{GameState::Playing, GameState::LevelPassed, GameState::MainMenu,
                                             GameState::Playing, GameState::GameOver, GameState::Loading,
                                             GameState::Playing}));
  // Level 1, level 2 and the restart of level 2 each count as a start.
  EXPECT_EQ(PublisherCalls("levelStarted"), 3u);
  EXPECT_EQ(PublisherCalls("levelCompleted"), 1u);
  EXPECT_EQ(PublisherCalls("levelFailed"), 1u);
}

}  // namespace
}  // namespace core
