// The small text formats of the remote configuration.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/config.h"
#include "platform/base/log.h"

namespace core {
namespace {

using platform::LogCapture;

// Feeds short texts to the static parsers of Config and compares both the parsed value and the
// logged line. Most parsers are driven by tables: a case holds the input, the expected value and
// the expected log text, and a LogCapture opened before the call collects what is logged. Show
// turns a list into text, with "none" for a null pointer, so that a refused text stays distinct
// from an empty list, "[]". ParseBonusLevelStarts differs from the table-driven parsers by
// throwing on a bad piece and by writing to a list the caller passes in.
std::string Show(const std::shared_ptr<LevelList>& list) {
  if (!list) return "none";
  std::string out = "[";
  for (size_t i = 0; i < list->size(); ++i) out += (i ? ", " : "") + std::to_string((*list)[i]);
  return out + "]";
}

// The one logged line, or "" when nothing was logged.
std::string OnlyLine(const LogCapture& log) {
  // A quiet parse has no line to index. The count below is an EXPECT because an ASSERT needs a
  // function that returns void; on a surplus line the test fails but still gets the first text.
  if (log.Lines().empty()) return "";
  EXPECT_EQ(log.Lines().size(), 1u);
  return log.Lines()[0].text;
}

// The expected value is in the notation of Show, so "none" asks for a null pointer and not for an
// empty list.
struct ListCase {
  const char* input;
  const char* expected;
  const char* log;  // "" when nothing is logged
};

class ParseLevelTest : public ::testing::TestWithParam<ListCase> {};

// A number keeps the place where it first appears. In "1-3,10,7-5,2" the ranges give 1, 2, 3 and
// 7, 6, 5, and the final 2 is dropped because the first range already gave it.
TEST_P(ParseLevelTest, GivesListInOrderOfFirstAppearance) {
  const ListCase& c = GetParam();
  LogCapture log;
  EXPECT_EQ(Show(Config::ParseLevel(c.input)), c.expected);
  EXPECT_EQ(OnlyLine(log), c.log);
}

// A dash separates the ends of a range here, so "-5" is a range without a first number and not a
// negative level. The length limit counts numbers before duplicates are dropped: "1-60000,1-60000"
// asks for 120000 and is refused, though only 60000 of them differ.
INSTANTIATE_TEST_SUITE_P(
    Config, ParseLevelTest,
    ::testing::Values(
        ListCase{"1-3,10,7-5,2", "[1, 2, 3, 10, 7, 6, 5]", ""}, ListCase{" 1 - 3 ,\t2", "[1, 2, 3]", ""},
        ListCase{"+7,007", "[7]", ""},
        ListCase{"1-3-5", "none", "Config ParseLevel MultiNumber Length Error with data: 1-3-5"},
        ListCase{"a-3", "none", "Config ParseLevel MultiNumber FirstNumber Parse Error with data: a-3"},
        ListCase{"-5", "none", "Config ParseLevel MultiNumber FirstNumber Parse Error with data: -5"},
        ListCase{"1-", "none", "Config ParseLevel MultiNumber SecondNumber Parse Error with data: 1-"},
        ListCase{"5,,6", "none", "Config ParseLevel SingleNumber Parse Error with data: 5,,6"},
        ListCase{"2147483648", "none", "Config ParseLevel SingleNumber Parse Error with data: 2147483648"},
        // Ranges at the int maximum must end, in either direction.
        ListCase{"2147483645-2147483647", "[2147483645, 2147483646, 2147483647]", ""},
        ListCase{"2147483647-2147483645", "[2147483647, 2147483646, 2147483645]", ""},
        // Ranges are outside input: one that would take billions of steps is
        // refused as malformed.
        ListCase{"1-2000000000", "none",
                 "Config ParseLevel MultiNumber Length Error with data: 1-2000000000"},
        ListCase{"2000000000-1", "none",
                 "Config ParseLevel MultiNumber Length Error with data: 2000000000-1"},
        ListCase{"1-60000,1-60000", "none",
                 "Config ParseLevel MultiNumber Length Error with data: 1-60000,1-60000"}));

TEST(ConfigParseLevelTest, LongestAcceptedRangeIsWhole) {
  const auto list = Config::ParseLevel("1-100000");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 100000u);
  // Levels start at 1, so the last one equals the count; a range cut short or shifted would fail
  // here or at the size check.
  EXPECT_EQ(list->back(), 100000);
}

TEST(ConfigParseLevelTest, MissingTextGivesEmptyListAndLogs) {
  LogCapture log;
  const auto list = Config::ParseLevel(std::nullopt);
  // Missing text gives an empty list, while malformed text gives a null one. Callers can tell the
  // two apart only by the pointer.
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->empty());
  // Finding the prefix at position 0 is a "starts with" test; the rest of the line is left open.
  EXPECT_EQ(OnlyLine(log).rfind("Config Parse level exception: ", 0), 0u);
}

// An expected value of nullopt stands for a null result. It differs from an empty map, which is
// what an empty text gives.
struct StartsCase {
  const char* input;
  std::optional<CarStartMap> expected;
  const char* log;
};

class ParseOthersTest : public ::testing::TestWithParam<StartsCase> {};

TEST_P(ParseOthersTest, GivesCarClassStarts) {
  const StartsCase& c = GetParam();
  LogCapture log;
  const auto starts = Config::ParseOthers(c.input);
  // Settles whether there is a map before anything is dereferenced; a mismatch ends the test here.
  ASSERT_EQ(starts != nullptr, c.expected.has_value());
  if (starts) {
    EXPECT_EQ(*starts, *c.expected);
  }
  EXPECT_EQ(OnlyLine(log), c.log);
}

// A piece without a dash, such as "Extra", is skipped and not logged. A bad number discards the
// whole map, whereas a repeated class stops the parse and returns the classes gathered so far,
// with the first start kept.
INSTANTIATE_TEST_SUITE_P(
    Config, ParseOthersTest,
    ::testing::Values(StartsCase{"Basic-1, Muscle-5 ,Super-12,Extra",
                                 CarStartMap{{"Basic", 1}, {"Muscle", 5}, {"Super", 12}}, ""},
                      StartsCase{"", CarStartMap{}, ""},
                      StartsCase{"Basic-1-2", std::nullopt,
                                 "Config ParseLevel MultiNumber Length Error with data: Basic-1-2"},
                      StartsCase{"Basic-x", std::nullopt,
                                 "Config ParseLevel MultiNumber SecondNumber Parse Error with data: Basic-x"},
                      // A class given twice keeps what was built before it.
                      StartsCase{
                          "Basic-1,Muscle-4,Basic-2", CarStartMap{{"Basic", 1}, {"Muscle", 4}},
                          "Config Parse level exception: the car class \"Basic\" is given twice --- data: "
                          "Basic-1,Muscle-4,Basic-2"}));

// One table serves two parsers with the same rules; the flag picks the parser, and the log text
// shows which one spoke.
struct SortedCase {
  bool rateUs;  // else the shop landing list
  const char* input;
  const char* expected;
  const char* log;
};

class ParseSortedLevelsTest : public ::testing::TestWithParam<SortedCase> {};

TEST_P(ParseSortedLevelsTest, GivesSortedUniqueList) {
  const SortedCase& c = GetParam();
  LogCapture log;
  const auto list = c.rateUs ? Config::ParseRateusLevels(c.input) : Config::ParseShopLandingLevels(c.input);
  EXPECT_EQ(Show(list), c.expected);
  EXPECT_EQ(OnlyLine(log), c.log);
}

// No ranges exist in these lists, so a dash is a sign: "9,-3" gives -3 and 9, where ParseLevel
// would refuse "-3". One bad piece, even an empty one, discards the whole list.
INSTANTIATE_TEST_SUITE_P(
    Config, ParseSortedLevelsTest,
    ::testing::Values(SortedCase{true, "22, 5,12,5", "[5, 12, 22]", ""},
                      SortedCase{true, "5,,12", "none",
                                 "Config ParseRateusLevels SingleNumber Parse Error with data: 5,,12"},
                      SortedCase{false, "4", "[4]", ""}, SortedCase{false, "9,-3", "[-3, 9]", ""},
                      SortedCase{false, "4,x", "none",
                                 "Config ParseShopLendingLevels SingleNumber Parse Error with data: 4,x"}));

// The value kept for a name is a list of two numbers, the price first and then the video count.
struct ShopCase {
  const char* input;
  std::optional<ShopInventoryData> expected;
  const char* log;
};

class ParseShopDataTest : public ::testing::TestWithParam<ShopCase> {};

TEST_P(ParseShopDataTest, GivesPriceAndVideosByName) {
  const ShopCase& c = GetParam();
  LogCapture log;
  const auto table = Config::ParseShopData(c.input);
  ASSERT_EQ(table != nullptr, c.expected.has_value());
  if (table) {
    EXPECT_EQ(*table, *c.expected);
  }
  EXPECT_EQ(OnlyLine(log), c.log);
}

// Blanks are removed even inside a number, so "1 000" reads as 1000, and parts after the third,
// such as 77, are ignored. A piece with too few parts or a repeated name ends the parse but keeps
// the earlier items; an unreadable number gives no table at all.
INSTANTIATE_TEST_SUITE_P(
    Config, ParseShopDataTest,
    ::testing::Values(
        ShopCase{"car_cyber-1000-3,car_cheetah-2500-5",
                 ShopInventoryData{{"car_cyber", {1000, 3}}, {"car_cheetah", {2500, 5}}}, ""},
        ShopCase{" car_cyber - 1 000 -3-77", ShopInventoryData{{"car_cyber", {1000, 3}}}, ""},
        ShopCase{"car_cyber-1000-3,car_cheetah", ShopInventoryData{{"car_cyber", {1000, 3}}},
                 "Config Parse Restaurant Prices exception: the piece \"car_cheetah\" lacks a price or a "
                 "video count"
                 " --- data: car_cyber-1000-3,car_cheetah"},
        ShopCase{
            "a-1-1,a-2-2", ShopInventoryData{{"a", {1, 1}}},
            "Config Parse Restaurant Prices exception: the item \"a\" is given twice --- data: a-1-1,a-2-2"},
        ShopCase{"car_cyber-abc-3", std::nullopt,
                 "Config ParseIdleArcadeData SingleNumber Parse Error with data: car_cyber-abc-3"},
        ShopCase{"car_cyber-10-", std::nullopt,
                 "Config ParseIdleArcadeData SingleNumber Parse Error with data: car_cyber-10-"}));

TEST(ConfigParseItemSetTest, TrimsNamesAndKeepsFirstOccurrences) {
  // The exact text "-1" means no set. The last case has a blank before it, so it misses this test
  // and becomes a name, "-1", once trimmed.
  EXPECT_EQ(Config::ParseItemSet("-1"), nullptr);
  EXPECT_EQ(*Config::ParseItemSet("car_cyber , car_cheetah ,car_cyber"),
            (NameList{"car_cyber", "car_cheetah"}));
  // Only the ends of a name are trimmed, so the blank in "big car" survives. A blank piece is kept
  // as an empty name.
  EXPECT_EQ(*Config::ParseItemSet("big car, ,x"), (NameList{"big car", "", "x"}));
  EXPECT_EQ(*Config::ParseItemSet(" -1"), (NameList{"-1"}));
}

TEST(ConfigParseBonusStartsTest, DropsEmptyPiecesAndZeroFillsAfterAFailure) {
  std::shared_ptr<LevelList> starts;
  // The doubled dash leaves an empty piece between 4 and 6, which is dropped and not stored as 0.
  Config::ParseBonusLevelStarts("4--6", starts);
  EXPECT_EQ(Show(starts), "[4, 6]");
  Config::ParseBonusLevelStarts(" 4 - 6 ", starts);
  EXPECT_EQ(Show(starts), "[4, 6]");
  // Holding the earlier list keeps its memory in use, so the pointer comparison below proves that
  // a new list was made.
  const auto before = starts;
  EXPECT_THROW(Config::ParseBonusLevelStarts("7-x-9", starts), ConfigReadError);
  // The new list starts as three zeros. 7 is stored, "x" throws, and 9 is never reached, so the
  // caller is left with a half-filled list.
  EXPECT_EQ(Show(starts), "[7, 0, 0]");
  EXPECT_NE(starts, before);
}

TEST(ConfigParseTimeTest, AcceptsExactlyTheDayFirstForm) {
  // The text puts the day first, while ConfigDateTime takes year, month, day, hour and minute.
  EXPECT_EQ(Config::ParseTime("05-03-2024 14:30"), (ConfigDateTime{2024, 3, 5, 14, 30}));
  EXPECT_EQ(Config::ParseTime("29-02-2024 23:59"), (ConfigDateTime{2024, 2, 29, 23, 59}));
  // Each text breaks one rule: two digits for the day, a real calendar date, a month up to 12, an
  // hour up to 23, dashes as separators, nothing after the minutes, a day from 1, and some text at
  // all.
  for (const char* bad : {"5-03-2024 14:30", "29-02-2023 10:00", "05-13-2024 10:00", "05-03-2024 24:00",
                          "05/03/2024 14:30", "05-03-2024 14:30 ", "00-01-2024 10:00", ""})
    EXPECT_FALSE(Config::ParseTime(bad).has_value()) << bad;
}

TEST(ConfigNumbersTest, WholeNumbersAndTheNonNegativeTest) {
  EXPECT_TRUE(Config::TryParseNumber(" 12 "));
  // The lowest int has no positive twin: 2147483648 in the next line is one too large, so the sign
  // has to count in the range check.
  EXPECT_TRUE(Config::TryParseNumber("-2147483648"));
  EXPECT_FALSE(Config::TryParseNumber("2147483648"));
  EXPECT_FALSE(Config::TryParseNumber("1.5"));
  EXPECT_FALSE(Config::TryParseNumber(""));
  EXPECT_FALSE(Config::TryParseNumber("+-1"));
  // True is the accepting answer: 0 passes and -1 does not.
  EXPECT_TRUE(Config::CheckInvalidInt(0));
  EXPECT_FALSE(Config::CheckInvalidInt(-1));
  EXPECT_FALSE(Config::CheckInvalidFloat(-0.5f));
  EXPECT_EQ(Config::RemoveWhitespace(" a\tb\nc "), "abc");
}

}  // namespace
}  // namespace core
