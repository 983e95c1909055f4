/*
 * Checks the numbers and the lock state a shop item shows. Price and ad count start from the
 * catalogue or from a remote table entry that replaces it, are scaled by a multiplier, brought
 * into range and then remembered by the item. Locking is separate: cars go by the start level of
 * their class, other items by their own unlock level. The tables of cases hold the limits, and the
 * single tests cover how remote values and remembered answers interact.
 */
#include "core/shop/shop_item.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace ui {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

ShopItem Item(int price, int adCount, std::string name = "car_cyber") {
  ShopItem item;
  item.UniqueName = std::move(name);
  item.SetCatalogueNumbers(price, adCount);
  return item;
}

// Shared by the price and the ad count tests, which apply different rounding to the same three
// columns.
struct ScaleCase {
  int catalogue;
  float multiplier;
  int expected;
};

class ShopPriceTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(ShopPriceTest, ScaledTruncatedAndHeldToWholeTens) {
  const ScaleCase c = GetParam();
  // A fresh item for each case, because an item keeps the first price it works out.
  const ShopItem item = Item(c.catalogue, 1);
  EXPECT_EQ(item.GetPrice({nullptr, c.multiplier, 1}), c.expected);
}

// The scaled price loses its fraction and then its last digit, so 1000 at 0.333 gives 333 and then
// 330, and 5 gives 0. The upper limit is the largest multiple of ten in an int, 2147483640.
// Negative and NaN results become 0.
INSTANTIATE_TEST_SUITE_P(
    Prices, ShopPriceTest,
    testing::Values(ScaleCase{999, 1, 990}, ScaleCase{155, 1.5f, 230},  // 232.5 -> 232 -> 230
                    ScaleCase{5, 1, 0}, ScaleCase{0, 3, 0}, ScaleCase{1000, 0.333f, 330},
                    // Remote multipliers can be anything: never a negative price, never a wrap.
                    ScaleCase{2500, 1e30f, kIntMax / 10 * 10}, ScaleCase{100000000, 1000, kIntMax / 10 * 10},
                    ScaleCase{1000, -2, 0}, ScaleCase{1000, std::nanf(""), 0},
                    ScaleCase{1000, -std::numeric_limits<float>::infinity(), 0}));

class ShopAdCountTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(ShopAdCountTest, RoundedHalfToEvenWithAtLeastOne) {
  const ScaleCase c = GetParam();
  const ShopItem item = Item(100, c.catalogue);
  EXPECT_EQ(item.GetAdCount({nullptr, 1, c.multiplier}), c.expected);
}

// Halves go to the even neighbour: 2.5 gives 2, 1.5 gives 2 and 3.5 gives 4. An item with ads in
// the catalogue never drops below 1, even for a negative or NaN multiplier, while a catalogue
// count of 0 stays 0 whatever the multiplier.
INSTANTIATE_TEST_SUITE_P(AdCounts, ShopAdCountTest,
                         testing::Values(ScaleCase{5, 0.5f, 2}, ScaleCase{3, 0.5f, 2}, ScaleCase{7, 0.5f, 4},
                                         ScaleCase{1, 0.4f, 1}, ScaleCase{0, 5, 0}, ScaleCase{0, 0.5f, 0},
                                         ScaleCase{3, 1, 3}, ScaleCase{4, 1e30f, kIntMax},
                                         ScaleCase{4, -3, 1}, ScaleCase{0, -3, 0},
                                         ScaleCase{2, std::nanf(""), 1}));

TEST(ShopItemTest, FiveCoinsAndAVideoMakeAVideoOnlyItem) {
  // IsOnlyAds reads through the shop model's instance; without one the
  // multipliers are 1 and there is no remote table.
  EXPECT_TRUE(Item(5, 1).IsOnlyAds());
  EXPECT_FALSE(Item(5, 0).IsOnlyAds());
  // Under the whole-tens rule 5 coins come to a price of 0, while 10 stays 10, so this item can
  // still be bought with coins.
  EXPECT_FALSE(Item(10, 1).IsOnlyAds());
}

TEST(ShopItemTest, RemoteEntryReplacesBothNumbersAndTheFirstAnswerStays) {
  // The table is shared, not copied, so the test can change it later and see which of the item's
  // numbers follow.
  auto table = std::make_shared<core::ShopInventoryData>(core::ShopInventoryData{{"car_cyber", {1000, 3}}});
  const ShopRemoteValues remote{table, 1, 1};

  const ShopItem listed = Item(400, 1, "car_cyber");
  EXPECT_EQ(listed.GetPrice(remote), 1000);
  EXPECT_EQ(listed.GetAdCount(remote), 3);
  EXPECT_EQ(listed.CataloguePrice(), 1000);

  const ShopItem missing = Item(400, 1, "car_scout");
  EXPECT_EQ(missing.GetPrice(remote), 400);
  EXPECT_EQ(missing.GetAdCount(remote), 1);

  // A configuration arriving later changes the numbers behind the item, not its answers.
  (*table)["car_cyber"] = {50, 9};
  // Worked out anew, the answers would be 50 * 10 = 500 and 9 * 10 = 90. The item keeps 1000 and 3
  // because it has already answered once.
  EXPECT_EQ(listed.GetPrice({table, 10, 10}), 1000);
  EXPECT_EQ(listed.GetAdCount({table, 10, 10}), 3);
  // The catalogue getters are not frozen: they follow the changed table entry.
  EXPECT_EQ(listed.CataloguePrice(), 50);
  EXPECT_EQ(listed.CatalogueAdCount(), 9);
}

// The item's setup and the player's level, followed by the expected lock state and the unlock
// level to show. The text in what labels a failure.
struct LockCase {
  const char* what;
  ShopItemCategory category;
  ShopCarClass carClass;
  int unlockLevel;
  bool equipped;
  bool withCarStarts;
  int level;
  bool locked;
  int shownUnlockLevel;
};

class ShopLockTest : public testing::TestWithParam<LockCase> {};

TEST_P(ShopLockTest, LockAndUnlockLevel) {
  const LockCase c = GetParam();
  ShopItem item;
  item.ItemCategory = c.category;
  item.CarClass = c.carClass;
  item.UnlockLevel = c.unlockLevel;
  item.IsEquipped = c.equipped;
  // Muscle is left out on purpose: a class without an entry never locks.
  const core::CarStartMap starts{{"Basic", 1}, {"Super", 20}};
  // A null map stands for having no start levels at all, in which case no car is locked.
  const core::CarStartMap* carStarts = c.withCarStarts ? &starts : nullptr;
  EXPECT_EQ(item.IsLocked(c.level, carStarts), c.locked) << c.what;
  EXPECT_EQ(item.GetUnlockLevel(carStarts), c.shownUnlockLevel) << c.what;
}

using C = ShopItemCategory;
using K = ShopCarClass;
// An item is locked while the level is below its requirement, so a super car starting at 20 is
// locked at 19 and open at 20. Being equipped lifts the lock for a car and shows level 1, but does
// nothing for wheels and knobs. Cars ignore their own UnlockLevel, and other items show theirs
// unchanged, even 0.
INSTANTIATE_TEST_SUITE_P(
    Locks, ShopLockTest,
    testing::Values(LockCase{"super car below its start", C::Car, K::Super, 0, false, true, 19, true, 20},
                    LockCase{"super car at its start", C::Car, K::Super, 0, false, true, 20, false, 20},
                    LockCase{"super car at level 1", C::Car, K::Super, 0, false, true, 1, true, 20},
                    LockCase{"equipped super car", C::Car, K::Super, 0, true, true, 1, false, 1},
                    LockCase{"class without an entry", C::Car, K::Muscle, 0, false, true, 1, false, 1},
                    LockCase{"no car starts at all", C::Car, K::Super, 0, false, false, 1, false, 1},
                    LockCase{"car ignores UnlockLevel", C::Car, K::Basic, 50, false, true, 1, false, 1},
                    LockCase{"wheel below its level", C::SteeringWheel, K::None, 6, false, true, 5, true, 6},
                    LockCase{"wheel at its level", C::SteeringWheel, K::None, 6, false, false, 6, false, 6},
                    LockCase{"equipped knob is still locked", C::Gear, K::None, 6, true, true, 5, true, 6},
                    LockCase{"wheel with level 1", C::SteeringWheel, K::None, 1, false, true, 1, false, 1},
                    LockCase{"knob with level 0", C::Gear, K::None, 0, false, true, 1, false, 0}));

TEST(ShopItemTest, ColourAlternatesWithThePosition) {
  ShopItem item;
  item.Index = 3;
  // Odd positions get the yellow and even ones white. The fractions are 235/255 and 4/255,
  // compared here as exact floats.
  EXPECT_EQ(item.GetColor(), (platform::Color{1, 0.92156863f, 0.015686275f, 1}));
  item.Index = 4;
  EXPECT_EQ(item.GetColor(), platform::Color::White());
}

}  // namespace
}  // namespace ui
