/*
 * Steps a real engine through part of each tween and reads the animated value back, once with the
 * owner destroyed midway and once with game time frozen.
 */
#include "core/extensions_tween.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/base/time.h"

namespace core {
namespace {

TEST(TweenHelpers, AnimateTheirValueAndEndWithTheirComponent) {
  platform::Engine engine;
  platform::GameObject& o = engine.CreateObject("hint");
  platform::Text& label = o.AddComponent<platform::Text>();
  platform::Image& bar = o.AddComponent<platform::Image>();
  label.SetFontSize(86);
  bar.SetFillAmount(0);
  // The loops are endless, so this tween cannot finish by itself; its end further down comes from
  // the loss of its component.
  const platform::Tween font = TweenHelper::DoFontSize(label, 100, 0.9f)
                                   .SetEase(platform::Ease::Linear)
                                   .SetLoops(-1, platform::LoopType::Yoyo);
  const platform::Tween fill =
      SlicedFillImageExtensions::DOFillAmount(bar, 1, 1).SetEase(platform::Ease::Linear);
  engine.RunFrames(30);  // 0.5 s
  EXPECT_EQ(label.FontSize(), 94) << "86 + 14 * 0.5 / 0.9 = 93.8, rounded";
  EXPECT_NEAR(bar.FillAmount(), 0.5f, 1e-4f);
  EXPECT_FALSE(platform::Tweens::IsTweening(&label)) << "no target is set";

  engine.Destroy(o);
  engine.RunFrames(2);
  EXPECT_FALSE(font.IsActive());
  EXPECT_FALSE(fill.IsActive());
}

TEST(TweenHelpers, TimeScaleRunsWhileTheGameIsFrozen) {
  platform::Engine engine;
  platform::Time::SetTimeScale(0);
  // At scale 0 a tween on game time would stand still. 15 frames are 0.25 s, half of the 0.5 s, so
  // the scale is then 0.5.
  TweenHelper::DOTimeScale(1, 0.5f).SetEase(platform::Ease::Linear);
  engine.RunFrames(15);
  EXPECT_NEAR(platform::Time::TimeScale(), 0.5f, 1e-4f);
  engine.RunFrames(30);
  EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace core
