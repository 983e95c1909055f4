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

namespace detail {
float EaseCurve(Ease ease, float t);  // inside 0..1
}

// Inline: every tween asks once a frame, most often at the ends or linear.
inline float EaseValue(Ease ease, float t) {
  // The formulas are not all exact at the ends in float; a finished tween must
  // land exactly on its end value.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  if (ease == Ease::Linear) return t;
  return detail::EaseCurve(ease, t);
}
std::string_view EaseName(Ease ease);

}  // namespace platform
