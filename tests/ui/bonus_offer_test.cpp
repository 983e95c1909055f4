// The bonus offer in the scene "Game": the offer scene on a menu entry, the
// offer panel, declining and accepting.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_events.h"
#include "gameplay/level.h"
#include "gameplay/steering_wheel.h"
#include "platform/base/log.h"
#include "platform/render/animation.h"
#include "platform/ui/tweens.h"
#include "tests/ui/bonus_scene_fixture.h"
#include "ui/offer_panel.h"

namespace ui {
namespace {

using CameraType = gameplay::CameraManager::CameraType;

// Adds the offer panels, the wheel's state and the recorded refusals to the booted scene.
class BonusOfferTest : public testing::BonusSceneTest {
 protected:
  OfferPanel& Offer(core::BonusLevelType type) {
    // Panels are indexed by the value of the bonus type, 0 for VIP and 1 for truck. The panel must
    // still exist, since the result is dereferenced unchecked.
    return *gui->m_OfferPanels[size_t(type)]->GetComponent<OfferPanel>();
  }
  bool WheelDisabled() const {
    // Without a wheel this gives false, so a true result also proves that there is one.
    const gameplay::SteeringWheel* wheel = gameplay::SteeringWheel::Instance();
    return wheel && wheel->IsInputDisabled();
  }
  // Counts the custom events that report a refusal for `type`, such as "Truck". The presence of
  // "params" is tested before its key is read, so an event without parameters is passed over.
  size_t RejectedOffers(const std::string& type) const {
    size_t n = 0;
    for (const auto& r : kits->Publisher().Recorder().RecordsOf("customEvent"))
      n += r.args["name"] == "bonus_level_rejected" && r.args.contains("params") &&
           r.args["params"]["key"] == type;
    return n;
  }
  // Back to the menu of the stored level (a retry from play).
  void EnterMenuAgain() {
    // Play has to begin first, so that Restart makes a real entry into the menu. The schedule
    // looks for offers and takes remote values on that entry, so a test sets the level number or
    // remote list before calling this.
    Click("MainMenuPanel/StartButton");
    engine.Step();
    manager->Restart(false);  // back to the menu, as a restart does
    engine.Step();
  }
};

TEST_F(BonusOfferTest, NothingIsOfferedBeforeTheFirstStartLevelOrWithoutAVideo) {
  // Level 3 lies before both starts, 4 for VIP and 6 for truck, so even a ready video brings no
  // offer.
  BootScene(3, true);
  EXPECT_EQ(LiveCamera(), int(CameraType::MainMenuCam));
  EXPECT_FALSE(EnvironmentShown(0) || EnvironmentShown(1));
  // Longer than the character's walk of about 2.5 seconds, after which a panel would have opened.
  Seconds(3);
  EXPECT_FALSE(Shown("VipOfferPanel") || Shown("TruckOfferPanel"));
  EXPECT_TRUE(Shown("MainMenuPanel/StartButton"));
}

TEST_F(BonusOfferTest, WithoutAVideoAnOfferLevelKeepsTheMenuAndItsCamera) {
  BootScene(12, false);
  // Type 0, VIP, is due at level 12 whether or not a video is ready: 12 - 4 = 8 is a multiple of
  // 4. So the missing video is what holds the offer back below.
  EXPECT_EQ(schedule->CheckForBonusLevelOffer(), 0);
  EnterMenuAgain();
  Seconds(3);
  EXPECT_FALSE(Shown("VipOfferPanel"));
  EXPECT_FALSE(EnvironmentShown(0));
  EXPECT_NE(LiveCamera(), BonusLevelManager::kOfferCameraIndex);
  EXPECT_FALSE(schedule->IsOfferSceneRunning());
  EXPECT_TRUE(Shown("MainMenuPanel/StartButton"));
}

TEST_F(BonusOfferTest, AnOfferWithoutItsPanelIsSkipped) {
  // Booting on a level without an offer gives the test time to remove the panel before level 4,
  // the first VIP start, makes it due.
  BootScene(3, true);
  engine.DestroyImmediate(*gui->m_OfferPanels[size_t(core::BonusLevelType::Vip)].Get());
  core::Registry::SetCurrentLevelNo(4);
  EnterMenuAgain();
  EXPECT_FALSE(schedule->IsOfferSceneRunning());
  EXPECT_FALSE(EnvironmentShown(0));
  EXPECT_TRUE(Shown("MainMenuPanel/StartButton"));
}

TEST_F(BonusOfferTest, TheCharacterWalksUpThenTheOfferOpensAndIsDeclined) {
  // Level 6 is the truck's first start, so the offer scene runs from the first menu entry.
  BootScene(6, true);
  // The truck's offer scene: only its environment, the offer camera on the character.
  EXPECT_TRUE(EnvironmentShown(1));
  EXPECT_FALSE(EnvironmentShown(0));
  EXPECT_EQ(LiveCamera(), BonusLevelManager::kOfferCameraIndex);
  platform::GameObject* character = schedule->Character();
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(cameras->VirtualCameras[3]->Follow(), &character->GetTransform());
  EXPECT_FALSE(Shown("MainMenuPanel"));
  EXPECT_TRUE(WheelDisabled());
  const auto* animator = character->GetComponentInChildren<platform::Animator>(true);
  EXPECT_FALSE(animator->GetBool(BonusLevelManager::IsIdle)) << "walking";

  // Taken after the boot's one frame, which is why the comparison at the end of the walk allows a
  // small difference.
  const float startZ = character->GetTransform().Position().z;
  // The two waits bracket the end of the walk: after 144 frames the panel is still closed, and 12
  // frames later it is open. A change to the walk's duration has to stay between them or move
  // both.
  Seconds(2.4f);
  EXPECT_FALSE(Shown("TruckOfferPanel"));
  EXPECT_LT(character->GetTransform().Position().z, startZ);
  Seconds(0.2f);
  // Back where it stands in its environment (it had walked one frame when first seen).
  EXPECT_NEAR(character->GetTransform().Position().z + BonusLevelManager::kWalkDistance, startZ, 0.05f);
  EXPECT_TRUE(animator->GetBool(BonusLevelManager::IsIdle));
  ASSERT_TRUE(Shown("TruckOfferPanel"));
  EXPECT_FALSE(Shown("VipOfferPanel"));
  EXPECT_TRUE(Shown("TruckOfferPanel/ClaimButton"));
  EXPECT_FALSE(Shown("TruckOfferPanel/NoThanksButton")) << "no thanks follows the balloon";
  // The balloon's line is drawn from the list, so any of its entries is accepted.
  const auto& lines = Offer(core::BonusLevelType::Truck).m_TruckerMessages;
  EXPECT_NE(std::find(lines.begin(), lines.end(), TextOf("TruckOfferPanel/Balloon/CharText")), lines.end());
  // The button follows the balloon after a delay of its own, which must be over by now.
  Seconds(1.6f);
  ASSERT_TRUE(Shown("TruckOfferPanel/NoThanksButton"));

  Click("TruckOfferPanel/NoThanksButton");
  // No frame is stepped between the click and these checks: declining itself has to close the
  // panel, bring back the menu and its camera, and release the wheel.
  EXPECT_FALSE(Shown("TruckOfferPanel"));
  EXPECT_TRUE(Shown("MainMenuPanel"));
  EXPECT_FALSE(EnvironmentShown(1));
  EXPECT_EQ(LiveCamera(), int(CameraType::MainMenuCam));
  EXPECT_FALSE(WheelDisabled());
  EXPECT_EQ(RejectedOffers("Truck"), 1u);

  // Due again on the next entry at the same level number.
  EnterMenuAgain();
  // Declining does not use the offer up; level 6 is still stored and still due.
  EXPECT_TRUE(EnvironmentShown(1));
  EXPECT_TRUE(schedule->IsOfferSceneRunning());
  ASSERT_TRUE(Until([&] { return Shown("TruckOfferPanel/ClaimButton"); }, 5));
  // The second opening left one pulse on the claim button, not two.
  EXPECT_EQ(
      platform::UiTweens::Kill(*Find("TruckOfferPanel/ClaimButton")->GetComponent<platform::RectTransform>()),
      1);
}

TEST_F(BonusOfferTest, AcceptingLoadsTheScheduledBonusLevelAndGoesStraightIntoPlay) {
  BootScene(12, true);  // VIP start 4, every 4: the third VIP level
  ASSERT_TRUE(Until([&] { return Shown("VipOfferPanel/ClaimButton"); }, 5));
  // Starts recording before the click, so that a level start sent at any point on the way into
  // play would be seen.
  core::testing::Recorded<core::OnLevelStarted> started;
  Click("VipOfferPanel/ClaimButton");
  ASSERT_TRUE(Until([&] { return manager->GameState() == core::GameState::Playing; }, 5));
  const gameplay::Level* level = manager->CurrentLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->IsBonus());
  EXPECT_EQ(level->BonusLevelType(), core::BonusLevelType::Vip);
  // The index counts from 0 and the file name from 1: (12 - 4) / 4 = 2 loads Level003.
  EXPECT_EQ(manager->CurrentLevelIndex(), 2);
  EXPECT_EQ(LevelPath(), "Vip_Levels/Level003");
  EXPECT_TRUE(started.seen.empty()) << "the menu's start is skipped";
  EXPECT_FALSE(Shown("VipOfferPanel"));
  EXPECT_TRUE(Shown("PlayPanel"));
  EXPECT_EQ(LiveCamera(), int(CameraType::MainCam));
  EXPECT_FALSE(WheelDisabled());

  // A bonus level loaded: a menu entry (its retry) offers nothing.
  manager->Restart(false);  // back to the menu, as a restart does
  EXPECT_FALSE(schedule->IsOfferSceneRunning());
  EXPECT_TRUE(manager->CurrentLevel()->IsBonus());
}

TEST_F(BonusOfferTest, RemoteScheduleIsTakenOnMenuEntryOnlyWithOneStartPerType) {
  // Without a video no offer can cover the start button, which EnterMenuAgain has to click.
  BootScene(1, false);
  EXPECT_EQ(schedule->BonusLevelInterval, 4) << "the component's own value before any read";
  // The order of the cases matters. The first list has one start for each of the two types and is
  // taken; the lists of three and of one are refused and must leave 5 and 9 in place.
  const struct {
    const char* starts;
    std::vector<int> kept;
    size_t warnings;
  } cases[] = {{"5-9", {5, 9}, 0}, {"4-6-8", {5, 9}, 1}, {"7", {5, 9}, 1}};
  for (const auto& c : cases) {
    // A new capture for each case, so the count covers this list's two menu entries and nothing
    // earlier.
    platform::LogCapture log;
    LoadRemote({{"v1.5_bonusLevelStarts", c.starts}});
    EnterMenuAgain();
    EnterMenuAgain();  // a list refused once is not reported again
    EXPECT_EQ(schedule->BonusStartLevels, c.kept) << c.starts;
    // Only the starts are sent, yet the interval changes too, from the component's 4 to 8.
    EXPECT_EQ(schedule->BonusLevelInterval, 8) << "a read without the interval gives 8";
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), c.warnings) << c.starts;
  }
}

TEST_F(BonusOfferTest, ASecondBalloonRestartsTheNoThanksWaitAndAnEmptyListGivesNoLine) {
  BootScene(4, true);
  ASSERT_TRUE(Until([&] { return Shown("VipOfferPanel"); }, 5));
  OfferPanel& offer = Offer(core::BonusLevelType::Vip);
  // One second into the first wait, so the button is still hidden when the balloon is opened
  // again.
  Seconds(1);
  // With nothing to draw from, OpenText must clear the old line and still start the wait for the
  // button.
  offer.m_VIPMessages.clear();
  offer.OpenText();
  EXPECT_EQ(TextOf("VipOfferPanel/Balloon/CharText"), "");
  // Now 1.8 seconds after the first opening, when the first wait would have shown the button, but
  // only 0.8 seconds into the second. Another 0.8 seconds complete the second wait.
  Seconds(0.8f);
  EXPECT_FALSE(Shown("VipOfferPanel/NoThanksButton")) << "the first wait was stopped";
  Seconds(0.8f);
  EXPECT_TRUE(Shown("VipOfferPanel/NoThanksButton"));
}

}  // namespace
}  // namespace ui
