// Level-filter expressions: count conditions, level lists and typed lookup.
#include "core/level_filter_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/log.h"

namespace core {
namespace {

using platform::LogCapture;
using platform::LogLevel;

// Returns the single line a parse has logged, and fails the test if there is more than one or its
// level is not Info. A parse that logged nothing returns early, because there is no first line to
// read.
std::string OnlyInfoLine(const LogCapture& log) {
  if (log.Lines().empty()) return "";
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
  return log.Lines()[0].text;
}

// One row of the count table. When `parses` is false there is no condition to inspect, so number,
// equality and logic are only placeholders.
struct CountCase {
  const char* input;
  bool parses;
  int number;
  EqualityType equality;
  LogicType logic;
  const char* log;
};

class ParseEqualityIntTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(ParseEqualityIntTest, ParsesComparisonNumberAndLogic) {
  const CountCase& c = GetParam();
  LogCapture log;
  const auto condition = LevelFilterConfig::ParseEqualityInt(c.input);
  // A mismatch ends the test here. Below this line the pointer is null exactly when the row
  // expects a failure.
  ASSERT_EQ(condition != nullptr, c.parses);
  if (condition) {
    EXPECT_EQ(condition->Data(), c.number);
    EXPECT_EQ(condition->EqualityType(), c.equality);
    EXPECT_EQ(condition->LogicType(), c.logic);
  }
  EXPECT_EQ(OnlyInfoLine(log), c.log);
}

constexpr auto Eq = EqualityType::EqualTo;
constexpr auto Lt = EqualityType::LessThan;
constexpr auto Gt = EqualityType::GreaterThan;
constexpr auto And = LogicType::And;
constexpr auto Or = LogicType::Or;

// A text needs a comparison, a number and a logic character, at least three characters. The length
// is checked first: "=3" reports its length, while "=32" is long enough and fails on its last
// character. Blanks around the number are accepted, as in "< 32 &", but not inside it, as in "=1
// 2&".
INSTANTIATE_TEST_SUITE_P(
    LevelFilter, ParseEqualityIntTest,
    ::testing::Values(
        CountCase{"=3|", true, 3, Eq, Or, ""}, CountCase{"< 32 &", true, 32, Lt, And, ""},
        CountCase{">-1&", true, -1, Gt, And, ""},
        CountCase{"=32", false, 0, Eq, And, "ParseEqualityInt LogicCharacter Error with data: =32"},
        CountCase{"=3", false, 0, Eq, And, "ParseEqualityInt DataLength Error with data: =3"},
        CountCase{"<&", false, 0, Eq, And, "ParseEqualityInt DataLength Error with data: <&"},
        CountCase{"x5&", false, 0, Eq, And, "ParseEqualityInt EqualityCharacter Error with data: x5&"},
        CountCase{"=a&", false, 0, Eq, And, "ParseEqualityInt Number Parse Error with data: =a&"},
        CountCase{"=1 2&", false, 0, Eq, And, "ParseEqualityInt Number Parse Error with data: =1 2&"}));

// One row of the level-list table. In failing rows `levels` and `logic` are not compared.
struct LevelCase {
  const char* input;
  bool parses;
  std::vector<int> levels;
  LogicType logic;
  const char* log;
};

class FilterParseLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(FilterParseLevelTest, ParsesLevelList) {
  const LevelCase& c = GetParam();
  LogCapture log;
  const auto condition = LevelFilterConfig::ParseLevel(c.input);
  ASSERT_EQ(condition != nullptr, c.parses);
  if (condition) {
    EXPECT_EQ(condition->Data(), c.levels);
    // A level list carries no comparison character, so its condition is always stored as EqualTo.
    EXPECT_EQ(condition->EqualityType(), Eq);
    EXPECT_EQ(condition->LogicType(), c.logic);
  }
  EXPECT_EQ(OnlyInfoLine(log), c.log);
}

// Ranges are expanded in the order written and repeated levels dropped: "1-3,2,3-4&" gives 1, 2,
// 3, 4, while 7 to 9 followed by 3 stays unsorted. One bad piece rejects the whole list, so the
// valid 8 after "5-3" is lost too. A range may end at the largest int, where a plain counting loop
// would overflow, but an overlong one such as 1 to 2000000000 is refused.
INSTANTIATE_TEST_SUITE_P(
    LevelFilter, FilterParseLevelTest,
    ::testing::Values(
        LevelCase{"1-3,2,3-4&", true, {1, 2, 3, 4}, And, ""},
        LevelCase{" 7 - 9 , 3|", true, {7, 8, 9, 3}, Or, ""},
        LevelCase{"5-3, 8|", false, {}, Or, "ParseLevel First Number Greater with data: 5-3, 8|"},
        LevelCase{"1,,2|", false, {}, Or, "ParseLevel SingleNumber Parse Error with data: 1,,2|"},
        LevelCase{"1-2-3|", false, {}, Or, "ParseLevel MultiNumber Length Error with data: 1-2-3|"},
        LevelCase{
            "1 0-20|", false, {}, Or, "ParseLevel MultiNumber FirstNumber Parse Error with data: 1 0-20|"},
        LevelCase{"1-x|", false, {}, Or, "ParseLevel MultiNumber SecondNumber Parse Error with data: 1-x|"},
        LevelCase{"1,23", false, {}, Or, "ParseEqualityInt LogicCharacter Error with data: 1,23"},
        LevelCase{"", false, {}, Or, "ParseLevel SingleNumber Parse Error with data: "},
        LevelCase{"2147483646-2147483647&", true, {2147483646, 2147483647}, And, ""},
        LevelCase{
            "1-2000000000|", false, {}, Or, "ParseLevel MultiNumber Length Error with data: 1-2000000000|"}));

TEST(LevelFilterConfigTest, SampleDataIsStoredAndLookedUpByType) {
  // Drops any instance left by an earlier test, so that the one fetched below holds the sample
  // data only.
  LevelFilterConfig::ResetForTests();
  LogCapture log;
  const LevelFilterConfig& filters = LevelFilterConfig::Instance();
  EXPECT_TRUE(log.Lines().empty());

  const auto pass = filters.GetValue<int>(LevelFilterKey::PassCount);
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ(pass->Data(), 3);
  EXPECT_EQ(pass->EqualityType(), Eq);
  EXPECT_EQ(pass->LogicType(), And);
  const auto trampoline = filters.GetValue<int>(LevelFilterKey::Trampoline);
  ASSERT_NE(trampoline, nullptr);
  EXPECT_EQ(trampoline->Data(), 32);
  EXPECT_EQ(trampoline->EqualityType(), Lt);
  EXPECT_EQ(trampoline->LogicType(), Or);
  const auto key = filters.GetValue<int>(LevelFilterKey::KeyCount);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->EqualityType(), Gt);

  const auto levels = filters.GetValue<std::vector<int>>(LevelFilterKey::Level);
  ASSERT_NE(levels, nullptr);
  // The size is asserted first because the next lines read positions 49 and 52 directly, and 52 is
  // the last of 53.
  ASSERT_EQ(levels->Data().size(), 53u);
  EXPECT_EQ(levels->Data()[49], 50);
  EXPECT_EQ(levels->Data()[52], 68);
  EXPECT_EQ(levels->LogicType(), Or);

  // A record of another element type, or an absent key, gives none.
  EXPECT_EQ(filters.GetValue<float>(LevelFilterKey::PassCount), nullptr);
  // The record exists but holds a vector, so asking for an int gives null and no conversion is
  // tried.
  EXPECT_EQ(filters.GetValue<int>(LevelFilterKey::Level), nullptr);
  EXPECT_EQ(filters.GetValue<int>(LevelFilterKey::CoinCount), nullptr);
  EXPECT_FALSE(filters.Has(LevelFilterKey::MovingEnemyCount));
  LevelFilterConfig::ResetForTests();
}

// The new object starts with the sample data. The coin text adds a record, the pass text replaces
// the sample 3 with 9, and the text that cannot be parsed leaves its key absent. Keys whose text
// was not set keep their samples.
TEST(LevelFilterConfigTest, InitConfigSkipsEmptyAndFailedTextsAndReplacesStoredOnes) {
  LevelFilterConfig filters;
  LevelFilterModel model;
  model.SetCoinCountData("=7|");
  model.SetPassCountData(">9&");
  model.SetMovingEnemyCountData("bad");
  LogCapture log;
  filters.InitConfig(&model);
  // A null model changes nothing and logs nothing.
  filters.InitConfig(nullptr);
  EXPECT_EQ(filters.GetValue<int>(LevelFilterKey::CoinCount)->Data(), 7);
  EXPECT_EQ(filters.GetValue<int>(LevelFilterKey::PassCount)->Data(), 9);
  EXPECT_FALSE(filters.Has(LevelFilterKey::MovingEnemyCount));
  EXPECT_EQ(filters.GetValue<int>(LevelFilterKey::Trampoline)->Data(), 32);  // sample kept
  // The single line comes from the text that failed to parse; skipped texts are silent.
  EXPECT_EQ(log.Lines().size(), 1u);
}

// Both lookups answer for every character: an unknown one gives And or EqualTo and no error. A
// caller that must reject bad input has to check the character itself, as the parser does when it
// refuses "x5&".
TEST(LevelFilterConfigTest, CharacterRules) {
  EXPECT_EQ(LevelFilterConfig::GetLogicType('|'), Or);
  EXPECT_EQ(LevelFilterConfig::GetLogicType('&'), And);
  EXPECT_EQ(LevelFilterConfig::GetLogicType('x'), And);
  EXPECT_EQ(LevelFilterConfig::GetEqualityType('>'), Gt);
  EXPECT_EQ(LevelFilterConfig::GetEqualityType('<'), Lt);
  EXPECT_EQ(LevelFilterConfig::GetEqualityType('?'), Eq);
}

}  // namespace
}  // namespace core
