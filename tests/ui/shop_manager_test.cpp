/*
 * Runs the shop model through starts, purchases, videos, remote values and gifts, and compares the
 * items' run-time flags with what the registry holds. A start merges the catalogue with the stored
 * lists and the remote configuration, so tests seed those before calling Start. Restart replaces
 * the manager and the catalogue, which leaves flushed data as the way for a result to survive.
 * Equip events are recorded from the message bus, and gift draws are scripted or seeded where
 * chance matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/shop_fixture.h"

namespace ui::testing {
namespace {

using core::Registry;
using Cat = ShopItemCategory;

// One initially owned item per category, plus a car and a wheel that must be bought or earned. The
// numbers are price and video count: wheel_b costs 300 or takes 3 videos.
const std::vector<ItemSpec> kStarterSet = {
    {"car_a", Cat::Car, 0, 0, true},
    {"car_b", Cat::Car, 500, 2},
    {"wheel_a", Cat::SteeringWheel, 0, 0, true},
    {"wheel_b", Cat::SteeringWheel, 300, 3},
    {"gear_a", Cat::Gear, 0, 0, true},
};

using ShopModelTest = ShopTest;

TEST_F(ShopModelTest, FirstRunOwnsAndEquipsTheInitialItemsQuietly) {
  EquipEvents events;
  std::vector<std::string> hookCalls;
  // The hooks are set before the manager wakes because the start itself calls them: first for the
  // equipped wheel and gear, then for the screen.
  Start(kStarterSet, [&](ShopManager& m) {
    m.Hooks.showWheelSprite = [&](const ShopItem& i) { hookCalls.push_back("wheel:" + i.UniqueName); };
    m.Hooks.showGearSprite = [&](const ShopItem& i) { hookCalls.push_back("gear:" + i.UniqueName); };
    m.Hooks.initializeShopScreen = [&] { hookCalls.push_back("screen"); };
  });

  for (const char* name : {"car_a", "wheel_a", "gear_a"}) {
    EXPECT_TRUE(Item(name).IsOwned && Item(name).IsEquipped) << name;
    EXPECT_TRUE(Registry::IsOwnedAccessory(name) && Registry::IsEquippedAccessory(name)) << name;
  }
  for (const char* name : {"car_b", "wheel_b"})
    EXPECT_FALSE(Item(name).IsOwned || Item(name).IsEquipped) << name;
  EXPECT_TRUE(events.names.empty()) << "equipment during the start publishes nothing";
  EXPECT_EQ(hookCalls, (std::vector<std::string>{"wheel:wheel_a", "gear:gear_a", "screen"}));
  EXPECT_EQ(shop->GetEquippedItem(Cat::Car), shop->GetShopItem("car_a"));

  // The start flushed it: the next run finds the same.
  Restart(kStarterSet);
  EXPECT_TRUE(Item("wheel_a").IsOwned && Item("wheel_a").IsEquipped);
  EXPECT_FALSE(Item("wheel_b").IsOwned);
}

// Both cars are stored as equipped, and the later entry, car_b, displaces car_a. Wheel and gear
// have no stored choice, so their initial items are equipped and follow car_b in the list.
TEST_F(ShopModelTest, StartTakesTheStoreAndTheLastEquippedOfACategoryWins) {
  Registry::AddToOwnedAccessories("car_b");
  Registry::AddToEquippedAccessories("car_a");
  Registry::AddToEquippedAccessories("car_b");
  Registry::UpdateAdWatch("wheel_b", 1);
  Registry::Save();
  Start(kStarterSet);

  EXPECT_TRUE(Item("car_b").IsEquipped);
  EXPECT_FALSE(Item("car_a").IsEquipped);
  EXPECT_TRUE(Item("car_a").IsOwned) << "it was owned by the first start already";
  EXPECT_EQ(Registry::EquippedAccessories(), (std::vector<std::string>{"car_b", "wheel_a", "gear_a"}));
  EXPECT_EQ(Item("wheel_b").AdWatchCount, 1);
  EXPECT_FALSE(Item("wheel_b").IsOwned);
}

// At the start, 0 of 0 and 2 of 2 videos leave none to watch and give ownership, while 0 of 3
// doesn't. The stored counter goes back to 0 once the item is owned.
TEST_F(ShopModelTest, ItemsWithNoVideosLeftToWatchAreOwnedAtStart) {
  Registry::UpdateAdWatch("wheel_watched", 2);
  Registry::Save();
  Start({{"wheel_free", Cat::SteeringWheel, 100, 0},
         {"wheel_watched", Cat::SteeringWheel, 100, 2},
         {"wheel_halfway", Cat::SteeringWheel, 100, 3}});

  EXPECT_TRUE(Item("wheel_free").IsOwned);
  EXPECT_TRUE(Item("wheel_watched").IsOwned);
  EXPECT_FALSE(Item("wheel_watched").IsEquipped) << "owning at start does not equip";
  EXPECT_EQ(Registry::GetAdWatch("wheel_watched"), 0);
  EXPECT_FALSE(Item("wheel_halfway").IsOwned);

  // With its counter back at 0 of 2, wheel_watched can be owned in this run only because the
  // ownership itself was stored.
  Restart({{"wheel_free", Cat::SteeringWheel, 100, 0}, {"wheel_watched", Cat::SteeringWheel, 100, 2}});
  EXPECT_TRUE(Registry::IsOwnedAccessory("wheel_free"));
  EXPECT_TRUE(Registry::IsOwnedAccessory("wheel_watched"));
}

TEST_F(ShopModelTest, TheThirdVideoOwnsEquipsAndReplacesTheEquippedWheel) {
  Start(kStarterSet);
  EquipEvents events;
  ShopItem& wheel = Item("wheel_b");

  shop->ProgressAdWatch(wheel);
  shop->ProgressAdWatch(wheel);
  EXPECT_EQ(wheel.AdWatchCount, 2);
  EXPECT_FALSE(wheel.IsOwned);
  EXPECT_TRUE(events.names.empty());
  Restart(kStarterSet);  // each video is kept at once
  // Restart made a new catalogue, so the item is looked up again; `wheel` refers to the previous
  // run's item and must not be used from here on.
  ShopItem& again = Item("wheel_b");
  EXPECT_EQ(again.AdWatchCount, 2);

  shop->ProgressAdWatch(again);
  EXPECT_TRUE(again.IsOwned && again.IsEquipped);
  EXPECT_FALSE(Item("wheel_a").IsEquipped);
  EXPECT_EQ(shop->GetEquippedItem(Cat::SteeringWheel).get(), &again);
  EXPECT_EQ(Registry::GetAdWatch("wheel_b"), 0);
  EXPECT_FALSE(Registry::IsEquippedAccessory("wheel_a"));
  // The subscription lasts across Restart, which doesn't reset the message bus, so a single entry
  // also shows that the second start published nothing.
  EXPECT_EQ(events.names, (std::vector<std::string>{"wheel_b"}));

  Restart(kStarterSet);
  EXPECT_TRUE(Item("wheel_b").IsEquipped);
  EXPECT_FALSE(Item("wheel_a").IsEquipped);
}

// The second call adds no duplicate to the stored list and keeps its order, yet listeners hear of
// both calls.
TEST_F(ShopModelTest, EquippingTheEquippedItemAgainPublishesAgain) {
  Start(kStarterSet);
  EquipEvents events;
  shop->SetEquippedItem("wheel_a");
  shop->SetEquippedItem("wheel_a");
  EXPECT_TRUE(Item("wheel_a").IsEquipped);
  EXPECT_EQ(Registry::EquippedAccessories(), (std::vector<std::string>{"car_a", "wheel_a", "gear_a"}));
  EXPECT_EQ(events.names, (std::vector<std::string>{"wheel_a", "wheel_a"}));
}

TEST_F(ShopModelTest, NamesOutsideTheCatalogueChangeNothing) {
  Start(kStarterSet);
  EquipEvents events;
  shop->SetOwnedItem("hat");
  shop->SetEquippedItem("hat");
  EXPECT_EQ(shop->GetShopItem("hat"), nullptr);
  EXPECT_FALSE(Registry::IsOwnedAccessory("hat"));
  EXPECT_FALSE(Registry::IsEquippedAccessory("hat"));
  EXPECT_TRUE(events.names.empty());
}

// Buying twice must leave one entry, at the end of the owned list. The test saves nothing itself
// before the restart.
TEST_F(ShopModelTest, BuyingOwnsWithoutEquippingAndIsSaved) {
  Start(kStarterSet);
  shop->SetOwnedItem("car_b");
  shop->SetOwnedItem("car_b");
  EXPECT_TRUE(Item("car_b").IsOwned);
  EXPECT_FALSE(Item("car_b").IsEquipped);
  EXPECT_EQ(Registry::OwnedAccessories(), (std::vector<std::string>{"car_a", "wheel_a", "gear_a", "car_b"}));
  Restart(kStarterSet);
  EXPECT_TRUE(Item("car_b").IsOwned);
}

TEST_F(ShopModelTest, OnlyAChangeOfTheOpenStateSwitchesTheCamera) {
  std::vector<bool> switched;
  Start(kStarterSet,
        [&](ShopManager& m) { m.Hooks.changeShopCamera = [&](bool open) { switched.push_back(open); }; });
  // The shop starts closed, so this call is no change; of the four calls, the second and the
  // fourth are.
  shop->SetIsShopOpen(false);
  shop->SetIsShopOpen(true);
  shop->SetIsShopOpen(true);
  shop->SetIsShopOpen(false);
  EXPECT_EQ(switched, (std::vector<bool>{true, false}));
}

// --- remote values ---

TEST_F(ShopModelTest, RemoteValuesCountOnlyWhenInBeforeTheStart) {
  // The inventory text reads name-price-videos, so wheel_b costs 400 * 2 = 800. The later
  // multiplier of 3 reaches the manager's field but not this price, which would otherwise be 1200.
  LoadRemote({{"shopPriceMultiplier", "2"}, {"shopInventoryData", "wheel_b-400-5"}});
  Start(kStarterSet);
  LoadRemote({{"shopPriceMultiplier", "3"}, {"shopRewardedMultiplier", "2"}});
  EXPECT_FLOAT_EQ(shop->ShopPriceMultiplier, 3);
  EXPECT_FLOAT_EQ(shop->ShopRewardedMultiplier, 2);
  EXPECT_EQ(Item("wheel_b").GetPrice(), 800) << "fixed at first use, during the start";
  EXPECT_EQ(Item("wheel_b").GetAdCount(), 5);
}

// 500 * 1e12 is far beyond an int, so the price is capped at 2147483640, the largest multiple of
// ten an int holds. A price of 0 stays 0.
TEST_F(ShopModelTest, AHugeRemoteMultiplierNeverMakesANegativePrice) {
  LoadRemote({{"shopPriceMultiplier", "1e12"}});
  Start(kStarterSet);
  EXPECT_EQ(Item("car_b").GetPrice(), 2147483640);
  EXPECT_EQ(Item("car_a").GetPrice(), 0);
}

// --- gifts ---

const std::vector<ItemSpec> kGiftSet = {
    {"car_owned", Cat::Car, 100, 1, true},
    {"car_lost", Cat::Car, 100, 1},
    {"car_locked", Cat::Car, 100, 1, false, 0, ShopCarClass::Super},
    {"wheel_1", Cat::SteeringWheel, 100, 1, false, 2},
    {"wheel_2", Cat::SteeringWheel, 100, 1, false, 3},
    {"gear_1", Cat::Gear, 100, 1, false, 5},
    {"gear_2", Cat::Gear, 100, 1, false, 1},
};

// The list is walked in order: car_owned is owned, car_lost is on the lose-it list and `nothing`
// isn't in the catalogue, so car_locked is the first that can be given. Skipped names stay in the
// list. Manager and configuration share one list object, so the given name disappears from both.
TEST_F(ShopModelTest, ChestListGivesTheFirstFreeNameAndForgetsIt) {
  Registry::AddToLoseItAccessories("car_lost");
  Registry::Save();
  LoadRemote({{"chestItemSet", "car_owned,car_lost,nothing,car_locked,wheel_2"}});
  Start(kGiftSet);
  ASSERT_EQ(shop->ChestItemSet, core::Config::Instance().GetChestItemSet()) << "the configuration's own list";

  const auto first = shop->GetGiftBoxItem(1, false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->UniqueName, "car_locked") << "the chest list does not look at locks";
  EXPECT_FALSE(first->IsOwned);
  EXPECT_EQ(*core::Config::Instance().GetChestItemSet(),
            (core::NameList{"car_owned", "car_lost", "nothing", "wheel_2"}));

  // car_locked is still unowned, so its removal from the list is what keeps it from being given
  // twice. Passing true makes the gift owned as well.
  const auto second = shop->GetGiftBoxItem(1, true);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->UniqueName, "wheel_2");
  EXPECT_TRUE(second->IsOwned && Registry::IsOwnedAccessory("wheel_2"));
}

TEST_F(ShopModelTest, WithoutAChestListOneUnlockedCategoryAlwaysGivesItsFirstItem) {
  // At level 3: cars are owned or locked (Super starts at 20), the knobs need 5 and 1 but gear_2 is owned.
  Registry::AddToOwnedAccessories("car_lost");
  Registry::AddToOwnedAccessories("gear_2");
  Registry::Save();
  Start(kGiftSet);
  core::CarStartMap starts{{"Super", 20}};
  ASSERT_TRUE(Item("car_locked").IsLocked(3, &starts));
  // Without a game manager there are no car start levels, so car_locked would count: own it here.
  shop->SetOwnedItem("car_locked");

  // wheel_1 and wheel_2 are both unlocked at level 3, and the first in catalogue order wins
  // whatever the seed. Passing false leaves the gift unowned, so the rounds start alike.
  for (int seed = 1; seed <= 5; ++seed) {
    platform::Random::SetSeed(uint64_t(seed));
    const auto gift = shop->GetGiftBoxItem(3, false);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->UniqueName, "wheel_1");
  }
}

TEST_F(ShopModelTest, TheFallbackDrawsACategoryNotAnItem) {
  Start(kGiftSet);
  shop->SetOwnedItem("car_lost");
  shop->SetOwnedItem("car_locked");
  // Level 5: wheels (2 items) and knobs (2 items) are free; each category is one draw.
  ScriptedRandom script({0, 1});
  {
    platform::Random::ScopedSource stub(script);
    EXPECT_EQ(shop->GetGiftBoxItem(5, false)->UniqueName, "wheel_1");
    EXPECT_EQ(shop->GetGiftBoxItem(5, false)->UniqueName, "gear_1");
  }
  // Two categories have something to give, so each draw has a range of 2; a draw among the four
  // free items would have asked for 4.
  EXPECT_EQ(script.asked, (std::vector<int>{2, 2}));

  platform::Random::SetSeed(7);
  int wheels = 0;
  // About 500 of 1000 gifts should be wheels. The limits lie 70 away, more than four standard
  // deviations of about 16, while a draw among the four items would give wheel_1 about 250 times.
  for (int i = 0; i < 1000; ++i) wheels += shop->GetGiftBoxItem(5, false)->UniqueName == "wheel_1";
  EXPECT_GT(wheels, 430);
  EXPECT_LT(wheels, 570);

  const auto owned = shop->GetGiftBoxItem(5, true);
  EXPECT_TRUE(owned->IsOwned && Registry::IsOwnedAccessory(owned->UniqueName));
}

TEST_F(ShopModelTest, NothingLeftGivesNoGiftAndCountsAsAllOwned) {
  Start(kGiftSet);
  EXPECT_FALSE(shop->IsAllOwned(5, {}));
  // The predicate narrows the items that count: among owned cars alone, nothing unowned is left.
  EXPECT_TRUE(shop->IsAllOwned(5, [](const ShopItem& i) { return i.ItemCategory == Cat::Car && i.IsOwned; }));
  // gear_1 stays unowned, so the answers below turn on its unlock level of 5.
  for (const char* name : {"car_lost", "car_locked", "wheel_1", "wheel_2", "gear_2"})
    shop->SetOwnedItem(name);
  // gear_1 unlocks at 5: at level 4 everything within reach is owned.
  EXPECT_TRUE(shop->IsAllOwned(4, {}));
  EXPECT_FALSE(shop->IsAllOwned(5, {}));
  EXPECT_EQ(shop->GetGiftBoxItem(4, false), nullptr);
  EXPECT_TRUE(shop->IsAllOwned()) << "at the stored level 1";
}

TEST_F(ShopModelTest, RarityStylesFirstMatchOrNone) {
  auto inventory = Catalogue(kStarterSet);
  // Two styles share Rare, so a search that ran on to the last match would return green.
  inventory->RarityStyles = {{false, ShopItemRarity::Rare, platform::Color::Red()},
                             {true, ShopItemRarity::Rare, platform::Color::Green()}};
  StartWith(inventory);
  ASSERT_NE(shop->GetShopRarityStyle(ShopItemRarity::Rare), nullptr);
  EXPECT_EQ(shop->GetShopRarityStyle(ShopItemRarity::Rare)->Color, platform::Color::Red());
  EXPECT_EQ(shop->GetShopRarityStyle(ShopItemRarity::Epic), nullptr);
}

}  // namespace
}  // namespace ui::testing
