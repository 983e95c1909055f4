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

// A save that starts on `level`.
void WriteSave(const std::string& save, int level) {
  std::ofstream(save) << R"({"version":1,"ints":{"CurrentLevelKey":)" << level << R"(},"strings":{}})";
}

TEST_F(PlayThrough, AVipOfferAcceptedIsDrivenWithTheLimousineAndItsChestLetGo) {
  const std::string save = (dir / "save.json").string();
  WriteSave(save, 4);
  const auto summary = Play("bonus_vip_level_passed.txt", save);
  EXPECT_EQ(summary["state"], "MainMenu");
  EXPECT_EQ(summary["level"], 5);
  EXPECT_EQ(summary["coins"], 400) << "the plain reward of level 4";
  EXPECT_FALSE(summary["bonus"]) << "the next normal level is loaded";

  const auto events = Events();
  const size_t paid = IndexOf(events, "customEvent:rw_BonusLevel_ad_completed");
  ASSERT_NE(paid, std::string::npos);
  // Accepting goes straight into play: the menu's start is skipped.
  const size_t completed = IndexOf(events, "levelCompleted", paid);
  ASSERT_NE(completed, std::string::npos);
  for (size_t i = paid; i < completed; ++i) EXPECT_NE(events[i], "bus:OnLevelStarted") << i;
  EXPECT_NE(IndexOf(events, "customEvent:loseItem", completed), std::string::npos);
  EXPECT_FALSE(Stored(save)["strings"]["LoseItAccessoriesKey"].get<std::string>().empty());
}

TEST_F(PlayThrough, ATruckOfferDeclinedComesBackAndIsThenDrivenWithTheTruck) {
  const std::string save = (dir / "save.json").string();
  WriteSave(save, 6);
  const auto summary = Play("bonus_truck_level_passed.txt", save);
  EXPECT_EQ(summary["state"], "LevelPassed");
  EXPECT_EQ(summary["level"], 7);
  EXPECT_EQ(summary["car"], "Truck");
  EXPECT_EQ(summary["bonusType"], "Truck");
  EXPECT_EQ(summary["bonusNumber"], 1);
  const auto events = Events();
  const size_t declined = IndexOf(events, "customEvent:bonus_level_rejected");
  EXPECT_NE(declined, std::string::npos);
  EXPECT_NE(IndexOf(events, "customEvent:rw_BonusLevel_ad_completed", declined), std::string::npos);
}

TEST_F(PlayThrough, AChestKeptWithAVideoLeavesItsItemOwnedAndEquipped) {
  const std::string save = (dir / "save.json").string();
  WriteSave(save, 8);
  const auto summary = Play("gift_chest_claimed.txt", save);
  EXPECT_EQ(summary["state"], "MainMenu");
  EXPECT_EQ(summary["level"], 9);
  ASSERT_TRUE(summary["lastGift"].is_object());
  EXPECT_TRUE(summary["lastGift"]["owned"]);
  EXPECT_TRUE(summary["lastGift"]["equipped"]);
  const std::string item = summary["lastGift"]["item"];
  const auto stored = Stored(save);
  EXPECT_NE(stored["strings"]["OwnedAccessoriesKey"].get<std::string>().find(item + ";"), std::string::npos);
  EXPECT_NE(stored["strings"]["EquippedAccessoriesKey"].get<std::string>().find(item + ";"),
            std::string::npos);
  EXPECT_EQ(stored["ints"]["GiftBoxChoiceKey"], 1);
}


TEST_F(PlayThrough, EveryFurtherBonusLevelIsPassedWithItsOwnCar) {
  const struct {
    const char* script;
    int level;
    const char* type;
    int number;
    const char* car;
  } cases[] = {
      {"bonus_vip_level2.txt", 12, "Vip", 2, "Limo"},
      {"bonus_vip_level3.txt", 20, "Vip", 3, "Limo"},
      {"bonus_truck_level3.txt", 22, "Truck", 3, "Truck"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    ResetGameStatics();  // each run as a fresh start of the game
    const std::string save = (dir / (std::string(c.script) + ".json")).string();
    WriteSave(save, c.level);
    const auto summary = Play(c.script, save);
    EXPECT_EQ(summary["state"], "LevelPassed");
    EXPECT_EQ(summary["level"], c.level + 1);
    EXPECT_EQ(summary["bonusType"], c.type);
    EXPECT_EQ(summary["bonusNumber"], c.number);
    EXPECT_EQ(summary["car"], c.car);
  }
}

}  // namespace
}  // namespace app
