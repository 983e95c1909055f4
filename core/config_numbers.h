#pragma once
// Arithmetic on remote numbers. A remote value may be anything in the int
// range, so sums and products of them are computed wide and saturated at the
// int range instead of overflowing.
#include <cmath>
#include <cstdint>
#include <limits>

namespace core {

constexpr int SaturateToInt(int64_t value) {
  constexpr int64_t lo = std::numeric_limits<int>::min();
  constexpr int64_t hi = std::numeric_limits<int>::max();
  return int(value < lo ? lo : value > hi ? hi : value);
}

constexpr int SaturatingAdd(int a, int b) { return SaturateToInt(int64_t(a) + int64_t(b)); }

constexpr int SaturatingMultiply(int a, int b) { return SaturateToInt(int64_t(a) * int64_t(b)); }

// A float result as an int, truncated toward zero and saturated; NaN gives 0.
inline int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int>::min();
  return int(value);
}

// value * factor (a price times a remote multiplier), truncated and saturated.
inline int ScaleSaturated(int value, double factor) { return TruncateToInt(double(value) * factor); }

}  // namespace core
