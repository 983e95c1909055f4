/*
 * Runs whole headless game sessions on a save file in the fixture's folder and checks the JSON
 * that Summary() reports. SessionTest steps a session until Step() returns false and parses the
 * final summary. PlayingSessionTest steps by hand, so a test can change live game objects between
 * frames and watch the effect. There StartPlaying has to come first, because it takes the game
 * from the main menu into play and fills in `manager`.
 */
#include "app/runner/session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/flow/game_manager.h"
#include "game_dir_fixture.h"
#include "gameplay/level.h"
#include "gameplay/player_car.h"
#include "gameplay/player_car_config.h"
#include "gameplay/player_health_controller.h"
#include "gameplay/steering_wheel.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"

namespace app {
namespace {

class SessionTest : public GameDirTest {
 protected:
  // Takes the options by value so that it can complete them without touching the caller's. The
  // loop ends only when Step() returns false, which is why the callers set a frame count.
  nlohmann::json Run(Options o) {
    o.headless = true;
    o.quiet = true;
    // A test that prepared its own save keeps it; the others get a path in the test's folder.
    if (o.saveFile.empty()) o.saveFile = (dir / "save.json").string();
    Session session(o);
    EXPECT_TRUE(session.Ok()) << session.Error();
    while (session.Step()) {
    }
    return nlohmann::json::parse(session.Summary());
  }
};

TEST_F(SessionTest, AFreshSaveOpensTheMainMenuOnLevelOne) {
  Options o;
  o.frames = 120;
  const auto s = Run(o);
  EXPECT_EQ(s["scene"], "Game");
  EXPECT_EQ(s["state"], "MainMenu");
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(s["levelLoaded"], true);
}

TEST_F(SessionTest, AStoredLevelIsResumed) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the session reads it.
  std::ofstream(dir / "level7.json") << R"({"version":1,"ints":{"CurrentLevelKey":7},"strings":{}})";
  Options o;
  o.frames = 120;
  o.saveFile = (dir / "level7.json").string();
  const auto s = Run(o);
  EXPECT_EQ(s["state"], "MainMenu");
  EXPECT_EQ(s["level"], 7);
}

// A session stepped into the first level's play.
class PlayingSessionTest : public GameDirTest {
 protected:
  // After the base's SetUp: the test's folder is made there, not before.
  void SetUp() override {
    GameDirTest::SetUp();
    options.headless = true;
    options.quiet = true;
    options.saveFile = (dir / "save.json").string();
  }
  void StartPlaying(Session& session) {
    // Gives the game sixty frames to reach the main menu; ProgressGame then moves it from there
    // into play.
    for (int i = 0; i < 60; ++i) session.Step();
    manager = core::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->GameState(), core::GameState::MainMenu);
    manager->ProgressGame();
    ASSERT_EQ(manager->GameState(), core::GameState::Playing);
  }
  Options options;
  // Null until StartPlaying has run.
  core::GameManager* manager = nullptr;
};

TEST_F(PlayingSessionTest, TheWheelSpringsBackAtTheSpeedTheCarTuningGives) {
  Session session(options);
  StartPlaying(session);
  const gameplay::PlayerCar* car = manager->CurrentLevel()->PlayerCar();
  ASSERT_NE(car, nullptr);
  car->CarConfig()->RecoverySpeed = 120;
  gameplay::SteeringWheel* wheel = gameplay::SteeringWheel::Instance();
  ASSERT_NE(wheel, nullptr);
  // The wheel rests at 180, so 300 leaves 120 degrees to go: at 120 a second that takes the 60
  // frames stepped below. The tolerance of 3 is worth one and a half frames at 2 degrees each.
  wheel->SetAngle(300);
  for (int i = 0; i < 60; ++i) session.Step();
  EXPECT_NEAR(wheel->Angle(), 180, 3) << "one second at 120 degrees a second";
}

TEST_F(PlayingSessionTest, TheSummaryGivesTheLiveHealthBesideTheStoredOne) {
  Session session(options);
  StartPlaying(session);
  const auto before = nlohmann::json::parse(session.Summary());
  EXPECT_EQ(before["health"], 100);
  EXPECT_EQ(before["storedHealth"], 100);

  auto* health = session.Engine().FindObjectOfType<gameplay::PlayerHealthController>();
  ASSERT_NE(health, nullptr);
  // Changes the live health only; the summary must go on giving the stored value as 100.
  health->SetPlayerHealth(35);
  auto s = nlohmann::json::parse(session.Summary());
  EXPECT_EQ(s["health"], 35);
  EXPECT_EQ(s["storedHealth"], 100);

  health->DealLethalDamage();
  for (int i = 0; i < 120; ++i) session.Step();  // past the game over and its silent refill
  s = nlohmann::json::parse(session.Summary());
  EXPECT_EQ(s["state"], "GameOver");
  EXPECT_EQ(s["health"], 0) << "the wrecked car";
  EXPECT_EQ(s["storedHealth"], 100);
}

// Builds the session directly because Run expects Ok() to hold. The message must carry the line
// within the script, here the second.
TEST_F(SessionTest, ABadScriptIsRefusedWithItsLine) {
  std::ofstream(dir / "bad.txt") << "wait 3\nfly away\n";
  Options o;
  o.headless = true;
  o.scriptFile = (dir / "bad.txt").string();
  Session session(o);
  EXPECT_FALSE(session.Ok());
  EXPECT_NE(session.Error().find("bad.txt:2: unknown command 'fly'"), std::string::npos) << session.Error();
}

}  // namespace
}  // namespace app
