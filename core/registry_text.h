#pragma once
// The text forms of the player's stored lists and dents. Readers accept any
// bytes: what the game writes reads back unchanged, anything else is read as
// far as it makes sense and never throws.
//
//   name list  "car_cyber;car_cheetah;"      every name followed by ";"
//   ad-watch   "car_cyber:2;car_cheetah:1"   name ":" count, joined by ";"
//   blend      "0,12,0,0,40,0,0,0,"          every weight followed by ","
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core::registry_text {

inline constexpr size_t kBlendShapeCount = 8;
using BlendWeights = std::array<int, kBlendShapeCount>;
// Insertion order is the saved order.
using AdWatchEntries = std::vector<std::pair<std::string, int>>;

int32_t SaturateToInt32(int64_t value);

// A whole decimal number: blanks around it and one leading sign allowed;
// beyond the int32 range it saturates. Anything else gives nothing.
std::optional<int32_t> ParseInt(std::string_view text);

// Pieces between ";", empty ones dropped, kept as they are (doubles included).
std::vector<std::string> ParseNameList(std::string_view text);
std::string FormatNameList(std::span<const std::string> names);

// Pieces between ";", empty ones dropped; each is name ":" count. A piece
// without exactly one ":" or whose count is not a whole number is skipped; a
// name seen again takes the later count and keeps its first place.
AdWatchEntries ParseAdWatch(std::string_view text);
std::string FormatAdWatch(const AdWatchEntries& entries);

// Pieces between ",", empty ones dropped, into positions 0, 1, ... in order;
// pieces past the eighth are ignored, a piece that is not a whole number reads
// as 0, positions without a piece stay 0.
BlendWeights ParseBlend(std::string_view text);
std::string FormatBlend(std::span<const int> weights);

}  // namespace core::registry_text
