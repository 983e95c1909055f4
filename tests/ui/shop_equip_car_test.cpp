// The shop model with a game manager: the equipped car becomes the game's car,
// car locks follow the game manager's class start levels, gifts are recorded.
#include <gtest/gtest.h>

#include "gameplay/deformable_car.h"
#include "tests/core/flow/game_manager_fixture.h"
#include "tests/ui/shop_fixture.h"

namespace ui::testing {
namespace {

using Cat = ShopItemCategory;

class ShopWithGameTest : public core::testing::GameFlowTest {
 protected:
  // The shop manager keeps static state, so it is reset before and after each test to stop one
  // test's shop from reaching the next. The member initialisers, and with them the two template
  // cars, have already run by this point.
  ShopWithGameTest() { ShopManager::ResetForTests(); }
  ~ShopWithGameTest() override {
    // The shop object goes first, while the engine from the base fixture still exists, and the
    // static state is reset after it. The pointer is null if a test never called BootWithShop.
    if (shop) engine.DestroyImmediate(shop->Object());
    ShopManager::ResetForTests();
  }

  // The holder is made on the first call and shared by later ones. It is inactive, so the
  // templates under it stay out of the running scene.
  gameplay::DeformableCar& TemplateCar(const std::string& name) {
    if (!holder) {
      holder = &engine.CreateObject("Templates");
      holder->SetActive(false);
    }
    return engine.CreateObject(name, &holder->GetTransform()).AddComponent<gameplay::DeformableCar>();
  }

  // Cars a (initially owned), b and bare (no template), a Super car, a wheel.
  void BootWithShop() {
    auto inventory = std::make_shared<ShopInventory>();
    // Returns the new item so that a caller can attach a template to it; car_bare and car_fast are
    // left without one on purpose.
    const auto add = [&](const std::string& name, Cat category, ShopCarClass carClass, bool initial) {
      auto item = std::make_shared<ShopItem>();
      item->UniqueName = name;
      item->ItemCategory = category;
      item->CarClass = carClass;
      item->InitiallyOwned = initial;
      item->SetCatalogueNumbers(100, 1);
      inventory->Items.push_back(item);
      return item;
    };
    add("car_a", Cat::Car, ShopCarClass::Basic, true)->ItemTemplate = &carA->Object();
    add("car_b", Cat::Car, ShopCarClass::Muscle, false)->ItemTemplate = &carB->Object();
    add("car_bare", Cat::Car, ShopCarClass::Basic, false);
    add("car_fast", Cat::Car, ShopCarClass::Super, false);
    add("wheel", Cat::SteeringWheel, ShopCarClass::None, false);
    // The shop is created and given its inventory before Boot(), so the game manager can find the
    // equipped car when it starts.
    engine.Instantiate("Shop", [&](platform::GameObject& o) {
      shop = &o.AddComponent<ShopManager>();
      shop->ShopInventory = inventory;
    });
    Boot();
  }

  // Default initialisers run in declaration order and TemplateCar reads this pointer. Declared
  // after the cars, it would be read before it was set and then overwritten with null.
  platform::GameObject* holder = nullptr;  // before the cars, which it carries
  gameplay::DeformableCar* carA = &TemplateCar("car_a");
  gameplay::DeformableCar* carB = &TemplateCar("car_b");
  ShopManager* shop = nullptr;
};

TEST_F(ShopWithGameTest, TheEquippedCarBecomesTheGamesCar) {
  BootWithShop();
  EXPECT_EQ(manager->CurrentCar().Get(), carA) << "equipped at the start";
  EXPECT_EQ(manager->CurrentCarId(), "car_a");
  EXPECT_EQ(manager->ShopEquippedCarId(), "car_a");

  // Listening starts after booting, so the equipping of car_a at the start is not among the
  // recorded names.
  EquipEvents events;
  shop->SetOwnedItem("car_b");
  shop->SetEquippedItem("car_b");
  EXPECT_EQ(manager->CurrentCar().Get(), carB);
  EXPECT_EQ(manager->CurrentCarId(), "car_b");
  EXPECT_EQ(manager->ShopEquippedCarId(), "car_b");

  // A car without a template object keeps the game's car, and still says so.
  shop->SetEquippedItem("car_bare");
  EXPECT_EQ(manager->CurrentCar().Get(), carB);
  EXPECT_EQ(manager->CurrentCarId(), "car_b");
  EXPECT_EQ(events.names, (std::vector<std::string>{"car_b", "car_bare"}));
}

TEST_F(ShopWithGameTest, CarLocksReadTheGameManagersClassStarts) {
  BootWithShop();
  manager->CarStarts = {{"Basic", 1}, {"Muscle", 10}, {"Super", 20}};
  ShopItem& fast = *shop->GetShopItem("car_fast");
  // The level a class starts at is itself open: Super starts at 20, so 19 is locked and 20 is not.
  // The car_b checks pass level 9 themselves, one below Muscle's 10, and that overrides the stored
  // 20.
  core::Registry::SetCurrentLevelNo(19);
  EXPECT_TRUE(fast.IsLocked());
  EXPECT_EQ(fast.GetUnlockLevel(), 20);
  core::Registry::SetCurrentLevelNo(20);
  EXPECT_FALSE(fast.IsLocked());
  EXPECT_TRUE(shop->GetShopItem("car_b")->IsLocked(9));
  shop->SetEquippedItem("car_b");
  EXPECT_FALSE(shop->GetShopItem("car_b")->IsLocked(9)) << "an equipped car is never locked";
}

TEST_F(ShopWithGameTest, AnOwnedGiftIsTheLastReceivedGift) {
  BootWithShop();
  // These starts leave one possible gift. The game owns car_a from the beginning and the loop adds
  // car_bare and the wheel, which leaves car_b, open from level 1, and car_fast, shut until 50.
  manager->CarStarts = {{"Basic", 1}, {"Muscle", 1}, {"Super", 50}};
  for (const char* name : {"car_bare", "wheel"}) shop->SetOwnedItem(name);
  const auto gift = shop->GetGiftBoxItem(3, true);
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->UniqueName, "car_b") << "the only category left holds car_b and the locked car_fast";
  EXPECT_EQ(manager->LastReceivedGift(), gift);
}

}  // namespace
}  // namespace ui::testing
