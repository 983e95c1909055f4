/*
 * Feeds a Level hand-made parking samples and checks how they turn into colours, layers and
 * progress. A test builds a level from a small JSON document, sends percentages with Sample, then
 * reads the spots, the success timer and progressCalls. Fifteen good samples in a row reach the
 * target spot; an earlier spot hands the target on to the next, the last one progresses the game.
 * Tests that build a level per case destroy the root at the end of each pass, since a level left
 * alive would go on hearing the samples meant for the next.
 */
#include <gtest/gtest.h>

#include "gameplay/level_layers.h"
#include "level_fixture.h"

namespace gameplay {
namespace {

using testing::LevelDoc;
using testing::LevelTest;

TEST_F(LevelTest, StartPlacesTheRigPaintsTheTargetAndPutsOnlyItWhereTheSamplerLooks) {
  Level& lv = Build(LevelDoc({10, 30}));
  ASSERT_TRUE(lv.PlayerCar<testing::StandInCar>());
  const platform::Transform& rig = *lv.CarRig();
  EXPECT_EQ(rig.Object().Name(), LevelBuilder::kCarRig);
  EXPECT_NEAR(rig.Position().x, 1, 1e-5);
  EXPECT_NEAR(rig.Position().z, -2, 1e-5);
  EXPECT_NEAR(rig.Forward().x, 1, 1e-5) << "heading 90 faces +x";
  // The sampler's mask takes in the ParkSpot layer and not ParkSpotIdle, so a car standing on the
  // second spot scores nothing until that spot becomes the target.
  EXPECT_EQ(Spot(0).RectangleColor(), ParkSpot::kYellow);
  EXPECT_EQ(Spot(1).RectangleColor(), ParkSpot::kWhite);
  EXPECT_EQ(Spot(0).Object().Layer(), LevelLayers::ParkSpot);
  EXPECT_EQ(Spot(1).Object().Layer(), LevelLayers::ParkSpotIdle);
}

TEST_F(LevelTest, ASampleIsGoodAtTheThresholdWhileTheCarIsNearlyStill) {
  struct Case {
    float p, speed;
    // Good needs p of at least 0.85 and a speed strictly between -0.1 and 0.1: -0.09 passes, while
    // 0.1 and -0.1 both fail.
    bool good;
  } cases[] = {{0.85f, 0.05f, true},
               {0.84f, 0.05f, false},
               {0.85f, 0.1f, false},
               {0.85f, -0.1f, false},
               {1.0f, -0.09f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "p " << c.p << " speed " << c.speed);
    Level& lv = Build(LevelDoc({10}));
    forwardSpeed = 0;
    Sample(1);  // one good sample first, so a bad one visibly clears the run
    forwardSpeed = c.speed;
    Sample(c.p);
    EXPECT_EQ(Spot(0).RectangleColor(), c.good ? ParkSpot::kGreen : ParkSpot::kYellow);
    // The first sample left the timer at 1, so a good second one makes it 2 and a bad one clears
    // it to 0 rather than leaving it at 1.
    EXPECT_EQ(lv.SuccessTimer(), c.good ? 2 : 0);
    engine.DestroyImmediate(*root);
  }
}

TEST_F(LevelTest, TruckBonusLevelsAcceptEightyPercentVipLevelsDoNot) {
  struct Case {
    bool bonus, truck;
    float threshold;
  } cases[] = {{true, true, 0.8f}, {true, false, 0.85f}, {false, true, 0.85f}};
  for (const Case& c : cases) {
    Level& lv = Build(LevelDoc({10}), [&](Level& l) {
      l.SetIsBonus(c.bonus);
      l.SetBonusLevelType(c.truck ? core::BonusLevelType::Truck : core::BonusLevelType::Vip);
    });
    EXPECT_FLOAT_EQ(lv.SuccessThreshold(), c.threshold);
    // 0.80 lies between the two thresholds in use, so this one sample counts for the truck bonus
    // level and is refused by the other two.
    Sample(0.80f);
    EXPECT_EQ(lv.SuccessTimer(), c.threshold == 0.8f ? 1 : 0);
    engine.DestroyImmediate(*root);
  }
}

TEST_F(LevelTest, ABadSampleRestartsTheRun) {
  Level& lv = Build(LevelDoc({10}));
  Sample(0.9f, 14);
  Sample(0.5f);
  EXPECT_EQ(Spot(0).RectangleColor(), ParkSpot::kYellow);
  // The bad sample cleared the count, so these 14 stand one short of a run although 28 good
  // samples have been sent in all.
  Sample(0.9f, 14);
  EXPECT_EQ(progressCalls, 0) << "29 samples are not enough";
  EXPECT_EQ(Spot(0).RectangleColor(), ParkSpot::kGreen);
  Sample(0.9f);
  EXPECT_EQ(progressCalls, 1) << "the thirtieth sample reaches the spot";
  EXPECT_TRUE(lv.IsCompleted());
}

TEST_F(LevelTest, TheLastSpotProgressesTheGameOnceAndStaysGreen) {
  Build(LevelDoc({10}));
  Sample(1, 15);
  EXPECT_EQ(progressCalls, 1);
  Sample(0);
  // Twenty good samples would make a whole new run, so a second progress call would show up here
  // if completion did not end the counting.
  Sample(1, 20);
  EXPECT_EQ(progressCalls, 1);
  EXPECT_EQ(Spot(0).RectangleColor(), ParkSpot::kGreen) << "a completed level only paints green";
}

TEST_F(LevelTest, EachFurtherSpotNeedsItsOwnRunAndTakesOverTheSamplerLayer) {
  Level& lv = Build(LevelDoc({10, 30, 50}));
  Sample(1, 15);
  EXPECT_EQ(lv.TargetParkSpotIndex(), 1);
  EXPECT_EQ(lv.TargetParkSpot(), &Spot(1));
  EXPECT_EQ(Spot(0).Object().Layer(), LevelLayers::ParkSpotIdle);
  EXPECT_EQ(Spot(1).Object().Layer(), LevelLayers::ParkSpot);
  // A car standing still in the spot just reached does not reach the next one.
  Sample(1, 14);
  EXPECT_EQ(lv.TargetParkSpotIndex(), 1);
  // This is the fifteenth sample since the target moved on; the run that reached the first spot
  // counts for nothing here.
  Sample(1);
  EXPECT_EQ(lv.TargetParkSpotIndex(), 2);
  Sample(1, 14);
  // Two spots have been reached by now without a progress call, because that waits for the last
  // spot in the list.
  EXPECT_EQ(progressCalls, 0);
  Sample(1);
  EXPECT_EQ(progressCalls, 1);
}

TEST_F(LevelTest, SamplesOutsidePlayDoNotCount) {
  Level& lv = Build(LevelDoc({10}));
  Sample(1, 10);
  state = core::GameState::GameOver;
  Sample(1, 20);
  EXPECT_EQ(progressCalls, 0);
  state = core::GameState::Playing;
  // Had the first ten samples been kept, the fifth of these would complete the run; 14 without
  // progress show that it started again from zero.
  Sample(1, 14);
  EXPECT_EQ(progressCalls, 0) << "the run begun before the game over does not carry on";
  Sample(1);
  EXPECT_EQ(progressCalls, 1);
  EXPECT_TRUE(lv.IsCompleted());
}

TEST_F(LevelTest, EveryArrowShowsWhileTheCarIsOnNoSpot) {
  Build(LevelDoc({10, 30}));
  Sample(0);
  EXPECT_TRUE(Spot(0).ArrowIndicator()->ActiveSelf());
  EXPECT_TRUE(Spot(1).ArrowIndicator()->ActiveSelf());
  // Even one percent of cover hides both arrows, the one over the other spot included, so the test
  // is for more than zero and not for a good sample.
  Sample(0.01f);
  EXPECT_FALSE(Spot(0).ArrowIndicator()->ActiveSelf());
  EXPECT_FALSE(Spot(1).ArrowIndicator()->ActiveSelf());
}

TEST_F(LevelTest, ArrowsBobUpAndDownWhereTheLevelAsks) {
  nlohmann::json doc = LevelDoc({10, 30});
  doc["parkSpots"][1]["arrowMovement"] = false;
  Build(doc);
  const platform::Transform& bobbing = Spot(0).ArrowIndicator()->GetTransform();
  const platform::Transform& still = Spot(1).ArrowIndicator()->GetTransform();
  const float low = still.Position().y;  // where both arrows started
  engine.RunFrames(150);                 // 2.5 s up
  EXPECT_NEAR(bobbing.Position().y, low + 2.5f, 0.05f);
  engine.RunFrames(150);  // and back down
  EXPECT_NEAR(bobbing.Position().y, low, 0.05f);
  EXPECT_NEAR(still.Position().y, low, 1e-5);
}

TEST_F(LevelTest, ADestroyedLevelHearsNoMoreSamples) {
  Build(LevelDoc({10}));
  engine.Destroy(*root);
  engine.Step();
  // Thirty samples are two full runs, so a level that was still subscribed would have progressed.
  Sample(1, 30);
  EXPECT_EQ(progressCalls, 0);
  EXPECT_EQ(core::MessageBus::SubscriberCount<core::OnCarParking>(), 0u);
}

}  // namespace
}  // namespace gameplay
