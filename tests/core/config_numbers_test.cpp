// Sums and scalings of remote numbers saturate instead of overflowing.
#include "core/config_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace core {
namespace {

// Checks the edges of the integer helpers against results worked out by hand. Sums and products
// share one table, while scaling by a double is tried value by value.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(ConfigNumbersTest, SaturateAtTheIntRange) {
  struct Case {
    int a, b, sum, product;
  };
  // The sum kMin + -1 stays at kMin, but the product is 2147483648, one above kMax, so it ends at
  // the opposite limit.
  const Case cases[] = {
      {2, 3, 5, 6},
      {kMax, 1, kMax, kMax},
      {kMin, -1, kMin, kMax},
      {60, 100000000, 100000060, kMax},  // a level number times a remote reward
      {-70000, 70000, 0, kMin},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(SaturatingMultiply(c.a, c.b), c.product) << c.a << " * " << c.b;
  }
}

TEST(ConfigNumbersTest, ScalingTruncatesTowardZeroAndSaturates) {
  EXPECT_EQ(ScaleSaturated(1000, 1.5), 1500);
  // 499.5 loses its fraction; the next line gives -499, where rounding down would give -500.
  EXPECT_EQ(ScaleSaturated(999, 0.5), 499);
  EXPECT_EQ(ScaleSaturated(-999, 0.5), -499);
  EXPECT_EQ(ScaleSaturated(kMax, 3.0), kMax);
  EXPECT_EQ(ScaleSaturated(1000, 1e30), kMax);
  EXPECT_EQ(ScaleSaturated(-1000, 1e30), kMin);
  // NaN lies beyond neither limit, so it becomes 0.
  EXPECT_EQ(ScaleSaturated(1000, std::nan("")), 0);
  EXPECT_EQ(TruncateToInt(std::numeric_limits<double>::infinity()), kMax);
}

}  // namespace
}  // namespace core
