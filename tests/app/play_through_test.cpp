// Whole-game runs through the runner's scripts: real physics, the real
// interface and the simulated kits, as a player would go.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/runner/session.h"
#include "game_dir_fixture.h"
#include "core/flow/game_manager.h"
#include "gameplay/level.h"
#include "gameplay/level_template.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "platform/base/log.h"
#include "platform/system/audio.h"
#include "services/rateus_manager.h"
#include "platform/kits/ads.h"
#include "platform/kits/kits.h"
#include "tests/support/source_dir.h"

namespace app {
namespace {

// Script names are appended directly, so the closing slash is needed.
const std::string kScripts = std::string(KERBSIDE_SOURCE_DIR) + "/tests/app/scripts/";

// Plays scripts in the fixture's fresh folder and reads the results back from disk. Play sends the
// events to events.jsonl in that folder, and the three event readers parse that file, each keeping
// a different part of it, so they are called after Play has returned.
class PlayThrough : public GameDirTest {
 protected:
  // Runs a script to its end; returns the summary.
  nlohmann::json Play(const std::string& script, const std::string& save, const std::string& remoteConfig = {},
                      const std::string& kits = "") {
    Options o;
    o.remoteConfig = remoteConfig;
    o.headless = true;
    o.quiet = true;
    o.scriptFile = kScripts + script;
    o.saveFile = save;
    o.kitsFile = kits;
    o.eventsFile = (dir / "events.jsonl").string();
    Session session(o);
    // EXPECT is used because the ASSERT macros return without a value, which does not compile in a
    // function that returns the summary.
    EXPECT_TRUE(session.Ok()) << session.Error();
    // Step does the work and returns false once the session is over, so the body stays empty.
    while (session.Step()) {
    }
    EXPECT_EQ(session.ExitCode(), 0) << "the script failed; see the log";
    // An error in the log fails the test even when the script itself ended with exit code 0.
    for (const auto& line : log.Lines())
      if (line.level == platform::LogLevel::Error) ADD_FAILURE() << line.text;
    return nlohmann::json::parse(session.Summary());
  }

  // Reads the file rather than the session's memory, so it shows what was really saved. A missing
  // or broken file makes parse throw, which fails the test.
  nlohmann::json Stored(const std::string& save) {
    std::ifstream in(save);
    return nlohmann::json::parse(in);
  }

  // The events file as (kind, name) pairs: bus events and kit calls.
  std::vector<std::string> Events() {
    // Each event becomes one flat string: "bus:OnClaimClicked" for a bus event,
    // "customEvent:car_repair" for a call with a name, "transaction:LevelEndClaim" for one with a
    // source, and just "levelStarted" for a call with neither. Calls to kits other than
    // publisherAnalytics are dropped. The strings keep the order of the file, which the order
    // checks in the tests rely on.
    std::vector<std::string> out;
    std::ifstream in(dir / "events.jsonl");
    std::string line;
    while (std::getline(in, line)) {
      const auto j = nlohmann::json::parse(line);
      // The lines are const, and operator[] on a const JSON object must not be given a key it
      // lacks. Hence the test for "bus" before "kit" is read, and the contains checks on the
      // arguments below.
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

  // The links the game opened, from the events file.
  std::vector<std::string> OpenedLinks() {
    std::vector<std::string> out;
    std::ifstream in(dir / "events.jsonl");
    std::string line;
    while (std::getline(in, line)) {
      const auto j = nlohmann::json::parse(line);
      // Bus events have no "kit" key; value() gives them a default instead of reading a missing
      // key.
      if (j.value("kit", "") == "system" && j["call"] == "openUrl") out.push_back(j["args"]["url"]);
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
      // The contains test has to come first, as a bus line would otherwise be asked for a key it
      // does not have.
      if (!j.contains("kit") || j["kit"] != "socialAppEvents") continue;
      std::string call = j["call"];
      if (j["args"].contains("initialized"))
        call += j["args"]["initialized"].get<bool>() ? ":true" : ":false";
      if (j["args"].contains("name")) call += ":" + j["args"]["name"].get<std::string>();
      out.push_back(call);
    }
    return out;
  }

  // Finds an exact match at or after from, or returns npos. Tests chain calls to prove an order:
  // each search starts at the previous hit, and when a hit is npos the next search has nothing to
  // scan and returns npos too, so a missing step shows in the steps after it. The scan includes
  // from itself, so looking for a second occurrence takes the first index plus one.
  static size_t IndexOf(const std::vector<std::string>& events, const std::string& what, size_t from = 0) {
    for (size_t i = from; i < events.size(); ++i)
      if (events[i] == what) return i;
    return std::string::npos;
  }
};

TEST_F(PlayThrough, BrakeTutorialFreezesUntilTheWheelIsLetGoThenTheLevelPassesWithItsEffects) {
  const std::string save = (dir / "save.json").string();
  // The save starts the game on level 2 and sets the vibration preference, as the checks below
  // count haptic pulses. The summary gives level 3 because passing moves the number on.
  std::ofstream(save) << R"({"version":1,"ints":{"CurrentLevelKey":2,"VibrationPrefKey":1},"strings":{}})";
  const auto summary = Play("brake_tutorial.txt", save);
  EXPECT_EQ(summary["state"], "LevelPassed");
  EXPECT_EQ(summary["level"], 3);

  std::vector<std::string> feedback;
  std::vector<int64_t> confettiFrames;
  std::ifstream in(dir / "events.jsonl");
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line);
    // Bus lines are skipped first, since they have no "kit" to compare.
    if (j.contains("bus") || (j["kit"] != "haptics" && j["kit"] != "audio")) continue;
    // The two kits name their argument differently: a sound has a "clip", a pulse has a "preset".
    const std::string what =
        j["kit"].get<std::string>() + ":" +
        (j["kit"] == "audio" ? j["args"]["clip"] : j["args"]["preset"]).get<std::string>();
    if (what != "haptics:MediumImpact") feedback.push_back(what);  // the reward arrow's swings
    if (what == "haptics:Success") confettiFrames.push_back(j["frame"]);
  }
  // The pass: the sound and the heavy pulse, then one pulse per confetti emitter.
  EXPECT_EQ(feedback, (std::vector<std::string>{"audio:Success", "haptics:HeavyImpact", "haptics:Success",
                                                "haptics:Success", "haptics:Success", "haptics:Success"}));
  // ASSERT stops the test here, because the lines below index up to the fourth frame.
  ASSERT_EQ(confettiFrames.size(), 4u);
  // Thirty frames make half a second at 60 frames a second. The gaps checked are those inside the
  // first and the second pair of pulses; the gap between the pairs is left open.
  EXPECT_EQ(confettiFrames[1] - confettiFrames[0], 30) << "half a second apart";
  EXPECT_EQ(confettiFrames[3] - confettiFrames[2], 30);
}

// Drives a session directly instead of using Play, because it inspects the store and the engine's
// objects while the session is still alive.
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
  // The overlay is expected to exist but to be switched off, so the search must be able to return
  // an inactive object. The null check keeps a missing overlay from passing as a hidden one.
  const platform::GameObject* overlay = session.Engine().Find("GearTutorial", true);
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(PlayThrough, DebugLevelOptionFromTheCommandLineLoadsThatLevel) {
  Options o;
  o.headless = true;
  o.quiet = true;
  o.saveFile = (dir / "save.json").string();
  // No script is given, so the frame count is what ends this run.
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
  // The chain stops at the first null link, which makes the dereferences in the next check valid.
  // The summary only repeats the level number; the template's path shows which level was actually
  // built.
  ASSERT_TRUE(gm && gm->CurrentLevel() && gm->CurrentLevel()->SourceTemplate());
  EXPECT_EQ(gm->CurrentLevel()->SourceTemplate()->Path(), "Levels/Level012") << "level 12 is the one loaded";

  // Copies all the options and replaces just the debug settings, so the refusal can come from
  // nothing but the unknown name.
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
  // Level 1 pays 100 and level 2 pays 200, which the arrow doubles: 100 + 2 x 200 = 500.
  EXPECT_EQ(summary["coins"], 500) << "100 plain, then 200 doubled by the arrow";

  const auto stored = Stored(save);
  EXPECT_EQ(stored["ints"]["CurrentLevelKey"], 3);
  EXPECT_EQ(stored["ints"]["CoinCountKey"], 500);

  // The analytics leave the phone in the order the game lived them.
  const auto events = Events();
  // Each search starts where the one before ended, so five valid indices prove the order: start,
  // completion, plain claim, then the video offer shown and the video completed. The start index
  // is the first level's; the offer has to come after the plain claim.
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
  // Only the presence of the claim on the bus is checked, not its place among the analytics.
  EXPECT_NE(IndexOf(events, "bus:OnClaimClicked"), std::string::npos);
}

TEST_F(PlayThrough, AFailedLevelContinuedWithAVideoIsThenPassed) {
  const std::string save = (dir / "save.json").string();
  // Rated already: level 5 would otherwise ask for a rating first.
  std::ofstream(save) << R"({"version":1,"ints":{"CurrentLevelKey":5,"RateusGivenKey":1},"strings":{}})";
  const auto summary = Play("fail_continue_pass.txt", save);
  EXPECT_EQ(summary["state"], "LevelPassed");
  EXPECT_EQ(summary["level"], 6);
  const auto events = Events();
  // Both later searches start at the failure, so the repair video and the completion must each
  // follow it; their order between themselves is not compared.
  const size_t failed = IndexOf(events, "levelFailed");
  ASSERT_NE(failed, std::string::npos);
  EXPECT_NE(IndexOf(events, "customEvent:rw_Repair_ad_completed", failed), std::string::npos);
  EXPECT_NE(IndexOf(events, "levelCompleted", failed), std::string::npos);
  EXPECT_EQ(Stored(save)["ints"]["CurrentLevelKey"], 6);
}

TEST_F(PlayThrough, APlateBoughtWithAVideoIsStoredAndShown) {
  const std::string save = (dir / "save.json").string();
  const auto summary = Play("plate_with_video.txt", save);
  EXPECT_EQ(summary["plate"], "ABC DE");
  // The plate is compared in the summary and in the save, so the space inside it has to survive
  // storing.
  EXPECT_EQ(Stored(save)["strings"]["PlateTextKey"], "ABC DE");
  EXPECT_NE(IndexOf(Events(), "customEvent:rw_PlateChange_ad_completed"), std::string::npos);
}

TEST_F(PlayThrough, SoundSwitchedOffStaysOffAfterARestart) {
  const std::string save = (dir / "save.json").string();
  EXPECT_EQ(Play("settings_sound_off.txt", save)["sound"], false);
  // The volume is a static of the process and keeps its value after the session inside Play is
  // gone.
  EXPECT_EQ(platform::AudioListener::Volume(), 0.0f);
  ResetGameStatics();  // a new process
  // Proves that the reset really restored full volume. Without this check the 0 at the end could
  // be left over from the first run instead of coming from the save file, which the reset does not
  // delete.
  EXPECT_EQ(platform::AudioListener::Volume(), 1.0f);
  const auto again = Play("settings_reopened.txt", save);
  EXPECT_EQ(again["sound"], false);
  EXPECT_EQ(again["vibration"], false);
  EXPECT_EQ(platform::AudioListener::Volume(), 0.0f) << "the stored setting mutes the game from the start";
}

TEST_F(PlayThrough, FiveStarsOnARateUsLevelOpenTheStorePageOnce) {
  const std::string save = (dir / "save.json").string();
  // Level 5 is not in the manager's built-in list of 3, 12 and 22, so the prompt here also depends
  // on a configured list having replaced that one. No rating is stored in this save, or the check
  // would end before the dialog.
  std::ofstream(save) << R"({"version":1,"ints":{"CurrentLevelKey":5},"strings":{}})";
  Play("rateus_five_stars.txt", save);
  // Comparing the whole list means exactly one link was opened, and no other.
  EXPECT_EQ(OpenedLinks(), std::vector<std::string>{std::string(services::RateusManager::GooglePlayUrl)});
  EXPECT_EQ(Stored(save)["ints"]["RateusGivenKey"], 1);
  EXPECT_NE(IndexOf(Events(), "customEvent:rate_us_submitted"), std::string::npos);
}

TEST_F(PlayThrough, WithTheRepairSwitchOnADamagedCarIsRepairedWithCoins) {
  const std::string save = (dir / "save.json").string();
  // Health and repair count are stored per car, with the car's id at the end of the key. The
  // figures belong together: one repair takes health from 60 to 80 and coins from 1000 to 800.
  std::ofstream(save) << R"({"version":1,"ints":{"CoinCountKey":1000,"CurrentHealthKeycar_pebble":60},"strings":{}})";
  const std::string remote = (dir / "remote.json").string();
  // The switch is given as the string "1", not as a number or a boolean.
  std::ofstream(remote) << R"({"v1.4_useRepairSystem":"1"})";
  const auto summary = Play("repair_with_coins.txt", save, remote);
  EXPECT_EQ(summary["health"], 80);
  const auto stored = Stored(save)["ints"];
  EXPECT_EQ(stored["CoinCountKey"], 800);
  EXPECT_EQ(stored["CurrentHealthKeycar_pebble"], 80);
  EXPECT_EQ(stored["RepairCountKeycar_pebble"], 1);
  EXPECT_NE(IndexOf(Events(), "customEvent:car_repair"), std::string::npos);
}

// A save that starts on `level`.
std::string SaveOnLevel(const std::filesystem::path& dir, int level) {
  const std::string save = (dir / "save.json").string();
  // The stream is a temporary, so the file is complete and closed before the path is returned and
  // a session opens it. Everything but the level is left out and has to come from the game's
  // defaults.
  std::ofstream(save) << R"({"version":1,"ints":{"CurrentLevelKey":)" << level << R"(},"strings":{}})";
  return save;
}

TEST_F(PlayThrough, TheCarWaitsForAGapInTheTrafficAndParksUntouched) {
  const auto summary = Play("traffic_gap_then_park.txt", SaveOnLevel(dir, 15));
  EXPECT_EQ(summary["state"], "LevelPassed");
  EXPECT_EQ(summary["level"], 16);
  // Full health would also hold on an empty road, so the check on trafficCars below is what gives
  // this one its meaning.
  EXPECT_EQ(summary["health"], 100) << "no car of the lane touched it";
  EXPECT_GE(summary["trafficCars"], 1) << "the lane kept running";
}

TEST_F(PlayThrough, APedestrianKnockedOverLeavesTheLevelPassable) {
  const auto summary = Play("pedestrian_knocked_over.txt", SaveOnLevel(dir, 7));
  EXPECT_EQ(summary["state"], "LevelPassed");
  EXPECT_EQ(summary["level"], 8);
  // Exactly one: a run that missed the pedestrian would pass the level too, but would not test
  // what is meant here.
  EXPECT_EQ(summary["pedestriansDown"], 1);
}

TEST_F(PlayThrough, CoinsOnTheRoadRaiseTheCoinsByWhatWasPickedUp) {
  const std::string save = SaveOnLevel(dir, 10);
  const auto summary = Play("road_coins.txt", save);
  EXPECT_EQ(summary["state"], "LevelPassed");
  EXPECT_EQ(summary["coinsLeft"], 0);
  // The run ends at LevelPassed, before a level reward is claimed, so the 150 are the pickups
  // alone. The event count below confirms three separate pickups.
  EXPECT_EQ(summary["coins"], 150) << "three coins of 50";
  EXPECT_EQ(Stored(save)["ints"]["CoinCountKey"], 150);
  const auto events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "customEvent:coin_pickup"), 3);
}

TEST_F(PlayThrough, ALevelFourSaveClosesTheLandedShopAndPlaysLevelFour) {
  const std::string save = (dir / "save.json").string();
  std::ofstream(save) << R"({"version":1,"ints":{"CurrentLevelKey":4},"strings":{}})";
  const auto summary = Play("level_four_from_save.txt", save);
  EXPECT_EQ(summary["state"], "MainMenu");
  EXPECT_EQ(summary["level"], 5);
  // The reward of level 4 on its own: 4 x 100, with nothing spent in the shop that was closed.
  EXPECT_EQ(Stored(save)["ints"]["CoinCountKey"], 400);
}

// Only the on-screen controls, reached by pointer events at their places: the
// wheel steering round a corner, and the lever with the wheel backing into a
// spot.
TEST_F(PlayThrough, LevelsArePassedWithTheOnScreenWheelAndLeverAlone) {
  const struct {
    const char* script;
    int level;
  } cases[] = {{"wheel_steers_level_four.txt", 4}, {"lever_reverses_level_six.txt", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    ResetGameStatics();  // each run as a fresh start of the game
    std::ifstream in(kScripts + c.script);
    // Reads the script as text before playing it and rejects a line that begins with "key ", so
    // that a later edit cannot quietly steer by keyboard.
    for (std::string line; std::getline(in, line);)
      EXPECT_NE(line.rfind("key ", 0), 0u) << "no keyboard: " << line;
    // A save named after the script gives the second case its own file, since resetting the
    // statics leaves the folder as it is.
    const std::string save = (dir / (std::string(c.script) + ".json")).string();
    std::ofstream(save) << R"({"version":1,"ints":{"CurrentLevelKey":)" << c.level << R"(},"strings":{}})";
    const auto summary = Play(c.script, save);
    EXPECT_EQ(summary["level"], c.level + 1);
    // The plain reward is 100 times the level: 400 for level 4 and 600 for level 6.
    EXPECT_EQ(Stored(save)["ints"]["CoinCountKey"], c.level * 100);
  }
}

TEST_F(PlayThrough, AResumeAfterAMinimiseBringsUpAFailedSocialClient) {
  auto kits = nlohmann::json::parse(std::ifstream(std::string(KERBSIDE_SOURCE_DIR) + "/data/kits.json"));
  // Makes the first start of the social client fail, in a copy of the shipped kit settings; the
  // file in the source tree is left alone.
  kits["socialAppEvents"]["initFailures"] = 1;
  const std::string kitsFile = (dir / "kits.json").string();
  std::ofstream(kitsFile) << kits.dump();
  const auto summary = Play("pause_resume.txt", (dir / "save.json").string(), {}, kitsFile);
  EXPECT_EQ(summary["level"], 2);
  // A plain claim on level 1 would give exactly 100, so anything above it shows that the
  // multiplier was applied.
  EXPECT_GT(summary["coins"], 100) << "the claim was multiplied";
  const auto social = SocialCalls();
  const size_t failed = IndexOf(social, "initComplete:false");
  // Searching from the failure demands a success after it. The app event in the last check is in
  // turn searched from that success, so it must reach a client that is up.
  const size_t up = IndexOf(social, "initComplete:true", failed);
  ASSERT_NE(failed, std::string::npos);
  ASSERT_NE(up, std::string::npos) << "the resume asks again";
  EXPECT_NE(IndexOf(social, "logAppEvent:rewarded_watched_1", up), std::string::npos);
}

TEST_F(PlayThrough, CoinsBuyACarAndAWheelInTheShopAndTheBoughtCarDrivesTheLevel) {
  const std::string save = (dir / "save.json").string();
  std::ofstream(save) << R"({"version":1,"ints":{"CurrentLevelKey":2,"CoinCountKey":3000},"strings":{}})";
  const auto summary = Play("shop_buy_car_and_wheel.txt", save);
  EXPECT_EQ(summary["car"], "car_scout");
  EXPECT_EQ(summary["state"], "LevelPassed");
  // 3000 - 500 - 250 = 2250. The run ends at LevelPassed, so no reward for level 2 is in the sum
  // yet.
  EXPECT_EQ(summary["coins"], 2250) << "500 for the car, 250 for the wheel";

  const auto stored = Stored(save);
  const std::string equipped = stored["strings"]["EquippedAccessoriesKey"];
  // Ids in the stored list end with a semicolon. Searching with it keeps a longer id that merely
  // begins the same way from matching.
  EXPECT_NE(equipped.find("car_scout;"), std::string::npos) << equipped;
  EXPECT_NE(equipped.find("wheel_rally;"), std::string::npos) << equipped;
  EXPECT_EQ(equipped.find("car_pebble;"), std::string::npos) << "the old car left the equipped list";

  const auto events = Events();
  const size_t opened = IndexOf(events, "customEvent:shopOpen");
  const size_t bought = IndexOf(events, "customEvent:shopBuyItem", opened);
  const size_t boughtAgain = IndexOf(events, "customEvent:shopBuyItem", bought + 1);
  const size_t closed = IndexOf(events, "customEvent:shopClose", boughtAgain);
  ASSERT_NE(opened, std::string::npos);
  ASSERT_NE(boughtAgain, std::string::npos);
  ASSERT_NE(closed, std::string::npos);
  EXPECT_NE(IndexOf(events, "levelStarted", closed), std::string::npos);
}

TEST_F(PlayThrough, TheShopLandsOnLevelFourAndItsCloseButtonLeadsBackToPlay) {
  const std::string save = (dir / "save.json").string();
  std::ofstream(save) << R"({"version":1,"ints":{"CurrentLevelKey":3},"strings":{}})";
  const auto summary = Play("shop_landing_level4.txt", save);
  // The save starts on 3, and both level 3 and level 4 are passed, which leads to 5.
  EXPECT_EQ(summary["level"], 5);
  EXPECT_EQ(summary["car"], "car_pebble") << "a landing shows a car, it does not give it";
  const auto events = Events();
  const size_t passed = IndexOf(events, "levelCompleted");
  const size_t opened = IndexOf(events, "customEvent:shopOpen", passed);
  const size_t closed = IndexOf(events, "customEvent:shopClose", opened);
  ASSERT_NE(opened, std::string::npos) << "the landing opened the shop after level 3";
  ASSERT_NE(closed, std::string::npos);
  // This completion lies behind the closing of the shop, so it cannot be the one found as passed
  // above.
  EXPECT_NE(IndexOf(events, "levelCompleted", closed), std::string::npos) << "level 4 was played after it";
}

// A save that starts on `level`.
// A save on `level`, already rated (the rating levels would ask first).
void WriteSave(const std::string& save, int level) {
  // The level is streamed between two raw string pieces; the second begins with the comma that
  // separates the two keys.
  std::ofstream(save) << R"({"version":1,"ints":{"CurrentLevelKey":)" << level
                      << R"(,"RateusGivenKey":1},"strings":{}})";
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
  // Both ends of the range were asserted above, so the loop has a real span to check. It looks for
  // the bus event, which Events marks with "bus:", and not for the analytics call "levelStarted".
  for (size_t i = paid; i < completed; ++i) EXPECT_NE(events[i], "bus:OnLevelStarted") << i;
  EXPECT_NE(IndexOf(events, "customEvent:loseItem", completed), std::string::npos);
  // The lost item must be in the save as well as in the analytics. Its id is left open; the list
  // just may not be empty.
  EXPECT_FALSE(Stored(save)["strings"]["LoseItAccessoriesKey"].get<std::string>().empty());
}

TEST_F(PlayThrough, ATruckOfferDeclinedComesBackAndIsThenDrivenWithTheTruck) {
  const std::string save = (dir / "save.json").string();
  WriteSave(save, 6);
  const auto summary = Play("bonus_truck_level_passed.txt", save);
  // This run stops at LevelPassed, so the summary still describes the truck and its bonus level.
  // The limousine test goes on to the menu, where the next normal level is loaded and the bonus
  // flag is off again.
  EXPECT_EQ(summary["state"], "LevelPassed");
  EXPECT_EQ(summary["level"], 7);
  EXPECT_EQ(summary["car"], "Truck");
  EXPECT_EQ(summary["bonusType"], "Truck");
  EXPECT_EQ(summary["bonusNumber"], 1);
  const auto events = Events();
  const size_t declined = IndexOf(events, "customEvent:bonus_level_rejected");
  EXPECT_NE(declined, std::string::npos);
  // Searched from the refusal, so the paid offer must be one that came after it.
  EXPECT_NE(IndexOf(events, "customEvent:rw_BonusLevel_ad_completed", declined), std::string::npos);
}

TEST_F(PlayThrough, AChestKeptWithAVideoLeavesItsItemOwnedAndEquipped) {
  const std::string save = (dir / "save.json").string();
  WriteSave(save, 8);
  const auto summary = Play("gift_chest_claimed.txt", save);
  EXPECT_EQ(summary["state"], "MainMenu");
  EXPECT_EQ(summary["level"], 9);
  // Without an object here the lookups below would have no fields to read, so the test stops.
  ASSERT_TRUE(summary["lastGift"].is_object());
  EXPECT_TRUE(summary["lastGift"]["owned"]);
  EXPECT_TRUE(summary["lastGift"]["equipped"]);
  // The item's id is taken from the summary, so the test does not depend on what the chest holds.
  // The same id must then appear in both stored lists.
  const std::string item = summary["lastGift"]["item"];
  const auto stored = Stored(save);
  EXPECT_NE(stored["strings"]["OwnedAccessoriesKey"].get<std::string>().find(item + ";"), std::string::npos);
  EXPECT_NE(stored["strings"]["EquippedAccessoriesKey"].get<std::string>().find(item + ";"),
            std::string::npos);
  EXPECT_EQ(stored["ints"]["GiftBoxChoiceKey"], 1);
}


TEST_F(PlayThrough, EveryFurtherBonusLevelIsPassedWithItsOwnCar) {
  // With the first ones on levels 4 and 6 in the tests above, bonus levels of one type lie eight
  // apart: Vip on 4, 12 and 20, Truck on 6, 14 and 22.
  const struct {
    const char* script;
    int level;
    const char* type;
    int number;
    const char* car;
  } cases[] = {
      {"bonus_vip_level2.txt", 12, "Vip", 2, "Limo"},
      {"bonus_truck_level2.txt", 14, "Truck", 2, "Truck"},
      {"bonus_vip_level3.txt", 20, "Vip", 3, "Limo"},
      {"bonus_truck_level3.txt", 22, "Truck", 3, "Truck"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    ResetGameStatics();  // each run as a fresh start of the game
    const std::string save = (dir / (std::string(c.script) + ".json")).string();
    // The save counts as rated, which matters here: 12 and 22 are also in the built-in list of
    // rating levels.
    WriteSave(save, c.level);
    const auto summary = Play(c.script, save);
    EXPECT_EQ(summary["state"], "LevelPassed");
    EXPECT_EQ(summary["level"], c.level + 1);
    EXPECT_EQ(summary["bonusType"], c.type);
    EXPECT_EQ(summary["bonusNumber"], c.number);
    EXPECT_EQ(summary["car"], c.car);
  }
}

// Steps the session itself, because the state has to be compared in each frame of the video and
// not just at the end.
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
    // The first frame with the video showing becomes the reference for all later ones; on that
    // frame the comparison below is with itself.
    if (videoFrames++ == 0) atVideoStart = now;
    // Once false, stood stays false, so a single frame of movement is enough to fail, even if the
    // car were back in place at the end.
    stood = stood && now["carPosition"] == atVideoStart["carPosition"] && now["time"] == atVideoStart["time"];
  }
  EXPECT_EQ(session.ExitCode(), 0) << "the script failed; see the log";
  // stood begins as true and would pass if no video had played. More than 600 frames, ten seconds
  // at 60 frames a second, rule that out.
  EXPECT_GT(videoFrames, 600) << "the video never played";
  EXPECT_TRUE(stood) << "the car or the game clock moved under the video";
  const auto summary = nlohmann::json::parse(session.Summary());
  EXPECT_EQ(summary["level"], 2) << "only the level the video was asked on is skipped";
  EXPECT_EQ(summary["state"], "MainMenu");
}

}  // namespace
}  // namespace app
