/*
 * Turns the stored texts for name lists, ad-watch counts and dents into values and back. The
 * readers share one splitter, which drops empty pieces, so a trailing separator adds no entry.
 * Numbers go through one integer parser that reports bad input as no value, and each reader
 * decides what that means: ad-watch skips the piece, dents read it as 0.
 */
#include "core/registry_text.h"

#include <algorithm>
#include <limits>

namespace core::registry_text {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Calls `piece` for every non-empty piece between separators.
template <class F>
void ForEachPiece(std::string_view text, char separator, F&& piece) {
  // A text without a final separator still yields its last piece, because a failed search counts
  // as a separator at the end. With ';', ";a;;b" gives "a" and "b".
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) piece(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

int32_t SaturateToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::optional<int32_t> ParseInt(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Past this bound the result saturates whatever digits follow.
  constexpr int64_t kCap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = std::min(magnitude * 10 + (c - '0'), kCap);
  }
  return SaturateToInt32(negative ? -magnitude : magnitude);
}

std::vector<std::string> ParseNameList(std::string_view text) {
  std::vector<std::string> names;
  ForEachPiece(text, ';', [&](std::string_view piece) { names.emplace_back(piece); });
  return names;
}

std::string FormatNameList(std::span<const std::string> names) {
  std::string text;
  for (const auto& name : names) {
    text += name;
    text += ';';
  }
  return text;
}

AdWatchEntries ParseAdWatch(std::string_view text) {
  AdWatchEntries entries;
  ForEachPiece(text, ';', [&](std::string_view piece) {
    const size_t colon = piece.find(':');
    if (colon == std::string_view::npos || piece.find(':', colon + 1) != std::string_view::npos) return;
    const auto count = ParseInt(piece.substr(colon + 1));
    if (!count) return;
    const std::string_view name = piece.substr(0, colon);
    // "a:1;b:2;a:5" ends as a = 5, b = 2: the repeat overwrites the count in place, so the saved
    // order stays stable.
    const auto same =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == name; });
    if (same != entries.end()) {
      same->second = *count;
    } else {
      entries.emplace_back(std::string(name), *count);
    }
  });
  return entries;
}

std::string FormatAdWatch(const AdWatchEntries& entries) {
  std::string text;
  for (const auto& [name, count] : entries) {
    // The separator goes before each entry but the first, so unlike a name list this text has no
    // trailing ";".
    if (!text.empty()) text += ';';
    text += name;
    text += ':';
    text += std::to_string(count);
  }
  return text;
}

BlendWeights ParseBlend(std::string_view text) {
  BlendWeights weights{};
  size_t index = 0;
  ForEachPiece(text, ',', [&](std::string_view piece) {
    if (index < weights.size()) weights[index] = ParseInt(piece).value_or(0);
    // The position moves on for a bad piece but not for an empty one: "5,x,7" fills 5, 0, 7, while
    // "5,,7" fills 5, 7.
    ++index;
  });
  return weights;
}

std::string FormatBlend(std::span<const int> weights) {
  std::string text;
  for (const int weight : weights) {
    text += std::to_string(weight);
    text += ',';
  }
  return text;
}

}  // namespace core::registry_text
