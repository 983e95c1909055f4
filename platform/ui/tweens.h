#pragma once
// Tweens of interface elements, on the current tween runner. Each tween is
// linked to the component it animates (it dies with it) and targets the
// element: rectangle, position and scale tweens target the object's Transform,
// the others their component, so UiTweens::Kill(element) (or Tweens::Kill of
// that target) stops whatever runs on it before a new one starts.
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {

namespace UiTweens {
Tween AnchorPos(RectTransform& rect, Vec2 end, float duration);
Tween AnchorPosX(RectTransform& rect, float endX, float duration);
Tween AnchorPosY(RectTransform& rect, float endY, float duration);
Tween SizeDelta(RectTransform& rect, Vec2 end, float duration);
// The object's local scale (z kept).
Tween Scale(RectTransform& rect, Vec2 end, float duration);
Tween Scale(RectTransform& rect, float uniformEnd, float duration);
// Rotation about z to an angle in degrees, by blending the angle itself (so
// 0 to 720 turns twice).
Tween RotateZ(RectTransform& rect, float endDegrees, float duration);
Tween FillAmount(Image& image, float end, float duration);
// Font sizes are whole numbers: the animated value is rounded to the nearest.
Tween FontSize(Text& text, int end, float duration);
Tween ColorTo(Graphic& graphic, Color end, float duration);
Tween Fade(Graphic& graphic, float endAlpha, float duration);

// Kills the tweens on the element's Transform, or on a graphic; returns how many.
int Kill(RectTransform& rect, bool complete = false);
int Kill(Graphic& graphic, bool complete = false);
}  // namespace UiTweens

}  // namespace platform
