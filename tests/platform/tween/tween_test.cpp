/*
 * Checks single tweens from the easing curves up to whole lifetimes. A tween is made through
 * Tweens, registers with the current runner, and moves only when that runner is updated; the
 * handle then pauses, completes or kills it. Most tests step a linear 0 to 10 tween by hand, so
 * expected values can be worked out from the elapsed time. The rest cover looping, targets, links
 * to an owner, the two clocks, rotations, changes made from inside callbacks, and the nesting of
 * current runners.
 */
#include "platform/tween/tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/base/time.h"
#include "tests/platform/tween/fixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
  // The loop walks the enum by number and stops at OutElastic, so an ease placed after that one
  // would not be visited.
  for (int i = 0; i <= int(Ease::OutElastic); ++i) {
    const Ease e = Ease(i);
    // Exact equality is meant: a curve built on sines or powers could miss 0 or 1 by a rounding
    // error, and tweens are expected to land exactly on their end.
    EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << EaseName(e);
    EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << EaseName(e);
  }
}

TEST(TweenEase, CurvesHaveTheirShape) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The values follow from the formulas: out-quad at 0.5 is 1 - 0.5² = 0.75, in-out-cubic at 0.25
  // is 4 · 0.25³ = 0.0625, and out-sine at a third is sin(30°) = 0.5.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutSine, 0.5f, 0.5f},  {Ease::OutSine, 1.0f / 3.0f, 0.5f},
  };
  for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
  // The overshooting curves pass beyond the end before settling.
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
}

TEST_F(TweenTest, TweenEasesToItsEndAndEndsOnce) {
  float x = 0;
  int completes = 0, kills = 0, sets = 0;
  Tween t = Tweens::To([&] { return x; },
                       [&](float v) {
                         x = v;
                         ++sets;
                       },
                       10.0f, 1.0f)  // default ease: out-quad
                .OnComplete([&] {
                  events.push_back("complete");
                  ++completes;
                })
                .OnKill([&] {
                  events.push_back("kill");
                  ++kills;
                });
  EXPECT_EQ(x, 0.0f) << "nothing moves before the first tween stage";
  Step(0.25f);
  // Out-quad at a quarter is 1 - 0.75² = 0.4375, times 10.
  EXPECT_FLOAT_EQ(x, 4.375f);
  EXPECT_TRUE(t.IsPlaying());
  // These steps run to 1.25 s, past the end, so the exact 10 below also shows that the overshoot
  // is cut off.
  Step(0.25f, 4);
  EXPECT_EQ(x, 10.0f);
  EXPECT_FALSE(t.IsActive());
  const int setsAtEnd = sets;
  Step(0.25f, 4);
  EXPECT_EQ(sets, setsAtEnd);
  EXPECT_THAT(events, ElementsAre("complete", "kill"));
  EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenGivenMoreLoopsByItsOnCompletePlaysThemOut) {
  float x = 0;
  Tween t = FloatTo(x, 10, 1);
  t.OnComplete([&] {
     events.push_back("complete");
     // Runs at each end reached. At 1 s it moves the end to 2 s, so the tween plays on; at 2 s it
     // asks for the same two loops again, which moves nothing, and the tween ends.
     t.SetLoops(2);
   }).OnKill([&] { events.push_back("kill"); });
  Step(0.5f, 2);
  EXPECT_EQ(x, 10.0f);
  EXPECT_TRUE(t.IsPlaying()) << "the end moved on while it was reached";
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 5.0f) << "the second loop restarts";
  Step(0.5f);
  EXPECT_EQ(x, 10.0f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_THAT(events, ElementsAre("complete", "complete", "kill")) << "each end reached completes";
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayRunsOut) {
  float x = 0;
  // 0.75 s pass in all, 0.25 s of them after the delay. From a start of 5 that gives 5 + 5 · 0.25
  // = 6.25; a start taken at creation would give 2.5.
  FloatTo(x, 10, 1).SetDelay(0.5f);
  x = 5;  // changed after the tween was made
  Step(0.25f);
  EXPECT_EQ(x, 5.0f);
  Step(0.5f);  // 0.25 s into the tween itself
  EXPECT_FLOAT_EQ(x, 6.25f);
}

TEST_F(TweenTest, LoopsRepeatBounceOrAccumulate) {
  struct Case {
    int loops;
    LoopType type;
    float time;
    float expected;
    bool active;
  };
  // Yoyo plays every second loop backwards, so two loops end at 0 and three at 10; at 1.75 s it is
  // three quarters of the way back, at 2.5. Incremental starts each loop where the last one ended:
  // 10 + 5 = 15 at 1.5 s, and 30 after three. A count of 0 plays once, and -1 never ends.
  const Case cases[] = {
      {3, LoopType::Restart, 2.5f, 5, true},
      {3, LoopType::Restart, 4, 10, false},
      {2, LoopType::Yoyo, 1.5f, 5, true},
      {2, LoopType::Yoyo, 1.75f, 2.5f, true},
      {2, LoopType::Yoyo, 3, 0, false},
      {3, LoopType::Yoyo, 5, 10, false},
      {3, LoopType::Incremental, 1.5f, 15, true},
      {3, LoopType::Incremental, 4, 30, false},
      {-1, LoopType::Restart, 10.25f, 2.5f, true},
      {-1, LoopType::Yoyo, 11.25f, 7.5f, true},
      {0, LoopType::Restart, 2, 10, false},
  };
  for (const Case& c : cases) {
    float x = 0;
    int completes = 0;
    Tween t = FloatTo(x, 10, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
    // Quarter seconds add up exactly in floating point and each time in the table is a multiple of
    // 0.25, so the loop stops right at c.time.
    for (float done = 0; done < c.time - 1e-4f; done += 0.25f) Step(0.25f);
    EXPECT_NEAR(x, c.expected, 1e-4f) << "loops " << c.loops << " type " << int(c.type) << " at " << c.time;
    EXPECT_EQ(t.IsActive(), c.active) << "loops " << c.loops << " at " << c.time;
    EXPECT_EQ(completes, c.active ? 0 : 1);
    // The callbacks refer to this round's x and completes. A tween left active would write to them
    // after they are gone, as the next round steps the same runner.
    t.Kill();
  }
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
  struct Case {
    const char* how;
    float expected;
    int completes;
  };
  // At half time x is 5. A plain kill leaves it there without completing, while the other two jump
  // to 10 and complete once. OnKill runs once in each case.
  const Case cases[] = {{"kill", 5, 0}, {"kill-complete", 10, 1}, {"complete", 10, 1}};
  for (const Case& c : cases) {
    float x = 0;
    int completes = 0, kills = 0;
    Tween t = FloatTo(x, 10, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Step(0.5f);
    const std::string how = c.how;
    if (how == "kill") t.Kill();
    if (how == "kill-complete") t.Kill(true);
    if (how == "complete") t.Complete();
    EXPECT_EQ(x, c.expected) << how;
    EXPECT_EQ(completes, c.completes) << how;
    EXPECT_EQ(kills, 1) << how;
    EXPECT_FALSE(t.IsActive());
    Step(0.5f);
    t.Kill(true);  // a dead handle is harmless
    EXPECT_EQ(x, c.expected) << how;
    EXPECT_EQ(kills, 1) << how;
  }
}

TEST_F(TweenTest, KillWithCompleteOnAnEndlessTweenLeavesItWhereItIs) {
  float x = 0;
  int completes = 0;
  Tween t = FloatTo(x, 10, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  // 1.5 s is halfway through the second, backward loop, so x is 5 on its way down.
  Step(0.5f, 3);
  t.Kill(true);
  EXPECT_FLOAT_EQ(x, 5.0f);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillByTargetReachesOnlyThatTargetsTweens) {
  // a and b serve only as addresses to tag tweens with; their values are never read.
  int a = 0, b = 0;
  float x = 0, y = 0, z = 0;
  Tween ax = FloatTo(x, 10, 1).SetTarget(&a);
  Tween ay = FloatTo(y, 10, 1).SetTarget(&a);
  Tween bz = FloatTo(z, 10, 1).SetTarget(&b);
  Step(0.5f);
  EXPECT_TRUE(Tweens::IsTweening(&a));
  // The result is the number of tweens killed, and true makes each of them jump to its end first.
  EXPECT_EQ(Tweens::Kill(&a, true), 2);
  EXPECT_EQ(x, 10.0f);
  EXPECT_EQ(y, 10.0f);
  EXPECT_FALSE(Tweens::IsTweening(&a));
  EXPECT_TRUE(bz.IsActive());
  EXPECT_EQ(Tweens::Kill(&a), 0);
  EXPECT_EQ(Tweens::Kill(nullptr), 0) << "untargeted tweens are never killed by target";
  Step(0.25f);
  EXPECT_FLOAT_EQ(z, 7.5f);
}

TEST_F(TweenTest, LinkedTweenDiesSilentlyWithItsOwner) {
  // The link must not keep the owner alive: this is the only other reference, and resetting it has
  // to be enough to end the tween.
  auto owner = std::make_shared<int>(0);
  float x = 0;
  int sets = 0, callbacks = 0;
  Tween t = Tweens::To([&] { return x; },
                       [&](float v) {
                         x = v;
                         ++sets;
                       },
                       10.0f, 1.0f)
                .SetLink(owner)
                .OnUpdate([&] { ++callbacks; })
                .OnComplete([&] { ++callbacks; })
                .OnKill([&] { ++callbacks; });
  Step(0.5f);
  const int setsBefore = sets, callbacksBefore = callbacks;
  owner.reset();
  // The dead owner is noticed in this update, before the setter or a callback runs. Even OnKill
  // stays quiet, since it may refer to the owner as well.
  Step(0.25f);
  EXPECT_FALSE(t.IsActive());
  Step(1.0f);
  EXPECT_EQ(sets, setsBefore);
  EXPECT_EQ(callbacks, callbacksBefore);
  EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenTest, PausedAndZeroScaledTimeFreezeScaledTweensOnly) {
  float scaled = 0, unscaled = 0, paused = 0;
  FloatTo(scaled, 10, 1);
  FloatTo(unscaled, 10, 1).SetUpdate(true);
  Tween p = FloatTo(paused, 10, 1).Pause();
  EXPECT_FALSE(p.IsPlaying());
  EXPECT_TRUE(p.IsActive());
  // The first argument is the scaled step, the second the unscaled one.
  runner.Update(0.0f, 0.5f);  // time scale 0
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_FLOAT_EQ(unscaled, 5.0f);
  EXPECT_EQ(paused, 0.0f);
  p.Play();
  runner.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(scaled, 2.5f);
  EXPECT_FLOAT_EQ(paused, 2.5f);
}

TEST_F(TweenTest, TimeScaleTweenRunsOnUnscaledTime) {
  // With time stopped, a tween on scaled time could never raise the scale again. The fixture's
  // TearDown resets the clock afterwards.
  Time::SetTimeScale(0);
  Tweens::TimeScaleTo(1, 1).SetEase(Ease::Linear);
  runner.Update(0.0f, 0.5f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
  runner.Update(0.0f, 0.5f);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TweenTest, SpeedBasedAndRelativeEnds) {
  float x = 0, y = 3;
  // With SetSpeedBased the duration argument is read as a speed.
  FloatTo(x, 10, 5).SetSpeedBased();  // 5 units a second: 2 s
  FloatTo(y, 2, 1).SetRelative();     // 3 to 5
  Step(0.5f, 2);
  EXPECT_FLOAT_EQ(x, 5.0f);
  EXPECT_EQ(y, 5.0f);
  Step(0.5f, 2);
  EXPECT_EQ(x, 10.0f);
}

TEST_F(TweenTest, ZeroDurationTweenLandsOnTheEndAtOnceWhateverItsLoops) {
  float x = 0;
  int completes = 0;
  // Endless loops of no length would never get anywhere in time, so zero duration wins: one jump
  // to the end, one completion, and the tween is over.
  Tween t = FloatTo(x, 7, 0).SetLoops(-1).OnComplete([&] { ++completes; });
  Step(0.1f);
  EXPECT_EQ(x, 7.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RotationsGoTheShortWayOrSpinBeyond360) {
  Quat q = Quat::Euler(0, 0, 45);
  // From 45 to -45 the short way is 90 degrees through 0. The check uses the angle between
  // rotations, since a quaternion and its negative stand for the same turn.
  Tweens::Rotation([&] { return q; }, [&](Quat v) { q = v; }, {0, 0, -45}, 1).SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_LT(Quat::Angle(q, Quat::Identity()), 0.1f) << "halfway through 0, not through 180";

  Quat spin{};
  // 720 degrees in 2 s is 360 a second, so 0.25 s gives 90. The short way would not move at all,
  // because 720 degrees ends where it began.
  Tweens::Rotation([&] { return spin; }, [&](Quat v) { spin = v; }, {0, 720, 0}, 2, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear);
  Step(0.25f);
  EXPECT_LT(Quat::Angle(spin, Quat::Euler(0, 90, 0)), 0.1f);
  Step(1.0f);  // 1.25 s: 450 degrees
  EXPECT_LT(Quat::Angle(spin, Quat::Euler(0, 90, 0)), 0.1f);
  Step(0.25f);  // 540
  EXPECT_LT(Quat::Angle(spin, Quat::Euler(0, 180, 0)), 0.1f);
}

// Euler tweens keep the turns about x and z between steps; every rotation
// handed over must still be Quat::Euler's to the bit, also when x or z move.
TEST(TweenEulerAsQuat, GivesQuatEulersRotationsBitForBit) {
  const float nan = std::nanf("");
  // Order matters, as one converter sees all the rows and keeps state between them. Neighbours
  // change only y, only x, or little more than the sign of a zero, and repeat a NaN. These are the
  // cases where a plain == would wrongly take -0 for 0, or never find NaN equal to itself.
  const Vec3 angles[] = {{10, 0, 20}, {10, 45, 20},   {10, 400, 20}, {11, 400, 20},    {11, 400, -0.0f},
                         {11, 30, 0}, {-0.0f, 30, 0}, {0, 30, 0},    {370, -720, -15}, {nan, 5, 1},
                         {nan, 6, 1}, {3, 6, nan},    {3, 7, 1}};
  detail::EulerAsQuat access;
  for (const Vec3& e : angles) {
    const Quat q = access.ToOut(e);
    // Compared by bits, because == can't tell -0 from 0 and fails for NaN even when both sides
    // agree.
    EXPECT_TRUE(BitEqual(q, Quat::Euler(e))) << e.x << " " << e.y << " " << e.z;
  }
}

TEST_F(TweenTest, EulerTweensFollowEveryAngleThatMoves) {
  Quat q = Quat::Euler(5, 0, 30);
  // Read back from the quaternion, as the tween gets its start that way too; the angles may differ
  // from 5, 0, 30 by rounding, which a bitwise check would notice.
  const Vec3 start = q.EulerAngles();
  const Vec3 end{40, 360, -60};  // x and z move too
  Tweens::Rotation([&] { return q; }, [&](Quat v) { q = v; }, end, 1, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear);
  for (int i = 1; i <= 4; ++i) {
    Step(0.25f);
    const float t = 0.25f * float(i);
    EXPECT_TRUE(BitEqual(q, Quat::Euler(Lerp(start, end, t)))) << "step " << i;
  }
}

TEST_F(TweenTest, KillingAndCreatingFromCallbacksIsSafe) {
  float a = 0, b = 0, c = 0;
  int aSetsAfterKill = 0;
  bool aKilled = false;
  // Declared ahead so that the callbacks can capture both handles before the tweens exist. ta is
  // made first and so is stepped first, which lets it kill tb before tb moves.
  Tween ta, tb;
  ta = Tweens::To([&] { return a; },
                  [&](float v) {
                    a = v;
                    if (aKilled) ++aSetsAfterKill;
                  },
                  10.0f, 1.0f)
           .OnUpdate([&] {
             if (a >= 5 && !aKilled) {
               // Set before the kill: the completing jump calls the setter again, which must be
               // counted, and the flag keeps this block from running twice.
               aKilled = true;
               ta.Kill(true);  // completes from inside its own update
               tb.Kill();
               FloatTo(c, 10, 1);
             }
           })
           .OnComplete([&] { events.push_back("a complete"); });
  tb = FloatTo(b, 10, 1);
  Step(0.5f);
  EXPECT_EQ(a, 10.0f);
  EXPECT_THAT(events, ElementsAre("a complete"));
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tb.IsActive());
  EXPECT_EQ(c, 0.0f) << "a tween made during the stage starts in the next one";
  Step(0.5f);
  EXPECT_FLOAT_EQ(c, 5.0f);
  EXPECT_EQ(aSetsAfterKill, 1) << "only the completing jump";
  EXPECT_EQ(b, 0.0f) << "tb was killed before its first step in this stage";
}

TEST_F(TweenTest, HandlesOfEndedTweensAndScopedTweens) {
  Tween none;
  // An empty handle takes each call and does nothing, so chains need no check.
  none.SetEase(Ease::Linear).SetLoops(2).Pause().Play().Kill(true);
  EXPECT_FALSE(none.IsActive());

  float x = 0;
  {
    ScopedTween held = FloatTo(x, 10, 1);
    Step(0.5f);
    EXPECT_TRUE(held.IsActive());
  }
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 5.0f) << "killed with its holder";

  ScopedTween slot = FloatTo(x, 0, 1);
  // A plain copy of the handle, which doesn't own the tween; it is used to see what became of it
  // once slot holds another.
  Tween first = slot.Get();
  slot = FloatTo(x, 20, 1);
  EXPECT_FALSE(first.IsActive()) << "giving a holder a new tween kills the old one";
  EXPECT_TRUE(slot.IsActive());
}

// A plain TEST, because the fixture would already have made a runner current.
TEST(TweenRunnerCurrent, ScopesNestAndNoneIsAClearError) {
  EXPECT_FALSE(TweenRunner::HasCurrent());
  EXPECT_THROW(TweenRunner::Current(), std::logic_error);
  float x = 0;
  EXPECT_THROW(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f), std::logic_error);
  // Unlike making a tween, killing by target without a current runner is no error.
  EXPECT_EQ(Tweens::Kill(&x), 0) << "nothing to kill";
  TweenRunner outer, inner;
  // Declared after the runners, so it is destroyed before them and the current runner never
  // dangles.
  TweenRunner::ScopedCurrent a(outer);
  {
    TweenRunner::ScopedCurrent b(inner);
    EXPECT_EQ(&TweenRunner::Current(), &inner);
  }
  EXPECT_EQ(&TweenRunner::Current(), &outer);
}

}  // namespace
}  // namespace platform
