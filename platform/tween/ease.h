#pragma once
// Easing curves for tweens: each maps progress 0..1 to eased progress, with
// exactly 0 at 0 and exactly 1 at 1 (OutBack and OutElastic overshoot between).
#include <string_view>

namespace platform {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  OutElastic,
};

float EaseValue(Ease ease, float t);
std::string_view EaseName(Ease ease);

}  // namespace platform
