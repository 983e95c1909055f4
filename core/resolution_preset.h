#pragma once
// Screen sizes the debug options can switch to, for checking layouts on the
// desktop.
#include <optional>

namespace core {

enum class ResolutionPreset {
  None = 0,
  SS_621x1104 = 1,
  SS_621x1344 = 2,
  SS_1024x1366 = 3,
  P_1200x1600 = 4,
  P_1200x1500 = 5,
  P_1080x1920 = 6,
  P_886x1920 = 7,
  V_768x1024 = 8,
  V_1280x1600 = 9,
};

struct ResolutionSize {
  int width = 0;
  int height = 0;
  bool operator==(const ResolutionSize&) const = default;
};

// Width and height of a preset; none for None (and for values outside the list).
std::optional<ResolutionSize> ResolutionPresetSize(ResolutionPreset preset);

}  // namespace core
