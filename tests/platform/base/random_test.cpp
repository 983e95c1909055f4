/*
 * Checks the seeded generator on its own first, then the static Random calls that pass through
 * whichever source is current. Seeds are fixed, so every run sees the same draws and the
 * statistical checks cannot fail by chance from one run to the next. Two parameterised suites run
 * one body over many pairs of bounds, including empty, reversed and extreme ones. The static calls
 * share state between tests, so their fixture resets it on both sides.
 */
#include "platform/base/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace platform {
namespace {

// Draws through a reference and so advances the caller's generator: a second call on the same one
// continues the sequence.
std::vector<uint32_t> Draws(SeededRandom& random, int count) {
  std::vector<uint32_t> draws;
  for (int i = 0; i < count; ++i) draws.push_back(random.NextUInt());
  return draws;
}

TEST(RandomTest, SeedDecidesTheWholeSequence) {
  SeededRandom a(12345);
  SeededRandom b(12345);
  SeededRandom c(12346);
  const auto first = Draws(a, 64);
  EXPECT_EQ(first, Draws(b, 64));
  EXPECT_NE(first, Draws(c, 64));
  // By now a has given 64 numbers, so equality below shows that SetSeed goes back to the very
  // start.
  a.SetSeed(12345);
  EXPECT_EQ(first, Draws(a, 64));
  // Seed 0 is a valid seed, not a stuck generator.
  SeededRandom zero(0);
  const auto fromZero = Draws(zero, 16);
  EXPECT_GT(std::set<uint32_t>(fromZero.begin(), fromZero.end()).size(), 8u);
}

// Recorded runs replay only while these stay the same on every build.
TEST(RandomTest, SequenceIsPinned) {
  SeededRandom random(1);
  std::vector<int> rolls;
  for (int i = 0; i < 8; ++i) rolls.push_back(random.RangeInt(0, 100));
  EXPECT_EQ(rolls, (std::vector<int>{66, 9, 93, 53, 6, 19, 25, 70}));
}

struct IntRangeCase {
  int min;
  int maxExclusive;
};

class RandomIntRangeTest : public testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRangeTest, StaysInRangeAndReachesBothEnds) {
  const auto [min, maxExclusive] = GetParam();
  SeededRandom random(7);
  // Widened before subtracting, because INT_MIN to INT_MAX spans 4294967295, which overflows int.
  const int64_t span = int64_t{maxExclusive} - min;
  std::set<int> seen;
  for (int i = 0; i < 4000; ++i) {
    const int value = random.RangeInt(min, maxExclusive);
    // Empty and reversed bounds give min: {5, 5} has span 0 and expects 5, {9, 2} has span -7 and
    // expects 9.
    if (span <= 0) {
      ASSERT_EQ(value, min);
    } else {
      ASSERT_GE(value, min);
      ASSERT_LT(value, maxExclusive);
    }
    seen.insert(value);
  }
  // Only a small span can be covered in 4000 draws. For {-3, 3} the set must hold the six values
  // -3 to 2.
  if (span > 0 && span <= 16) {
    EXPECT_EQ(seen.size(), static_cast<size_t>(span));
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         testing::Values(IntRangeCase{0, 1}, IntRangeCase{0, 6}, IntRangeCase{-3, 3},
                                         IntRangeCase{INT_MAX - 2, INT_MAX},
                                         IntRangeCase{INT_MIN, INT_MIN + 3}, IntRangeCase{INT_MIN, INT_MAX},
                                         IntRangeCase{5, 5}, IntRangeCase{9, 2}));

TEST(RandomTest, WideIntRangeHasNoModuloBias) {
  // With 3 * 2^30 values, taking 32 bits modulo the span would make the lowest
  // third come up half the time instead of a third.
  SeededRandom random(3);
  const int min = INT_MIN;
  // The sum is -2147483648 + 3221225472 = 1073741824, which fits an int although the span itself
  // does not.
  const int maxExclusive = static_cast<int>(int64_t{INT_MIN} + 3 * (int64_t{1} << 30));
  int low = 0;
  const int draws = 30000;
  for (int i = 0; i < draws; ++i) {
    if (random.RangeInt(min, maxExclusive) < INT_MIN + (1 << 30)) ++low;
  }
  // Chance moves the share by about 0.003, so 0.02 leaves ample room and still rejects a share of
  // one half.
  EXPECT_NEAR(low / double(draws), 1.0 / 3.0, 0.02);
}

struct FloatRangeCase {
  float a;
  float b;
};

class RandomFloatRangeTest : public testing::TestWithParam<FloatRangeCase> {};

TEST_P(RandomFloatRangeTest, StaysInsideTheClosedRange) {
  const auto [a, b] = GetParam();
  // Bounds may come in either order, as {5, -5} does, so they are sorted before use.
  const float lo = std::fmin(a, b);
  const float hi = std::fmax(a, b);
  SeededRandom random(11);
  float smallest = hi;
  float largest = lo;
  for (int i = 0; i < 4000; ++i) {
    const float value = random.RangeFloat(a, b);
    ASSERT_GE(value, lo);
    ASSERT_LE(value, hi);
    smallest = std::fmin(smallest, value);
    largest = std::fmax(largest, value);
  }
  // Spread over the range, not stuck at one end.
  EXPECT_LE(smallest, lo + (hi - lo) * 0.01f);
  // For {0, 1} the draws must reach 0.99. For 1 and the next float the one percent margin rounds
  // away, so both ends themselves must come up.
  EXPECT_GE(largest, hi - (hi - lo) * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomFloatRangeTest,
                         testing::Values(FloatRangeCase{0, 1}, FloatRangeCase{-2.5f, 2.5f},
                                         FloatRangeCase{3, 3}, FloatRangeCase{5, -5},
                                         FloatRangeCase{1e6f, 1e6f + 0.125f},
                                         FloatRangeCase{1, std::nextafter(1.0f, 2.0f)}));

// Gives fixed answers and keeps the last bounds, which shows both which source a static call
// reached and what it passed on.
class ScriptedSource : public RandomSource {
 public:
  int RangeInt(int min, int maxExclusive) override {
    lastIntCall = {min, maxExclusive};
    return 42;
  }
  float RangeFloat(float a, float b) override {
    lastFloatCall = {a, b};
    return 0.5f;
  }
  std::pair<int, int> lastIntCall;
  std::pair<float, float> lastFloatCall;
};

class RandomStaticTest : public testing::Test {
 protected:
  void SetUp() override { Random::ResetForTests(); }
  void TearDown() override { Random::ResetForTests(); }
};

TEST_F(RandomStaticTest, StaticCallsGoThroughTheInnermostSource) {
  ScriptedSource outer;
  ScriptedSource inner;
  {
    Random::ScopedSource a(outer);
    {
      Random::ScopedSource b(inner);
      EXPECT_EQ(Random::Range(0, 10), 42);
      EXPECT_EQ(inner.lastIntCall, (std::pair{0, 10}));
      EXPECT_EQ(Random::Range(-1.0f, 2.0f), 0.5f);
      EXPECT_EQ(inner.lastFloatCall, (std::pair{-1.0f, 2.0f}));
      // Value reaches the source as a RangeFloat call from 0 to 1.
      EXPECT_EQ(Random::Value(), 0.5f);
      EXPECT_EQ(inner.lastFloatCall, (std::pair{0.0f, 1.0f}));
    }
    // Leaving the inner scope hands calls back to outer, not straight to the engine.
    EXPECT_EQ(Random::Range(3, 4), 42);
    EXPECT_EQ(outer.lastIntCall, (std::pair{3, 4}));
  }
  EXPECT_EQ(&Random::Source(), &Random::Engine());
}

TEST_F(RandomStaticTest, EngineIsSeededLikeAStandaloneGenerator) {
  Random::SetSeed(99);
  SeededRandom reference(99);
  // Both sides must draw in the same order, an int and then a float; one extra draw on either
  // would shift all that follow.
  for (int i = 0; i < 32; ++i) {
    ASSERT_EQ(Random::Range(0, 1000), reference.RangeInt(0, 1000));
    const float value = Random::Value();
    ASSERT_EQ(value, reference.Value());
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
  }
}

}  // namespace
}  // namespace platform
