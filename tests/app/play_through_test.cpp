// Whole-game runs through the runner's scripts: real physics, the real
// interface and the simulated kits, as a player would go.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/source_dir.h"
#include "app/runner/session.h"
#include "game_dir_fixture.h"
#include "core/flow/game_manager.h"
#include "gameplay/level.h"
#include "gameplay/level_template.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "platform/base/log.h"

namespace app {
namespace {

const std::string kScripts = std::string(KERBSIDE_SOURCE_DIR) + "/tests/app/scripts/";

class PlayThrough : public GameDirTest {
 protected:
  // Runs a script to its end; returns the summary.
  nlohmann::json Play(const std::string& script, const std::string& save) {
    Options o;
    o.headless = true;
    o.quiet = true;
    o.scriptFile = kScripts + script;
    o.saveFile = save;
    o.eventsFile = (dir / "events.jsonl").string();
    Session session(o);
    EXPECT_TRUE(session.Ok()) << session.Error();
    while (session.Step()) {
    }
    EXPECT_EQ(session.ExitCode(), 0) << "the script failed; see the log";
    for (const auto& line : log.Lines())
      if (line.level == platform::LogLevel::Error) ADD_FAILURE() << line.text;
    return nlohmann::json::parse(session.Summary());
  }

  nlohmann::json Stored(const std::string& save) {
    std::ifstream in(save);
    return nlohmann::json::parse(in);
  }

  // The events file as (kind, name) pairs: bus events and kit calls.
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    std::ifstream in(dir / "events.jsonl");
    std::string line;
    while (std::getline(in, line)) {
      const auto j = nlohmann::json::parse(line);
      if (j.contains("bus")) {
        out.push_back("bus:" + j["bus"].get<std::string>());
      } else if (j["kit"] == "publisherAnalytics") {
        std::string name = j["call"];
        if (j["args"].contains("name")) name += ":" + j["args"]["name"].get<std::string>();
        if (j["args"].contains("source")) name += ":" + j["args"]["source"].get<std::string>();
        out.push_back(name);
      }
    }
    return out;
  }

  static size_t IndexOf(const std::vector<std::string>& events, const std::string& what, size_t from = 0) {
    for (size_t i = from; i < events.size(); ++i)
      if (events[i] == what) return i;
    return std::string::npos;
  }
};

TEST_F(PlayThrough, BrakeTutorialFreezesUntilTheWheelIsLetGoThenTheLevelPassesWithItsEffects) {
  const std::string save = (dir / "save.json").string();
  std::ofstream(save) << R"({"version":1,"ints":{"CurrentLevelKey":2,"VibrationPrefKey":1},"strings":{}})";
  const auto summary = Play("brake_tutorial.txt", save);
  EXPECT_EQ(summary["state"], "LevelPassed");
  EXPECT_EQ(summary["level"], 3);

  std::vector<std::string> feedback;
  std::vector<int64_t> confettiFrames;
  std::ifstream in(dir / "events.jsonl");
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line);
    if (j.contains("bus") || (j["kit"] != "haptics" && j["kit"] != "audio")) continue;
    const std::string what =
        j["kit"].get<std::string>() + ":" +
        (j["kit"] == "audio" ? j["args"]["clip"] : j["args"]["preset"]).get<std::string>();
    if (what != "haptics:MediumImpact") feedback.push_back(what);  // the reward arrow's swings
    if (what == "haptics:Success") confettiFrames.push_back(j["frame"]);
  }
  // The pass: the sound and the heavy pulse, then one pulse per confetti emitter.
  EXPECT_EQ(feedback, (std::vector<std::string>{"audio:Success", "haptics:HeavyImpact", "haptics:Success",
                                                "haptics:Success", "haptics:Success", "haptics:Success"}));
  ASSERT_EQ(confettiFrames.size(), 4u);
  EXPECT_EQ(confettiFrames[1] - confettiFrames[0], 30) << "half a second apart";
  EXPECT_EQ(confettiFrames[3] - confettiFrames[2], 30);
}

TEST_F(PlayThrough, TheGearLessonEndsAtTheFirstGearChangeAndIsRemembered) {
  Options o;
  o.headless = true;
  o.quiet = true;
  o.saveFile = (dir / "save.json").string();
  std::ofstream(o.saveFile) << R"({"version":1,"ints":{"CurrentLevelKey":6},"strings":{}})";
  o.scriptFile = kScripts + "gear_tutorial.txt";
  Session session(o);
  ASSERT_TRUE(session.Ok()) << session.Error();
  while (session.Step()) {
  }
  EXPECT_EQ(session.ExitCode(), 0) << "the script failed; see the log";
  EXPECT_EQ(session.Store().GetInt("Tutorial"), 1);
  const platform::GameObject* overlay = session.Engine().Find("GearTutorial", true);
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(PlayThrough, DebugLevelOptionFromTheCommandLineLoadsThatLevel) {
  Options o;
  o.headless = true;
  o.quiet = true;
  o.saveFile = (dir / "save.json").string();
  o.frames = 60;
  o.debugSettings = {"Level=12", "coins=250"};
  Session session(o);
  ASSERT_TRUE(session.Ok()) << session.Error();
  while (session.Step()) {
  }
  EXPECT_EQ(session.ExitCode(), 0);
  const auto summary = nlohmann::json::parse(session.Summary());
  EXPECT_EQ(summary["level"], 12);
  EXPECT_EQ(summary["coins"], 250);
  const core::GameManager* gm = core::GameManager::Instance();
  ASSERT_TRUE(gm && gm->CurrentLevel() && gm->CurrentLevel()->SourceTemplate());
  EXPECT_EQ(gm->CurrentLevel()->SourceTemplate()->Path(), "Levels/Level012") << "level 12 is the one loaded";

  Options bad = o;
  bad.debugSettings = {"Gems=3"};
  Session refused(bad);
  while (refused.Step()) {
  }
  EXPECT_EQ(refused.ExitCode(), 2) << "an option the panel does not have";
}

TEST_F(PlayThrough, FirstLevelPlainClaimThenSecondLevelMultipliedClaim) {
  const std::string save = (dir / "save.json").string();
  const auto summary = Play("first_two_levels.txt", save);
  EXPECT_EQ(summary["state"], "MainMenu");
  EXPECT_EQ(summary["level"], 3);
  EXPECT_EQ(summary["coins"], 500) << "100 plain, then 200 doubled by the arrow";

  const auto stored = Stored(save);
  EXPECT_EQ(stored["ints"]["CurrentLevelKey"], 3);
  EXPECT_EQ(stored["ints"]["CoinCountKey"], 500);

  // The analytics leave the phone in the order the game lived them.
  const auto events = Events();
  const size_t started = IndexOf(events, "levelStarted");
  const size_t completed = IndexOf(events, "levelCompleted", started);
  const size_t plainMoney = IndexOf(events, "transaction:LevelEndClaim", completed);
  const size_t shown = IndexOf(events, "customEvent:rw_CoinRewardX_impression", plainMoney);
  const size_t given = IndexOf(events, "customEvent:rw_CoinRewardX_ad_completed", shown);
  ASSERT_NE(started, std::string::npos);
  ASSERT_NE(completed, std::string::npos);
  ASSERT_NE(plainMoney, std::string::npos);
  ASSERT_NE(shown, std::string::npos);
  ASSERT_NE(given, std::string::npos);
  EXPECT_NE(IndexOf(events, "bus:OnClaimClicked"), std::string::npos);
}

TEST_F(PlayThrough, AFailedLevelContinuedWithAVideoIsThenPassed) {
  const std::string save = (dir / "save.json").string();
  std::ofstream(save) << R"({"version":1,"ints":{"CurrentLevelKey":5},"strings":{}})";
  const auto summary = Play("fail_continue_pass.txt", save);
  EXPECT_EQ(summary["state"], "LevelPassed");
  EXPECT_EQ(summary["level"], 6);
  const auto events = Events();
  const size_t failed = IndexOf(events, "levelFailed");
  ASSERT_NE(failed, std::string::npos);
  EXPECT_NE(IndexOf(events, "customEvent:rw_Repair_ad_completed", failed), std::string::npos);
  EXPECT_NE(IndexOf(events, "levelCompleted", failed), std::string::npos);
  EXPECT_EQ(Stored(save)["ints"]["CurrentLevelKey"], 6);
}

}  // namespace
}  // namespace app
