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

}  // namespace
}  // namespace platform
