/*
 * Drives a three-page view through its own methods and through queued pointer input, then checks
 * the current page, the scroll position, the indicator dots and the order of events. SetUp
 * connects the buttons and the view's two signals to the shared `log`, so one list shows clicks
 * and page changes in sequence. Swipes and page buttons need frames to run before the movement has
 * ended.
 */
#include "platform/ui/page_view.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "tests/platform/ui/fixture.h"

namespace platform::test {
namespace {

// A full-width view (1080 x 800 at the screen centre) with three pages, a
// button in the middle of each, and an indicator of three dots.
class PageViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas& canvas = MakeCanvas();
    RectTransform& viewport = Box(canvas.Rect(), "view", 0, 0, 1080, 800);
    viewport.SetAnchors({0, 0.5f}, {1, 0.5f});
    // Between stretched anchors the size delta is added to the parent's width, so 0 means exactly
    // full width; the 1080 set by Box would have doubled it.
    viewport.SetSizeDelta({0, 800});
    viewport.Object().AddComponent<RectMask>();
    view = &viewport.Object().AddComponent<PageView>();
    RectTransform& content = CreateUiObject(viewport, "content");
    for (int i = 0; i < 3; ++i) {
      RectTransform& page = CreateUiObject(content, "page" + std::to_string(i));
      Button& b = Box(page, "button", 0, 0, 200, 200).Object().AddComponent<Button>();
      conns.push_back(b.OnClick().Connect([this, i] { log.push_back("click" + std::to_string(i)); }));
    }
    RectTransform& dots = CreateUiObject(canvas.Rect(), "dots");
    indicator = &dots.Object().AddComponent<PageIndicator>();
    for (int i = 0; i < 3; ++i) CreateUiObject(dots, "dot").Object().AddComponent<Toggle>();
    view->SetIndicator(indicator);
    conns.push_back(view->OnPageChangeStarted().Connect([this] { log.push_back("started"); }));
    conns.push_back(
        view->OnPageChanged().Connect([this](int p) { log.push_back("changed" + std::to_string(p)); }));
    engine.Step();
  }
  // A drag from the centre by dx pixels, then frames for the snap to finish.
  void Swipe(float dx) {
    // The four inputs wait in the queue until RunFrames takes them. The shortest swipe used here,
    // 100 pixels, already moves 50 in its first step, enough to start a drag.
    input.QueuePointer(PointerPhase::Down, 0, At(0, 0));
    input.QueuePointer(PointerPhase::Move, 0, At(dx / 2, 0));
    input.QueuePointer(PointerPhase::Move, 0, At(dx, 0));
    input.QueuePointer(PointerPhase::Up, 0, At(dx, 0));
    engine.RunFrames(30);
  }
  bool DotOn(int i) const {
    return indicator->GetTransform().GetChild(size_t(i)).Object().GetComponent<Toggle>()->IsOn();
  }

  PageView* view = nullptr;
  PageIndicator* indicator = nullptr;
  // Being members of the derived fixture, the connections are destroyed before the engine and log
  // in the base.
  std::vector<UiConnection> conns;
};

TEST_F(PageViewTest, PagesStandSideBySideAndTheStartingPageIsShownAtOnce) {
  EXPECT_EQ(view->PageCount(), 3);
  const RectTransform& page1 =
      *view->Content()->GetTransform().GetChild(1).Object().GetComponent<RectTransform>();
  EXPECT_EQ(page1.ScreenRect(), (UiRect{1080, 560, 1080, 800}));
  view->SetStartingPage(1);
  // No frame runs between the call and this check: the content has already moved left by one page
  // width of 1080.
  EXPECT_EQ(page1.ScreenRect(), (UiRect{0, 560, 1080, 800}));
  EXPECT_TRUE(log.empty()) << "a starting page is shown without events";
  EXPECT_TRUE(DotOn(1));

  Tap(At(0, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"click1"}));
}

TEST_F(PageViewTest, ReleasingADragSnapsToTheNearestOrTheNextPage) {
  struct Case {
    float dx;  // pixels; the page is 1080 wide
    int page;
    std::vector<std::string> events;
  };
  // Each case starts on the page the one before ended on, beginning at 0. A negative dx pulls the
  // content left towards higher pages: 300 of 1080 is about 0.28 of a page and moves on, 100 is
  // about 0.09 and falls back.
  const Case cases[] = {
      {-300, 1, {"started", "changed1"}},  // over the swipe fraction: on to the next
      {-100, 1, {}},                       // under it: back into place
      {-1000, 2, {"started", "changed2"}},
      {-600, 2, {}},  // already on the last page
      {700, 1, {"started", "changed1"}},
  };
  for (const Case& c : cases) {
    log.clear();
    Swipe(c.dx);
    EXPECT_EQ(view->CurrentPage(), c.page) << c.dx;
    EXPECT_EQ(view->ScrollPosition(), float(c.page)) << c.dx;
    EXPECT_FALSE(view->IsMoving()) << c.dx;
    EXPECT_EQ(log, c.events) << c.dx << " (no click: the drag took the press)";
    EXPECT_TRUE(DotOn(c.page)) << c.dx;
  }
}

TEST_F(PageViewTest, PageButtonsScrollWithinTheRange) {
  view->PreviousPage();
  EXPECT_EQ(view->CurrentPage(), 0);
  EXPECT_TRUE(log.empty());
  view->NextPage();
  EXPECT_EQ(view->CurrentPage(), 1) << "the page being scrolled to";
  EXPECT_TRUE(view->IsMoving());
  EXPECT_EQ(log, (std::vector<std::string>{"started"}));
  engine.RunFrames(30);
  EXPECT_EQ(log, (std::vector<std::string>{"started", "changed1"}));
  // There is no page 7; the target is held to the last index, 2.
  view->GoToPage(7);
  engine.RunFrames(30);
  EXPECT_EQ(view->CurrentPage(), 2);
}

}  // namespace
}  // namespace platform::test
