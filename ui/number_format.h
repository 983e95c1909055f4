#pragma once
// Number texts of the screens. Values are rounded as decimals, half away from
// zero: a float is first taken at its shortest decimal spelling (0.285f is
// 0.285, not 0.28499999), so what the player sees matches what was meant.
#include <string>

namespace ui {

// `value` with `decimals` digits after the point ("0" is decimals 0, "F1" is 1).
std::string FormatFixed(float value, int decimals);
// "{0:%0}": the value times 100 as a whole number after the percent sign
// (0.4 -> "%40", 0.125 -> "%13"). Not-a-number and infinities read "%0".
std::string FormatPercentPrefix(float value);
// Coin amounts on the reward screens: "+" and the whole number, no separators.
std::string FormatCoinGain(long long amount);
// "{0:D2}": at least two digits, the sign before them (7 -> "07", -7 -> "-07").
std::string FormatTwoDigits(long long value);

}  // namespace ui
