#pragma once
// The burst of coins that flies to the coin counter when a level reward is
// claimed: copies of a coin icon scatter around it, grow, fly to the
// counter's icon and are gone 1.25 s after they were made.
#include "platform/engine/object.h"

namespace platform {
class RectTransform;
}

namespace ui {

struct CoinFlight {
  static constexpr int kCoinCount = 10;
  static constexpr float kScatter = 150;
  static constexpr float kGrowSeconds = 0.3f;
  static constexpr float kGrowDelayMax = 0.1f;
  static constexpr float kFlySeconds = 0.7f;
  static constexpr float kFlyDelay = 0.5f;
  static constexpr float kLifeSeconds = 1.25f;
};

// A copy of a plain image element (rectangle, image and scale), under `parent`.
platform::RectTransform& CopyIconElement(const platform::RectTransform& source,
                                         platform::RectTransform& parent);

// Launches the coins from `icon` to `target`.
void LaunchCoinFlight(platform::RectTransform& icon, platform::RectTransform& target);

}  // namespace ui
