/*
 * Checks where layout groups put their children by comparing screen rectangles, in pixels with y
 * down, against values worked out by hand. The group tests build a tree, set options, run
 * UiLayout::ApplyAll and read the rectangles through ChildRects; a changed option needs another
 * ApplyAll before the next reading. The later tests compare UiLayoutPass with a whole walk and
 * check that a raycast sees laid out positions without an explicit layout call.
 */
#include "platform/ui/layout.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/ui/fixture.h"

namespace platform::test {
namespace {

using UiLayoutTest = UiTest;

// Screen rectangles of the children, in order.
std::vector<UiRect> ChildRects(const RectTransform& parent) {
  std::vector<UiRect> out;
  // Inactive children are left out, so indexes into the result count the shown children. Every
  // active child needs a RectTransform, because the lookup result is dereferenced directly.
  for (Transform* t : parent.GetTransform().Children())
    if (t->Object().ActiveSelf()) out.push_back(t->Object().GetComponent<RectTransform>()->ScreenRect());
  return out;
}

void ExpectRects(const std::vector<UiRect>& got, const std::vector<UiRect>& want, const char* what) {
  // A size mismatch ends this helper before the loop could index past the shorter list; the
  // calling test carries on.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 0.01f) << what << " child " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 0.01f) << what << " child " << i;
    EXPECT_NEAR(got[i].width, want[i].width, 0.01f) << what << " child " << i;
    EXPECT_NEAR(got[i].height, want[i].height, 0.01f) << what << " child " << i;
  }
}

// A 400 x 200 group whose top-left corner is at screen (340, 860), with
// children of the given widths (height 50 each); the hidden third is skipped.
class LinearGroups : public UiLayoutTest {
 protected:
  // Builds the tree and returns the group component for the test to configure; no layout has been
  // asked for yet at that point.
  template <class Group>
  Group& Make(std::initializer_list<float> widths) {
    Canvas& canvas = MakeCanvas();
    group = &CreateUiObject(canvas.Rect(), "group");
    group->SetSizeDelta({400, 200});
    Group& g = group->Object().AddComponent<Group>();
    int i = 0;
    for (float w : widths) {
      RectTransform& c = CreateUiObject(*group, "c" + std::to_string(i++));
      c.SetSizeDelta({w, 50});
      c.SetPivot({0.2f, 0.7f});  // the pivot must not move the slot
    }
    // A slot given to this child would add spacing and shift the right-aligned and bottom-aligned
    // results.
    RectTransform& hidden = CreateUiObject(*group, "hidden");
    hidden.Object().SetActive(false);
    return g;
  }
  RectTransform* group = nullptr;
};

TEST_F(LinearGroups, ARowPlacesChildrenWithPaddingSpacingAndAlignment) {
  HorizontalLayoutGroup& row = Make<HorizontalLayoutGroup>({100, 60});
  row.SetPadding({10, 20, 5, 15});
  row.SetSpacing(8);
  UiLayout::ApplyAll(engine);
  // Padding is left, right, top, bottom: x = 340 + 10 = 350, y = 860 + 5 = 865, and the second
  // child starts at 350 + 100 + 8 = 458.
  ExpectRects(ChildRects(*group), {{350, 865, 100, 50}, {458, 865, 60, 50}}, "upper left");

  // Middle right: 400 - 30 padding - 168 used leaves 202 on the left; the
  // 180 inner height centres the 50 tall children.
  row.SetChildAlignment(ChildAlignment::MiddleRight);
  UiLayout::ApplyAll(engine);
  ExpectRects(ChildRects(*group), {{552, 930, 100, 50}, {660, 930, 60, 50}}, "middle right");

  row.SetChildControlWidth(true);
  row.SetChildControlHeight(true);
  UiLayout::ApplyAll(engine);
  // Of the 370 inner width, 8 goes to spacing and the remaining 362 is halved to 181; the second
  // child starts at 350 + 181 + 8 = 539. With height controlled too, both children fill the inner
  // 180.
  ExpectRects(ChildRects(*group), {{350, 865, 181, 180}, {539, 865, 181, 180}}, "sizes shared out");
}

TEST_F(LinearGroups, AColumnStacksChildrenDownwards) {
  VerticalLayoutGroup& column = Make<VerticalLayoutGroup>({100, 60});
  column.SetSpacing(10);
  column.SetChildAlignment(ChildAlignment::LowerCenter);
  UiLayout::ApplyAll(engine);
  // 110 of 200 used, 90 left above; centred across the 400 width.
  ExpectRects(ChildRects(*group), {{490, 950, 100, 50}, {510, 1010, 60, 50}}, "lower center");
  column.SetReverseArrangement(true);
  UiLayout::ApplyAll(engine);
  // Reversing swaps the two slots while the rectangles are still listed in child order, so the
  // first child now has the lower slot at y 1010.
  ExpectRects(ChildRects(*group), {{490, 1010, 100, 50}, {510, 950, 60, 50}}, "reversed");
}

TEST_F(UiLayoutTest, AGridFillsRowsOfCellsAndCentresTheBlock) {
  Canvas& canvas = MakeCanvas();
  RectTransform& page = CreateUiObject(canvas.Rect(), "page");
  page.SetSizeDelta({1080, 600});  // top-left at screen (0, 660)
  GridLayoutGroup& grid = page.Object().AddComponent<GridLayoutGroup>();
  grid.SetPadding({20, 20, 10, 0});
  grid.SetCellSize({200, 250});
  grid.SetSpacing({20, 30});
  grid.SetChildAlignment(ChildAlignment::UpperCenter);
  for (int i = 0; i < 5; ++i) CreateUiObject(page, "tile" + std::to_string(i));

  int columns = 0, rows = 0;
  grid.CellCounts(page.Rect(), 5, columns, rows);
  EXPECT_EQ(columns, 4) << "(1040 + 20) / 220 = 4.8";
  EXPECT_EQ(rows, 2);
  UiLayout::ApplyAll(engine);
  // The four columns take 860 of the 1040 inner width: 90 on each side.
  ExpectRects(ChildRects(page),
              {{110, 670, 200, 250},
               {330, 670, 200, 250},
               {550, 670, 200, 250},
               {770, 670, 200, 250},
               {110, 950, 200, 250}},
              "flexible");

  grid.SetConstraint(GridConstraint::FixedColumnCount);
  grid.SetConstraintCount(2);
  grid.SetChildAlignment(ChildAlignment::UpperLeft);
  UiLayout::ApplyAll(engine);
  const auto rects = ChildRects(page);
  // With two columns the third tile opens row two at x = 20, y = 660 + 10 + 280 = 950, and the
  // fifth opens row three another 280 lower.
  EXPECT_NEAR(rects[2].x, 20, 0.01f);
  EXPECT_NEAR(rects[2].y, 950, 0.01f);
  EXPECT_NEAR(rects[4].y, 1230, 0.01f) << "third row";
}

// Every element's screen rectangle under `root`, in walk order.
void AllRects(const Transform& root, std::vector<UiRect>& out) {
  // Depth first, parent before children, and inactive elements are included, unlike in ChildRects.
  // Both lists compared below come from the same tree, so their entries pair up by index.
  for (const Transform* t : root.Children()) {
    if (const auto* r = t->Object().GetComponent<RectTransform>()) out.push_back(r->ScreenRect());
    AllRects(*t, out);
  }
}

// The frame's pass reuses its walk while the interface keeps its shape; after
// each kind of change it must leave what a whole walk leaves.
TEST_F(UiLayoutTest, TheFramePassLaysOutAsAWholeWalkAfterEveryKindOfChange) {
  Canvas& canvas = MakeCanvas();
  RectTransform& column = CreateUiObject(canvas.Rect(), "column");
  column.SetSizeDelta({600, 900});
  column.Object().AddComponent<VerticalLayoutGroup>().SetSpacing(10);
  RectTransform& row = CreateUiObject(column, "row");
  row.SetSizeDelta({500, 200});
  auto& rowGroup = row.Object().AddComponent<HorizontalLayoutGroup>();
  rowGroup.SetChildControlWidth(true);
  for (int i = 0; i < 3; ++i) Box(row, "cell" + std::to_string(i), 0, 0, 50, 50);
  RectTransform& plain = Box(column, "plain", 0, 0, 300, 100);
  RectTransform& other = CreateUiObject(canvas.Rect(), "other");
  other.SetSizeDelta({400, 300});
  other.SetAnchoredPosition({0, -700});
  other.Object().AddComponent<HorizontalLayoutGroup>();

  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"nothing", [] {}},
      {"a group's size",
       [&] {
         row.SetSizeDelta({420, 150});
       }},
      {"a child's size",
       [&] {
         plain.SetSizeDelta({200, 260});
       }},
      {"the screen", [] { Screen::SetResolution(720, 1280, true); }},
      {"a child hidden", [&] { row.GetTransform().GetChild(1).Object().SetActive(false); }},
      {"a child added", [&] { Box(row, "late", 0, 0, 70, 70); }},
      {"a child moved to another group",
       [&] { plain.GetTransform().SetParent(&other.GetTransform(), false); }},
      {"the sibling order", [&] { row.GetTransform().GetChild(0).SetAsLastSibling(); }},
      {"a group disabled", [&] { rowGroup.SetEnabled(false); }},
      {"a group enabled", [&] { rowGroup.SetEnabled(true); }},
      {"a child destroyed", [&] { engine.DestroyImmediate(row.GetTransform().GetChild(0).Object()); }},
  };
  // One pass object serves all the cases, and the changes pile up on the same tree, so their order
  // matters: enabling the group, for example, needs the case that disabled it.
  UiLayoutPass pass;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pass.Run(engine);  // the record of the shape before the change
    c.change();
    pass.Run(engine);
    // The pass's rectangles must be collected before ApplyAll runs, since that lays out the same
    // elements again and would hide a difference.
    std::vector<UiRect> byPass, byWalk;
    AllRects(canvas.GetTransform(), byPass);
    UiLayout::ApplyAll(engine);
    AllRects(canvas.GetTransform(), byWalk);
    ExpectRects(byPass, byWalk, c.what);
  }
}

TEST_F(UiLayoutTest, LayoutRunsBeforeEveryHitTest) {
  Canvas& canvas = MakeCanvas();
  RectTransform& row = CreateUiObject(canvas.Rect(), "row");
  row.SetSizeDelta({600, 100});
  row.Object().AddComponent<HorizontalLayoutGroup>();
  Box(row, "first", 0, 0, 100, 100);
  Box(row, "second", 0, 0, 100, 100);
  // Both were made at the centre; laid out, the second sits at 100..200 from the row's left.
  const Graphic* hit = input.Ui().Raycast({240 + 150, 960});
  // The row's left edge is at 540 - 300 = 240, so the point is at x 390. In their original place
  // both boxes span 490 to 590 and the raycast would find nothing.
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Object().Name(), "second");
}

}  // namespace
}  // namespace platform::test
