/*
 * Runs UI tweens on a stepped engine and checks where their elements end up halfway, after a kill,
 * and once the element itself is gone.
 */
#include "platform/ui/tweens.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/fixture.h"

namespace platform::test {
namespace {

using UiTweensTest = UiTest;

TEST_F(UiTweensTest, ElementTweensReachTheirEndAndStopWithTheElement) {
  Canvas& canvas = MakeCanvas();
  RectTransform& button = Box(canvas.Rect(), "skip", 900, 0, 100, 100);
  Text& hint = CreateUiObject(canvas.Rect(), "hint").Object().AddComponent<Text>();
  hint.SetFontSize(86);
  UiTweens::AnchorPosX(button, 251, 1).SetEase(Ease::Linear);
  UiTweens::FontSize(hint, 100, 1).SetEase(Ease::Linear);
  // 30 frames are half of the one-second tweens: x is 900 - 649 * 0.5 = 575.5 and the size is 86 +
  // 14 * 0.5 = 93.
  engine.RunFrames(30);
  EXPECT_NEAR(button.AnchoredPosition().x, 900 - (900 - 251) * 0.5f, 1.0f);
  EXPECT_EQ(button.AnchoredPosition().y, 0) << "only x moves";
  EXPECT_EQ(hint.FontSize(), 93) << "whole sizes";

  EXPECT_EQ(UiTweens::Kill(button), 1) << "found through the element";
  const float stopped = button.AnchoredPosition().x;
  // 70 frames in total pass the one-second mark, so the font tween, which was not killed, finishes
  // at 100.
  engine.RunFrames(40);
  EXPECT_EQ(button.AnchoredPosition().x, stopped);
  EXPECT_EQ(hint.FontSize(), 100);

  Image& bar = *Box(canvas.Rect(), "bar", 0, 0, 10, 10).GetComponent<Image>();
  const Tween fill = UiTweens::FillAmount(bar, 0, 1);
  engine.DestroyImmediate(bar.Object());
  // The bar reference is dead from here on; only the tween handle may still be asked.
  engine.RunFrames(2);
  EXPECT_FALSE(fill.IsActive()) << "a tween dies with its element";
}

}  // namespace
}  // namespace platform::test
