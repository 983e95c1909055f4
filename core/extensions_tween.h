#pragma once
// Tween builders for values without a shortcut of their own. Like the generic
// tweens they set no ease, loop, delay or target (killing by target does not
// reach them); the caller adds those. Each is linked to the component it
// animates, so it stops when that component is destroyed.
#include <cmath>

#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace core {

namespace TweenHelper {

// The global time scale, on unscaled time (see platform::Tweens::TimeScaleTo).
inline platform::Tween DOTimeScale(float endValue, float duration) {
  return platform::Tweens::TimeScaleTo(endValue, duration);
}

// A label's font size; labels take whole sizes, so each value is rounded.
inline platform::Tween DoFontSize(platform::Text& target, float endValue, float duration) {
  return platform::Tweens::To([&target] { return float(target.FontSize()); },
                              [&target](float v) { target.SetFontSize(int(std::lround(v))); }, endValue,
                              duration)
      .SetLink(target.GetLifeToken());
}

}  // namespace TweenHelper

namespace SlicedFillImageExtensions {

// An image's fill amount, through the image's own setter.
inline platform::Tween DOFillAmount(platform::Image& image, float endValue, float duration) {
  return platform::Tweens::To([&image] { return image.FillAmount(); },
                              [&image](float v) { image.SetFillAmount(v); }, endValue, duration)
      .SetLink(image.GetLifeToken());
}

}  // namespace SlicedFillImageExtensions

}  // namespace core
