#include "ui/level_passed_panel_schedule.h"

#include <algorithm>

#include "core/config.h"

namespace ui {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Ratio(int a, int b) { return float(a) / float(b); }
constexpr int kDefaultBonusInterval = 4;
}  // namespace

int ScheduleDiv(int a, int b) { return b == 0 ? 0 : a / b; }
int ScheduleMod(int a, int b) { return b == 0 ? a : a % b; }

ChestSchedule ChestScheduleFor(int level, int start, int frequency) {
  ChestSchedule s;
  const int d = level - start;
  float target = 0;
  if (level < start) {
    s.previous = Clamp01(Ratio(level - 1, start));
    target = Clamp01(Ratio(level, start));
  } else {
    const int cycle = frequency + 1;
    s.previous = Clamp01(Ratio(ScheduleMod(d, cycle), cycle));
    target = Clamp01(Ratio(ScheduleMod(d + 1, cycle), cycle));
  }
  s.target = target == 0 ? 1.0f : target;
  s.shouldOpen = level >= start && ScheduleMod(d, frequency) == 0;
  return s;
}

LevelSpan BonusSpanFor(int level, std::span<const int> startLevels, int interval) {
  LevelSpan span;
  for (size_t i = 0; i < startLevels.size(); ++i) {
    const int s = startLevels[i];
    if (level >= s) {
      const int r = ScheduleMod(level - s, interval);
      const int p = level - r - 1;
      const int n = p + interval;
      span.A = std::max(span.A, p);
      if (span.B == -1 || n < span.B) {
        span.B = n;
        span.type = int(i);
      }
    } else if (span.A == -1) {
      span.A = 0;
      span.B = s - 1;
      span.type = int(i);
    } else if (s - 1 < span.B) {
      span.B = s - 1;
      span.type = int(i);
    }
  }
  return span;
}

LevelSpan ChestSpanFor(int level, int start, int frequency) {
  if (level < start) return {0, start, -1};
  const int last = start + ScheduleDiv(level - start, frequency) * frequency;
  return {last - 1, last + frequency, -1};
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
  picture.bonus = bonusValid && bonusSpan.B < chest.B;
  picture.type = picture.bonus ? bonusSpan.type : -1;
  if (a != b) {
    picture.target = Clamp01(Ratio(level - a, b - a));
    picture.previous = Clamp01(Ratio(level - 1 - a, b - a));
  }
  return picture;
}

BonusSchedule DefaultBonusSchedule() {
  const core::Config& config = core::Config::Instance();
  BonusSchedule schedule{{4, 6}, config.GetBonusLevelInterval().value_or(kDefaultBonusInterval)};
  if (const auto starts = config.GetBonusLevelStarts()) schedule.startLevels = *starts;
  return schedule;
}

}  // namespace ui
