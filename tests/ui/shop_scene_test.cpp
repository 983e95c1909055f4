// The shop as the scene "Game" builds it, from the shipped catalogue.
#include "ui/shop_scene.h"

#include <gtest/gtest.h>

#include "gameplay/car_template.h"
#include "gameplay/deformable_car.h"
#include "platform/base/log.h"
#include "platform/cameras/virtual_camera.h"
#include "tests/ui/shop_fixture.h"

namespace ui::testing {
namespace {

using ShopSceneTest = ShopTest;

// The log capture starts before the shop is built, so the error count covers both the build and
// the first frame.
TEST_F(ShopSceneTest, TheShippedShopStartsWithItsInitialItemsAndShowsEveryItem) {
  platform::LogCapture log;
  shop = &BuildShop(engine);
  engine.Step();
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);

  for (const auto category :
       {ShopItemCategory::Car, ShopItemCategory::SteeringWheel, ShopItemCategory::Gear}) {
    const auto equipped = shop->GetEquippedItem(category);
    ASSERT_NE(equipped, nullptr) << ShopItemCategoryName(category);
    // Each of the three slots must start filled by an item marked as initially owned, and that
    // mark must already have become ownership.
    EXPECT_TRUE(equipped->InitiallyOwned && equipped->IsOwned);
  }
  const ShopInventory& inventory = *shop->ShopInventory;
  ASSERT_TRUE(inventory.Limousine && inventory.Truck);
  EXPECT_EQ(inventory.Limousine->SourceTemplate()->Id(), "Limo");
  EXPECT_EQ(inventory.Truck->SourceTemplate()->Id(), "Truck");
  EXPECT_FALSE(inventory.Truck->Object().ActiveInHierarchy()) << "templates are never driven";

  for (const auto& item : shop->Items()) {
    if (item->ItemCategory == ShopItemCategory::Car) {
      ASSERT_TRUE(item->ItemTemplate) << item->UniqueName;
      const auto* car = item->ItemTemplate->GetComponentInChildren<gameplay::DeformableCar>(true);
      ASSERT_NE(car, nullptr);
      EXPECT_EQ(car->SourceTemplate()->Id(), item->CarFile);
    }
    // The items are previewed one after another in the same shop, so every preview also has to
    // replace the one before it, across a change of category too.
    shop->PreviewItem(*item);
    EXPECT_NE(shop->CurrentPreviewItem(), nullptr) << item->UniqueName;
    EXPECT_EQ(shop->CurrentPreviewItemCategory(), item->ItemCategory);
  }
  engine.Step();
  // The preview camera never takes over on its own: the camera manager makes it live.
  EXPECT_LT(shop->MixingCamera->Priority(), 1);
}

// A catalogue that can't be loaded must not stop the shop from starting: it ends up initialized
// with no items, the log names the path that was asked for, and a gift request gets null instead
// of an item.
TEST_F(ShopSceneTest, ABrokenCatalogueLeavesAnEmptyShopAndSaysWhy) {
  platform::LogCapture log;
  shop = &BuildShop(engine, "shop/no_such_catalogue");
  engine.Step();
  EXPECT_TRUE(shop->Items().empty());
  EXPECT_TRUE(shop->IsInitialized());
  EXPECT_TRUE(log.Contains("no_such_catalogue"));
  EXPECT_EQ(shop->GetGiftBoxItem(1, true), nullptr);
}

}  // namespace
}  // namespace ui::testing
