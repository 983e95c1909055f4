// Repair and upgrade of the equipped car: prices, amounts, coins or a video,
// the panels that show them, and the damaged car on its turntable.
#include <array>

#include "core/game_events.h"
#include "gameplay/deformable_car.h"
#include "platform/render/body_mesh.h"
#include "platform/render/components.h"
#include "platform/render/mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "tests/ui/panels_fixture.h"
#include "ui/damaged_car.h"
#include "ui/repair_panel.h"
#include "ui/repair_upgrade.h"

namespace ui::testing {
namespace {

// Covers the price and amount rules on their own, then the panels that sell with them, then the
// dented car on its turntable. State lives in the registry under this car id: the tests store
// limit, health, coins and dents there, press the panel's buttons, and read back both registry and
// labels. A purchase takes coins when they cover the price and otherwise runs a rewarded video,
// with the panel's price and icon announcing which. Stored values go in before the scene is shown,
// and later direct changes need a refresh before the widgets follow.
constexpr const char* kCar = "car_test";
const std::string kMenu = "MainMenuPanel/RepairPanel/";

TEST(RepairRulesTest, PricesGrowPerPurchaseAndAmountsFollowTheLimit) {
  struct Case {
    int count;
    // Both prices grow in a straight line with the purchases already made: 200 or 400 times (count
    // + 1), so a count of 4 gives 1000 and 2000. The tutorial's price ignores the count.
    int repair, upgrade;
  } prices[] = {{0, 200, 400}, {1, 400, 800}, {4, 1000, 2000}};
  for (const Case& c : prices) {
    EXPECT_EQ(RepairRules::RepairPrice(c.count, false), c.repair) << c.count;
    EXPECT_EQ(RepairRules::UpgradePrice(c.count), c.upgrade) << c.count;
    EXPECT_EQ(RepairRules::RepairPrice(c.count, true), 10) << "the tutorial's price";
  }
  struct Amount {
    int limit, health;
    // A repair gives what is missing, capped at 20: 95 of 100 yields 5, while 80 of 110 lacks 30
    // and yields 20. An upgrade is a tenth of the limit, so 110 yields 11. A limit of zero gives
    // zero for both.
    int repair, upgrade;
  } amounts[] = {{100, 60, 20, 10}, {100, 95, 5, 10}, {100, 100, 0, 10}, {110, 80, 20, 11}, {0, 0, 0, 0}};
  for (const Amount& a : amounts) {
    EXPECT_EQ(RepairRules::RepairAmount(a.limit, a.health), a.repair) << a.limit << "/" << a.health;
    EXPECT_EQ(RepairRules::UpgradeAmount(a.limit), a.upgrade) << a.limit;
  }
}

class RepairTest : public PanelsTest {
 protected:
  RepairTest() {
    core::Registry::SetRepairSystemSource([] { return true; });
  }

  // A car with `health` of `limit` and `coins`, in the main menu with the repair switch on.
  void Start(int limit, int health, int coins, bool videos = false) {
    core::Registry::SaveHealthLimit(kCar, limit);
    core::Registry::SaveCurrentHealth(kCar, health);
    core::Registry::SetCoinCount(coins);
    // Marks the rating as given, so the rating dialog does not open over the menu whose buttons
    // the tests click.
    core::Registry::SetRateusGiven(true);
    LoadRemote({{"v1.4_useRepairSystem", "1"}});
    BootScreens(videos);
    // The health above is stored under this id, so the manager has to name the same car. That
    // happens after the menu was first shown, hence the hiding and showing that follow.
    manager->SetShopEquippedCarId(kCar);
    manager->SetCurrentCarId(kCar);
    // Shown again for the car the shop equipped.
    At("MainMenuPanel").SetActive(false);
    At("MainMenuPanel").SetActive(true);
    engine.Step();
  }
  std::string Price(const std::string& button) { return TextOf(kMenu + button + "/Price"); }
  // Gives the sprite's name, to be compared with the panel's own coin and video sprites.
  std::string IconOf(const std::string& button) {
    return At(kMenu + button + "/Icon").GetComponent<platform::Image>()->Sprite();
  }
  bool Interactable(const std::string& button) {
    return Get<platform::Button>(kMenu + button).Interactable();
  }
  RepairPanel& MenuPanel() { return Get<RepairPanel>("MainMenuPanel/RepairPanel"); }
};

TEST_F(RepairTest, ARepairPaidWithCoinsRestoresTwentyAndRaisesTheNextPrice) {
  Start(100, 60, 1000);
  ASSERT_TRUE(Shown("MainMenuPanel/RepairPanel"));
  EXPECT_EQ(Price("RepairButton"), "200");
  EXPECT_EQ(TextOf(kMenu + "RepairButton/Amount"), "20");
  EXPECT_EQ(TextOf(kMenu + "HealthBar/Current"), "60");
  EXPECT_EQ(TextOf(kMenu + "HealthBar/Full"), "100");
  // Starts recording after the setup, so the count belongs to the click alone.
  core::testing::Recorded<core::OnRepair> repaired;

  // 1000 - 200 leaves 800 coins, 60 + 20 gives 80 health, and the count of 1 lifts the next price
  // to 200 x 2 = 400.
  Click(kMenu + "RepairButton");
  EXPECT_EQ(core::Registry::CoinCount(), 800);
  EXPECT_EQ(core::Registry::GetCurrentHealth(kCar), 80);
  EXPECT_EQ(core::Registry::GetRepairCount(kCar), 1);
  EXPECT_TRUE(core::Registry::RepairTutorialCompleted());
  EXPECT_EQ(repaired.seen.size(), 1u);
  EXPECT_EQ(Price("RepairButton"), "400");
  // The price label changes at once, but the health number moves with the bar, so it is read after
  // the tween has had time to finish.
  Seconds(0.3f);
  EXPECT_EQ(TextOf(kMenu + "HealthBar/Current"), "80");
  // Reads the store back as a new process would, so values held just in memory would be lost here.
  store.Reopen();
  EXPECT_EQ(core::Registry::GetCurrentHealth(kCar), 80) << "flushed";
  EXPECT_EQ(core::Registry::CoinCount(), 800);
}

TEST_F(RepairTest, ARepairToFullHealthClearsTheDentsAndBurstsTheDentedZones) {
  // Zones 0, 2, 3 and 7 are dented, zone 3 by just 1. The burst pattern below leaves zone 3 out: a
  // dent of 1 is too small to burst, a dent of 2 is enough.
  core::Registry::SaveCarBlendShape(kCar, std::array<int, 8>{5, 0, 2, 1, 0, 0, 0, 40});
  Start(100, 95, 1000);
  // Five points are missing, so the repair gives 5 rather than 20, yet it costs the full 200.
  Click(kMenu + "RepairButton");
  EXPECT_EQ(core::Registry::GetCurrentHealth(kCar), 100);
  EXPECT_EQ(core::Registry::GetCarBlendShape(kCar), (std::array<int, 8>{}));
  ASSERT_TRUE(gui->DamagedCarCamera);
  const DamagedCarCamera& turntable = *gui->DamagedCarCamera;
  std::array<bool, 8> burst{};
  // Taken right after the click, while the particles still play; a second later they have stopped.
  for (size_t i = 0; i < 8; ++i) burst[i] = turntable.m_Particles[i]->IsPlaying();
  EXPECT_EQ(burst, (std::array<bool, 8>{true, false, true, false, false, false, false, true}));
  Seconds(1);
  EXPECT_FALSE(turntable.m_Particles[0]->IsPlaying()) << "a burst, not a fountain";

  // Full now: nothing to sell, the upgrade stays.
  EXPECT_EQ(Price("RepairButton"), "FULL");
  EXPECT_FALSE(Interactable("RepairButton"));
  EXPECT_FALSE(Shown(kMenu + "RepairButton/Icon"));
  EXPECT_EQ(TextOf(kMenu + "RepairButton/Amount"), "0");
  EXPECT_TRUE(Interactable("UpgradeButton"));
  // Calls the purchase directly, past the disabled button, to show that the rule itself refuses at
  // full health and not just the widget.
  RepairUpgrade::RepairCar();
  EXPECT_EQ(core::Registry::CoinCount(), 800) << "a repair at full health charges nothing";
  EXPECT_EQ(core::Registry::GetRepairCount(kCar), 1);
}

TEST_F(RepairTest, AnUpgradeRaisesLimitAndHealthByATenthWithoutAnUpperBound) {
  UseVideos(1.0);
  // The coins match the first upgrade price exactly, so this purchase is paid in coins and leaves
  // nothing for the next.
  Start(100, 70, 400, true);
  EXPECT_EQ(Price("UpgradeButton"), "400");
  EXPECT_EQ(IconOf("UpgradeButton"), MenuPanel().m_CoinSprite);
  // A tenth of 100 goes onto both values: the limit becomes 110 and health 70 becomes 80. The next
  // amount is a tenth of the new limit, 11.
  Click(kMenu + "UpgradeButton");
  EXPECT_EQ(core::Registry::CoinCount(), 0);
  EXPECT_EQ(core::Registry::GetHealthLimit(kCar), 110);
  EXPECT_EQ(core::Registry::GetCurrentHealth(kCar), 80);
  EXPECT_EQ(TextOf(kMenu + "UpgradeButton/Amount"), "11");

  // Short of 800: the video pays, and no coins move.
  EXPECT_EQ(Price("UpgradeButton"), RepairPanel::kFreeText);
  EXPECT_EQ(IconOf("UpgradeButton"), MenuPanel().m_AdSprite);
  Seconds(6);  // the hub's money batch of the coin purchase goes
  // Empties the records after the coin purchase has been reported, so the counts at the end
  // concern the video purchase alone.
  kits->Publisher().Recorder().ClearRecords();
  Click(kMenu + "UpgradeButton");
  EXPECT_EQ(core::Registry::GetHealthLimit(kCar), 110) << "not before the video has run";
  // Outlasts the one-second video. The 11 points then arrive: 110 becomes 121 and 80 becomes 91.
  Seconds(1.5f);
  EXPECT_EQ(core::Registry::GetHealthLimit(kCar), 121);
  EXPECT_EQ(core::Registry::GetCurrentHealth(kCar), 91);
  EXPECT_EQ(core::Registry::GetUpgradeCount(kCar), 2);
  EXPECT_EQ(core::Registry::CoinCount(), 0);
  Seconds(6);  // a batch would have gone by now
  EXPECT_EQ(PublisherCalls("transaction"), 0u) << "a video purchase spends no coins";
  EXPECT_EQ(CustomEvents("car_upgrade"), 1u);
}

TEST_F(RepairTest, CoinsJustShortOfThePriceShowTheVideoOffer) {
  struct Case {
    int coins;
    // Price and coins meet at 400: equal coins are enough, one fewer turns the button into the
    // video offer.
    bool video;
  } cases[] = {{399, true}, {400, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    // The scene is started in the first pass alone; the second changes just the coins. Nothing is
    // bought, so the prices stay at 400 and 200.
    if (!gui) Start(100, 60, c.coins);
    manager->UpdateCoins(c.coins, true);
    EXPECT_EQ(Price("UpgradeButton"), c.video ? std::string(RepairPanel::kFreeText) : "400");
    EXPECT_EQ(IconOf("UpgradeButton"), c.video ? MenuPanel().m_AdSprite : MenuPanel().m_CoinSprite);
    EXPECT_EQ(Price("RepairButton"), "200");
  }
}

TEST_F(RepairTest, DuringTheRepairTutorialTheLabelTheTestAndTheChargeAllSayTen) {
  // Ten coins cover the tutorial's price exactly but not the ordinary 200, so a label, check or
  // charge using the ordinary price would fail here.
  Start(100, 60, 10);
  platform::GameObject& tutorial = engine.CreateObject("RepairTutorial");
  // With this object set, the refresh shows 10 where a repair count of zero would otherwise give
  // 200.
  MenuPanel().m_TutorialPanel = tutorial;
  MenuPanel().UpdateRepairPanel(true);
  EXPECT_EQ(Price("RepairButton"), "10");
  EXPECT_EQ(IconOf("RepairButton"), MenuPanel().m_CoinSprite);
  Click(kMenu + "RepairButton");
  EXPECT_EQ(core::Registry::CoinCount(), 0);
  EXPECT_EQ(core::Registry::GetCurrentHealth(kCar), 80);
}

TEST_F(RepairTest, TheBarMovesToTheLatestValueWithOneTweenOrJumpsThere) {
  Start(100, 60, 0);
  platform::Image& fill = Get<platform::Image>(kMenu + "HealthBar/Fill");
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.6f);
  // Two refreshes follow without a step between them. The bar has to end at the second value, 30
  // of 100, and a leftover tween towards 90 would pull it away.
  core::Registry::SaveCurrentHealth(kCar, 90);
  MenuPanel().UpdateRepairPanel(false);
  core::Registry::SaveCurrentHealth(kCar, 30);
  MenuPanel().UpdateRepairPanel(false);
  // The tween is still running after 0.1 s and has ended after 0.3 s in all.
  Seconds(0.1f);
  EXPECT_TRUE(MenuPanel().IsBarTweening());
  Seconds(0.2f);
  EXPECT_FALSE(MenuPanel().IsBarTweening());
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.3f);
  EXPECT_EQ(TextOf(kMenu + "HealthBar/Current"), "30");
  core::Registry::SaveHealthLimit(kCar, 0);  // a damaged store
  // Passing true sets the bar without a tween, so the fill can be read at once. A limit of zero
  // allows no ratio, and the bar is expected to be empty.
  MenuPanel().UpdateRepairPanel(true);
  EXPECT_EQ(fill.FillAmount(), 0.0f);
}

TEST_F(RepairTest, TheGameOverScreenSellsTheSameRepairAndTheCarViewTakesTheFinger) {
  Start(100, 60, 1000);
  Click("MainMenuPanel/StartButton");
  manager->GameOver();
  const std::string over = "GameoverPanel/RepairPanel/";
  ASSERT_TRUE(Shown(over + "RepairButton"));
  EXPECT_EQ(TextOf(over + "RepairButton/Price"), "200");
  EXPECT_EQ(TextOf(over + "HealthBar/Current"), "60");
  // Both panels show the same stored repair count, so one purchase here moves the price in each
  // from 200 to 400.
  Click(over + "RepairButton");
  EXPECT_EQ(core::Registry::GetCurrentHealth(kCar), 80);
  EXPECT_EQ(TextOf(over + "RepairButton/Price"), "400");
  EXPECT_EQ(Price("RepairButton"), "400") << "the menu's panel follows too";

  ASSERT_TRUE(gui->DamagedCarCamera);
  gui->DamagedCarCamera->Object().SetActive(true);  // the camera manager's part in the game
  EXPECT_TRUE(gui->DamagedCarCamera->ShouldRotate());
  const platform::Vec2 centre =
      At(over + "CarView/Touch").GetComponent<platform::RectTransform>()->ScreenCenter();
  // The press goes in as a real pointer at the middle of the touch area, so the route from the
  // screen to the turntable is covered too.
  input.QueuePointer(platform::PointerPhase::Down, 0, centre);
  engine.Step();
  EXPECT_FALSE(gui->DamagedCarCamera->ShouldRotate()) << "a finger on the view stops the spin";
  input.QueuePointer(platform::PointerPhase::Up, 0, centre);
  // The spin comes back some time after the finger lifts, not at once; 2.6 s is enough for that
  // wait.
  Seconds(2.6f);
  EXPECT_TRUE(gui->DamagedCarCamera->ShouldRotate());
}

class DamagedCarTest : public RepairTest {
 protected:
  // A car whose body has `shapes` dent shapes, made the game's current car.
  void PlaceCar(int shapes) {
    engine.Instantiate("Car", [&](platform::GameObject& o) {
      platform::GameObject& body = engine.CreateObject("Body", &o.GetTransform());
      platform::DentableBodySpec spec;
      // Spaces the dent centres one unit apart along z, starting at -2, so five shapes lie at -2,
      // -1, 0, 1 and 2.
      for (int i = 0; i < shapes; ++i) spec.dentCentres.push_back({0, 0, float(i) - 2});
      body.AddComponent<platform::SkinnedMeshRenderer>().SetSharedMesh(platform::MakeDentableBody(spec));
      manager->SetCurrentCarInstance(&o.AddComponent<gameplay::DeformableCar>());
    });
  }
  DamagedCarDisplay& Display() { return *gui->DamagedCar->GetComponent<DamagedCarDisplay>(); }
};

TEST_F(DamagedCarTest, TheDisplayCopiesTheCarWithItsStoredDentsEachTimeItShows) {
  Start(100, 60, 0);
  core::Registry::SaveCarBlendShape(kCar, std::array<int, 8>{10, 20, 30, 40, 50, 60, 70, 80});
  gui->DamagedCar->SetActive(true);
  EXPECT_EQ(Display().BodyMesh(), nullptr) << "no car: nothing to copy";
  gui->DamagedCar->SetActive(false);

  PlaceCar(5);  // fewer shapes than zones: the others are left alone
  gui->DamagedCar->SetActive(true);
  platform::SkinnedMeshRenderer* body = Display().BodyMesh();
  ASSERT_NE(body, nullptr);
  // Index 4 is the last of the five shapes and takes the fifth stored value, 50. The stored 60, 70
  // and 80 have no shape to go to.
  EXPECT_EQ(body->GetBlendShapeWeight(4), 50);
  core::Registry::SaveCarBlendShape(kCar, std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1});
  // Brings the new dents to the copy already on show; the same renderer is read again without
  // hiding and showing the display.
  gui->DeformationAdjusted();
  EXPECT_EQ(body->GetBlendShapeWeight(4), 1);
  gui->DamagedCar->SetActive(false);
  // The copy is looked for after a step, and the body pointer must not be used from here on.
  engine.Step();
  EXPECT_EQ(Display().BodyMesh(), nullptr) << "hidden, the copy goes";
}

TEST_F(DamagedCarTest, TheTurntableStopsUnderAFingerAndSpinsAgainOnlyAfterTheLastLift) {
  Start(100, 60, 0);
  ASSERT_TRUE(gui->DamagedCarCamera);
  DamagedCarCamera& turntable = *gui->DamagedCarCamera;
  turntable.Object().SetActive(true);
  platform::Transform& pivot = turntable.m_CarParentTransform->GetTransform();
  Seconds(1);
  // One second of free spin turns the pivot by about 15 degrees.
  EXPECT_NEAR(pivot.EulerAngles().y, 15, 0.5f);

  gui->PointerDownOnCar();
  gui->PointerUpOnCar();
  Seconds(1);
  gui->PointerUpOnCar();  // a second finger lifts later
  // By now 2.6 s have passed since the first lift but just 1.6 s since the second. Had the first
  // wait survived, the car would be turning; one more second completes the second wait.
  Seconds(1.6f);
  EXPECT_FALSE(turntable.ShouldRotate()) << "the first lift's wait was replaced";
  Seconds(1);
  EXPECT_TRUE(turntable.ShouldRotate());
  gui->PointerDownOnCar();
  const float held = pivot.EulerAngles().y;
  // Three seconds is longer than the wait after a lift, so a wait left over from the earlier lifts
  // would have restarted the spin by now.
  Seconds(3);
  EXPECT_FLOAT_EQ(pivot.EulerAngles().y, held) << "held: no spin";
}

}  // namespace
}  // namespace ui::testing
