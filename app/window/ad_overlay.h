#pragma once
// The simulated advertising kit's adverts on screen: a bottom banner that can
// be tapped, and full-screen interstitials and rewarded videos with their
// countdowns and close buttons, so every reward path can be tried by hand.
// Drawn as ImGui windows, which take the pointer from the game while shown.
#include <optional>

#include "app/window/ui_painter.h"

namespace platform {
class AdsKit;
}

namespace app::window {

// A banner is 50 density-independent pixels tall, like a phone's.
float BannerHeightPixels(float dpi);

// Where the overlay's buttons are, in window pixels (top-left, bottom-right).
struct AdButtons {
  struct Box {
    platform::Vec2 min, max;
    platform::Vec2 Centre() const { return (min + max) * 0.5f; }
  };
  std::optional<Box> banner, closeInterstitial, skipRewarded, finishRewarded;
};

// Draws what the kit has on screen now; the buttons call the kit.
AdButtons DrawAdOverlay(platform::AdsKit& ads, const ScreenMap& map, platform::Vec2 screenSize,
                        const FontSet& fonts);

}  // namespace app::window
