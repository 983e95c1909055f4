#include "ui/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace ui {

namespace {

// A non-negative decimal: digits with the point after `point` of them
// (point may be negative or past the end).
struct Decimal {
  std::string digits;
  int point = 0;
};

Decimal ShortestDecimal(float magnitude) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  const std::string text(buffer, result.ptr);
  // d.ddddde[+-]xx
  const size_t e = text.find('e');
  Decimal d;
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') d.digits.push_back(text[i]);
  d.point = 1 + std::atoi(text.c_str() + e + 1);
  return d;
}

// Rounds to `decimals` places, half away from zero (on the magnitude: up).
std::string RoundDecimal(Decimal d, int decimals) {
  const int keep = d.point + decimals;  // digits kept
  std::string kept;
  bool roundUp = false;
  if (keep < 0) {
    kept = "";
  } else {
    if (keep < int(d.digits.size())) {
      roundUp = d.digits[size_t(keep)] >= '5';
      kept = d.digits.substr(0, size_t(keep));
    } else {
      kept = d.digits + std::string(size_t(keep) - d.digits.size(), '0');
    }
  }
  // Pad so that there is at least one digit before the point.
  const int needed = decimals + 1;
  if (int(kept.size()) < needed) kept.insert(0, size_t(needed - int(kept.size())), '0');
  if (roundUp) {
    int i = int(kept.size()) - 1;
    for (; i >= 0; --i) {
      if (kept[size_t(i)] == '9') {
        kept[size_t(i)] = '0';
      } else {
        ++kept[size_t(i)];
        break;
      }
    }
    if (i < 0) kept.insert(0, 1, '1');
  }
  std::string out = kept.substr(0, kept.size() - size_t(decimals));
  // Strip leading zeros of the whole part, keeping one.
  const size_t firstNonZero = out.find_first_not_of('0');
  out = firstNonZero == std::string::npos ? "0" : out.substr(firstNonZero);
  if (decimals > 0) out += "." + kept.substr(kept.size() - size_t(decimals));
  return out;
}

std::string Format(float value, int decimals, int shift) {
  if (!std::isfinite(value)) return decimals > 0 ? "0." + std::string(size_t(decimals), '0') : "0";
  if (decimals < 0) decimals = 0;
  const bool negative = std::signbit(value) && value != 0.0f;
  Decimal d = value == 0.0f ? Decimal{"0", 1} : ShortestDecimal(std::fabs(value));
  d.point += shift;
  std::string text = RoundDecimal(d, decimals);
  // -0.01 rounded to "0" reads "-0" in the game's formatter; we write "0".
  if (negative && text.find_first_not_of("0.") != std::string::npos) text.insert(0, 1, '-');
  return text;
}

}  // namespace

std::string FormatFixed(float value, int decimals) { return Format(value, decimals, 0); }

std::string FormatPercentPrefix(float value) { return "%" + Format(value, 0, 2); }

std::string FormatCoinGain(long long amount) { return "+" + std::to_string(amount); }

std::string FormatTwoDigits(long long value) {
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace ui
