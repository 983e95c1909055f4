#pragma once
// The play screen's skip-level button: slides in after a delay; a tap skips
// the level at once on bonus levels, else after a rewarded video.
#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace platform {
class RectTransform;
}

namespace ui {

class SkipLevelButton : public platform::Component {
 public:
  static constexpr float kHiddenX = 900;
  static constexpr float kShownX = 251;
  static constexpr float kSlideSeconds = 1;

  // The rectangle of its own object.
  platform::RectTransform* Rect();

  void Animate(float delay);
  void CancelAnimate();
  bool IsAnimating() const { return m_Tween.IsActive(); }
  void SkipClick();

  void OnDestroy() override { m_Tween.Kill(); }

 private:
  platform::ScopedTween m_Tween;
  platform::Ref<platform::RectTransform> m_Rect;
};

}  // namespace ui
