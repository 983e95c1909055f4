// The bonus schedule's arithmetic, and the rule for a remote start list.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "ui/bonus_level_schedule.h"

namespace ui {
namespace {

// The result is the index of the due type in the list of starts, or -1 for none. A type is due at
// its start and at each whole interval after it: level 14 with start 6 and interval 4 is 8 past
// the start, so type 1 is offered. If two are due, the earlier in the list wins.
TEST(BonusScheduleTest, OfferedTypeByLevel) {
  const struct {
    int level;
    std::vector<int> starts;
    int interval;
    int offered;
  } cases[] = {
      {3, {4, 6}, 4, -1}, {4, {4, 6}, 4, 0},  {5, {4, 6}, 4, -1},  {6, {4, 6}, 4, 1}, {8, {4, 6}, 4, 0},
      {10, {4, 6}, 4, 1}, {12, {4, 6}, 4, 0}, {14, {4, 6}, 4, 1},  {8, {4, 8}, 4, 0},  // both due: VIP wins
      {4, {4, 6}, 0, 0},  {6, {4, 6}, 0, 1},  {8, {4, 6}, 0, -1},  // no repetition without an interval
      {12, {4, 6}, 8, 0}, {14, {4, 6}, 8, 1}, {10, {4, 6}, 8, -1}, {10, {}, 4, -1},   {1, {4, 6}, 4, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BonusOfferAt(c.level, c.starts, c.interval), c.offered)
        << "level " << c.level << ", interval " << c.interval;
}

// Counts the whole intervals since the start, from 0: level 13 gives (13 - 4) / 4 = 2, the same as
// level 12. An interval of 0 gives the first bonus level.
TEST(BonusScheduleTest, IndexOfTheBonusLevelToLoad) {
  const struct {
    int level, start, interval, index;
  } cases[] = {{4, 4, 4, 0}, {8, 4, 4, 1}, {12, 4, 4, 2}, {13, 4, 4, 2}, {12, 4, 0, 0}, {14, 6, 8, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(BonusIndexAt(c.level, c.start, c.interval), c.index) << "level " << c.level;
}

// Gives the type that comes up soonest and how many levels away it is, 0 when it is due now. From
// level 7, VIP at 8 is one away and truck at 10 is three, so the pair is (0, 1).
TEST(BonusScheduleTest, NextBonusTypeAndDistance) {
  const std::vector<int> starts{4, 6};
  EXPECT_EQ(NextBonusLevelAt(7, starts, 4), std::make_pair(0, 1));
  EXPECT_EQ(NextBonusLevelAt(8, starts, 4), std::make_pair(0, 0));
  EXPECT_EQ(NextBonusLevelAt(9, starts, 4), std::make_pair(1, 1));
  // A type not started yet is counted by the same expression.
  EXPECT_EQ(NextBonusLevelAt(1, std::vector<int>{4}, 4), std::make_pair(0, 7));
  EXPECT_EQ(NextBonusLevelAt(2, starts, 4), std::make_pair(1, 0));
  EXPECT_EQ(NextBonusLevelAt(5, starts, 0).first, 0) << "an interval of 0 is never divided by";
  // With no types there is no index to give, and the distance is the largest int.
  EXPECT_EQ(NextBonusLevelAt(5, std::vector<int>{}, 4), std::make_pair(-1, INT_MAX));
}

// The list is matched to the types by position, so both a longer and a shorter one are refused as
// a whole.
TEST(BonusScheduleTest, ARemoteStartListNeedsOneStartPerType) {
  EXPECT_TRUE(IsUsableBonusStartList({5, 9}, 2));
  EXPECT_FALSE(IsUsableBonusStartList({4, 6, 8}, 2));
  EXPECT_FALSE(IsUsableBonusStartList({4}, 2));
  EXPECT_FALSE(IsUsableBonusStartList({}, 2));
}

}  // namespace
}  // namespace ui
