/*
 * Pins the exact text the screens print for percentages, fixed decimals, coin gains and level
 * captions by calling the formatting functions directly, with no engine or fixture; the rounding
 * rules sit in tables whose rows print the failing value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/level_text.h"
#include "ui/number_format.h"

namespace ui {
namespace {

TEST(ScreensFormatTest, PercentPutsTheSignFirstAndRoundsTheDecimalHalfAwayFromZero) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "%0"},
      {0.4f, "%40"},
      {1.0f, "%100"},
      {0.125f, "%13"},
      {0.5f, "%50"},
      // 0.285f is 0.28499999 in binary; the player meant 28.5.
      {0.285f, "%29"},
      {0.005f, "%1"},
      {0.0049f, "%0"},
      {0.999f, "%100"},
      {0.6f, "%60"},
      {std::numeric_limits<float>::quiet_NaN(), "%0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPercentPrefix(c.value), c.text) << c.value;
}

// 99.95f is stored as about 99.949997, so rounding the binary value would give 99.9; the decimal
// that was written has to be rounded. A result of zero loses its sign: -0.01 reads 0, not -0.
TEST(ScreensFormatTest, FixedDecimalsRoundHalfAwayFromZero) {
  const struct {
    float value;
    int decimals;
    const char* text;
  } cases[] = {
      {62.5f, 0, "63"}, {12.25f, 1, "12.3"},   {0.04f, 1, "0.0"}, {99.95f, 1, "100.0"},
      {-2.5f, 0, "-3"}, {7.0f, 1, "7.0"},      {-0.01f, 0, "0"},  {1234567.0f, 0, "1234567"},
      {0.0f, 1, "0.0"}, {33.3333f, 1, "33.3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST(ScreensFormatTest, CoinAmountsAndLevelCaptions) {
  EXPECT_EQ(FormatCoinGain(700), "+700");
  EXPECT_EQ(FormatCoinGain(1234567), "+1234567") << "no group separators";
  EXPECT_EQ(LevelCaptionText(3), "LEVEL 03");
  EXPECT_EQ(LevelCaptionText(123), "LEVEL 123");
  // The sign goes before the padded digits and does not count as one of the two.
  EXPECT_EQ(FormatTwoDigits(-7), "-07");
  EXPECT_EQ(LevelNumberText(7), "LEVEL 7");
  EXPECT_NE(LevelCompletedText(12).find("12"), std::string::npos);
  EXPECT_EQ(FillLabel("{0}+{0}", "5"), "5+5");
}

}  // namespace
}  // namespace ui
