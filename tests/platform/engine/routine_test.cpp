/*
 * Drives routines and timers through a real Engine, one frame at a time, and checks when their
 * bodies run, when they end and what happens once the owner is destroyed or disabled. The routine
 * tests start coroutines on an Owner, advance with Step or RunFrames, and then compare counters or
 * times that the coroutines write through references. The expected numbers rest on a frame of 1/60
 * s and on the first segment running inside StartRoutine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/base/time.h"

namespace platform {
namespace {

struct Owner : Component {};

// `at` stays a reference inside the suspended coroutine, so the vector must outlive every
// resumption. A count of 3 gives three times and then the -1, four entries in all.
Routine Ticker(std::vector<double>& at, float every, int count) {
  WaitForSeconds wait{every};  // one wait object reused on every pass
  for (int i = 0; i < count; ++i) {
    at.push_back(Time::TimeSinceStart());
    co_await wait;
  }
  at.push_back(-1);  // finished
}

class Routines : public ::testing::Test {
 protected:
  Engine engine;
  // Initialised from `engine`, so it must stay declared after it.
  Owner& owner = engine.CreateObject("owner").AddComponent<Owner>();
};

TEST_F(Routines, FirstSegmentRunsInsideStartAndWaitsOnScaledTime) {
  std::vector<double> at;
  RoutineHandle h = owner.StartRoutine(Ticker(at, 0.1f, 3));
  ASSERT_EQ(at.size(), 1u) << "first segment is synchronous";
  EXPECT_TRUE(h.IsRunning());
  engine.RunFrames(5);
  EXPECT_EQ(at.size(), 1u);
  engine.Step();  // 6 frames = 0.1 s
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[1], 0.1, 1e-4);
  // The third time is pushed at frame 12 and the last wait ends at frame 18, which pushes the -1.
  engine.RunFrames(12);
  EXPECT_EQ(at.back(), -1);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(Routines, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
  std::vector<double> scaled;
  int realtime = 0;
  owner.StartRoutine(Ticker(scaled, 0.1f, 100));
  // The counter is a parameter and not a capture: a capture would live in the temporary closure,
  // which is gone when the coroutine resumes.
  owner.StartRoutine([](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await WaitForSecondsRealtime{0.1f};
    }
  }(realtime));
  Time::SetTimeScale(0);
  engine.RunFrames(60);
  EXPECT_EQ(scaled.size(), 1u);
  // One pass inside StartRoutine, then 60 frames / 6 frames per wait = 10 more.
  EXPECT_EQ(realtime, 11);
  Time::SetTimeScale(1);
  engine.RunFrames(6);
  EXPECT_EQ(scaled.size(), 2u);
}

TEST_F(Routines, StopFromInsideTakesEffectAtTheNextSuspension) {
  int passes = 0;
  RoutineHandle self;
  // The handle goes in by reference because it is assigned only after StartRoutine has already run
  // the first segment.
  self = owner.StartRoutine([](int& n, Owner& o, RoutineHandle& me) -> Routine {
    for (;;) {
      ++n;
      co_await NextFrame{};
      if (n == 3) o.StopRoutine(me);
    }
  }(passes, owner, self));
  engine.RunFrames(10);
  // The count is 1 at the start and 3 after two frames; the third frame stops the routine, but
  // still loops round to 4 before suspending.
  EXPECT_EQ(passes, 4) << "the step that stopped itself runs on to its next wait";
  EXPECT_FALSE(self.IsRunning());
}

TEST_F(Routines, NeverResumeOnADestroyedOrDisabledOwner) {
  int a = 0, b = 0;
  auto loop = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await NextFrame{};
    }
  };
  Owner& other = engine.CreateObject("other").AddComponent<Owner>();
  owner.StartRoutine(loop(a));
  other.StartRoutine(loop(b));
  engine.Step();
  EXPECT_EQ(a, 2);
  engine.Destroy(owner.Object());
  other.SetEnabled(false);
  engine.RunFrames(3);
  EXPECT_EQ(a, 3) << "a destroyed owner lives to the end of that frame";
  EXPECT_EQ(b, 2);
  other.SetEnabled(true);
  engine.RunFrames(3);
  EXPECT_EQ(b, 2) << "disabling stops a routine for good";
  EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(Routines, WaitUntilAndRestart) {
  bool go = false;
  int done = 0;
  auto waiter = [](bool& flag, int& n) -> Routine {
    co_await WaitUntil{[&flag] { return flag; }};
    ++n;
  };
  RoutineHandle h = owner.StartRoutine(waiter(go, done));
  engine.RunFrames(3);
  EXPECT_EQ(done, 0);
  go = true;
  engine.Step();
  EXPECT_EQ(done, 1);
  owner.StopRoutine(h);
  h = owner.StartRoutine(waiter(go, done));  // restart: a fresh routine
  engine.Step();
  EXPECT_EQ(done, 2);
}

TEST(Timers, FireOnceOnScaledTimeAndDieWithTheirHandle) {
  Engine engine;
  int fired = 0, cancelled = 0;
  TimerHandle keep = Timer::After(0.5f, [&] { ++fired; });
  { TimerHandle dropped = Timer::After(0.1f, [&] { ++cancelled; }); }
  engine.RunFrames(29);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(keep.IsPending());
  engine.Step();
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(keep.IsPending());
  engine.RunFrames(60);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
}

TEST(Timers, InvokeIsDroppedWhenItsOwnerDies) {
  Engine engine;
  int calls = 0;
  Owner& o = engine.CreateObject("o").AddComponent<Owner>();
  o.Invoke([&] { ++calls; }, 0.2f);
  Owner& p = engine.CreateObject("p").AddComponent<Owner>();
  // Adds 10 so that the total tells which call ran: 1 is the survivor alone, 11 would be both.
  p.Invoke([&] { calls += 10; }, 0.2f);
  engine.Destroy(p.Object());
  engine.RunFrames(20);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform
