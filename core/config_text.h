#pragma once
// Small text helpers shared by the remote-configuration parsers. Numbers are
// read independent of the locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace core {

bool IsWhitespace(char c);
std::string RemoveWhitespaceFrom(std::string_view text);
std::string_view TrimWhitespace(std::string_view text);

// Pieces between separators; with keepEmpty false, empty pieces are dropped.
std::vector<std::string_view> SplitText(std::string_view text, char separator, bool keepEmpty);

// An optional sign and decimal digits within the 32-bit signed range; anything
// else, the empty text included, fails.
std::optional<int> ParseWholeNumber(std::string_view text);
// The same with blanks allowed before and after.
std::optional<int> ParseWholeNumberTrimmed(std::string_view text);

// Upper bound on how many numbers the ranges of one level list may span
// together. Level lists come from outside; "1-2000000000" must not run for
// minutes or fill memory. Real lists span a few hundred levels.
inline constexpr int64_t kMaxLevelListSpan = 100000;

// Builds a level list in order of first appearance, with a set for the
// "already held" test and a work bound on ranges.
class LevelListBuilder {
 public:
  // Adds first..last inclusive, counting down when first > last. Returns
  // false (and adds nothing) when the ranges together would span more than
  // kMaxLevelListSpan numbers.
  bool AddRange(int first, int last);
  void Add(int number);
  const std::vector<int>& List() const { return m_List; }
  std::vector<int> Take() { return std::move(m_List); }

 private:
  std::vector<int> m_List;
  std::unordered_set<int> m_Held;
  int64_t m_SpanLeft = kMaxLevelListSpan;
};

}  // namespace core
