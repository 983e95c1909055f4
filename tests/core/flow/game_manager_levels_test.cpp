// Level lists, the repetition bags, level loading and the remote values the
// game manager takes.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game_manager_fixture.h"
#include "platform/base/log.h"
#include "tests/support/source_dir.h"

namespace core {
namespace {

using testing::GameFlowTest;

// Draws the lowest value every time: the shuffle of 0..n-1 then ends on 0.
class LowestDraw final : public platform::RandomSource {
 public:
  int RangeInt(int min, int) override { return min; }
  float RangeFloat(float a, float) override { return a; }
};

// Builds the JSON text sent under the remote key levelConfig. The numbers are joined with commas
// into one string, so {60, 59} becomes "60,59". LevelSet and CarStarts are the same for every
// caller, which lets the tests compare the parsed car starts with fixed values.
std::string LevelConfig(const std::vector<int>& order) {
  std::string text;
  for (const int n : order) text += (text.empty() ? "" : ",") + std::to_string(n);
  return R"({"LevelOrder":")" + text + R"(","LevelSet":"Levels","CarStarts":"Basic-3,Muscle-7,Super-12"})";
}

using LevelSequenceTest = GameFlowTest;

TEST_F(LevelSequenceTest, ARemoteOrderCountsOnlyWhenItYieldsFiftyLevels) {
  struct Case {
    const char* name;
    std::vector<int> order;
    size_t expectedSize;
    const char* first;
  } cases[] = {
      {"49 valid entries and numbers outside the folder", {}, 60, "Levels/Level001"},
      {"50 valid entries", {}, 50, "Levels/Level060"},
  };
  // Runs from 60 down to 12, which is 49 numbers, one short of the minimum.
  for (int n = 60; n > 11; --n) cases[0].order.push_back(n);
  // The list now has 52 entries, of which 49 name a level in the folder of 60. A count taken
  // before the invalid numbers are dropped would pass the minimum of fifty; the expected size of
  // 60 shows that it is taken afterwards.
  cases[0].order.insert(cases[0].order.end(), {0, 61, 99});
  // Runs from 60 down to 11, exactly 50 numbers, so the order is just long enough and Level060
  // comes first.
  for (int n = 60; n > 10; --n) cases[1].order.push_back(n);
  cases[1].order.push_back(75);  // outside the folder: dropped
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The values must arrive before Build, because the manager reads them while it wakes and
    // builds its lists from them.
    LoadRemote({{"levelConfig", LevelConfig(c.order)}});
    Build({}, 60);
    EXPECT_EQ(manager->ActiveLevels().size(), c.expectedSize);
    EXPECT_EQ(manager->ActiveLevels().front(), c.first);
    // LevelOrder rearranges the normal list alone. The bonus lists hold their whole folders in
    // both cases.
    EXPECT_EQ(manager->ActiveVipLevels(),
              (std::vector<std::string>{"Vip_Levels/Level001", "Vip_Levels/Level002"}));
    EXPECT_EQ(manager->ActiveTruckLevels(), std::vector<std::string>{"Truck_Levels/Level001"});
    // The car starts are taken from the same text even in the case where its level order is
    // refused.
    EXPECT_EQ(manager->CarStarts, (std::map<std::string, int>{{"Basic", 3}, {"Muscle", 7}, {"Super", 12}}));
    // Each case needs a fresh manager. The pointer is cleared as well, since it would otherwise
    // refer to a destroyed object.
    engine.DestroyImmediate(manager->Object());
    manager = nullptr;
  }
}

TEST_F(LevelSequenceTest, TheShippedRemoteOrderTakesEffectOnTheShippedLevels) {
  const std::string data = std::string(KERBSIDE_SOURCE_DIR) + "/data/";
  std::ifstream remoteFile(data + "remote-config.json"), infoFile(data + "LevelInfo.json");
  const auto remote = nlohmann::json::parse(remoteFile);
  const auto info = nlohmann::json::parse(infoFile);
  // The value is itself a string of JSON, so it is parsed a second time below to reach LevelOrder.
  const std::string config = remote["levelConfig"];
  // The order as written: "1-30,45,..." read by hand.
  std::vector<std::string> named;
  std::stringstream order(nlohmann::json::parse(config)["LevelOrder"].get<std::string>());
  for (std::string piece; std::getline(order, piece, ',');) {
    // A piece such as "1-30" gives from 1 and to 30. A piece such as "45" has no dash, so substr
    // takes all of it and the range is that single number.
    const auto dash = piece.find('-');
    const int from = std::stoi(piece.substr(0, dash));
    const int to = dash == std::string::npos ? from : std::stoi(piece.substr(dash + 1));
    for (int n = from; n <= to; ++n) named.push_back(fmt::format("Levels/Level{:03d}", n));
  }
  ASSERT_GE(named.size(), GameManager::kMinRemoteLevelCount) << "the shipped order would be ignored";
  LoadRemote({{"levelConfig", config}});
  // The real level count is used so that a number in the order beyond the folder would be dropped
  // by the manager and show up as a difference from `named`.
  Build({}, info["LevelCount"].get<int>());
  EXPECT_EQ(manager->ActiveLevels(), named);
}

TEST_F(LevelSequenceTest, WithoutARemoteOrderTheWholeFolderPlaysInOrder) {
  Build();
  EXPECT_EQ(manager->ActiveLevels(),
            (std::vector<std::string>{"Levels/Level001", "Levels/Level002", "Levels/Level003"}));
}

// Numbers are one-based and indices zero-based, so 3 gives 2. Zero and negative numbers are held
// at index 0. None of these calls may fill the bag or store a last index, which the two checks
// after the loop confirm.
TEST_F(LevelSequenceTest, LevelNumbersInsideTheListMapStraightToIndices) {
  Build();
  for (const auto& [number, index] : std::vector<std::pair<int, int>>{{1, 0}, {0, 0}, {-7, 0}, {3, 2}}) {
    EXPECT_EQ(manager->GetLevelIndex(number), index) << "level " << number;
  }
  EXPECT_TRUE(manager->RecurringLevels().empty());
  EXPECT_EQ(Registry::ExtendedLevelLastIndex(), 0);
}

TEST_F(LevelSequenceTest, BeyondTheListEveryIndexIsDrawnOnceACycleAndEachDrawIsFlushed) {
  Build({}, 60);
  for (int cycle = 0; cycle < 2; ++cycle) {
    std::set<int> drawn;
    for (int i = 0; i < 60; ++i) {
      // Numbers from 61 up lie past the list of 60, so each call takes the next index from the
      // bag, which is refilled once all have been drawn.
      const int index = manager->GetLevelIndex(61 + i);
      drawn.insert(index);
      store.Reopen();  // what a new process would read
      ASSERT_EQ(Registry::ExtendedLevelLastIndex(), index);
    }
    // Sixty draws with sixty different results between 0 and 59 mean that no index was repeated or
    // left out within the cycle.
    EXPECT_EQ(drawn.size(), 60u) << "cycle " << cycle;
    EXPECT_EQ(*drawn.begin(), 0);
    EXPECT_EQ(*drawn.rbegin(), 59);
  }
}

// The loop start is a one-based level number. With 60 levels, 11 gives the indices 10 to 59. Both
// 61, which would be index 60, and 0 lie outside the list, so the whole list is used and a warning
// is logged.
TEST_F(LevelSequenceTest, TheLoopStartBoundsTheCyclesAndFallsBackToTheWholeListWhenPastTheEnd) {
  struct Case {
    int loopStart;
    int lowest;
    bool warned;
  } cases[] = {{11, 10, false}, {61, 0, true}, {0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "loop start " << c.loopStart);
    platform::LogCapture log;
    Build(
        [&](GameManager& m) {
          m.m_LoopAllLevels = false;
          m.m_LoopStartLevel = c.loopStart;
        },
        60);
    std::set<int> drawn;
    // Draws exactly one full cycle, 50 calls when the lowest index is 10. One more call would
    // start the next cycle. The number 100 stays the same throughout because it only has to lie
    // past the list.
    for (int i = 0; i < 60 - c.lowest; ++i) drawn.insert(manager->GetLevelIndex(100));
    EXPECT_EQ(drawn.size(), size_t(60 - c.lowest));
    EXPECT_EQ(*drawn.begin(), c.lowest);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning) > 0, c.warned);
    engine.DestroyImmediate(manager->Object());
    manager = nullptr;
  }
}

TEST_F(LevelSequenceTest, AnEmptyListDrawsNothingAndLoadsNoLevel) {
  platform::LogCapture log;
  // The three zeros empty the normal, Vip and Truck lists. An index of -1 then stands for "nothing
  // to load".
  Build({}, 0, 0, 0);
  EXPECT_EQ(manager->GetLevelIndex(5), -1);
  EXPECT_EQ(manager->GetBonusLevelIndex(2, BonusLevelType::Vip), -1);
  engine.Step();  // the first frame finds nothing to load
  EXPECT_EQ(manager->CurrentLevel(), nullptr);
  EXPECT_EQ(manager->GameState(), GameState::MainMenu);
  EXPECT_GT(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(LevelSequenceTest, BonusIndicesAreZeroBasedAndRepeatFromTheirOwnBag) {
  Build();
  // Unlike GetLevelIndex, this takes a zero-based index: 1 is the second of the two Vip levels,
  // and 2 is already past the end and goes to the bag. Negative input is held at 0.
  EXPECT_EQ(manager->GetBonusLevelIndex(-3, BonusLevelType::Vip), 0);
  EXPECT_EQ(manager->GetBonusLevelIndex(1, BonusLevelType::Vip), 1);
  // Braced initialisers are evaluated from left to right, so these are two successive draws, one
  // full cycle of the two Vip levels.
  std::set<int> drawn{manager->GetBonusLevelIndex(2, BonusLevelType::Vip),
                      manager->GetBonusLevelIndex(2, BonusLevelType::Vip)};
  EXPECT_EQ(drawn, (std::set<int>{0, 1}));
  EXPECT_EQ(manager->GetBonusLevelIndex(5, BonusLevelType::Truck), 0);
  store.Reopen();
  // The Truck draw came last, and its folder has a single level, so the index read back is 0.
  EXPECT_EQ(Registry::LastBonusLevelIndex(), 0);
  EXPECT_TRUE(manager->RecurringLevels().empty()) << "the normal bag is untouched";
}

TEST_F(LevelSequenceTest, GoToLoadsEachTemplateOnceAndStoresTheNumberWithoutAFlush) {
  Boot();
  int loaded = 0;
  // Subscribed after Boot, so the load of the first frame is not counted.
  const Subscription sub = manager->LevelLoaded.Add([&] { ++loaded; });
  manager->GoTo(2, -1, false);
  manager->GoTo(1, -1, true);
  manager->GoTo(2, -1, false);
  EXPECT_EQ(loaded, 3);
  // Three loads used two different templates; the second visit to level 2 takes the cached one.
  EXPECT_EQ(manager->CachedTemplateCount(), 2u);
  EXPECT_EQ(LevelPath(), "Levels/Level002");
  // The load before this one was marked as a restart. The mark belongs to the single load and does
  // not carry over.
  EXPECT_FALSE(manager->CurrentLevel()->IsRestartedLevel());
  EXPECT_FALSE(manager->CurrentLevel()->IsBonus());
  EXPECT_EQ(Registry::CurrentLevelNo(), 2);
  store.Reopen();
  EXPECT_EQ(Registry::CurrentLevelNo(), 1) << "GoTo leaves the flush to the next Save";
}

TEST_F(LevelSequenceTest, APreferredIndexInsideTheListWinsOverTheNumber) {
  Boot();
  // The preferred index is zero-based, so 2 picks Level003, while the stored number is still the 1
  // that was passed in. With three levels, 3 is the first value outside.
  manager->GoTo(1, 2, false);
  EXPECT_EQ(LevelPath(), "Levels/Level003");
  EXPECT_EQ(Registry::CurrentLevelNo(), 1);
  manager->GoTo(1, 3, false);  // outside: the number decides
  EXPECT_EQ(LevelPath(), "Levels/Level001");
}

TEST_F(LevelSequenceTest, GoToBonusLevelMarksTheLevelAndKeepsTheStoredNumber) {
  Registry::SetCurrentLevelNo(3);
  Boot();
  manager->GoToBonusLevel(1, BonusLevelType::Vip, -1, true);
  const gameplay::Level& level = *manager->CurrentLevel();
  EXPECT_EQ(LevelPath(), "Vip_Levels/Level002");
  EXPECT_TRUE(level.IsBonus());
  EXPECT_EQ(level.BonusLevelType(), BonusLevelType::Vip);
  EXPECT_TRUE(level.IsRestartedLevel());
  EXPECT_EQ(Registry::CurrentLevelNo(), 3);
}

TEST_F(LevelSequenceTest, ALevelLoadShowsTheStoredCoins) {
  Registry::SetCoinCount(420);
  Boot();
  std::vector<int> shown;
  const Subscription sub = manager->OnCoinUpdated.Add([&](int c) { shown.push_back(c); });
  manager->GoTo(2, -1, false);
  EXPECT_EQ(manager->CoinCount(), 420);
  // One load gives exactly one coin notice, carrying the count from the registry.
  EXPECT_EQ(shown, std::vector<int>{420});
}

TEST_F(LevelSequenceTest, AMissingTemplateOrIndexLeavesTheCurrentLevelInPlace) {
  Boot({}, 4);              // the catalogue counts a fourth level that is not there
  manager->ProgressGame();  // Playing
  manager->ProgressGame();  // LevelPassed, level 2 stored
  // Number 4 is within the counted list, so it maps to index 3 without a bag draw, and the failure
  // comes only when the template is looked up.
  Registry::SetCurrentLevelNo(4);
  const gameplay::Level* passed = manager->CurrentLevel();
  int loaded = 0;
  const Subscription sub = manager->LevelLoaded.Add([&] { ++loaded; });
  platform::LogCapture log;
  manager->ProgressGame();  // continue: Level004 is missing
  EXPECT_EQ(manager->CurrentLevel(), passed);
  // The old level may be destroyed only once its replacement is found; otherwise the player would
  // be left without a level. The state still moves on to the menu.
  EXPECT_FALSE(passed->Object().IsPendingDestroy());
  EXPECT_EQ(manager->GameState(), GameState::MainMenu);
  EXPECT_EQ(loaded, 0);
  EXPECT_TRUE(log.Contains("Levels/Level004"));
  EXPECT_EQ(manager->CachedTemplateCount(), 1u) << "a missing template is not cached";

  manager->GoToBonusLevel(9, BonusLevelType::Truck, 5, false);  // a preferred index outside falls to the bag
  EXPECT_EQ(LevelPath(), "Truck_Levels/Level001");
}

// A stored index of 2 beats the level number 1 and loads Level003. An index of 0 cannot be told
// from "nothing stored", and 7 is outside the three levels, so in both cases the number decides.
TEST_F(LevelSequenceTest, AStoredBagIndexResumesAtStartButZeroCountsAsNone) {
  struct Case {
    int storedIndex;
    const char* level;
  } cases[] = {{2, "Levels/Level003"}, {0, "Levels/Level001"}, {7, "Levels/Level001"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedIndex);
    Registry::SetCurrentLevelNo(1);
    Registry::SetExtendedLevelLastIndex(c.storedIndex);
    Boot();
    EXPECT_EQ(LevelPath(), c.level);
    engine.DestroyImmediate(manager->Object());
    manager = nullptr;
  }
}

// A stored 0 counts as none when the game starts, but within a running game a level drawn at index
// 0 must still be remembered, or a retry would draw another one from the bag.
TEST_F(LevelSequenceTest, ARetryReloadsABagLevelDrawnAtIndexZero) {
  struct Case {
    const char* name;
    std::function<void(GameManager&)> retry;
  } cases[] = {
      {"continue after a game over",
       [](GameManager& m) {
         m.GameOver();
         m.ProgressGame();
       }},
      {"game-over retry", [](GameManager& m) { m.Restart(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LowestDraw lowest;
    // Declared after `lowest`, so it is destroyed first and never outlives the source it refers
    // to.
    const platform::Random::ScopedSource scoped(lowest);
    Registry::SetCurrentLevelNo(4);  // past the three levels
    Boot();
    ASSERT_EQ(LevelPath(), "Levels/Level001") << "the bag's last element is 0";
    ASSERT_EQ(Registry::ExtendedLevelLastIndex(), 0);
    const size_t left = manager->RecurringLevels().size();
    manager->ProgressGame();  // Playing
    c.retry(*manager);
    // Continuing after a game over reloads one frame later, so a step is needed before the path is
    // checked. Restart has already loaded by now.
    engine.Step();
    EXPECT_EQ(LevelPath(), "Levels/Level001");
    EXPECT_EQ(manager->RecurringLevels().size(), left) << "nothing new is drawn for a retry";
    engine.DestroyImmediate(manager->Object());
    manager = nullptr;
  }
}

TEST_F(LevelSequenceTest, RemoteValuesApplyTheGettersDefaultsForMissingKeys) {
  // These values differ from the defaults the first remote read applies, so the checks can tell a
  // value that was overwritten from one that was kept.
  Build([](GameManager& m) {
    m.BonusLevelInterActive = true;
    m.EndInterstitialActive = false;
    GameManager::GiftBoxStart = 7;
  });
  EXPECT_EQ(manager->InterstitialStartLevel(), 2) << "its own value until the first read";
  LoadRemote({{"interstitialInterval", "45"}});
  EXPECT_EQ(manager->InterstitialIntervalSeconds(), 45);
  EXPECT_EQ(manager->InterstitialStartLevel(), 4);
  // Set to 7 above and absent from the remote values, yet it becomes 4: for this key a missing
  // entry writes the default over the current value.
  EXPECT_EQ(GameManager::GiftBoxStart, 4);
  EXPECT_EQ(GameManager::GiftBoxFrequency, 4);
  EXPECT_TRUE(manager->EndInterstitialActive);
  EXPECT_TRUE(manager->BannerEnabled()) << "kept while the key is missing";
  EXPECT_TRUE(manager->BonusLevelInterActive) << "kept while the key is missing";
  LoadRemote({{"bannerActive", "0"},
              {"interstitialStart", "6"},
              {"giftBoxFrequency", "3"},
              {"endInterstitialActive", "0"},
              {"v1.interAfterBonusLevel", "0"}});
  EXPECT_FALSE(manager->BannerEnabled());
  EXPECT_EQ(manager->InterstitialStartLevel(), 6);
  EXPECT_EQ(GameManager::GiftBoxFrequency, 3);
  EXPECT_FALSE(manager->EndInterstitialActive);
  EXPECT_FALSE(manager->BonusLevelInterActive);
}

TEST_F(LevelSequenceTest, RemoteValuesInBeforeWakingAreReadBeforeTheListsAreBuilt) {
  std::vector<int> order;
  for (int n = 60; n > 10; --n) order.push_back(n);
  // The start level 8 differs from the manager's own 2 and from the missing-key default 4, so it
  // can only have come from here.
  LoadRemote({{"levelConfig", LevelConfig(order)}, {"interstitialStart", "8"}});
  Build({}, 60);
  EXPECT_EQ(manager->InterstitialStartLevel(), 8);
  ASSERT_EQ(manager->ActiveLevels().size(), 50u);
  EXPECT_EQ(manager->ActiveLevels().front(), "Levels/Level060");
  // The order now runs from 11 up to 60. It still has fifty valid levels, so it is accepted and
  // the first level changes.
  std::reverse(order.begin(), order.end());
  LoadRemote({{"levelConfig", LevelConfig(order)}});
  EXPECT_EQ(manager->ActiveLevels().front(), "Levels/Level011") << "a later arrival rebuilds the lists";
}

}  // namespace
}  // namespace core
