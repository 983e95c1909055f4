/*
 * Keeps the shared volume within 0..1; NaN, which clamp would pass through, becomes 0.
 */
#include "platform/system/audio.h"

#include <algorithm>
#include <cmath>

namespace platform {

void AudioListener::SetVolume(float volume) {
  m_Volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace platform
