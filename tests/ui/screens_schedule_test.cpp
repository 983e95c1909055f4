#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "ui/car_unlock_bar.h"
#include "ui/level_passed_panel_schedule.h"

namespace ui {
namespace {

TEST(ScreensScheduleTest, ChestOpensOnTheScheduledLevelsOnly) {
  const struct {
    int start, frequency;
    std::vector<int> chestLevels;  // among 1..20
  } cases[] = {
      {4, 4, {4, 8, 12, 16, 20}},
      {9, 4, {9, 13, 17}},  // nothing below the start, whatever the frequency
      {4, 0, {4}},          // a zero frequency: the start level only
  };
  for (const auto& c : cases) {
    std::vector<int> opened;
    for (int level = 1; level <= 20; ++level)
      if (ChestScheduleFor(level, c.start, c.frequency).shouldOpen) opened.push_back(level);
    EXPECT_EQ(opened, c.chestLevels) << c.start << "/" << c.frequency;
  }
}

TEST(ScreensScheduleTest, ChestPercentagesCountTowardsTheNextChest) {
  const struct {
    int level;
    float previous, target;
  } cases[] = {
      {1, 0.0f, 0.25f},
      {3, 0.5f, 0.75f},  // before the start: level / start
      {4, 0.0f, 0.2f},
      {8, 0.8f, 1.0f},  // then cycles of frequency + 1; a target of 0 reads 1
  };
  for (const auto& c : cases) {
    const ChestSchedule s = ChestScheduleFor(c.level, 4, 4);
    EXPECT_FLOAT_EQ(s.previous, c.previous) << c.level;
    EXPECT_FLOAT_EQ(s.target, c.target) << c.level;
  }
}

TEST(ScreensScheduleTest, ProgressPictureShowsWhicheverRewardComesFirst) {
  const BonusSchedule defaults{{4, 6}, 4};
  // After level 5 the truck (level 6) comes before the chest (level 8).
  const ProgressPicture five = ProgressPictureFor(5, defaults, 4, 4, 2);
  EXPECT_TRUE(five.bonus);
  EXPECT_EQ(five.type, 1);
  EXPECT_FLOAT_EQ(five.previous, 0.5f);
  EXPECT_FLOAT_EQ(five.target, 1.0f);

  // After level 11 the next VIP offer and the next chest both come at 12; the
  // bonus span ends one level earlier (11 against 12), so the bonus shows.
  const ProgressPicture tie = ProgressPictureFor(11, {{4, 100}, 4}, 4, 4, 2);
  EXPECT_TRUE(tie.bonus);
  EXPECT_EQ(tie.type, 0);

  // A zero chest frequency: after the chest level the span is (S - 1, S).
  const LevelSpan chest = ChestSpanFor(7, 4, 0);
  EXPECT_EQ(chest.A, 3);
  EXPECT_EQ(chest.B, 4);
}

TEST(ScreensScheduleTest, LevelsAtTheEndsOfTheRangeCountWithoutOverflow) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const struct {
    int level, start, frequency;
  } cases[] = {
      {kMax, 4, 4},     {kMax, 4, kMax},    {kMax - 1, kMin, kMax},
      {kMax, kMin, -1}, {kMin, kMax, kMax}, {kMax, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.start << " " << c.frequency);
    const LevelSpan chest = ChestSpanFor(c.level, c.start, c.frequency);
    EXPECT_LE(chest.A, chest.B);
    const ChestSchedule schedule = ChestScheduleFor(c.level, c.start, c.frequency);
    EXPECT_GE(schedule.target, 0.0f);
    EXPECT_LE(schedule.target, 1.0f);
    const ProgressPicture p =
        ProgressPictureFor(c.level, {{c.start, kMax}, c.frequency}, c.start, c.frequency, 2);
    EXPECT_GE(p.previous, 0.0f);
    EXPECT_LE(p.target, 1.0f);
  }
  // Past the last chest the span runs to the top of the range, not round it.
  EXPECT_EQ(ChestSpanFor(kMax, 4, 4).B, kMax);
}

TEST(ScreensScheduleTest, ProgressPictureFallsBackToTheChestWithoutAValidBonusType) {
  const struct {
    const char* what;
    BonusSchedule bonus;
    int pictures;
  } cases[] = {
      {"no start levels", {{}, 4}, 2},
      {"no bonus pictures", {{4, 6}, 4}, 0},
  };
  for (const auto& c : cases) {
    // After level 2 the chest (level 4) is half way: (2 - 0) / 4.
    const ProgressPicture p = ProgressPictureFor(2, c.bonus, 4, 4, c.pictures);
    EXPECT_FALSE(p.bonus) << c.what;
    EXPECT_EQ(p.type, -1) << c.what;
    EXPECT_FLOAT_EQ(p.previous, 0.25f) << c.what;
    EXPECT_FLOAT_EQ(p.target, 0.5f) << c.what;
  }
}

TEST(ScreensScheduleTest, CarUnlockSpanOnlyWhenTheTableGivesOne) {
  const struct {
    const char* what;
    std::vector<int> levels;
    int level;
    size_t markers;
    bool shown;
    int index, remainder;
  } cases[] = {
      {"built-in table", {1, 1, 1}, 1, 10, false, 0, 0},
      {"first class ahead", {5, 10, 15}, 3, 10, true, 0, 2},
      {"last class ahead", {5, 10, 15}, 10, 10, true, 2, 1},
      {"every class behind", {5, 10, 15}, 15, 10, false, 0, 0},
      {"no period (first level 1)", {1, 10, 20}, 3, 10, false, 0, 0},
      {"markers missing", {5, 10, 15}, 10, 7, false, 0, 0},
      {"empty table", {}, 1, 10, false, 0, 0},
  };
  for (const auto& c : cases) {
    const auto span = CarUnlockSpanFor(c.levels, c.level, c.markers);
    ASSERT_EQ(span.has_value(), c.shown) << c.what;
    if (!span) continue;
    EXPECT_EQ(span->markerIndex, c.index) << c.what;
    EXPECT_EQ(span->remainder, c.remainder) << c.what;
    EXPECT_FLOAT_EQ(span->TargetFill(), float(c.remainder) / 4.0f) << c.what;
  }
}

}  // namespace
}  // namespace ui
