#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "driving_fixture.h"
#include "gameplay/gear_controller.h"
#include "platform/input/input.h"
#include "support/alloc_counter.h"

namespace gameplay::testing {
namespace {

using platform::Key;

class DriveTest : public DrivingTest {
 protected:
  void BootDriving() {
    Remote({{"v1.4_useMeshDeformation", "1"}});
    input = std::make_unique<platform::Input>(engine);
    Boot(1);
    Play();
    engine.RunFrames(61);
  }
  void Key(platform::Key key, bool down) {
    input->QueueKey(key, down);
    engine.Step();
  }
  // Frames until `done` holds, at most `limit`; returns whether it did.
  template <class F>
  bool RunUntil(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.Step();
    }
    return done();
  }
  std::unique_ptr<platform::Input> input;
};

TEST_F(DriveTest, KeyboardDrivesTheCarForwardAroundToRestAndBackIntoTheWall) {
  BootDriving();
  const platform::Vec3 start = car().GetTransform().Position();
  Key(Key::Up, true);
  engine.RunFrames(90);
  EXPECT_GT(config->ForwardSpeed, 2) << "accelerating in drive";
  EXPECT_GT(car().GetTransform().Position().z, start.z + 2);

  Key(Key::Right, true);
  engine.RunFrames(40);
  Key(Key::Right, false);
  EXPECT_GT(vehicle().Steer(), 0.05f);
  EXPECT_GT(car().GetTransform().Forward().x, 0.02f) << "turned right";

  Key(Key::Up, false);
  EXPECT_TRUE(RunUntil([&] { return std::fabs(config->ForwardSpeed) < 0.1f; }, 240))
      << "let go, it brakes to rest";
  engine.RunFrames(30);
  EXPECT_LT(std::fabs(config->ForwardSpeed), 0.1f) << "and stays there";
  EXPECT_FLOAT_EQ(vehicle().Brake(), 1);

  Key(Key::Z, true);  // reverse
  Key(Key::Z, false);
  ASSERT_EQ(playerCar().GetGearController()->CurrentGear(), EGear::R);
  Key(Key::Up, true);
  engine.RunFrames(90);
  EXPECT_LT(config->ForwardSpeed, -1) << "reversing";
  Key(Key::Up, false);
  RunUntil([&] { return std::fabs(config->ForwardSpeed) < 0.1f; }, 240);

  // Straight at the wall behind the start (z = -12) in reverse, as fast as it goes.
  engine.RunFrames(60);  // the wheel straightens
  Key(Key::Up, true);
  EXPECT_TRUE(RunUntil([&] { return health().m_PlayerHealth() < 100; }, 900)) << "the wall costs health";
  Key(Key::Up, false);
  const auto& dents = car().CarBlendWeights();
  const auto most = std::max_element(dents.begin(), dents.end()) - dents.begin();
  EXPECT_GT(dents[size_t(most)], 0);
  EXPECT_TRUE(most == int(ECarZone::BL) || most == int(ECarZone::BR)) << "the back took it: " << most;
}

TEST_F(DriveTest, ASteadyDrivingFrameAllocatesNothing) {
  if (!testsupport::AllocCountingAvailable()) GTEST_SKIP() << "sanitizer build";
  BootDriving();
  Key(Key::Up, true);
  Key(Key::Right, true);
  engine.RunFrames(30);  // under way, parking samples and camera blends running
  size_t allocations = 0;
  {
    testsupport::AllocCounter counter;
    engine.RunFrames(30);
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace gameplay::testing

namespace gameplay::testing {
namespace {

// At full lock with the accelerator held, every car turns; the truck, with its
// trailer, more slowly than a car.
class FullLockTest : public DrivingTest {
 protected:
  struct Turn {
    float degrees = 0;  // heading change, positive to the right
    float metres = 0;   // path driven
  };
  // Drives at full right lock until `metres` of path or `frames` frames, on
  // level 3, open to the right of its start.
  Turn DriveAtFullLock(const std::string& carId, float metres, int frames) {
    Boot(3, carId);
    Play();
    engine.RunFrames(61);
    wheel->SetIsEditing(true);  // held: no spring-back
    wheel->SetAngleNormalized(1);
    core::MessageBus::Publish(core::OnInputStarted{});
    Turn turn;
    platform::Vec3 p = car().GetTransform().Position(), f = car().GetTransform().Forward();
    for (int i = 0; i < frames && turn.metres < metres; ++i) {
      engine.Step();
      const platform::Vec3 q = car().GetTransform().Position(), g = car().GetTransform().Forward();
      turn.metres += std::hypot(q.x - p.x, q.z - p.z);
      turn.degrees += std::atan2(f.z * g.x - f.x * g.z, f.x * g.x + f.z * g.z) * 57.29578f;
      p = q;
      f = g;
    }
    return turn;
  }
};

TEST_F(FullLockTest, TheTruckTurnsUnderThrottleMoreSlowlyThanACar) {
  const Turn car = DriveAtFullLock("car_basic", 20, 1200);
  ASSERT_GE(car.metres, 20);
  EXPECT_GT(car.degrees, 180);
  engine.DestroyImmediate(*scene);
  scene = nullptr;

  const Turn truck = DriveAtFullLock("Truck", 20, 1200);
  EXPECT_GE(truck.metres, 20) << "the accelerator moves the truck and its trailer";
  EXPECT_GT(truck.degrees, 90) << "full lock turns the truck while it is driven";
  EXPECT_LT(truck.degrees, car.degrees - 30) << "more slowly than a car";
}

}  // namespace
}  // namespace gameplay::testing
