/*
 * Checks the shop catalogue from two sides: the shipped data must be complete and consistent, and
 * faulty data must be refused with a message that names the file and the field. The shipped tests
 * share a fixture that loads the real inventory before each test and then walk its items, styles
 * and bonus cars. The faulty cases start from small JSON builders that yield valid entries, spoil
 * one detail and pass the result to ShopInventory::FromJson. The last tests cover the defaults of
 * a minimal catalogue and a load that fails.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "gameplay/car_template.h"
#include "ui/shop_inventory.h"
#include "ui/shop_preview_models.h"

namespace ui {
namespace {

using nlohmann::json;

// --- the shipped catalogue ---

class ShippedCatalogueTest : public testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below can
  // dereference the inventory without checking it again.
  void SetUp() override {
    inventory = ShopInventory::Load(error);
    ASSERT_NE(inventory, nullptr) << error;
  }
  std::string error;
  std::shared_ptr<ShopInventory> inventory;
};

TEST_F(ShippedCatalogueTest, EveryCarNamesACarFileThatLoads) {
  // A set counts distinct files, so two cars sharing one body add only one entry and can pull the
  // total below nine.
  std::set<std::string> files;
  for (const auto& item : inventory->Items) {
    if (item->ItemCategory != ShopItemCategory::Car) continue;
    std::string carError;
    EXPECT_NE(gameplay::CarTemplate::Load(item->CarFile, carError), nullptr)
        << item->UniqueName << ": " << carError;
    files.insert(item->CarFile);
  }
  EXPECT_GE(files.size(), 9u) << "each car has a body of its own";
  // The two bonus cars are named by fields of the inventory and not through its items, so the loop
  // above does not cover them.
  for (const std::string& bonusCar : {inventory->LimousineFile, inventory->TruckFile}) {
    std::string carError;
    EXPECT_NE(gameplay::CarTemplate::Load(bonusCar, carError), nullptr) << carError;
  }
}

TEST_F(ShippedCatalogueTest, CoversEveryClassRarityAndCategory) {
  // Indexing a map with an absent key yields zero, so a category with no items shows up below as a
  // failed count rather than as an exception.
  std::map<ShopItemCategory, int> perCategory, initiallyOwned;
  std::set<ShopCarClass> classes;
  std::set<ShopItemRarity> carRarities;
  for (const auto& item : inventory->Items) {
    ++perCategory[item->ItemCategory];
    if (item->InitiallyOwned) ++initiallyOwned[item->ItemCategory];
    if (item->ItemCategory == ShopItemCategory::Car) {
      classes.insert(item->CarClass);
      carRarities.insert(item->Rarity);
    }
    // The start gives these for free; anything else must be reachable by coins or videos.
    if (!item->InitiallyOwned) {
      EXPECT_TRUE(item->CataloguePrice() > 0 || item->CatalogueAdCount() > 0) << item->UniqueName;
    }
  }
  EXPECT_GE(perCategory[ShopItemCategory::Car], 9);
  EXPECT_EQ(perCategory[ShopItemCategory::SteeringWheel], 6);
  EXPECT_EQ(perCategory[ShopItemCategory::Gear], 6);
  for (const auto category : {ShopItemCategory::Car, ShopItemCategory::SteeringWheel, ShopItemCategory::Gear})
    EXPECT_EQ(initiallyOwned[category], 1) << ShopItemCategoryName(category);
  EXPECT_EQ(classes,
            (std::set<ShopCarClass>{ShopCarClass::Basic, ShopCarClass::Muscle, ShopCarClass::Super}));
  // Only the rarities of cars are collected, so a rarity found solely on a wheel or gear does not
  // help reach four.
  EXPECT_EQ(carRarities.size(), 4u);
  EXPECT_EQ(inventory->RarityStyles.size(), 4u);
}

TEST_F(ShippedCatalogueTest, NamesTheRemoteConfigurationUsesAreThere) {
  // The shop landing and the shipped remote table name these two.
  for (const char* name : {"car_cyber", "car_cheetah"}) {
    const auto item = inventory->Find(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->ItemCategory, ShopItemCategory::Car);
    EXPECT_FALSE(item->InitiallyOwned) << name << " is on offer, so not owned from the start";
  }
}

TEST_F(ShippedCatalogueTest, EveryItemHasAPreviewStyle) {
  for (const auto& item : inventory->Items) {
    // A style counts only when category and class both match. A car style for Basic does nothing
    // for a Muscle car, and an item without a class needs a style whose class is equally unset.
    bool styled = false;
    for (const auto& style : inventory->PreviewStyles)
      styled = styled || (style.Category == item->ItemCategory && style.CarClass == item->CarClass);
    EXPECT_TRUE(styled) << item->UniqueName;
  }
}

// --- bad catalogues ---

json Car(const std::string& name) {
  // The car file has to be one that exists, because a catalogue naming an unknown file is refused.
  // With a valid entry as the base, each case below fails for the detail it changes and not for
  // something else.
  return {{"uniqueName", name},     {"category", "Car"}, {"carClass", "Basic"}, {"price", 100},
          {"carFile", "car_cyber"}, {"icon", name},      {"colour", "#FFFFFF"}};
}
json Wheel(const std::string& name) {
  return {{"uniqueName", name}, {"category", "SteeringWheel"}, {"price", 100}, {"shape", "round"},
          {"icon", name},       {"colour", "#FFFFFF"}};
}
// A vector, not a json: a json built from "{item}" is the item itself under
// clang but a one-item list under gcc.
json Catalogue(const std::vector<json>& items) {
  return {{"items", items}, {"limousine", "Limo"}, {"truck", "Truck"}};
}

// The document is taken by value, so the change edits a copy and the result can be nested in
// another builder. With(Car("c"), ...) inside Catalogue spoils one item, while
// With(Catalogue(...), ...) spoils a top-level field.
template <class F>
json With(json doc, F&& change) {
  change(doc);
  return doc;
}

struct BadCase {
  const char* what;
  json doc;
  const char* message;  // the file and the field come first
};

class BadCatalogueTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadCatalogueTest, IsRefusedNamingFileAndField) {
  const BadCase& c = GetParam();
  std::string error;
  EXPECT_EQ(ShopInventory::FromJson(c.doc, "data/shop/bad.json", error), nullptr) << c.what;
  // The text is searched for and not compared whole, so a case may give just the start of the
  // message. "items[0].price" pins the field and leaves the wording after it free.
  EXPECT_NE(error.find(std::string("data/shop/bad.json: ") + c.message), std::string::npos)
      << c.what << "\n  got: " << error;
}

// Indices in the messages count from zero in list order: in the first case the second "car_a" is
// items[2], and the message also points back to items[0]. An empty list and an absent "items" key
// are separate cases because their messages differ.
INSTANTIATE_TEST_SUITE_P(
    Files, BadCatalogueTest,
    testing::Values(
        BadCase{"same name twice", Catalogue({Car("car_a"), Wheel("w"), Car("car_a")}),
                "items[2].uniqueName: 'car_a' is already the name of items[0]"},
        BadCase{"no items", Catalogue({}), "items: the catalogue needs at least one item"},
        BadCase{"items missing", With(Catalogue({}), [](json& d) { d.erase("items"); }), "items: missing"},
        BadCase{"unknown category", Catalogue({With(Car("c"), [](json& i) { i["category"] = "Hat"; })}),
                "items[0].category: 'Hat' is none of Car, SteeringWheel, Gear"},
        BadCase{"car file missing", Catalogue({With(Car("c"), [](json& i) { i["carFile"] = "car_nope"; })}),
                "items[0].carFile: no car file 'car_nope'"},
        BadCase{"car without class", Catalogue({With(Car("c"), [](json& i) { i.erase("carClass"); })}),
                "items[0].carClass: a car needs Basic, Muscle or Super"},
        BadCase{"wheel shape unknown",
                Catalogue({Car("c"), With(Wheel("w"), [](json& i) { i["shape"] = "square"; })}),
                "items[1].shape: 'square' is none of round"},
        BadCase{"negative price", Catalogue({With(Car("c"), [](json& i) { i["price"] = -5; })}),
                "items[0].price"},
        BadCase{"price as text", Catalogue({With(Car("c"), [](json& i) { i["price"] = "100"; })}),
                "items[0].price: expected a whole number"},
        BadCase{"misspelt field", Catalogue({With(Car("c"), [](json& i) { i["prise"] = 5; })}),
                "items[0].prise"},
        BadCase{"bad rarity", Catalogue({With(Car("c"), [](json& i) { i["rarity"] = "Mythic"; })}),
                "items[0].rarity: 'Mythic' is none of Common"},
        BadCase{"bonus car missing", With(Catalogue({Car("c")}), [](json& d) { d["truck"] = "Lorry"; }),
                "truck: no car file 'Lorry'"},
        BadCase{"style parent unknown",
                With(Catalogue({Car("c")}),
                     [](json& d) {
                       // The style sits in a list of one, hence index 0 in the expected message.
                       // Its category is valid, which leaves the parent as the field to be named.
                       d["previewStyles"] = {{{"category", "Car"}, {"parent", "Roof"}, {"camIndex", 0}}};
                     }),
                "previewStyles[0].parent: 'Roof' is none of CarSpot, AccessorySpot"},
        BadCase{"camera past the eighth",
                With(Catalogue({Car("c")}),
                     [](json& d) {
                       // Cameras count from zero, so the eighth has index 7 and 8 is the first
                       // value past the end.
                       d["previewStyles"] = {{{"category", "Car"}, {"parent", "CarSpot"}, {"camIndex", 8}}};
                     }),
                "previewStyles[0].camIndex"},
        BadCase{"rarity colour",
                With(Catalogue({Car("c")}),
                     [](json& d) {
                       // The rarity is a known one, so the refusal has to come from the colour,
                       // which is a word and not the "#FFFFFF" form the valid entries use.
                       d["rarityStyles"] = {{{"rarity", "Rare"}, {"colour", "blue"}}};
                     }),
                "rarityStyles[0].colour"}));

TEST(ShopCatalogueTest, AGoodMinimalCatalogueReadsItsDefaults) {
  std::string error;
  const auto inventory = ShopInventory::FromJson(Catalogue({Car("c"), Wheel("w")}), "mini.json", error);
  ASSERT_NE(inventory, nullptr) << error;
  // The wheel is looked at because it is second: its index of 1 cannot be mistaken for a field
  // left at zero. The builder sets no ad count, visibility, rarity or sprite, so the values below
  // are what reading fills in.
  const ShopItem& wheel = *inventory->Items[1];
  EXPECT_EQ(wheel.Index, 1);
  EXPECT_EQ(wheel.CatalogueAdCount(), 1);
  EXPECT_TRUE(wheel.IsVisible);
  EXPECT_EQ(wheel.Rarity, ShopItemRarity::Common);
  EXPECT_EQ(wheel.Sprite, "w") << "the driving screen's picture defaults to the icon";
}

TEST(ShopCatalogueTest, AFileThatIsNoJsonIsNamed) {
  std::string error;
  EXPECT_EQ(ShopInventory::Load(error, "shop/no_such_catalogue"), nullptr);
  EXPECT_NE(error.find("no_such_catalogue"), std::string::npos) << error;
}

}  // namespace
}  // namespace ui
