#include <gtest/gtest.h>

#include <algorithm>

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
  EXPECT_TRUE(RunUntil([&] { return std::fabs(config->ForwardSpeed) < 0.1f; }, 240)) << "let go, it brakes to rest";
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
