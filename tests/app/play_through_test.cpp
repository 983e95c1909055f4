// Whole-game runs through the runner's scripts: real physics, the real
// interface and the simulated kits, as a player would go.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/runner/session.h"
#include "game_dir_fixture.h"
#include "platform/base/log.h"
#include "platform/kits/ads.h"
#include "platform/kits/kits.h"
#include "tests/support/source_dir.h"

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

TEST_F(PlayThrough, TheGameStandsStillUnderTheSkipVideo) {
  Options o;
  o.headless = true;
  o.quiet = true;
  o.scriptFile = kScripts + "skip_video_holds_the_game.txt";
  o.saveFile = (dir / "save.json").string();
  Session session(o);
  ASSERT_TRUE(session.Ok()) << session.Error();
  int videoFrames = 0;
  nlohmann::json atVideoStart;
  bool stood = true;
  while (session.Step()) {
    if (!session.Kits().Ads().IsShowingRewarded()) continue;
    const auto now = nlohmann::json::parse(session.Summary());
    if (videoFrames++ == 0) atVideoStart = now;
    stood = stood && now["carPosition"] == atVideoStart["carPosition"] && now["time"] == atVideoStart["time"];
  }
  EXPECT_EQ(session.ExitCode(), 0) << "the script failed; see the log";
  EXPECT_GT(videoFrames, 600) << "the video never played";
  EXPECT_TRUE(stood) << "the car or the game clock moved under the video";
  const auto summary = nlohmann::json::parse(session.Summary());
  EXPECT_EQ(summary["level"], 2) << "only the level the video was asked on is skipped";
  EXPECT_EQ(summary["state"], "MainMenu");
}

}  // namespace
}  // namespace app
