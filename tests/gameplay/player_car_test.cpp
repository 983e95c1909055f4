/*
 * Checks how the player's car turns hold, gear, game state and sampled speed into throttle, brake,
 * drive force and camera offset. The tests boot the driving scene and press or release through the
 * message bus. The config's ForwardSpeed is the value in the middle: the car's sampler writes it
 * and the movement code reads it. Several tests write it by hand and call the update method
 * directly, with no frame in between in which the sampler could overwrite it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "driving_fixture.h"
#include "gameplay/gear_controller.h"

namespace gameplay::testing {
namespace {

using core::GameState;

// The multiplier is the absolute speed divided by 6 and capped at 2: 3 gives 0.5, and both 12 and
// 30 give 2.
TEST(PlayerCarConfig, SpeedMultiplierRisesLinearlyToItsCapAtTwelve) {
  struct Case {
    float speed, expected;
  } cases[] = {{0, 0}, {6, 1}, {-6, 1}, {3, 0.5f}, {12, 2}, {-12, 2}, {30, 2}};
  for (const Case& c : cases) {
    PlayerCarConfigSO config;
    config.ForwardSpeed = c.speed;
    EXPECT_FLOAT_EQ(config.GetSpeedMultiplier(), c.expected) << "speed " << c.speed;
  }
}

class PlayerCarTest : public DrivingTest {
 protected:
  void Hold(bool held) {
    if (held)
      core::MessageBus::Publish(core::OnInputStarted{});
    else
      core::MessageBus::Publish(core::OnInputFinished{});
  }
  GearController& gear() { return *playerCar().GetGearController(); }
};

TEST_F(PlayerCarTest, BrakeFollowsStateGearSampledSpeedAndHold) {
  Boot();
  struct Case {
    GameState state;
    EGear gear;
    float speed;
    bool held;
    // In play the brake is full when the wheel is let go or when the car moves against its gear at
    // more than 0.1; otherwise the light 0.08 stays on. The menu keeps 0.08 whatever the input,
    // and the loading, passed and game-over states brake fully even while held.
    float brake;
  } cases[] = {
      {GameState::MainMenu, EGear::D, 0, false, 0.08f},   // the menu keeps the standing brake
      {GameState::MainMenu, EGear::D, -3, true, 0.08f},
      {GameState::Loading, EGear::D, 0, true, 1},
      {GameState::LevelPassed, EGear::D, 5, true, 1},
      {GameState::GameOver, EGear::R, -5, true, 1},
      {GameState::Playing, EGear::D, 3, true, 0.08f},
      {GameState::Playing, EGear::D, 3, false, 1},       // let go: full brake
      {GameState::Playing, EGear::D, -3, true, 1},       // rolling back in drive
      {GameState::Playing, EGear::D, -0.1f, true, 0.08f},  // the threshold itself does not brake
      {GameState::Playing, EGear::D, -0.11f, true, 1},
      {GameState::Playing, EGear::R, 0.1f, true, 0.08f},
      {GameState::Playing, EGear::R, 0.11f, true, 1},
      {GameState::Playing, EGear::R, -4, true, 0.08f},
  };
  for (const Case& c : cases) {
    gm->SetGameState(c.state);
    gear().SetGear(c.gear);
    Hold(c.held);
    config->ForwardSpeed = c.speed;
    playerCar().UpdateMovement();
    EXPECT_FLOAT_EQ(vehicle().Brake(), c.brake)
        << core::ToString(c.state) << " gear " << ToString(c.gear) << " speed " << c.speed << " held " << c.held;
  }
}

TEST_F(PlayerCarTest, GearChangeWhileHeldTakesEffectAtTheNextPress) {
  Boot();
  gm->SetGameState(GameState::Playing);
  Hold(true);
  EXPECT_FLOAT_EQ(vehicle().Throttle(), 1);
  gear().SetGear(EGear::R);
  // The throttle's direction is fixed at the press, while the brake check reads the gear as it is
  // now. After the change the car can therefore still have forward throttle and full brake
  // together.
  EXPECT_FLOAT_EQ(vehicle().Throttle(), 1) << "still forward until the wheel is grabbed again";
  config->ForwardSpeed = 0.5f;
  playerCar().UpdateMovement();
  EXPECT_FLOAT_EQ(vehicle().Brake(), 1) << "moving forward in reverse brakes";
  Hold(false);
  EXPECT_FLOAT_EQ(vehicle().Throttle(), 0);
  Hold(true);
  EXPECT_FLOAT_EQ(vehicle().Throttle(), -1);
}

TEST_F(PlayerCarTest, DriveForceGrowsWithoutBoundWhileStuckAndResetsOnRelease) {
  Boot();
  const float initial = vehicle().MaxDriveForce();
  ASSERT_EQ(playerCar().CarInitialMaxDriveForce(), initial);
  Hold(true);
  // 1.9 still counts as stuck while a speed of 2 in either direction does not, so the two values
  // sit on either side of the limit.
  config->ForwardSpeed = 1.9f;
  for (int i = 0; i < 120; ++i) playerCar().IncreaseDriveForceOnLowSpeed(1.0f / 60);
  // 120 calls of 1/60 s at 1000 a second add 2000; the tolerance of 1 leaves room for rounding
  // over that many float additions.
  EXPECT_NEAR(vehicle().MaxDriveForce(), initial + 2000, 1) << "1000 a second, two seconds";
  config->ForwardSpeed = -2;  // moving: the force reached is kept
  playerCar().IncreaseDriveForceOnLowSpeed(1.0f / 60);
  EXPECT_NEAR(vehicle().MaxDriveForce(), initial + 2000, 1);
  Hold(false);
  playerCar().IncreaseDriveForceOnLowSpeed(1.0f / 60);
  EXPECT_FLOAT_EQ(vehicle().MaxDriveForce(), initial);
}

TEST_F(PlayerCarTest, SamplerWritesTheHorizontalForwardSpeedEveryTenthOfASecond) {
  Boot();
  gm->SetGameState(GameState::Playing);
  body().SetVelocity({0, -4, 3});  // the car faces +z; the vertical part does not count
  engine.Step();
  // The value read now is at most 0.1 s old: wait for a fresh pass.
  engine.RunFrames(6);
  EXPECT_GT(config->ForwardSpeed, 0.5f);
  EXPECT_TRUE(playerCar().IsSampling());
  const float last = config->ForwardSpeed;
  body().SetVelocity({0, 0, -6});
  engine.Step();
  // A single frame after the fresh pass is too soon for another, so the old value must still be
  // there although the body already moves backwards.
  EXPECT_FLOAT_EQ(config->ForwardSpeed, last) << "not sampled every frame";
  // Seven frames are a little over a tenth of a second, so at least one pass falls within them.
  engine.RunFrames(7);
  EXPECT_LT(config->ForwardSpeed, 0);
}

TEST_F(PlayerCarTest, TruckCameraOffsetFlipsWithTheGear) {
  Boot();
  EXPECT_EQ(drivingCam().Body().FollowOffset(), mainOffset) << "ordinary cars use the scene's offset";
  gm->SetCurrentCarId(PlayerCar::kTruckId);
  // The scene was booted with an ordinary car and has that car's offset, so the truck's is put in
  // by hand before the gear changes. Only z changes sign; the height of 18 stays.
  drivingCam().Body().SetFollowOffset(PlayerCar::kTruckCameraOffset);
  gear().SetGear(EGear::R);
  EXPECT_EQ(drivingCam().Body().FollowOffset(), (platform::Vec3{0, 18, 27}));
  gear().SetGear(EGear::D);
  EXPECT_EQ(drivingCam().Body().FollowOffset(), (platform::Vec3{0, 18, -27}));
}

TEST_F(PlayerCarTest, AbruptStopHappensOncePerLevel) {
  Boot();
  Play();
  body().SetVelocity({0, 0, 8});
  core::MessageBus::Publish(core::OnLevelFinished(true));
  engine.RunFrames(8);
  EXPECT_LT(body().Velocity().Length(), 0.5f);
  // The body is set moving again, so that a second stop would be visible. The second finish is a
  // loss after a win, which shows that the limit covers both outcomes together.
  body().SetVelocity({0, 0, 8});
  core::MessageBus::Publish(core::OnLevelFinished(false));
  engine.RunFrames(8);
  EXPECT_GT(body().Velocity().z, 5) << "the stop happens once per level";
}

TEST_F(PlayerCarTest, DestroyedWithItsLevelTheSampledSpeedGoesToZero) {
  Boot();
  // The config is still there after the level is destroyed, so a speed left in it would be read as
  // that of a car that no longer exists.
  config->ForwardSpeed = 4;
  engine.Destroy(level().Object());
  engine.Step();
  EXPECT_EQ(config->ForwardSpeed, 0);
  EXPECT_FALSE(gm->CurrentCarInstance().IsAlive()) << "the instance went with its level";
}

}  // namespace
}  // namespace gameplay::testing
