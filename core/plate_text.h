#pragma once
// The licence-plate text made safe from what a player typed: valid UTF-8
// (broken sequences become U+FFFD), no control characters, at most six code
// points, upper-cased the same way on every device (ASCII and the Latin
// letters of Latin-1 and Latin Extended-A; no locale). Spaces are kept where
// they stand, so "abc def gh" gives "ABC DE".
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

inline constexpr size_t kPlateLength = 6;
// The most the plate's input field takes, well above the plate's own length.
inline constexpr int kPlateInputLimit = 32;

std::string PlateTextFrom(std::string_view typed);

// True when the text shows nothing: empty, or only white space.
bool IsBlankText(std::string_view text);

// Code-point helpers, also used by the plate's tests.
char32_t UpperCaseLetter(char32_t c);
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace core
