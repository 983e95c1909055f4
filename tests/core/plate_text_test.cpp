// The plate text made safe from what a player typed.
#include "core/plate_text.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

TEST(PlateTextTest, TypedTextBecomesAtMostSixSafeUpperCaseCodePoints) {
  struct Case {
    const char* typed;
    const char* plate;
  } cases[] = {
      {"abc def gh", "ABC DE"},  // inner spaces count and stay
      {"abcdefgh", "ABCDEF"},
      {"ab", "AB"},
      {"  ab", "  AB"},                                      // leading spaces stay
      {"\xc3\xa7\xc3\xb6\xc5\x9f\xc3\xbc\xc4\x9f\xc4\xb1x",  // çöşüğıx: whole letters, never half of one
       "\xc3\x87\xc3\x96\xc5\x9e\xc3\x9c\xc4\x9e"
       "I"},
      {"\xc3\xbf\xc5\x82", "\xc5\xb8\xc5\x81"},  // ÿł -> ŸŁ
      {"ab\ncd\tef", "ABCDEF"},                  // control characters dropped, not counted
      {"\xf0\x9f\x9a\x97"
       "car",
       "\xf0\x9f\x9a\x97"
       "CAR"},  // a four-byte character is one
      {"\xff"
       "ab",
       "\xef\xbf\xbd"
       "AB"},                      // a stray byte becomes U+FFFD
      {"a\xc3", "A\xef\xbf\xbd"},  // a cut sequence too
      {"\xe0\x80\xafz",
       "\xef\xbf\xbd"
       "Z"},                   // an over-long form is one broken sequence
      {"<b>x</b>", "<B>X</"},  // markup is plain text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(PlateTextFrom(c.typed), c.plate);
  }
}

TEST(PlateTextTest, BlanknessIsJudgedOnThePlateThatWouldBeStored) {
  EXPECT_TRUE(IsBlankText(PlateTextFrom("")));
  EXPECT_TRUE(IsBlankText(PlateTextFrom("      X"))) << "six spaces fill the plate; the X never shows";
  EXPECT_TRUE(IsBlankText(PlateTextFrom("\n\t\xc2\xa0")));
  EXPECT_FALSE(IsBlankText(PlateTextFrom("     X")));
}

}  // namespace
}  // namespace core
