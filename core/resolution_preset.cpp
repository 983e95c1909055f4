/*
 * Maps each debug resolution preset to its width and height in portrait order, with no value where
 * there is no size to switch to.
 */
#include "core/resolution_preset.h"

namespace core {

std::optional<ResolutionSize> ResolutionPresetSize(ResolutionPreset preset) {
  switch (preset) {
    case ResolutionPreset::None: return std::nullopt;
    case ResolutionPreset::SS_621x1104: return ResolutionSize{621, 1104};
    case ResolutionPreset::SS_621x1344: return ResolutionSize{621, 1344};
    case ResolutionPreset::SS_1024x1366: return ResolutionSize{1024, 1366};
    case ResolutionPreset::P_1200x1600: return ResolutionSize{1200, 1600};
    case ResolutionPreset::P_1200x1500: return ResolutionSize{1200, 1500};
    case ResolutionPreset::P_1080x1920: return ResolutionSize{1080, 1920};
    case ResolutionPreset::P_886x1920: return ResolutionSize{886, 1920};
    case ResolutionPreset::V_768x1024: return ResolutionSize{768, 1024};
    case ResolutionPreset::V_1280x1600: return ResolutionSize{1280, 1600};
  }
  // Reached by a number cast to the enum that matches no case. Without a default label, compilers
  // can warn when a new preset is not handled above.
  return std::nullopt;
}

}  // namespace core
