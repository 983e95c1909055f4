// The shop's tab tree: which tabs are active after each activation, what the
// grid gets to show, and how the tabs are sized.
#include "ui/shop_filter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "ui/shop_manager.h"
#include "ui/shop_panel.h"

namespace ui {
namespace {

using Cat = ShopItemCategory;

std::shared_ptr<ShopItem> MakeItem(const std::string& name, Cat category, int price, ShopCarClass carClass,
                                   int tier) {
  auto item = std::make_shared<ShopItem>();
  item->UniqueName = name;
  item->ItemCategory = category;
  item->CarClass = carClass;
  item->Tier = tier;
  item->SetCatalogueNumbers(price, 1);
  return item;
}

// Keeps the order of the list, so comparing names checks the sorting as well as the selection.
std::vector<std::string> Names(const std::vector<std::shared_ptr<ShopItem>>& items) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(i->UniqueName);
  return out;
}

// Two top tabs (cars by class, wheels by tier), two sub-tabs each, under a
// shop screen; each top tab shows its sub-tab row while active.
class ShopFilterTest : public ::testing::Test {
 protected:
  // Builds the tree from the outside in: canvas, panel, tabs, then the links between top tabs and
  // sub-tabs, and last the items. The links have to exist before Initialize, because the items are
  // handed to the top tabs alone and the sub-tabs get their share through them.
  ShopFilterTest() {
    ShopManager::ResetForTests();
    platform::GameObject& root = engine.CreateObject("Canvas");
    root.AddComponent<platform::Canvas>();
    platform::RectTransform& canvas = *root.GetComponent<platform::RectTransform>();
    panel = &platform::CreateUiObject(canvas, "ShopPanel").Object().AddComponent<ShopPanel>();
    platform::RectTransform& tabs =
        platform::CreateUiObject(*panel->GetComponent<platform::RectTransform>(), "Tabs");

    // 200 by 90 is the resting size of a top tab; the active size checked in the last test is 1.25
    // times that, 250 by 112.5.
    cars = &Tab<ShopCategoryFilter>(tabs, "Cars", {200, 90});
    cars->Categories = {Cat::Car};
    wheels = &Tab<ShopCategoryFilter>(tabs, "Wheels", {200, 90});
    wheels->Categories = {Cat::SteeringWheel};
    basic = &Tab<ShopCarClassFilter>(tabs, "Basic", kSubTabInactive);
    basic->CarClass = ShopCarClass::Basic;
    muscle = &Tab<ShopCarClassFilter>(tabs, "Muscle", kSubTabInactive);
    muscle->CarClass = ShopCarClass::Muscle;
    tier1 = &Tab<ShopTierFilter>(tabs, "Tier1", kSubTabInactive);
    tier1->Tier = 1;
    tier2 = &Tab<ShopTierFilter>(tabs, "Tier2", kSubTabInactive);
    tier2->Tier = 2;
    for (ShopCarClassFilter* f : {basic, muscle}) f->IsSubFilter = true;
    for (ShopTierFilter* f : {tier1, tier2}) f->IsSubFilter = true;
    cars->SubFilters = {basic, muscle};
    wheels->SubFilters = {tier1, tier2};
    carRow = &engine.CreateObject("CarRow");
    wheelRow = &engine.CreateObject("WheelRow");
    cars->ObjectsOnActive = {carRow};
    wheels->ObjectsOnActive = {wheelRow};

    // The prices are out of order so that sorting is visible. basic_b and basic_tie share the
    // price 200 to test ties, and car_none belongs to Super, a class that has no sub-tab here.
    items = {MakeItem("muscle_b", Cat::Car, 300, ShopCarClass::Muscle, 2),
             MakeItem("basic_b", Cat::Car, 200, ShopCarClass::Basic, 1),
             MakeItem("basic_a", Cat::Car, 100, ShopCarClass::Basic, 1),
             MakeItem("basic_tie", Cat::Car, 200, ShopCarClass::Basic, 1),
             MakeItem("wheel_1", Cat::SteeringWheel, 50, ShopCarClass::None, 1),
             MakeItem("wheel_2", Cat::SteeringWheel, 60, ShopCarClass::None, 2),
             MakeItem("car_none", Cat::Car, 10, ShopCarClass::Super, 1)};
    panel->Filters = {cars, wheels};
    for (ShopCategoryFilter* top : {cars, wheels}) {
      top->SetPanel(panel);
      top->Initialize(items, nullptr);
    }
  }
  ~ShopFilterTest() override { ShopManager::ResetForTests(); }

  // The rectangle gets its size and the image is added before the filter component, so the filter
  // finds both on its object.
  template <class F>
  F& Tab(platform::RectTransform& parent, const std::string& name, platform::Vec2 size) {
    platform::RectTransform& rect = platform::CreateUiObject(parent, name);
    rect.SetSizeDelta(size);
    rect.Object().AddComponent<platform::Image>();
    return rect.Object().AddComponent<F>();
  }

  // The tree's rules, checked after every change.
  void ExpectInvariants() {
    // An active top tab must be the one the panel reports and must have exactly one active
    // sub-tab; an inactive one must have none and must report none. The flags are summed as 0 or
    // 1.
    int activeTops = 0;
    for (ShopFilter* top : std::vector<ShopFilter*>{cars, wheels}) {
      if (top->IsActive()) {
        ++activeTops;
        EXPECT_EQ(panel->ActiveFilter(), top);
      }
      int activeChildren = 0;
      for (const auto& sub : top->SubFilters) activeChildren += sub->IsActive();
      EXPECT_EQ(activeChildren, top->IsActive() ? 1 : 0) << top->Object().Name();
      if (!top->IsActive()) {
        EXPECT_EQ(top->ActiveSubFilter(), nullptr);
      }
    }
    // Zero is allowed as well as one, since clearing the active top tab leaves nothing selected.
    EXPECT_LE(activeTops, 1);
  }

  // The engine is constructed before the constructor body uses it. The raw pointers below refer to
  // objects made in it and do not own them.
  platform::Engine engine;
  ShopPanel* panel = nullptr;
  ShopCategoryFilter* cars = nullptr;
  ShopCategoryFilter* wheels = nullptr;
  ShopCarClassFilter* basic = nullptr;
  ShopCarClassFilter* muscle = nullptr;
  ShopTierFilter* tier1 = nullptr;
  ShopTierFilter* tier2 = nullptr;
  platform::GameObject* carRow = nullptr;
  platform::GameObject* wheelRow = nullptr;
  std::vector<std::shared_ptr<ShopItem>> items;
};

TEST_F(ShopFilterTest, ATopTabOpensOnItsFirstSubTabWithTheCheapestFirstAndTiesInCatalogueOrder) {
  // The click opens Basic, whose cars cost 200, 100 and 200 in catalogue order. Sorted by price
  // they become basic_a, basic_b, basic_tie, the two at 200 keeping their order. The wheels' list
  // is already filled although that tab was never opened.
  cars->Filter_Clicked();
  ExpectInvariants();
  EXPECT_TRUE(basic->IsActive());
  EXPECT_TRUE(carRow->ActiveSelf());
  EXPECT_EQ(Names(cars->GetItems()), (std::vector<std::string>{"basic_a", "basic_b", "basic_tie"}));
  EXPECT_EQ(Names(wheels->FilteredItems()), (std::vector<std::string>{"wheel_1", "wheel_2"}));

  // Clicking the active tab leaves the tree as it is.
  cars->Filter_Clicked();
  ExpectInvariants();
  EXPECT_TRUE(basic->IsActive());
}

TEST_F(ShopFilterTest, ADeepTabActivatedFromAnotherPathLeavesOnlyItsOwnPathActive) {
  // Only the sub-tab is activated, yet its top tab has to follow: the invariants fail if a sub-tab
  // is active under an inactive top tab.
  muscle->SetIsActive(true);
  ExpectInvariants();
  EXPECT_EQ(Names(cars->GetItems()), std::vector<std::string>{"muscle_b"});

  // This jumps from Cars/Muscle straight to Wheels/Tier2. Opening Wheels selects Tier1 on the way,
  // then Tier2 replaces it, and the whole car branch including its row is switched off.
  tier2->SetIsActive(true);
  ExpectInvariants();
  EXPECT_TRUE(wheels->IsActive());
  EXPECT_TRUE(tier2->IsActive());
  EXPECT_FALSE(tier1->IsActive()) << "the first sub-tab was active only on the way";
  // The element type is spelled out because the list mixes two filter classes, from which no
  // common type can be deduced.
  for (ShopFilter* f : std::vector<ShopFilter*>{cars, basic, muscle}) EXPECT_FALSE(f->IsActive());
  EXPECT_FALSE(carRow->ActiveSelf());
  EXPECT_TRUE(wheelRow->ActiveSelf());
  EXPECT_EQ(Names(wheels->GetItems()), std::vector<std::string>{"wheel_2"});

  cars->Clear();  // already inactive: nothing moves
  // Clearing a top tab also closes its active sub-tab and hides its row, and no other tab takes
  // its place.
  wheels->Clear();
  ExpectInvariants();
  EXPECT_FALSE(tier2->IsActive());
  EXPECT_FALSE(wheelRow->ActiveSelf());
}

// Nothing is clicked in this test, so it also covers a tree with no active tab. The cars' own list
// then holds five entries: three Basic, one Muscle and car_none, which no sub-tab would show.
TEST_F(ShopFilterTest, MatchingFindsTheDeepestTabAndNoneWhenNoSubTabHoldsTheItem) {
  // The name has to be in the list, because the callers dereference the result and an unknown name
  // gives a null pointer.
  const auto find = [&](const std::string& name) {
    for (const auto& i : items)
      if (i->UniqueName == name) return i;
    return std::shared_ptr<ShopItem>{};
  };
  EXPECT_EQ(cars->GetMatchedFilterInSubs(*find("muscle_b")), muscle);
  EXPECT_EQ(wheels->GetMatchedFilterInSubs(*find("muscle_b")), nullptr);
  EXPECT_EQ(cars->GetMatchedFilterInSubs(*find("car_none")), nullptr) << "a car of a class with no tab";

  // A tab whose sub-tabs are all inactive gives its own list instead of failing.
  EXPECT_EQ(Names(cars->GetItems()).size(), 5u);
}

TEST_F(ShopFilterTest, SubTabsAndTopCategoryTabsResizeWithTheirState) {
  cars->Filter_Clicked();
  // Sub-tabs for car classes have an active size of their own, while the tier tabs checked below
  // use the general one. Both kinds share the inactive size.
  EXPECT_EQ(basic->GetComponent<platform::RectTransform>()->SizeDelta(), kCarClassSubTabActive);
  EXPECT_EQ(muscle->GetComponent<platform::RectTransform>()->SizeDelta(), kSubTabInactive);
  EXPECT_EQ(cars->GetComponent<platform::RectTransform>()->SizeDelta(), (platform::Vec2{250, 112.5f}));
  // Activating a tab in the other branch must also shrink the tabs being left, so the old sub-tab
  // and its top tab are measured again.
  tier2->SetIsActive(true);
  EXPECT_EQ(tier2->GetComponent<platform::RectTransform>()->SizeDelta(), kSubTabActive);
  EXPECT_EQ(basic->GetComponent<platform::RectTransform>()->SizeDelta(), kSubTabInactive);
  EXPECT_EQ(cars->GetComponent<platform::RectTransform>()->SizeDelta(), (platform::Vec2{200, 90}));
}

}  // namespace
}  // namespace ui
