/*
 * Checks how the registry of player progress maps its calls onto a key-value store, using a store
 * held in memory. Single values go to the store at once but stay pending until something flushes
 * them, while the collections are loaded once, changed in memory and written as text by Save.
 * Tests therefore work from both ends: they call the registry and inspect raw keys, or plant raw
 * keys and read through the registry. A simulated restart separates what was flushed from what was
 * merely set. Health and dent values also depend on a repair switch that each test sets through
 * the fixture.
 */
#include "core/registry.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/store.h"

namespace core {
namespace {

using Weights = Registry::BlendWeights;

// A memory-only store stands for the disk: Restart() drops what was never
// flushed and makes the Registry load its collections again, as a new process.
class RegistryTest : public testing::Test {
 protected:
  // Registry state is static, so it is dropped before and after each test. The fixture's members
  // already exist by now, so the test's own store is the current one when the collections are
  // first loaded.
  void SetUp() override { Registry::ResetForTests(); }
  void TearDown() override { Registry::ResetForTests(); }

  void SetRepairSystem(bool on) {
    m_RepairOn = on;
    // The registry gets a callback, not a value, so it reads the member when it asks. The callback
    // holds this fixture, which is why TearDown resets the registry before the fixture is
    // destroyed.
    Registry::SetRepairSystemSource([this] { return m_RepairOn; });
  }

  void Restart() {
    // Reopening discards unflushed values, and the reset then forgets the loaded collections so
    // that the next read comes from the reopened store. The repair switch is installed again last,
    // so a restart does not change its setting.
    m_Store.Reopen();
    Registry::ResetForTests();
    SetRepairSystem(m_RepairOn);
  }

  // Declared before m_Current, which refers to it: members are built in this order and destroyed
  // in reverse, so the store outlives its time as the current one.
  platform::Store m_Store;
  platform::Store::ScopedCurrent m_Current{m_Store};
  bool m_RepairOn = false;
};

TEST_F(RegistryTest, FreshInstallReadsTheDefaults) {
  // With the switch off, health would read as 100 whatever was stored. Turning it on makes the
  // 100s below the real defaults for absent keys.
  SetRepairSystem(true);
  EXPECT_EQ(Registry::CurrentLevelNo(), 1);
  EXPECT_EQ(Registry::CoinCount(), 0);
  EXPECT_TRUE(Registry::SoundEnabled());
  EXPECT_FALSE(Registry::VibrationEnabled());
  EXPECT_FALSE(Registry::NoAds());
  EXPECT_FALSE(Registry::RateusGiven());
  EXPECT_FALSE(Registry::RepairTutorialCompleted());
  EXPECT_EQ(Registry::PlateText(), "PLAYER");
  for (const int counter :
       {Registry::TimeSpentInApp(), Registry::InterWatchedCount(), Registry::RewardedWatchedCount(),
        Registry::GiftBoxChoiceCount(), Registry::BestScore(), Registry::ExtendedLevelLastIndex(),
        Registry::LastBonusLevelIndex()}) {
    EXPECT_EQ(counter, 0);
  }
  EXPECT_EQ(Registry::GetHealthLimit("car_cyber"), 100);
  EXPECT_EQ(Registry::GetCurrentHealth("car_cyber"), 100);
  EXPECT_EQ(Registry::GetPreviousHealth("car_cyber"), 100);
  EXPECT_EQ(Registry::GetRepairCount("car_cyber"), 0);
  EXPECT_EQ(Registry::GetUpgradeCount("car_cyber"), 0);
  EXPECT_EQ(Registry::GetCarBlendShape("car_cyber"), Weights{});
  EXPECT_TRUE(Registry::OwnedAccessories().empty());
  EXPECT_TRUE(Registry::EquippedAccessories().empty());
  EXPECT_EQ(Registry::GetAdWatch("car_cyber"), 0);
  // Reading never writes a default.
  EXPECT_FALSE(m_Store.HasUnsavedChanges());
}

// One setter call, the key it must write and the raw integer expected there. The name becomes part
// of the test's name, so it must be unique and made of letters, digits or underscores.
struct KeyCase {
  const char* name;
  std::function<void()> write;
  std::string key;
  int stored;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base next to the one from RegistryTest.
class RegistryKeyTest : public RegistryTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(RegistryKeyTest, WritesUnderTheExactKeyText) {
  GetParam().write();
  EXPECT_TRUE(m_Store.HasKey(GetParam().key)) << GetParam().key;
  // The fallback -999 is not the expected value of any case, so a missing key cannot pass as a
  // match.
  EXPECT_EQ(m_Store.GetInt(GetParam().key, -999), GetParam().stored);
}

// Saved games are found by these exact texts, so a changed letter or separator would orphan
// existing values. The separators differ: previous health has a space before the car id, the other
// integer keys have nothing. Out-of-range input, such as -20 coins or level 0, is stored as given,
// because the floor is applied on reading. Saving current health also writes previous health.
INSTANTIATE_TEST_SUITE_P(
    Keys, RegistryKeyTest,
    testing::Values(
        KeyCase{"NoAds", [] { Registry::SetNoAds(true); }, "NoAdsKey", 1},
        KeyCase{"RateusGiven", [] { Registry::SetRateusGiven(true); }, "RateusGivenKey", 1},
        KeyCase{"RepairTutorial", [] { Registry::SetRepairTutorialCompleted(true); },
                "RepairTutorialCompletedKey", 1},
        KeyCase{"TimeSpent", [] { Registry::SetTimeSpentInApp(9); }, "TimeSpentInAppKey", 9},
        KeyCase{"InterWatched", [] { Registry::SetInterWatchedCount(4); }, "InterWatchedCountKey", 4},
        KeyCase{"RewardedWatched", [] { Registry::SetRewardedWatchedCount(5); }, "RewardedWatchedCountKey",
                5},
        KeyCase{"Vibration", [] { Registry::SetVibrationEnabled(true); }, "VibrationPrefKey", 1},
        KeyCase{"SoundOff", [] { Registry::SetSoundEnabled(false); }, "SoundPrefKey", 0},
        KeyCase{"Coins", [] { Registry::SetCoinCount(-20); }, "CoinCountKey", -20},
        KeyCase{"GiftBoxChoice", [] { Registry::SetGiftBoxChoiceCount(2); }, "GiftBoxChoiceKey", 2},
        KeyCase{"BestScore", [] { Registry::SetBestScore(77); }, "BestScoreKey", 77},
        KeyCase{"Level", [] { Registry::SetCurrentLevelNo(0); }, "CurrentLevelKey", 0},
        KeyCase{"ExtendedIndex", [] { Registry::SetExtendedLevelLastIndex(3); }, "ExtendedLevelLastIndexKey",
                3},
        KeyCase{"BonusIndex", [] { Registry::SetLastBonusLevelIndex(6); }, "LastBonusLevelIndexKey", 6},
        KeyCase{"HealthLimit", [] { Registry::SaveHealthLimit("car_cyber", 110); }, "HealthLimitKeycar_cyber",
                110},
        KeyCase{"CurrentHealth", [] { Registry::SaveCurrentHealth("car_cyber", 70); },
                "CurrentHealthKeycar_cyber", 70},
        KeyCase{"PreviousFollowsCurrent", [] { Registry::SaveCurrentHealth("car_cyber", 70); },
                "PreviousHealthKey car_cyber", 70},
        KeyCase{"PreviousHealth", [] { Registry::SavePreviousHealth("car_cyber", 60); },
                "PreviousHealthKey car_cyber", 60},
        KeyCase{"RepairCount", [] { Registry::SaveRepairCount("car_cyber", 2); }, "RepairCountKeycar_cyber",
                2},
        KeyCase{"UpgradeCount", [] { Registry::SaveUpgradeCount("car_cyber", 3); },
                "UpgradeCountKeycar_cyber", 3}),
    [](const auto& info) { return info.param.name; });

TEST_F(RegistryTest, TextValuesUseTheirKeys) {
  Registry::SetPlateText("KERB 42");
  Registry::SaveCarBlendShape("car_cyber", Weights{0, 12, 0, 0, 40, 0, 0, 0});
  EXPECT_EQ(m_Store.GetString("PlateTextKey"), "KERB 42");
  // Eight weights, each followed by a comma, the last one included. The key joins the car id with
  // an underscore, unlike the health and count keys.
  EXPECT_EQ(m_Store.GetString("CarBlendShapeKey_car_cyber"), "0,12,0,0,40,0,0,0,");
}

// Flags are stored as integers and read as true when above zero, so 7 counts as on and -1 as off.
// The rule is the same for sound, which is on when the key is absent, and for NoAds, which is off.
TEST_F(RegistryTest, FlagsReadTrueOnlyAboveZero) {
  const struct {
    int stored;
    bool read;
  } cases[] = {{1, true}, {7, true}, {0, false}, {-1, false}};
  for (const auto& c : cases) {
    m_Store.SetInt("SoundPrefKey", c.stored);
    m_Store.SetInt("NoAdsKey", c.stored);
    EXPECT_EQ(Registry::SoundEnabled(), c.read) << c.stored;
    EXPECT_EQ(Registry::NoAds(), c.read) << c.stored;
  }
}

// Readers raise a low number to a floor, 1 for the level and 0 for coins and counters, without an
// upper limit: INT_MAX comes back unchanged. A level stored as 0 therefore reads as 1.
TEST_F(RegistryTest, StoredNumbersBelowTheirFloorReadAsTheFloor) {
  const struct {
    const char* key;
    int stored;
    std::function<int()> read;
    int expected;
  } cases[] = {
      {"CurrentLevelKey", 0, [] { return Registry::CurrentLevelNo(); }, 1},
      {"CurrentLevelKey", INT_MIN, [] { return Registry::CurrentLevelNo(); }, 1},
      {"CurrentLevelKey", INT_MAX, [] { return Registry::CurrentLevelNo(); }, INT_MAX},
      {"CoinCountKey", -20, [] { return Registry::CoinCount(); }, 0},
      {"CoinCountKey", 20, [] { return Registry::CoinCount(); }, 20},
      {"InterWatchedCountKey", -3, [] { return Registry::InterWatchedCount(); }, 0},
      {"RepairCountKeycar_cyber", INT_MIN, [] { return Registry::GetRepairCount("car_cyber"); }, 0},
  };
  for (const auto& c : cases) {
    m_Store.SetInt(c.key, c.stored);
    EXPECT_EQ(c.read(), c.expected) << c.key << " " << c.stored;
  }
}

// An operation and whether it must write pending changes out to the store's lasting copy.
struct FlushCase {
  const char* name;
  std::function<void()> operation;
  bool flushes;
};

class RegistryFlushTest : public RegistryTest, public testing::WithParamInterface<FlushCase> {};

// A pending coin count shows whether an operation flushed everything pending.
TEST_P(RegistryFlushTest, OnlyPerCarSavesAndSaveFlush) {
  // Left pending on purpose. If the operation flushes, the 250 survives the restart with it; if
  // not, the restart drops it and the count reads its default 0.
  Registry::SetCoinCount(250);
  GetParam().operation();
  Restart();
  EXPECT_EQ(Registry::CoinCount(), GetParam().flushes ? 250 : 0);
}

// Plain setters and collection changes leave flushing to a later call, while saves for one car
// flush at once, taking other pending values along. The health limit has no exception for bonus
// cars, so saving it for Truck flushes, although saving Truck's health does not.
INSTANTIATE_TEST_SUITE_P(
    Operations, RegistryFlushTest,
    testing::Values(
        FlushCase{"Setter", [] { Registry::SetCurrentLevelNo(3); }, false},
        FlushCase{"PlateSetter", [] { Registry::SetPlateText("X"); }, false},
        FlushCase{"SetString", [] { Registry::SetString("any", "x"); }, false},
        FlushCase{"AddOwned", [] { Registry::AddToOwnedAccessories("car_cyber"); }, false},
        FlushCase{"AdWatch", [] { Registry::UpdateAdWatch("car_cyber", 1); }, false},
        FlushCase{"SaveHealthLimit", [] { Registry::SaveHealthLimit("car_cyber", 120); }, true},
        FlushCase{"SaveHealthLimitOfTruck", [] { Registry::SaveHealthLimit("Truck", 110); }, true},
        FlushCase{"SaveCurrentHealth", [] { Registry::SaveCurrentHealth("car_cyber", 70); }, true},
        FlushCase{"SavePreviousHealth", [] { Registry::SavePreviousHealth("car_cyber", 70); }, true},
        FlushCase{"SaveRepairCount", [] { Registry::SaveRepairCount("car_cyber", 1); }, true},
        FlushCase{"SaveUpgradeCount", [] { Registry::SaveUpgradeCount("car_cyber", 1); }, true},
        FlushCase{"SaveBlendShape", [] { Registry::SaveCarBlendShape("car_cyber", Weights{}); }, true},
        FlushCase{"AdjustDeformation", [] { Registry::AdjustDeformation("car_cyber"); }, true},
        FlushCase{"Save", [] { Registry::Save(); }, true},
        // The bonus cars store nothing and so flush nothing.
        FlushCase{"CurrentHealthOfLimo", [] { Registry::SaveCurrentHealth("Limo", 10); }, false},
        FlushCase{"PreviousHealthOfTruck", [] { Registry::SavePreviousHealth("Truck", 10); }, false},
        FlushCase{"BlendShapeOfLimo", [] { Registry::SaveCarBlendShape("Limo", Weights{5}); }, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(RegistryTest, BonusCarsNeverStoreHealthOrDents) {
  // With the switch on, the 100s and empty weights below come from the rule for bonus cars, not
  // from the repair system being off.
  SetRepairSystem(true);
  for (const char* id : {"Truck", "Limo"}) {
    Registry::SaveCurrentHealth(id, 10);
    Registry::SavePreviousHealth(id, 10);
    Registry::SaveCarBlendShape(id, Weights{50, 50});
    EXPECT_EQ(Registry::GetCurrentHealth(id), 100) << id;
    EXPECT_EQ(Registry::GetPreviousHealth(id), 100) << id;
    EXPECT_EQ(Registry::GetCarBlendShape(id), Weights{}) << id;
  }
  EXPECT_FALSE(m_Store.HasUnsavedChanges());
}

TEST_F(RegistryTest, RepairSwitchHidesStoredHealthAndDentsWhileOff) {
  // The switch is still off here. Saving works regardless and only the getters hide the values, so
  // they reappear once it is turned on.
  Registry::SaveCurrentHealth("car_cyber", 40);
  Registry::SaveHealthLimit("car_cyber", 120);
  Registry::SaveCarBlendShape("car_cyber", Weights{0, 12});
  Registry::SaveRepairCount("car_cyber", 2);

  EXPECT_EQ(Registry::GetCurrentHealth("car_cyber"), 100);
  EXPECT_EQ(Registry::GetPreviousHealth("car_cyber"), 100);
  EXPECT_EQ(Registry::GetHealthLimit("car_cyber"), 100);
  EXPECT_EQ(Registry::GetCarBlendShape("car_cyber"), Weights{});
  EXPECT_EQ(Registry::GetRepairCount("car_cyber"), 2);  // not tied to the switch

  SetRepairSystem(true);
  EXPECT_EQ(Registry::GetCurrentHealth("car_cyber"), 40);
  // Nobody saved a previous health: the 40 was copied when current health was saved.
  EXPECT_EQ(Registry::GetPreviousHealth("car_cyber"), 40);
  EXPECT_EQ(Registry::GetHealthLimit("car_cyber"), 120);
  EXPECT_EQ(Registry::GetCarBlendShape("car_cyber"), (Weights{0, 12, 0, 0, 0, 0, 0, 0}));
}

TEST_F(RegistryTest, SaveWritesTheCollectionTexts) {
  Registry::AddToOwnedAccessories("car_cyber");
  Registry::AddToOwnedAccessories("car_cheetah");
  // Adding an id that is already owned changes nothing, so the saved text lists car_cyber once, in
  // its first place.
  Registry::AddToOwnedAccessories("car_cyber");
  Registry::UpdateAdWatch("car_cyber", 1);
  Registry::UpdateAdWatch("car_cheetah", 1);
  Registry::UpdateAdWatch("wheel_gold", 4);
  Registry::UpdateAdWatch("car_cyber", 2);  // keeps its place
  EXPECT_TRUE(Registry::RemoveAdWatch("wheel_gold"));
  Registry::AddToLoseItAccessories("gear_red");
  Registry::Save();

  // The two formats differ: lists end each id with a semicolon, while ad watches are id:count
  // pairs with semicolons only between them. The fallback ? would show up if Save had skipped a
  // key, so even the untouched equipped list must be written.
  EXPECT_EQ(m_Store.GetString("OwnedAccessoriesKey", "?"), "car_cyber;car_cheetah;");
  EXPECT_EQ(m_Store.GetString("EquippedAccessoriesKey", "?"), "");
  EXPECT_EQ(m_Store.GetString("AdWatchAccessoriesKey", "?"), "car_cyber:2;car_cheetah:1");
  EXPECT_EQ(m_Store.GetString("LoseItAccessoriesKey", "?"), "gear_red;");

  Restart();
  EXPECT_TRUE(Registry::IsOwnedAccessory("car_cheetah"));
  // Ids are compared with case.
  EXPECT_FALSE(Registry::IsOwnedAccessory("Car_Cheetah"));
  EXPECT_EQ(Registry::GetAdWatch("car_cyber"), 2);
  EXPECT_EQ(Registry::GetAdWatch("wheel_gold"), 0);
  EXPECT_TRUE(Registry::IsLoseItAccessories("gear_red"));
}

TEST_F(RegistryTest, CollectionChangesWithoutSaveAreLost) {
  Registry::AddToEquippedAccessories("car_cyber");
  Registry::UpdateAdWatch("car_cyber", 2);
  Registry::SaveRepairCount("car_cyber", 1);  // flushes the store, not the collections
  // The restart loads the collections from a store that never received them, so both changes are
  // gone although the store itself was flushed.
  Restart();
  EXPECT_FALSE(Registry::IsEquippedAccessory("car_cyber"));
  EXPECT_EQ(Registry::GetAdWatch("car_cyber"), 0);
}

TEST_F(RegistryTest, StoredDoublesLoadAndRemoveTogether) {
  // Planted before the registry first reads the list, since it is loaded only once. Doubles in
  // stored text are kept on loading, and a single remove takes out both copies.
  m_Store.SetString("OwnedAccessoriesKey", "car_cyber;car_cyber;car_cheetah;");
  EXPECT_EQ(Registry::OwnedAccessories(),
            (std::vector<std::string>{"car_cyber", "car_cyber", "car_cheetah"}));
  Registry::RemoveFromOwnedAccessories("car_cyber");
  EXPECT_EQ(Registry::OwnedAccessories(), (std::vector<std::string>{"car_cheetah"}));
  Registry::ClearOwnedAccessories();
  EXPECT_TRUE(Registry::OwnedAccessories().empty());
  // Removing an ad watch that does not exist is allowed and reports false.
  EXPECT_FALSE(Registry::RemoveAdWatch("car_cyber"));
}

TEST_F(RegistryTest, CollectionsOutliveAWipedStore) {
  Registry::AddToOwnedAccessories("car_cyber");
  Registry::Save();
  m_Store.DeleteAll();  // the debug wipe goes straight to the store
  m_Store.SetString("OwnedAccessoriesKey", "other;");
  EXPECT_TRUE(Registry::IsOwnedAccessory("car_cyber"));  // loaded once, never again
  EXPECT_FALSE(Registry::IsOwnedAccessory("other"));
  // Save writes the list held in memory, so it replaces the text planted behind the registry's
  // back.
  Registry::Save();
  EXPECT_EQ(m_Store.GetString("OwnedAccessoriesKey"), "car_cyber;");
}

TEST_F(RegistryTest, MalformedStoredTextsLoadWhatMakesSense) {
  SetRepairSystem(true);
  // Empty parts between semicolons are skipped, but spaces belong to the id and are not trimmed.
  m_Store.SetString("OwnedAccessoriesKey", ";;car_cyber;; spaced ;");
  // An entry needs exactly one colon and a number after it, otherwise it is skipped. A negative
  // count is kept, and one too large for an int is held at INT_MAX.
  m_Store.SetString("AdWatchAccessoriesKey",
                    "car_cyber:2;nocolon;bad:x;two:1:2;;car_cheetah:-1;big:99999999999");
  // A part that is not a number becomes 0 and keeps its place, while an empty part is dropped and
  // the rest move up. So x gives 0, 40 lands third, and 6 and 7 fall off after the eighth weight.
  m_Store.SetString("CarBlendShapeKey_car_cyber", "x,12,,40,1,2,3,4,5,6,7");
  EXPECT_EQ(Registry::OwnedAccessories(), (std::vector<std::string>{"car_cyber", " spaced "}));
  EXPECT_EQ(Registry::GetAdWatch("car_cyber"), 2);
  EXPECT_EQ(Registry::GetAdWatch("car_cheetah"), -1);
  EXPECT_EQ(Registry::GetAdWatch("big"), INT_MAX);
  for (const char* skipped : {"nocolon", "bad", "two"}) {
    EXPECT_EQ(Registry::GetAdWatch(skipped), 0) << skipped;
  }
  EXPECT_EQ(Registry::GetCarBlendShape("car_cyber"), (Weights{0, 12, 40, 1, 2, 3, 4, 5}));
}

// A car's stored dents and health before the repair, then the text expected afterwards and the
// zones that must play a particle, in order.
struct AdjustCase {
  const char* name;
  const char* stored;  // nullptr: no blend text
  int health;
  int limit;
  const char* expected;
  std::vector<int> particles;
};

class RegistryAdjustTest : public RegistryTest, public testing::WithParamInterface<AdjustCase> {};

TEST_P(RegistryAdjustTest, RelievesTheRepairedCarsDents) {
  SetRepairSystem(true);
  const AdjustCase& c = GetParam();
  if (c.stored != nullptr) m_Store.SetString("CarBlendShapeKey_car_cyber", c.stored);
  m_Store.SetInt("CurrentHealthKeycar_cyber", c.health);
  m_Store.SetInt("HealthLimitKeycar_cyber", c.limit);
  // Another car's health must not decide this car's dents.
  m_Store.SetInt("CurrentHealthKeycar_other", 10);

  std::vector<int> particles;
  std::string storedWhenAdjusted;
  auto particleHook = Registry::OnPlayDamageParticle().Add([&](int zone) { particles.push_back(zone); });
  // Reads the store from inside the event, which proves that listeners already find the new
  // weights saved when they are told of the change.
  auto adjustedHook = Registry::OnDeformationAdjusted().Add(
      [&] { storedWhenAdjusted = m_Store.GetString("CarBlendShapeKey_car_cyber"); });

  Registry::AdjustDeformation("car_cyber");
  EXPECT_EQ(m_Store.GetString("CarBlendShapeKey_car_cyber"), c.expected);
  EXPECT_EQ(storedWhenAdjusted, c.expected);
  EXPECT_EQ(particles, c.particles);
  EXPECT_FALSE(m_Store.HasUnsavedChanges());
}

// At health 50 of 100 each weight keeps six tenths, rounded to the nearest whole: 12 gives 7.2 and
// so 7, 3 gives 1.8 and so 2. At full health, meaning the car's own limit of 120, all weights
// become 0. Weights of 1 or less play no particle here, even where a 1 drops to 0. Missing or
// short text is written back as eight weights.
INSTANTIATE_TEST_SUITE_P(
    Dents, RegistryAdjustTest,
    testing::Values(AdjustCase{"Damaged", "40,12,3,2,1,0,0,0,", 50, 100, "24,7,2,1,1,0,0,0,", {0, 1, 2, 3}},
                    AdjustCase{
                        "FullHealth", "40,12,3,2,1,0,0,0,", 120, 120, "0,0,0,0,0,0,0,0,", {0, 1, 2, 3}},
                    AdjustCase{"NoText", nullptr, 50, 100, "0,0,0,0,0,0,0,0,", {}},
                    AdjustCase{"ShortText", "5,7", 50, 100, "3,4,0,0,0,0,0,0,", {0, 1}},
                    AdjustCase{"Malformed", "x,,9,y,1,1,1,1,1,80", 50, 100, "0,5,0,1,1,1,1,1,", {1}},
                    AdjustCase{"Extremes",
                               "2147483647,-2147483648,99999999999",
                               50,
                               100,
                               "1288490188,-1288490189,1288490188,0,0,0,0,0,",
                               {0, 2}}),
    [](const auto& info) { return info.param.name; });

TEST_F(RegistryTest, AdjustDeformationClearsEveryDentWhileTheRepairSystemIsOff) {
  m_Store.SetString("CarBlendShapeKey_car_cyber", "40,12,");
  m_Store.SetInt("CurrentHealthKeycar_cyber", 50);
  // The switch is off by default, so the stored health of 50 does not count and the dents clear as
  // they do at full health.
  Registry::AdjustDeformation("car_cyber");
  EXPECT_EQ(m_Store.GetString("CarBlendShapeKey_car_cyber"), "0,0,0,0,0,0,0,0,");
}

}  // namespace
}  // namespace core
