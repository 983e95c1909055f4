#pragma once
// Arithmetic of the analytics counters. The stored counters live for the whole
// life of an installation and the store keeps 32-bit values, so every sum is
// done in 64 bits and pinned at the edge instead of wrapping.
#include <cmath>
#include <cstdint>
#include <limits>

namespace services::analytics_numbers {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();

constexpr int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out))
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return out;
}

constexpr int64_t SaturatingSub(int64_t a, int64_t b) {
  int64_t out = 0;
  if (__builtin_sub_overflow(a, b, &out))
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return out;
}

constexpr int32_t ClampToInt32(int64_t v) {
  return v > kInt32Max ? int32_t(kInt32Max) : v < kInt32Min ? int32_t(kInt32Min) : int32_t(v);
}

// A stored counter plus one, held at the largest storable value.
constexpr int32_t NextCount(int32_t stored) { return ClampToInt32(int64_t(stored) + 1); }

// Whole minutes in `seconds`, ties to the even neighbour (90 s -> 2, 150 s -> 2).
// The seconds are first taken to the millisecond: game time is a sum of float
// frame steps, and that noise must not tip an exact half minute either way.
// Never negative; huge spans are pinned rather than overflowing.
inline int64_t WholeMinutes(double seconds) {
  if (!(seconds > 0)) return 0;  // also NaN
  const double ms = std::round(seconds * 1000.0);
  const double minutes = ms / 60000.0;
  if (minutes >= 9.0e18) return std::numeric_limits<int64_t>::max();
  const double low = std::floor(minutes);
  const double frac = minutes - low;
  int64_t whole = int64_t(low);
  if (frac > 0.5 || (frac == 0.5 && whole % 2 != 0)) ++whole;
  return whole;
}

}  // namespace services::analytics_numbers
