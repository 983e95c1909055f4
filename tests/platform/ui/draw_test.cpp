/*
 * Builds small canvas trees with the fixture, asks BuildDrawList for what would be painted, and
 * checks the order and content of the result. The first test flattens the list to object names;
 * the second looks up single items by their object and compares pixel values. Both set up the
 * whole tree before building the list.
 */
#include "platform/ui/draw.h"

#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "tests/platform/ui/fixture.h"

namespace platform::test {
namespace {

using UiDrawTest = UiTest;

std::vector<std::string> Order(const UiDrawList& list) {
  std::vector<std::string> out;
  for (const auto& c : list.canvases)
    for (const auto& i : c.items) out.push_back(i.object->Name());
  return out;
}

TEST_F(UiDrawTest, ItemsComeBackToFrontAcrossCanvases) {
  Canvas& top = MakeCanvas("top", 3);
  Box(top.Rect(), "popup", 0, 0, 100, 100);
  Canvas& bottom = MakeCanvas("bottom", 0);
  RectTransform& panel = Box(bottom.Rect(), "panel", 0, 0, 500, 500);
  Box(panel, "icon", 0, 0, 100, 100);
  // This inactive box and the fully transparent one after it must both be missing from the list,
  // so neither name appears in the expected order.
  Box(panel, "hidden", 0, 0, 100, 100).Object().SetActive(false);
  Box(panel, "clear", 0, 0, 100, 100).GetComponent<Image>()->SetAlpha(0);
  Box(bottom.Rect(), "overPanel", 0, 0, 100, 100);

  const UiDrawList list = BuildDrawList(engine);
  ASSERT_EQ(list.canvases.size(), 2u);
  // The bottom canvas was made second but has sort order 0 against 3, so it comes first in the
  // list.
  EXPECT_EQ(list.canvases[0].canvas, &bottom);
  EXPECT_EQ(Order(list), (std::vector<std::string>{"panel", "icon", "overPanel", "popup"}));
}

TEST_F(UiDrawTest, ItemsCarryTheirPlaceTurnAndLook) {
  Screen::SetResolution(540, 960, true);  // half the reference size
  Canvas& canvas = MakeCanvas();
  RectTransform& wheel = Box(canvas.Rect(), "wheel", 0, 0, 200, 100);
  wheel.SetLocalRotationZ(30);
  Image& image = *wheel.GetComponent<Image>();
  image.SetSprite("wheel_red");
  image.SetColor({1, 0, 0, 0.5f});
  RectTransform& caption = CreateUiObject(canvas.Rect(), "caption");
  Text& text = caption.Object().AddComponent<Text>();
  text.SetFontSize(40);
  text.SetText("LEVEL <color=#ffff00>07</color>");
  text.SetAlignment(TextAlignment::MiddleCenter);

  const UiDrawList list = BuildDrawList(engine);
  const UiDrawItem* w = list.Find(wheel.Object());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->kind, UiDrawKind::Image);
  EXPECT_EQ(w->sprite, "wheel_red");
  EXPECT_EQ(w->color, (Color{1, 0, 0, 0.5f}));
  EXPECT_NEAR(w->size.x, 100, 0.01f);
  EXPECT_NEAR(w->size.y, 50, 0.01f);
  EXPECT_NEAR(w->rotation, 30, 0.01f) << "counter-clockwise on screen too";
  // Bottom-left corner: (-50, -25) turned by 30 degrees, then y flipped.
  EXPECT_NEAR(w->corners[0].x, 270 - 50 * 0.8660254f + 25 * 0.5f, 0.01f);
  // In numbers: x = 270 - 43.30 + 12.5 = 239.20 and y = 480 + 25 + 21.65 = 526.65.
  EXPECT_NEAR(w->corners[0].y, 480 + 50 * 0.5f + 25 * 0.8660254f, 0.01f);

  const UiDrawItem* t = list.Find(caption.Object());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->kind, UiDrawKind::Text);
  ASSERT_NE(t->runs, nullptr);
  // The runs are "LEVEL " and the yellow "07"; the closing tag leaves no empty third run.
  EXPECT_EQ(t->runs->size(), 2u);
  EXPECT_EQ(t->alignment, TextAlignment::MiddleCenter);
  EXPECT_NEAR(t->fontScale, 0.5f, 1e-6f) << "a 40 unit font is 20 pixels high here";
}

}  // namespace
}  // namespace platform::test
