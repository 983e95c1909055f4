#pragma once
// The level-passed screen's counting: which passed levels give a chest, and
// how far the player has come towards the next bonus level or chest.
//
// Integer arithmetic truncates towards zero, the remainder takes the sign of
// the dividend, and a zero divisor gives 0 for a quotient and the dividend for
// a remainder (x / 0 = 0, x mod 0 = x): nothing fails.
#include <span>

#include "ui/gui_manager_hooks.h"

namespace ui {

int ScheduleDiv(int a, int b);
int ScheduleMod(int a, int b);

// The chest schedule's percentages for passed level `level`, chest start
// `start` and frequency `frequency`.
struct ChestSchedule {
  float previous = 0;
  float target = 0;  // 1 in place of 0
  bool shouldOpen = false;
};
ChestSchedule ChestScheduleFor(int level, int start, int frequency);

// A span of levels the progress runs over, from A to B; `type` is the bonus
// type it leads to (-1 for none or for the chest).
struct LevelSpan {
  int A = -1;
  int B = -1;
  int type = -1;
};
LevelSpan BonusSpanFor(int level, std::span<const int> startLevels, int interval);
LevelSpan ChestSpanFor(int level, int start, int frequency);

// What the progress image shows after passing `level`.
struct ProgressPicture {
  bool bonus = false;  // the bonus car, else the chest
  int type = -1;       // the bonus type when bonus
  float previous = 0;  // progress before this level, 0..1
  float target = 0;    // progress after it, 0..1
};
// The bonus car is shown only for a type below `bonusTypeCount` (the pictures
// there are); otherwise, or with no start levels, the chest span alone counts.
ProgressPicture ProgressPictureFor(int level, const BonusSchedule& bonus, int chestStart, int chestFrequency,
                                   int bonusTypeCount);

// The built-in schedule (start levels 4 and 6, every 4 levels) with the remote
// values over it.
BonusSchedule DefaultBonusSchedule();

}  // namespace ui
