/*
 * Drives sequences by hand through the fixture's runner and checks where their steps fall in time.
 * Tweens are built first and handed to a sequence, which from then on alone advances, rewinds and
 * kills them. The tests cover placement, looping in both directions, delays, nesting, kills from
 * inside a callback and the refusal of tweens that can't be taken in.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/tween/tween.h"
#include "tests/platform/tween/fixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalAndCallbacks) {
  float a = 0, b = 0;
  Sequence s = Tweens::NewSequence();
  // a fills 0 to 1 s, b joins at 0 and ends at 0.5 s, and the interval stretches the sequence to
  // 1.5 s, where the end callback sits. Inserted callbacks take absolute times and add no length.
  s.Append(FloatTo(a, 1, 1).OnComplete([&] { events.push_back("a"); }))
      .Join(FloatTo(b, 1, 0.5f).OnComplete([&] { events.push_back("b"); }))
      .AppendInterval(0.5f)
      .AppendCallback([&] { events.push_back("end callback"); })
      .InsertCallback(0.25f, [&] { events.push_back("inserted"); })
      .InsertCallback(0, [&] { events.push_back("first"); })
      .OnComplete([&] { events.push_back("sequence"); });
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  Step(0.1f, 3);
  EXPECT_FLOAT_EQ(a, 0.3f);
  EXPECT_FLOAT_EQ(b, 0.6f) << "joined: runs with the first tween";
  Step(0.1f, 20);
  // Order follows time, not the order of the calls: 0, 0.25, 0.5, 1 and 1.5 s, with the sequence's
  // own completion last.
  EXPECT_THAT(events, ElementsAre("first", "inserted", "b", "a", "end callback", "sequence"));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, EndlessBlinkSequenceRepeatsItsCallbacksAndKillCompleteLeavesTheState) {
  bool lights = false;
  int ons = 0, completes = 0;
  Sequence blink = Tweens::NewSequence();
  blink
      .AppendCallback([&] {
        lights = true;
        ++ons;
      })
      .AppendInterval(0.1f)
      .AppendCallback([&] { lights = false; })
      .AppendInterval(0.5f)
      .SetLoops(-1)
      .OnComplete([&] { ++completes; });
  Step(0.05f);
  EXPECT_TRUE(lights);
  Step(0.1f);
  EXPECT_FALSE(lights);
  // One loop lasts 0.6 s, so the lights go on at 0, 0.6 and 1.2 s: three times by 1.25 s, and they
  // stay on until 1.3 s.
  Step(0.05f, 22);  // 1.25 s: into the third loop
  EXPECT_EQ(ons, 3);
  EXPECT_TRUE(lights);
  // An endless sequence has no end to jump to, so completing it runs no more callbacks and leaves
  // the lights on.
  blink.Kill(true);
  Step(0.5f);
  EXPECT_TRUE(lights);
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, YoyoSequenceSwingsBetweenItsStepsEnds) {
  // The second step starts from where the first one ended, also on the way back.
  float r = -80;
  Sequence swing = Tweens::NewSequence();
  swing.Append(FloatTo(r, 80, 3).SetEase(Ease::InOutCubic))
      .Append(FloatTo(r, -80, 3).SetEase(Ease::InOutCubic))
      .SetLoops(-1, LoopType::Yoyo);
  // One value for each 3 s. The second loop plays backwards: from -80 at 6 s, the second step
  // undone gives 80 at 9 s, and the first step undone gives -80 at 12 s. The third loop runs
  // forwards to 80 at 15 s.
  const float expected[] = {80, -80, 80, -80, 80};
  for (float e : expected) {
    Step(0.5f, 6);
    EXPECT_NEAR(r, e, 1e-3f);
  }
  Step(0.5f, 3);  // 16.5 s: halfway through the second step
  EXPECT_NEAR(r, 0, 1e-3f);
}

TEST_F(TweenTest, RestartingSequenceRewindsItsTweens) {
  float x = 0;
  int completes = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(FloatTo(x, 1, 1)).Append(FloatTo(x, 2, 1)).SetLoops(2).OnComplete([&] { ++completes; });
  Step(0.5f, 3);
  EXPECT_FLOAT_EQ(x, 1.5f);
  // At 2.5 s the second loop is halfway through its first tween. 0.5 shows that this tween starts
  // from 0 again and not from the 2 where the first loop ended.
  Step(0.5f, 2);  // 2.5 s
  EXPECT_FLOAT_EQ(x, 0.5f);
  Step(0.5f, 3);
  EXPECT_EQ(x, 2.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceDelayAndNestedSequence) {
  float x = 0, y = 0;
  Sequence inner = Tweens::NewSequence();
  inner.Append(FloatTo(y, 1, 1)).OnComplete([&] { events.push_back("inner"); });
  Sequence outer = Tweens::NewSequence();
  // With the delay, x moves from 0.5 to 1.5 s and inner runs from 1.5 to 2.5 s. At 2 s, y is
  // therefore halfway.
  outer.Append(FloatTo(x, 1, 1)).Append(inner).SetDelay(0.5f).OnComplete([&] { events.push_back("outer"); });
  Step(0.5f);
  EXPECT_EQ(x, 0.0f);
  Step(0.5f, 3);
  EXPECT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  Step(0.5f);
  EXPECT_THAT(events, ElementsAre("inner", "outer"));
}

TEST_F(TweenTest, CallbackKillingItsSequenceStopsTheRest) {
  float x = 0;
  int kills = 0;
  Sequence s = Tweens::NewSequence();
  // The kill comes at time 0, before the joined tween has written anything, so x stays 0 and the
  // later callback isn't reached.
  s.AppendCallback([&] { s.Kill(); }).Join(FloatTo(x, 1, 1).OnKill([&] { ++kills; })).AppendCallback([&] {
    events.push_back("never");
  });
  Step(0.5f);
  EXPECT_EQ(x, 0.0f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(kills, 1) << "tweens inside hear of the kill";
  Step(1);
  EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, TweensInASequenceBelongToIt) {
  float x = 0, y = 0;
  Tween child = FloatTo(x, 4, 4);
  Sequence s = Tweens::NewSequence();
  s.Append(child);
  // Once appended, the child's own Kill and Pause do nothing; its handle stays active until the
  // sequence ends.
  child.Kill();
  child.Pause();
  EXPECT_TRUE(child.IsActive());
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 0.5f) << "only the sequence controls it";
  EXPECT_EQ(runner.ActiveCount(), 1u);

  // A running tween, or one already in a sequence, is refused.
  Tween running = FloatTo(y, 1, 1);
  // This step sets the tween running, which makes it unfit for the Append below.
  Step(0.5f);
  LogCapture log;
  Sequence other = Tweens::NewSequence();
  other.Append(running).Append(child);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  // Refused tweens add no length.
  EXPECT_EQ(other.Duration(), 0.0f);
  s.Kill();
  EXPECT_FALSE(child.IsActive());
}

}  // namespace
}  // namespace platform
