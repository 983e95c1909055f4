// The shop inside the scene "Game": the car the level places is the one the
// shop equipped, and a car bought and equipped later is placed next time.
#include <gtest/gtest.h>

#include "app/scenes/scenes.h"
#include "gameplay/car_template.h"
#include "gameplay/deformable_car.h"
#include "tests/core/flow/game_manager_fixture.h"
#include "tests/support/source_dir.h"
#include "ui/shop_manager.h"
#include "ui/shop_scene.h"

namespace ui {
namespace {

class ShopInGameTest : public core::testing::GameFlowTest {
 protected:
  ShopInGameTest() {
    ShopManager::ResetForTests();
    platform::Resources::SetDataRoot(std::string(KERBSIDE_SOURCE_DIR) + "/data");
    engine.RegisterScene("Game", [](platform::Engine& e) {
      core::BuildGameScene(e);
      BuildShop(e);
    });
    engine.LoadScene("Game");
    gm = core::GameManager::Instance();
    shop = ShopManager::Instance();
  }
  ~ShopInGameTest() override { ShopManager::ResetForTests(); }

  std::string PlacedCar() const {
    const gameplay::DeformableCar* car = gm->CurrentCarInstance().Get();
    return car && car->SourceTemplate() ? car->SourceTemplate()->Id() : "";
  }

  core::GameManager* gm = nullptr;
  ShopManager* shop = nullptr;
};

TEST_F(ShopInGameTest, TheLevelPlacesTheCarTheShopEquipped) {
  ASSERT_TRUE(gm && shop);
  Frames(3);
  const auto equipped = shop->GetEquippedItem(ShopItemCategory::Car);
  ASSERT_NE(equipped, nullptr);
  EXPECT_EQ(gm->ShopEquippedCarId(), equipped->UniqueName);
  EXPECT_EQ(PlacedCar(), equipped->CarFile);

  // Equipping another car reselects it at once.
  shop->SetOwnedItem("car_cheetah");
  shop->SetEquippedItem("car_cheetah");
  Frames(2);
  EXPECT_EQ(gm->CurrentCarId(), "car_cheetah");
  EXPECT_EQ(PlacedCar(), "car_cheetah");
}

}  // namespace
}  // namespace ui
