#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/alloc_counter.h"

namespace platform {
namespace {

struct Idle : Component {
  int updates = 0;
  void Update() override { ++updates; }
};

Routine Pulse(int& n) {
  WaitForSeconds wait{0.05f};
  for (;;) {
    ++n;
    co_await wait;
  }
}

TEST(EngineAllocations, ASteadyFrameAllocatesNothing) {
  if (!testsupport::AllocCountingAvailable()) GTEST_SKIP() << "sanitizer build keeps its own allocator";
  Engine engine;
  int pulses = 0;
  for (int i = 0; i < 200; ++i) {
    GameObject& o = engine.CreateObject("o");
    Idle& c = o.AddComponent<Idle>();
    if (i % 10 == 0) c.StartRoutine(Pulse(pulses));
  }
  engine.RunFrames(10);  // starts and first resumes settle
  testsupport::AllocCounter counter;
  engine.RunFrames(120);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_GT(pulses, 100);
}

// A timer restarted on every input (a light that blinks when the car idles)
// reuses what an ended timer left, and an old handle never sees the new one.
TEST(EngineAllocations, TimersMadeAgainInSteadyFramesAllocateNothing) {
  if (!testsupport::AllocCountingAvailable()) GTEST_SKIP() << "sanitizer build keeps its own allocator";
  Engine engine;
  int fired = 0;
  TimerHandle restarted;
  TimerHandle ended = Timer::After(0, [&] { ++fired; });
  engine.RunFrames(2);
  ASSERT_EQ(fired, 1);
  for (int i = 0; i < 5; ++i) {  // the first restarts fill the spares
    restarted = Timer::After(5, [&] { ++fired; });
    engine.RunFrames(1);
  }
  testsupport::AllocCounter counter;
  for (int i = 0; i < 60; ++i) {
    restarted = Timer::After(5, [&] { ++fired; });
    engine.RunFrames(1);
  }
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_FALSE(ended.IsPending()) << "a handle kept after its timer fired stays ended";
  EXPECT_TRUE(restarted.IsPending());
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace platform
