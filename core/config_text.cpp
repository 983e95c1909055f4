/*
 * Turns raw configuration text into trimmed views, pieces, whole numbers and level lists. Trimming
 * and splitting return views into the caller's buffer, so that text must outlive the results.
 * Number parsing reports failure as an empty optional, and the list builder refuses a range before
 * adding any of it.
 */
#include "core/config_text.h"

#include <charconv>
#include <system_error>

namespace core {

bool IsWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string RemoveWhitespaceFrom(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text)
    if (!IsWhitespace(c)) out.push_back(c);
  return out;
}

std::string_view TrimWhitespace(std::string_view text) {
  while (!text.empty() && IsWhitespace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhitespace(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> SplitText(std::string_view text, char separator, bool keepEmpty) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    const std::string_view piece =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Splitting "a,,b" at the comma gives "a", "", "b" with keepEmpty and "a", "b" without. Empty
    // text still gives one empty piece when keepEmpty is set.
    if (keepEmpty || !piece.empty()) pieces.push_back(piece);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return pieces;
}

std::optional<int> ParseWholeNumber(std::string_view text) {
  // from_chars takes a leading '-' but not '+'.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this test "+-5" would lose its plus and be read as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test rejects "12x", where reading stops at the x; 3000000000 fails through ec.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> ParseWholeNumberTrimmed(std::string_view text) {
  return ParseWholeNumber(TrimWhitespace(text));
}

bool LevelListBuilder::AddRange(int first, int last) {
  // Wide arithmetic: the span of -2^31..2^31-1 does not fit an int, and a
  // loop counter of int would overflow after the int maximum.
  const int64_t a = first;
  const int64_t b = last;
  const int64_t span = (a <= b ? b - a : a - b) + 1;
  if (span > m_SpanLeft) return false;
  // Numbers already held still use up the budget: 5 down to 3 costs 3 each time.
  m_SpanLeft -= span;
  const int64_t step = a <= b ? 1 : -1;
  for (int64_t n = a;; n += step) {
    Add(int(n));
    if (n == b) break;
  }
  return true;
}

void LevelListBuilder::Add(int number) {
  if (m_Held.insert(number).second) m_List.push_back(number);
}

}  // namespace core
