/*
 * Answers by arithmetic alone which bonus type falls on a level, how many intervals it has run,
 * and which type comes next.
 */
#include "ui/bonus_level_schedule.h"

#include "ui/level_passed_panel_schedule.h"

namespace ui {

int BonusOfferAt(int level, std::span<const int> startLevels, int interval) {
  for (size_t i = 0; i < startLevels.size(); ++i) {
    const int start = startLevels[i];
    // With starts {4, 6} and interval 4, level 10 is 6 past type 0 (remainder 2) but 4 past type
    // 1, so 1 is returned.
    if (level >= start && ScheduleMod(level - start, interval) == 0) return int(i);
  }
  return -1;
}

int BonusIndexAt(int level, int start, int interval) { return ScheduleDiv(level - start, interval); }

std::pair<int, int> NextBonusLevelAt(int level, std::span<const int> startLevels, int interval) {
  std::pair<int, int> best{-1, INT_MAX};
  for (size_t i = 0; i < startLevels.size(); ++i) {
    // A type that has not started yet gets the same expression, as the game
    // always counted it.
    const int r = ScheduleMod(level - startLevels[i], interval);
    // Level 9, start 4, interval 4: remainder 1, so 3 levels remain until 12.
    const int d = r == 0 ? 0 : interval - r;
    if (best.first < 0 || d < best.second) best = {int(i), d};
  }
  return best;
}

bool IsUsableBonusStartList(const std::vector<int>& remote, size_t typeCount) {
  return remote.size() == typeCount;
}

}  // namespace ui
