/*
 * Cleans typed UTF-8 by decoding it to code points, filtering and upper-casing those, and encoding
 * the result again. PlateTextFrom and IsBlankText both start from DecodeUtf8, so malformed bytes
 * reach their tests as U+FFFD. No state is kept between calls.
 */
#include "core/plate_text.h"

namespace core {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029; }

// Counts the invisible U+200B and U+FEFF as space too, so a text made only of them is blank.
bool IsSpace(char32_t c) {
  return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F ||
         c == 0x205F || c == 0x3000 || c == 0xFEFF || IsControl(c);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    // Smallest code point that needs this sequence length. E0 80 80 decodes to 0, below 0x800, and
    // is rejected as overlong.
    char32_t least = 0;
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    size_t j = i + 1;
    for (; j < text.size() && j <= i + size_t(extra); ++j) {
      const auto b = static_cast<unsigned char>(text[j]);
      if ((b & 0xC0) != 0x80) break;
      c = (c << 6) | (b & 0x3F);
    }
    const bool complete = j == i + 1 + size_t(extra);
    if (!complete || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      // The broken sequence stands for one replacement; the byte that broke it starts afresh.
      out.push_back(kReplacement);
      i = complete ? j : (j > i + 1 ? j : i + 1);
      continue;
    }
    out.push_back(c);
    i = j;
  }
  return out;
}

// Does not check its input: surrogates and values above 0x10FFFF must be gone already, as they are
// after DecodeUtf8.
std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out.push_back(char(c));
    } else if (c < 0x800) {
      out.push_back(char(0xC0 | (c >> 6)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(char(0xE0 | (c >> 12)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (c >> 18)));
      out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// Maps one code point to one, so the length never changes; 0xDF (sharp s) has no single capital
// here and stays.
char32_t UpperCaseLetter(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c == 0xB5) return 0x39C;  // micro sign: Greek capital mu
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  // Must precede the pair rule, which would turn 0x131 into 0x130.
  if (c == 0x131) return 'I';  // dotless i
  if (c == 0x17F) return 'S';  // long s
  // Latin Extended-A pairs: capital first, small second, except where the run is shifted.
  const bool evenPairs = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  // Here capitals are odd: 0x13A becomes 0x139, while in the even runs 0x101 becomes 0x100.
  const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (evenPairs && (c & 1)) return c - 1;
  if (oddPairs && !(c & 1)) return c - 1;
  return c;
}

std::string PlateTextFrom(std::string_view typed) {
  std::u32string plate;
  for (const char32_t c : DecodeUtf8(typed)) {
    // Skipped before the length test, so control characters use up none of the places.
    if (IsControl(c)) continue;
    if (plate.size() == kPlateLength) break;
    plate.push_back(UpperCaseLetter(c));
  }
  return EncodeUtf8(plate);
}

bool IsBlankText(std::string_view text) {
  for (const char32_t c : DecodeUtf8(text))
    if (!IsSpace(c)) return false;
  return true;
}

}  // namespace core
