#pragma once
// The bonus-level schedule's arithmetic: a start level per bonus type and one
// interval. Quotients truncate towards zero, remainders take the dividend's
// sign, and an interval of 0 means no repetition (x / 0 = 0, x mod 0 = x).
#include <climits>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace ui {

// The type offered at `level`, or -1: the first type (in type order) whose
// start level has come and whose distance from it is a whole number of intervals.
int BonusOfferAt(int level, std::span<const int> startLevels, int interval);

// The 0-based bonus level of a type whose start level is `start`.
int BonusIndexAt(int level, int start, int interval);

// The type with the fewest levels to its next offer (the lower type on ties)
// and that distance; (-1, INT_MAX) without start levels.
std::pair<int, int> NextBonusLevelAt(int level, std::span<const int> startLevels, int interval);

// A remote start list counts only with exactly one start level per type.
bool IsUsableBonusStartList(const std::vector<int>& remote, size_t typeCount);

}  // namespace ui
