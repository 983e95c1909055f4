/*
 * Checks which element a pointer press reaches and which events follow from a press, its moves and
 * its release. The first test asks the raycast directly; the later ones send pointers through Tap,
 * the event system or the input queue, and mostly compare the shared `log` with an expected
 * sequence. Small handler components write to that log under their object's name, so the order of
 * entries is the order of delivery. A queued pointer needs an engine step before it shows, while
 * calls on the event system act at once.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout.h"
#include "tests/platform/ui/fixture.h"

namespace platform::test {
namespace {

using Log = std::vector<std::string>;
using UiRoutingTest = UiTest;

TEST_F(UiRoutingTest, PressesGoToTheTopmostPointerTarget) {
  // Each case builds a small tree; a press at the screen centre must hit the
  // element named in `top` ("" for nothing).
  struct Case {
    const char* what;
    std::function<void(UiRoutingTest&)> build;
    const char* top;
  };
  const Case cases[] = {
      {"later sibling above earlier",
       [](UiRoutingTest& t) {
         Canvas& c = t.MakeCanvas();
         t.Box(c.Rect(), "first", 0, 0, 200, 200);
         // Moved 20 units right, it spans -80 to 120 and still covers the centre.
         t.Box(c.Rect(), "second", 20, 0, 200, 200);
       },
       "second"},
      {"child above parent, even when the parent is a later sibling's",
       [](UiRoutingTest& t) {
         Canvas& c = t.MakeCanvas();
         RectTransform& parent = t.Box(c.Rect(), "parent", 0, 0, 400, 400);
         t.Box(parent, "child", 0, 0, 50, 50);
       },
       "child"},
      {"an image that takes no pointers lets them through",
       [](UiRoutingTest& t) {
         Canvas& c = t.MakeCanvas();
         t.Box(c.Rect(), "below", 0, 0, 200, 200);
         t.Box(c.Rect(), "label", 0, 0, 200, 200).GetComponent<Image>()->SetRaycastTarget(false);
       },
       "below"},
      {"inactive and disabled elements are not there",
       [](UiRoutingTest& t) {
         Canvas& c = t.MakeCanvas();
         t.Box(c.Rect(), "below", 0, 0, 200, 200);
         t.Box(c.Rect(), "hidden", 0, 0, 200, 200).Object().SetActive(false);
         t.Box(c.Rect(), "off", 0, 0, 200, 200).GetComponent<Image>()->SetEnabled(false);
       },
       "below"},
      {"the higher sort order wins over creation order",
       [](UiRoutingTest& t) {
         Canvas& front = t.MakeCanvas("front", 5);
         t.Box(front.Rect(), "onFront", 0, 0, 100, 100);
         // Made after the front canvas, but its order of 1 loses to 5.
         Canvas& back = t.MakeCanvas("back", 1);
         t.Box(back.Rect(), "onBack", 0, 0, 100, 100);
       },
       "onFront"},
      {"at equal sort orders the canvas enabled last is on top",
       [](UiRoutingTest& t) {
         Canvas& a = t.MakeCanvas("a");
         t.Box(a.Rect(), "onA", 0, 0, 100, 100);
         Canvas& b = t.MakeCanvas("b");
         t.Box(b.Rect(), "onB", 0, 0, 100, 100);
         // Switching the canvas off and on again makes it the one enabled last, ahead of the
         // other.
         a.Object().SetActive(false);
         a.Object().SetActive(true);
       },
       "onA"},
      {"overlay canvases lie above camera canvases",
       [](UiRoutingTest& t) {
         Canvas& overlay = t.MakeCanvas("overlay", 0);
         t.Box(overlay.Rect(), "onOverlay", 0, 0, 100, 100);
         // The camera canvas has the higher sort order, 10 against 0, so the render mode must
         // count before the order does.
         Canvas& camera = t.MakeCanvas("camera", 10);
         camera.SetMode(CanvasRenderMode::ScreenSpaceCamera);
         t.Box(camera.Rect(), "onCamera", 0, 0, 100, 100);
       },
       "onOverlay"},
      {"an empty spot of the top canvas falls through to the next",
       [](UiRoutingTest& t) {
         Canvas& front = t.MakeCanvas("front", 5);
         t.Box(front.Rect(), "aside", 300, 300, 100, 100);
         Canvas& back = t.MakeCanvas("back", 1);
         t.Box(back.Rect(), "onBack", 0, 0, 100, 100);
       },
       "onBack"},
      {"a mask cuts off what reaches out of it",
       [](UiRoutingTest& t) {
         Canvas& c = t.MakeCanvas();
         t.Box(c.Rect(), "below", 0, 0, 100, 100);
         RectTransform& masked = t.Box(c.Rect(), "masked", -100, 0, 100, 100);
         masked.Object().AddComponent<RectMask>();
         // Centred at -100 with a width of 400 it reaches from -300 to 100, over the centre, but
         // the mask ends at -50.
         t.Box(masked, "wide", 0, 0, 400, 100);
       },
       "below"},
      {"nothing under the point",
       [](UiRoutingTest& t) { t.Box(t.MakeCanvas().Rect(), "aside", 300, 0, 10, 10); }, ""},
  };
  for (const Case& c : cases) {
    c.build(*this);
    const Graphic* hit = input.Ui().Raycast(At(0, 0));
    // The name is read before the canvases are destroyed below, as `hit` belongs to one of them.
    EXPECT_EQ(hit ? hit->Object().Name() : "", c.top) << c.what;
    for (Canvas* canvas : Canvas::All(engine))
      engine.DestroyImmediate(canvas->Object());  // next case starts empty
  }
}

// Down, up and click only, like a button.
class TapLog : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  // It has no drag handlers, unlike PointerLog, so a drag that starts on it can be claimed by an
  // ancestor.
  explicit TapLog(Log& log) : m_Log(log) {}
  void OnPointerDown(const PointerEvent&) override { m_Log.push_back(Name() + ".Down"); }
  void OnPointerUp(const PointerEvent&) override { m_Log.push_back(Name() + ".Up"); }
  void OnPointerClick(const PointerEvent&) override { m_Log.push_back(Name() + ".Click"); }

 private:
  Log& m_Log;
};

// One pointer input of a scripted sequence; the test sends them all as pointer 0.
struct Step {
  PointerPhase phase;
  Vec2 at;
};

TEST_F(UiRoutingTest, AClickNeedsPressAndReleaseOnTheElementWithoutLeavingIt) {
  Canvas& canvas = MakeCanvas();
  Box(canvas.Rect(), "button", 0, 0, 200, 200).Object().AddComponent<TapLog>(log);
  Box(canvas.Rect(), "other", 400, 0, 100, 100).Object().AddComponent<TapLog>(log);
  // The button reaches 100 units to either side of the centre: `nearby` stays inside it, about 7
  // pixels away, `out` is the middle of the other box, and `empty` lies over no element.
  const Vec2 in = At(0, 0), nearby = At(5, 5), out = At(400, 0), empty = At(0, 600);
  struct Case {
    const char* what;
    std::vector<Step> steps;
    Log expected;
  };
  const Case cases[] = {
      {"a tap",
       {{PointerPhase::Down, in}, {PointerPhase::Up, in}},
       {"button.Down", "button.Up", "button.Click"}},
      {"a small wobble is still a tap",
       {{PointerPhase::Down, in}, {PointerPhase::Move, nearby}, {PointerPhase::Up, nearby}},
       {"button.Down", "button.Up", "button.Click"}},
      {"released elsewhere: the pressed element gets the release, nobody the click",
       {{PointerPhase::Down, in}, {PointerPhase::Move, out}, {PointerPhase::Up, out}},
       {"button.Down", "button.Up"}},
      {"released elsewhere without moving first",
       {{PointerPhase::Down, in}, {PointerPhase::Up, out}},
       {"button.Down", "button.Up"}},
      {"leaving and coming back cancels the click",
       {{PointerPhase::Down, in},
        {PointerPhase::Move, empty},
        {PointerPhase::Move, in},
        {PointerPhase::Up, in}},
       {"button.Down", "button.Up"}},
      {"pressed on nothing, released on the button",
       {{PointerPhase::Down, empty}, {PointerPhase::Move, in}, {PointerPhase::Up, in}},
       {}},
  };
  for (const Case& c : cases) {
    log.clear();
    // The whole sequence is queued first and delivered by a single step, so no event may be lost
    // when several fall in one frame. Each case ends with a release, leaving pointer 0 free for
    // the next.
    for (const Step& s : c.steps) input.QueuePointer(s.phase, 0, s.at);
    engine.Step();
    EXPECT_EQ(log, c.expected) << c.what;
  }
}

TEST_F(UiRoutingTest, DragsStartPastTheThresholdAndStayWithThePressedElement) {
  Canvas& canvas = MakeCanvas();
  PointerLog& wheel = Box(canvas.Rect(), "wheel", 0, 0, 200, 200).Object().AddComponent<PointerLog>(log);
  UiEventSystem& ui = input.Ui();
  ui.PointerDown(3, At(0, 0));
  ui.PointerMove(3, At(5, 0));  // under the 10 pixel threshold
  EXPECT_EQ(log, (Log{"wheel.Down"}));
  // This one move yields both BeginDrag and Drag; the next one adds a second Drag.
  ui.PointerMove(3, At(30, 0));
  ui.PointerMove(3, At(600, 0));  // far outside: still dragged
  ui.PointerUp(3, At(600, 0));
  EXPECT_EQ(log,
            (Log{"wheel.Down", "wheel.BeginDrag", "wheel.Drag", "wheel.Drag", "wheel.Up", "wheel.EndDrag"}));

  // Index 3 follows Down, BeginDrag and the first Drag. Its delta counts from the previous move,
  // 600 - 30 = 570, not from the press.
  const PointerEvent& lastDrag = wheel.events[3];
  EXPECT_EQ(lastDrag.pointerId, 3);
  EXPECT_EQ(lastDrag.position, At(600, 0));
  EXPECT_EQ(lastDrag.delta, (Vec2{570, 0}));
  EXPECT_EQ(lastDrag.pressPosition, At(0, 0));
  EXPECT_TRUE(lastDrag.dragging);
  EXPECT_EQ(lastDrag.pressed, &wheel.Object());
  EXPECT_FALSE(ui.IsPressed(3));
}

TEST_F(UiRoutingTest, EventsBubbleToTheNearestEnabledHandler) {
  Canvas& canvas = MakeCanvas();
  RectTransform& outer = Box(canvas.Rect(), "outer", 0, 0, 400, 400);
  outer.Object().AddComponent<TapLog>(log);
  RectTransform& inner = Box(outer, "inner", 0, 0, 300, 300);
  TapLog& innerLog = inner.Object().AddComponent<TapLog>(log);
  Box(inner, "icon", 0, 0, 100, 100);  // hit, but handles nothing

  Tap(At(0, 0));
  // The search climbs from the icon and stops at the first handler, so the outer element hears
  // nothing.
  EXPECT_EQ(log, (Log{"inner.Down", "inner.Up", "inner.Click"}));
  log.clear();
  // A disabled handler is passed over, though its object and image stay active and can still be
  // hit.
  innerLog.SetEnabled(false);
  Tap(At(0, 0));
  EXPECT_EQ(log, (Log{"outer.Down", "outer.Up", "outer.Click"}));
}

TEST_F(UiRoutingTest, ADragTakenByAnAncestorReleasesThePressedButtonWithoutAClick) {
  Canvas& canvas = MakeCanvas();
  RectTransform& scroller = Box(canvas.Rect(), "scroller", 0, 0, 600, 600);
  scroller.Object().AddComponent<PointerLog>(log);
  Box(scroller, "tile", 0, 0, 200, 200).Object().AddComponent<TapLog>(log);

  UiEventSystem& ui = input.Ui();
  ui.PointerDown(0, At(0, 0));
  ui.PointerMove(0, At(-50, 0));
  ui.PointerUp(0, At(-50, 0));
  // The tile gets its release as soon as the drag begins, before BeginDrag reaches the scroller.
  // The scroller has no Up of its own, because the press belonged to the tile.
  EXPECT_EQ(log, (Log{"tile.Down", "tile.Up", "scroller.BeginDrag", "scroller.Drag", "scroller.EndDrag"}));
}

TEST_F(UiRoutingTest, ANonInteractableButtonBlocksWhatLiesUnderIt) {
  Canvas& canvas = MakeCanvas();
  Box(canvas.Rect(), "under", 0, 0, 300, 300).Object().AddComponent<TapLog>(log);
  Button& button = Box(canvas.Rect(), "button", 0, 0, 200, 200).Object().AddComponent<Button>();
  int clicks = 0;
  // Declared after `clicks`, so the connection goes away before the counter its handler refers to.
  UiConnection c = button.OnClick().Connect([&] { ++clicks; });
  button.SetInteractable(false);
  Tap(At(0, 0));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(log.empty()) << "the press stopped at the button";
  button.SetInteractable(true);
  Tap(At(0, 0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiRoutingTest, PointersAreTrackedOneByOne) {
  Canvas& canvas = MakeCanvas();
  Box(canvas.Rect(), "left", -300, 0, 200, 200).Object().AddComponent<TapLog>(log);
  Box(canvas.Rect(), "right", 300, 0, 200, 200).Object().AddComponent<TapLog>(log);
  UiEventSystem& ui = input.Ui();
  ui.PointerDown(1, At(-300, 0));
  ui.PointerDown(2, At(300, 0));
  ui.PointerUp(1, At(-300, 0));
  // Releasing pointer 1 must leave the press of pointer 2 in place; its click still follows on its
  // own release.
  EXPECT_EQ(ui.PressedObject(2)->Name(), "right");
  ui.PointerUp(2, At(300, 0));
  EXPECT_EQ(log, (Log{"left.Down", "right.Down", "left.Up", "left.Click", "right.Up", "right.Click"}));
}

// Records show and hide reactions.
class Reactions : public Component {
 public:
  explicit Reactions(Log& log) : m_Log(log) {}
  void OnEnable() override { m_Log.push_back(Name() + ".Show"); }
  void OnDisable() override { m_Log.push_back(Name() + ".Hide"); }

 private:
  Log& m_Log;
};

TEST_F(UiRoutingTest, HidingAPanelRunsTheReactionsOfItsShownPartsAtOnce) {
  Canvas& canvas = MakeCanvas();
  RectTransform& panel = Box(canvas.Rect(), "panel", 0, 0, 500, 500);
  panel.Object().AddComponent<Reactions>(log);
  RectTransform& button = Box(panel, "button", 0, 0, 100, 100);
  button.Object().AddComponent<Reactions>(log);
  button.Object().AddComponent<TapLog>(log);
  RectTransform& closed = Box(panel, "closed", 0, 0, 50, 50);
  closed.Object().AddComponent<Reactions>(log);
  closed.Object().SetActive(false);
  // Drops what was logged while the tree was being built, such as the Hide of the closed part.
  log.clear();

  panel.Object().SetActive(false);
  EXPECT_EQ(log, (Log{"panel.Hide", "button.Hide"})) << "no reaction from the part that was already hidden";
  log.clear();
  // The button under this point would take the tap if its panel were shown.
  Tap(At(0, 0));
  EXPECT_TRUE(log.empty()) << "a hidden panel takes no presses";
  panel.Object().SetActive(true);
  // The panel comes before its child here too, and the closed part stays silent because its own
  // active flag is still off.
  EXPECT_EQ(log, (Log{"panel.Show", "button.Show"}));
}

}  // namespace
}  // namespace platform::test
