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
#include "tests/support/source_dir.h"

namespace app {
namespace {

const std::string kScripts = std::string(KERBSIDE_SOURCE_DIR) + "/tests/app/scripts/";

class PlayThrough : public GameDirTest {
 protected:
  // Runs a script to its end; returns the summary.
  nlohmann::json Play(const std::string& script, const std::string& save, const std::string& kits = "") {
    Options o;
    o.headless = true;
    o.quiet = true;
    o.scriptFile = kScripts + script;
    o.saveFile = save;
    o.kitsFile = kits;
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

  // The social client's calls: "init", "initComplete:true", "logAppEvent:NAME".
  std::vector<std::string> SocialCalls() {
    std::vector<std::string> out;
    std::ifstream in(dir / "events.jsonl");
    std::string line;
    while (std::getline(in, line)) {
      const auto j = nlohmann::json::parse(line);
      if (!j.contains("kit") || j["kit"] != "socialAppEvents") continue;
      std::string call = j["call"];
      if (j["args"].contains("initialized"))
        call += j["args"]["initialized"].get<bool>() ? ":true" : ":false";
      if (j["args"].contains("name")) call += ":" + j["args"]["name"].get<std::string>();
      out.push_back(call);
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

TEST_F(PlayThrough, AResumeAfterAMinimiseBringsUpAFailedSocialClient) {
  auto kits = nlohmann::json::parse(std::ifstream(std::string(KERBSIDE_SOURCE_DIR) + "/data/kits.json"));
  kits["socialAppEvents"]["initFailures"] = 1;
  const std::string kitsFile = (dir / "kits.json").string();
  std::ofstream(kitsFile) << kits.dump();
  const auto summary = Play("pause_resume.txt", (dir / "save.json").string(), kitsFile);
  EXPECT_EQ(summary["level"], 2);
  EXPECT_GT(summary["coins"], 100) << "the claim was multiplied";
  const auto social = SocialCalls();
  const size_t failed = IndexOf(social, "initComplete:false");
  const size_t up = IndexOf(social, "initComplete:true", failed);
  ASSERT_NE(failed, std::string::npos);
  ASSERT_NE(up, std::string::npos) << "the resume asks again";
  EXPECT_NE(IndexOf(social, "logAppEvent:rewarded_watched_1", up), std::string::npos);
}

}  // namespace
}  // namespace app
