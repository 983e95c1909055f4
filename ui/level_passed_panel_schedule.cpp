/*
 * Works out, for a passed level, how full the progress image is and whether a chest opens.
 * ProgressPictureFor overlaps the spans from ChestSpanFor and BonusSpanFor and turns the level's
 * place in the overlap into two fractions; ChestScheduleFor counts the chest alone. The functions
 * keep no state, and sums run in 64 bits before being saturated back to int.
 */
#include "ui/level_passed_panel_schedule.h"

#include <algorithm>

#include "core/config.h"
#include "core/config_numbers.h"

namespace ui {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Ratio(int64_t a, int64_t b) { return float(double(a) / double(b)); }
constexpr int kDefaultBonusInterval = 4;
// Stored levels and remote starts may lie anywhere in the int range: the
// counting runs in 64 bits, where no sum of them can overflow.
int64_t Div64(int64_t a, int64_t b) { return b == 0 ? 0 : a / b; }
int64_t Mod64(int64_t a, int64_t b) { return b == 0 ? a : a % b; }
}  // namespace

// The smallest int divided by -1 does not fit an int, so the quotient is saturated.
int ScheduleDiv(int a, int b) { return core::SaturateToInt(Div64(a, b)); }
// A remainder is never larger in magnitude than its dividend, so this cast loses nothing.
int ScheduleMod(int a, int b) { return int(Mod64(a, b)); }

ChestSchedule ChestScheduleFor(int level, int start, int frequency) {
  ChestSchedule s;
  const int64_t d = int64_t(level) - start;
  float target = 0;
  if (level < start) {
    s.previous = Clamp01(Ratio(int64_t(level) - 1, start));
    target = Clamp01(Ratio(level, start));
  } else {
    const int64_t cycle = int64_t(frequency) + 1;
    s.previous = Clamp01(Ratio(Mod64(d, cycle), cycle));
    target = Clamp01(Ratio(Mod64(d + 1, cycle), cycle));
  }
  // A remainder of 0 means a cycle has just been filled, so it reads full, not empty: with
  // frequency 2 and d = 2, 3 mod 3 = 0 becomes 1.
  s.target = target == 0 ? 1.0f : target;
  // With frequency 0 the remainder is d itself, so only the start level opens a chest.
  s.shouldOpen = level >= start && Mod64(d, frequency) == 0;
  return s;
}

LevelSpan BonusSpanFor(int level, std::span<const int> startLevels, int interval) {
  LevelSpan span;
  for (size_t i = 0; i < startLevels.size(); ++i) {
    const int64_t s = startLevels[i];
    if (level >= s) {
      // Level 9 with starts 4 and 6 and interval 4: start 4 gives r = 1 and the span 7 to 11,
      // start 6 gives r = 3 and 5 to 9. The latest A and the nearest B win, so the result is 7 to
      // 9 with type 1.
      const int64_t r = Mod64(level - s, interval);
      const int p = core::SaturateToInt(level - r - 1);
      const int n = core::SaturateToInt(int64_t(p) + interval);
      span.A = std::max(span.A, p);
      // -1 marks a B not yet set. The strict comparison leaves a tie with the earlier entry.
      if (span.B == -1 || n < span.B) {
        span.B = n;
        span.type = int(i);
      }
    } else if (span.A == -1) {
      // No type has started yet, so the span runs from 0 up to the level before this start: level
      // 2 with start 4 gives 0 to 3.
      span.A = 0;
      span.B = core::SaturateToInt(s - 1);
      span.type = int(i);
    } else if (s - 1 < span.B) {
      span.B = core::SaturateToInt(s - 1);
      span.type = int(i);
    }
  }
  return span;
}

LevelSpan ChestSpanFor(int level, int start, int frequency) {
  if (level < start) return {0, start, -1};
  // Start 3, frequency 5, level 9: last = 3 + 1 * 5 = 8, so the span is 7 to 13.
  const int64_t last = start + Div64(int64_t(level) - start, frequency) * frequency;
  return {core::SaturateToInt(last - 1), core::SaturateToInt(last + frequency), -1};
}

ProgressPicture ProgressPictureFor(int level, const BonusSchedule& bonus, int chestStart, int chestFrequency,
                                   int bonusTypeCount) {
  const LevelSpan chest = ChestSpanFor(level, chestStart, chestFrequency);
  const LevelSpan bonusSpan = BonusSpanFor(level, bonus.startLevels, bonus.interval);
  const bool bonusValid = bonusSpan.type >= 0 && bonusSpan.type < bonusTypeCount;
  int a = chest.A;
  int b = chest.B;
  if (bonusValid) {
    a = std::max(a, bonusSpan.A);
    b = std::min(b, bonusSpan.B);
  }
  ProgressPicture picture;
  // On equal ends the chest is shown.
  picture.bonus = bonusValid && bonusSpan.B < chest.B;
  picture.type = picture.bonus ? bonusSpan.type : -1;
  // An empty span would divide by zero, so both fractions stay 0. Level 9 in a span of 7 to 9
  // gives previous 0.5 and target 1.
  if (a != b) {
    picture.target = Clamp01(Ratio(int64_t(level) - a, int64_t(b) - a));
    picture.previous = Clamp01(Ratio(int64_t(level) - 1 - a, int64_t(b) - a));
  }
  return picture;
}

BonusSchedule DefaultBonusSchedule() {
  const core::Config& config = core::Config::Instance();
  BonusSchedule schedule{{4, 6}, config.GetBonusLevelInterval().value_or(kDefaultBonusInterval)};
  // Remote starts replace the whole default list; the two are not merged.
  if (const auto starts = config.GetBonusLevelStarts()) schedule.startLevels = *starts;
  return schedule;
}

}  // namespace ui
