// The gift chest on the level-passed screen of the scene "Game": the chest
// opens by itself, the item rises onto its stand and is revealed, and the
// player keeps it with a video or lets it go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/registry.h"
#include "core/shop/shop_item.h"
#include "tests/ui/bonus_scene_fixture.h"
#include "tests/ui/screens_fixture.h"
#include "ui/chest.h"
#include "ui/chest_open_level_passed_panel.h"
#include "ui/level_passed_panel.h"

namespace ui {
namespace {

class GiftChestTest : public testing::BonusSceneTest {
 protected:
  // Level 8 (a chest level, no bonus offer) with the chest's item fixed.
  void BootOnChestLevel(const std::string& item) {
    LoadRemote({{"v1.5_bonusLevelStarts", "5-7"}, {"chestItemSet", item}});
    BootScene(8, true);
    shop = ShopManager::Instance();
    passed = gui->LevelPassedPanel.Get();
    chest = passed->m_Panels[2]->GetComponent<ChestOpenLevelPassedPanel>();
    ASSERT_TRUE(shop && passed && chest);
  }
  void PassLevel() {
    Click("MainMenuPanel/StartButton");
    manager->ProgressGame();
    ASSERT_EQ(manager->GameState(), core::GameState::LevelPassed);
  }
  bool Revealed() { return Shown("LevelPassedPanel/Chest/ClaimButton"); }

  ShopManager* shop = nullptr;
  LevelPassedPanel* passed = nullptr;
  ChestOpenLevelPassedPanel* chest = nullptr;
};

TEST_F(GiftChestTest, TheWonItemIsRevealedOnTheStandOfItsCategory) {
  const struct {
    const char* item;
    const char* stand;
    const char* rarity;
    const char* name;
    const char* bonus;  // "" for none
    float swing;        // degrees either way about the vertical
  } cases[] = {
      {"car_phantom", "CarParent", "LEGENDARY", "PHANTOM", "30% BONUS CASH", 80},
      {"wheel_rally", "SWheelParent", "COMMON", "RALLY", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    BootOnChestLevel(c.item);
    PassLevel();
    EXPECT_EQ(passed->State(), LevelPassedPanelState::ChestOpen);
    EXPECT_TRUE(Shown("LevelPassedPanel/Chest"));
    ASSERT_NE(chest->CurrentChest(), nullptr);

    // Letting go is refused while the chest opens.
    Seconds(0.5f);
    EXPECT_TRUE(chest->InputDisabled());
    chest->LoseItClick();
    EXPECT_EQ(passed->State(), LevelPassedPanelState::ChestOpen);
    ASSERT_TRUE(chest->RewardItem());
    EXPECT_EQ(chest->RewardItem()->UniqueName, c.item);

    ASSERT_TRUE(Until([&] { return Revealed(); }, 5));
    EXPECT_FALSE(Shown("LevelPassedPanel/Chest/LoseItButton"));
    EXPECT_EQ(chest->Reward()->GetTransform().Parent()->Object().Name(), c.stand);
    EXPECT_EQ(TextOf("LevelPassedPanel/Chest/RarityBG/RarityText"), c.rarity);
    EXPECT_EQ(TextOf("LevelPassedPanel/Chest/NameText"), c.name);
    EXPECT_EQ(Shown("LevelPassedPanel/Chest/BonusText"), *c.bonus != 0);
    if (*c.bonus) {
      EXPECT_EQ(TextOf("LevelPassedPanel/Chest/BonusText"), c.bonus);
    }
    Seconds(1.1f);
    EXPECT_TRUE(Shown("LevelPassedPanel/Chest/LoseItButton"));
    for (const char* hidden : {"OpenButton", "EquipButton", "NextButton", "ProgressBar", "GiftBoxTitle"})
      EXPECT_FALSE(Shown(std::string("LevelPassedPanel/Chest/") + hidden)) << hidden;

    float low = 360, high = -360;
    for (int i = 0; i < 7 * 60; ++i) {
      engine.Step();
      float y = chest->Reward()->GetTransform().LocalEulerAngles().y;
      if (y > 180) y -= 360;
      low = std::min(low, y);
      high = std::max(high, y);
    }
    EXPECT_NEAR(low, -c.swing, 1.5f);
    EXPECT_NEAR(high, c.swing, 1.5f);
    EXPECT_EQ(chest->CurrentChest(), nullptr) << "the chest sank away";

    ResetInstances();  // the next case loads the scene afresh
  }
}

TEST_F(GiftChestTest, AKeptItemIsOwnedEquippedAndRemembered) {
  BootOnChestLevel("car_cyber");
  PassLevel();
  chest->ClaimSuccess();  // a video before any item: nothing is given
  EXPECT_EQ(core::Registry::GiftBoxChoiceCount(), 0);
  EXPECT_EQ(passed->State(), LevelPassedPanelState::ChestOpen);

  ASSERT_TRUE(Until([&] { return Revealed(); }, 5));
  Click("LevelPassedPanel/Chest/ClaimButton");
  ASSERT_TRUE(Until([&] { return passed->State() == LevelPassedPanelState::Main; }, 3))
      << "the video ran out";
  const auto item = shop->GetShopItem("car_cyber");
  EXPECT_TRUE(item->IsOwned);
  EXPECT_EQ(shop->GetEquippedItem(ShopItemCategory::Car), item);
  EXPECT_EQ(manager->LastReceivedGift(), item);
  EXPECT_EQ(core::Registry::GiftBoxChoiceCount(), 1);
  EXPECT_TRUE(core::Registry::IsOwnedAccessory("car_cyber"));
  EXPECT_TRUE(core::Registry::IsEquippedAccessory("car_cyber"));
  EXPECT_FALSE(chest->IsSwinging());

  // The flag stays: a later closing of the shop from the menu changes nothing else.
  EXPECT_TRUE(chest->WaitShopCloseToProgress());
  ASSERT_TRUE(Until([&] { return Shown("LevelPassedPanel/GetButton"); }, 3));
  Click("LevelPassedPanel/GetButton");
  ASSERT_TRUE(Until([&] { return manager->GameState() == core::GameState::MainMenu; }, 3));
  gui->OpenShop();
  gui->CloseShop();
  EXPECT_FALSE(chest->WaitShopCloseToProgress());
  EXPECT_EQ(manager->GameState(), core::GameState::MainMenu);
}

TEST_F(GiftChestTest, LettingGoRecordsTheItemAndAReplayGivesNoChest) {
  BootOnChestLevel("gear_cube");
  PassLevel();
  ASSERT_TRUE(Until([&] { return Shown("LevelPassedPanel/Chest/LoseItButton"); }, 6));
  Click("LevelPassedPanel/Chest/LoseItButton");
  EXPECT_EQ(passed->State(), LevelPassedPanelState::Main);
  EXPECT_TRUE(core::Registry::IsLoseItAccessories("gear_cube"));
  EXPECT_FALSE(shop->GetShopItem("gear_cube")->IsOwned);
  bool reported = false;
  for (const auto& r : kits->Publisher().Recorder().RecordsOf("customEvent"))
    reported |= r.args["name"] == "loseItem" && r.args["params"]["category"] == "Gear" &&
                r.args["params"]["item"] == "gear_cube";
  EXPECT_TRUE(reported);
  EXPECT_TRUE(chest->IsSwinging()) << "the item keeps its pose until the next opening";

  engine.Step();
  Click("LevelPassedPanel/RetryButton");
  PassLevel();
  EXPECT_EQ(passed->State(), LevelPassedPanelState::Main);
}

TEST_F(GiftChestTest, AnItemWithoutAModelIsRevealedAllTheSame) {
  BootOnChestLevel("wheel_sport");
  auto item = shop->GetShopItem("wheel_sport");
  item->PreviewTemplate = nullptr;  // an item without a model
  PassLevel();
  ASSERT_TRUE(Until([&] { return Revealed(); }, 5));
  EXPECT_EQ(chest->Reward(), nullptr);
  EXPECT_EQ(TextOf("LevelPassedPanel/Chest/NameText"), "SPORT");

  // EquipButton on a gift that is not owned does nothing.
  chest->EquipClick();
  EXPECT_FALSE(gui->ShopOpened());
  EXPECT_FALSE(chest->WaitShopCloseToProgress());
}

// The interface alone: no shop model, so the gift choice gives nothing.
class ChestWithoutShopTest : public testing::ScreensTest {};

TEST_F(ChestWithoutShopTest, NoGiftGoesStraightToTheCoinReward) {
  core::Registry::SetCurrentLevelNo(4);
  BootScreens(false);
  PassLevel();
  EXPECT_EQ(gui->LevelPassedPanel->State(), LevelPassedPanelState::ChestOpen);
  Frames(2);
  EXPECT_EQ(gui->LevelPassedPanel->State(), LevelPassedPanelState::Main);
  EXPECT_TRUE(Shown("LevelPassedPanel/Main"));
}

}  // namespace
}  // namespace ui
