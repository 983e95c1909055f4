/*
 * Checks the mapping from anchors, pivots, offsets, rotation and scale to screen pixels, and back
 * again. Elements are placed in canvas units with y up, while the expected rectangles are in
 * pixels with y down from the top-left corner. Rectangles are read straight after a change, with
 * no frame run in between, so they must follow the current screen, canvas and parent settings.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/ui/fixture.h"

namespace platform::test {
namespace {

void ExpectRect(const UiRect& got, const UiRect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

using UiRectTest = UiTest;

TEST_F(UiRectTest, AnchorsAndCanvasScalingPlaceElementsOnEachScreen) {
  struct Case {
    int width, height;
    float match;
    float scale;
    UiRect corner, bar, offset;  // expected screen pixels
  };
  // For the first row the corner gives x = 1080 - 20 - 200 = 860, the bar y = 1920 - 10 - 150 =
  // 1760, and the offset x = 540 + 100 - 50 = 590 and y = 960 - 200 - 50 = 710. The second row is
  // the same at half scale.
  const Case cases[] = {
      {1080, 1920, 0, 1, {860, 20, 200, 100}, {20, 1760, 1040, 150}, {590, 710, 100, 100}},
      {540, 960, 0, 0.5f, {430, 10, 100, 50}, {10, 880, 520, 75}, {295, 355, 50, 50}},
      // Landscape, halfway between width and height: 16/9 and 9/16 cancel out.
      {1920, 1080, 0.5f, 1, {1700, 20, 200, 100}, {20, 920, 1880, 150}, {1010, 290, 100, 100}},
  };
  Canvas& canvas = MakeCanvas();
  // Top-right corner, 20 units in from both edges.
  RectTransform& corner = CreateUiObject(canvas.Rect(), "corner");
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  corner.SetSizeDelta({200, 100});
  corner.SetAnchoredPosition({-20, -20});
  // A bar along the bottom, stretched with 20 units of margin, 10 units up.
  RectTransform& bar = CreateUiObject(canvas.Rect(), "bar");
  bar.SetAnchors({0, 0}, {1, 0});
  bar.SetPivot({0.5f, 0});
  // Across stretched anchors the width is the parent's plus this delta: 1080 - 40 = 1040.
  bar.SetSizeDelta({-40, 150});
  bar.SetAnchoredPosition({0, 10});
  // Centre-anchored, moved right and up (interface space is y up).
  RectTransform& offset = CreateUiObject(canvas.Rect(), "offset");
  offset.SetSizeDelta({100, 100});
  offset.SetAnchoredPosition({100, 200});

  for (const Case& c : cases) {
    Screen::SetResolution(c.width, c.height, true);
    canvas.SetMatchWidthOrHeight(c.match);
    const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << at;
    // Canvas size times scale gives back the screen width: 540 pixels at 0.5 is a canvas 1080
    // units wide.
    EXPECT_NEAR(canvas.Size().x * c.scale, float(c.width), 0.01f) << at;
    ExpectRect(corner.ScreenRect(), c.corner, at + " corner");
    ExpectRect(bar.ScreenRect(), c.bar, at + " bar");
    ExpectRect(offset.ScreenRect(), c.offset, at + " offset");
  }
}

TEST_F(UiRectTest, ScreenPointsMapIntoTurnedAndScaledElements) {
  Canvas& canvas = MakeCanvas();
  RectTransform& parent = CreateUiObject(canvas.Rect(), "parent");
  parent.SetAnchoredPosition({100, 0});
  parent.SetLocalRotationZ(90);  // counter-clockwise
  parent.SetLocalScale({2, 2});
  RectTransform& child = CreateUiObject(parent, "child");
  child.SetAnchoredPosition({10, 0});

  // The child's pivot: 10 units along the parent's x, which now points up,
  // times 2 -> 20 units above the parent's centre.
  const Vec2 pivot = child.LocalToScreen().Apply({0, 0});
  EXPECT_NEAR(pivot.x, 640, 0.01f);
  EXPECT_NEAR(pivot.y, 940, 0.01f);

  Vec2 local;
  ASSERT_TRUE(child.ScreenPointToLocal({640, 920}, local));  // 20 more pixels up
  // The point is 20 pixels beyond the child's pivot along its turned x axis; divided by the scale
  // of 2 that is 10 local units.
  EXPECT_NEAR(local.x, 10, 0.01f);
  EXPECT_NEAR(local.y, 0, 0.01f);

  parent.SetLocalScale({0, 0});
  // A marker value, to show that a failed mapping leaves the output as it was.
  local = {7, 7};
  EXPECT_FALSE(child.ScreenPointToLocal({640, 920}, local)) << "nothing maps into a squashed element";
  EXPECT_EQ(local, (Vec2{7, 7}));
}

TEST_F(UiRectTest, ReparentingCanKeepThePlaceOnScreen) {
  Canvas& canvas = MakeCanvas();
  RectTransform& from = CreateUiObject(canvas.Rect(), "from");
  from.SetAnchoredPosition({-300, 400});
  RectTransform& to = CreateUiObject(canvas.Rect(), "to");
  to.SetAnchors({1, 0}, {1, 0});
  to.SetAnchoredPosition({-100, 100});
  to.SetLocalScale({0.5f, 0.5f});
  RectTransform& coin = CreateUiObject(from, "coin");
  coin.SetAnchoredPosition({30, -40});
  const Vec2 before = coin.ScreenCenter();

  // The target sits at screen (980, 1820) at half scale, and the coin at (270, 600); keeping the
  // place therefore rewrites the anchored position to (-1420, 2440).
  coin.SetParent(&to, true);
  EXPECT_EQ(coin.ParentRect(), &to);
  EXPECT_NEAR(coin.ScreenCenter().x, before.x, 0.01f);
  EXPECT_NEAR(coin.ScreenCenter().y, before.y, 0.01f);

  coin.SetParent(&from, false);
  EXPECT_NE(coin.ScreenCenter().x, before.x) << "the anchored position is kept, not the place";
}

TEST_F(UiRectTest, ConstantPixelSizeAndWorldSpaceCanvases) {
  Screen::SetResolution(800, 600, false);
  Canvas& fixed = MakeCanvas("fixed");
  fixed.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
  fixed.SetConstantScaleFactor(2);
  // 800 x 600 pixels at a fixed factor of 2 leave 400 x 300 canvas units.
  EXPECT_EQ(fixed.Size(), (Vec2{400, 300}));

  Canvas& world = MakeCanvas("world");
  world.SetMode(CanvasRenderMode::WorldSpace);
  world.Rect().SetSizeDelta({4, 2});
  EXPECT_EQ(world.ScaleFactor(), 1);
  EXPECT_EQ(world.Rect().Rect(), (UiRect{-2, -1, 4, 2}));
  Vec2 local;
  EXPECT_FALSE(world.Rect().ScreenPointToLocal({10, 10}, local))
      << "world canvases have no screen mapping here";
}

TEST_F(UiRectTest, ACanvasBuiltFromATemplateHasItsRectangleAtOnce) {
  RectTransform* button = nullptr;
  engine.Instantiate("Popup", [&](GameObject& root) {
    // The canvas rectangle is used for the child inside the callback, before Instantiate has
    // returned; the count below shows that the root ends up with a single RectTransform.
    Canvas& canvas = root.AddComponent<Canvas>();
    button = &Box(canvas.Rect(), "Ok", 0, -100, 200, 80);
  });
  EXPECT_EQ(engine.Find("Popup")->GetComponents<RectTransform>().size(), 1u);
  EXPECT_EQ(button->ScreenRect(), (UiRect{440, 1020, 200, 80}));
  EXPECT_EQ(input.Ui().Raycast(At(0, -100)), button->GetComponent<Image>());
}

}  // namespace
}  // namespace platform::test
