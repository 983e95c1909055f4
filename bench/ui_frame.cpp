// Per-frame cost of the interface on a play-screen-like tree (~60 elements):
// the layout pass, and layout plus the hit tests of a touch on the wheel.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/base/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

using namespace platform;

// Builds a play screen and times separate passes over it: layout, layout with a whole touch, a
// lone raycast and the draw list. Each benchmark makes its own Fixture, which builds the tree and
// runs two frames before timing starts. The wheel's handlers do no work of their own, so the touch
// figure is the cost of finding and calling them.
struct Wheel : Component, IPointerDownHandler, IPointerUpHandler, IDragHandler {
  void OnPointerDown(const PointerEvent& e) override { benchmark::DoNotOptimize(e); }
  void OnPointerUp(const PointerEvent& e) override { benchmark::DoNotOptimize(e); }
  void OnDrag(const PointerEvent& e) override { benchmark::DoNotOptimize(e); }
};

// Built up in place: GCC 12 warns falsely (-Wrestrict) on "literal" + string in
// optimised builds.
std::string Numbered(const char* prefix, int i) {
  std::string s = prefix;
  s += std::to_string(i);
  return s;
}

// Both anchors are the same point, so the element does not stretch with its parent and `size` is
// its own size.
RectTransform& Element(RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  RectTransform& r = CreateUiObject(parent, name);
  r.SetAnchors(anchor, anchor);
  r.SetAnchoredPosition(pos);
  r.SetSizeDelta(size);
  return r;
}

Image& WithImage(RectTransform& r, bool raycast = true) {
  Image& i = r.Object().AddComponent<Image>();
  i.SetRaycastTarget(raycast);
  return i;
}

// Labels never take raycasts, so the text on a button does not get in the way of the button's
// image.
Text& WithText(RectTransform& r, const std::string& s) {
  Text& t = r.Object().AddComponent<Text>();
  t.SetText(s);
  t.SetRaycastTarget(false);
  return t;
}

// Returns the element count, canvas included.
int BuildPlayScreen(Engine& engine) {
  GameObject& root = engine.CreateObject("GuiCanvas");
  Canvas& canvas = root.AddComponent<Canvas>();
  RectTransform& panel = Element(canvas.Rect(), "PlayPanel", {0.5f, 0.5f}, {}, {});
  // Replaces the point anchor and empty size set by Element; without it the panel would have no
  // extent and the children anchored to its edges would fall together.
  panel.Stretch();
  // Top bar: level caption, coin counter, settings.
  RectTransform& top = Element(panel, "TopBar", {0.5f, 1}, {0, -100}, {1080, 200});
  WithImage(top, false);
  WithText(Element(top, "LevelText", {0.5f, 0.5f}, {}, {400, 100}), "LEVEL 07");
  RectTransform& coins = Element(top, "Coins", {1, 0.5f}, {-200, 0}, {300, 90});
  // The group places its children, which is why they are given no anchor or position of their own.
  coins.Object().AddComponent<HorizontalLayoutGroup>().SetSpacing(10);
  WithImage(Element(coins, "Icon", {0, 0}, {}, {80, 80}), false);
  WithText(Element(coins, "Count", {0, 0}, {}, {200, 80}), "12500");
  Button& settings =
      Element(top, "Settings", {0, 0.5f}, {100, 0}, {120, 120}).Object().AddComponent<Button>();
  WithImage(*settings.GetComponent<RectTransform>());
  // Progress bar.
  RectTransform& bar = Element(panel, "ProgressBar", {0.5f, 1}, {0, -260}, {800, 40});
  WithImage(bar, false);
  Image& fill = WithImage(Element(bar, "Fill", {0.5f, 0.5f}, {}, {800, 40}), false);
  fill.SetType(ImageType::SlicedFilled);
  fill.SetFillAmount(0.4f);
  // Steering wheel with its parent area, the gear lever with its marks.
  RectTransform& wheelArea = Element(panel, "WheelArea", {0, 0}, {300, 350}, {500, 500});
  RectTransform& wheel = Element(wheelArea, "Wheel", {0.5f, 0.5f}, {}, {450, 450});
  WithImage(wheel);
  wheel.Object().AddComponent<Wheel>();
  // The hub is a child and turns too, so the tree holds a rotated subtree.
  wheel.SetLocalRotationZ(-35);
  // The hub lies over the wheel's centre, just where the benchmarks press; as a raycast target it
  // could be hit in the wheel's place.
  WithImage(Element(wheel, "Hub", {0.5f, 0.5f}, {}, {120, 120}), false);
  RectTransform& gear = Element(panel, "Gear", {1, 0}, {-200, 350}, {200, 500});
  WithImage(gear);
  // Bare rectangles without a graphic: they take part in layout but have nothing to draw.
  for (const char* m : {"DMark", "RMark"}) Element(gear, m, {0.5f, 0.5f}, {0, 150}, {10, 10});
  WithImage(Element(gear, "Knob", {0.5f, 0.5f}, {0, 150}, {150, 150}));
  WithText(Element(gear, "GearText", {0.5f, 1}, {0, 40}, {100, 60}), "<color=#00ff00>D</color>");
  // Skip-level button, a row of five tutorial icons, a column of four buttons.
  RectTransform& skip = Element(panel, "SkipLevel", {1, 0.5f}, {251, 300}, {300, 140});
  // The button sits off screen: its centre is 251 beyond the panel's right edge and half its width
  // is 150, so its left side starts 101 outside.
  WithImage(skip);
  skip.Object().AddComponent<Button>();
  WithText(Element(skip, "Label", {0.5f, 0.5f}, {}, {260, 100}), "SKIP <sprite index=0>");
  RectTransform& row = Element(panel, "Hints", {0.5f, 0.5f}, {0, 200}, {900, 120});
  row.Object().AddComponent<HorizontalLayoutGroup>().SetSpacing(20);
  for (int i = 0; i < 5; ++i)
    WithImage(Element(row, Numbered("Hint", i), {0, 0}, {}, {120, 120}), false);
  RectTransform& column = Element(panel, "Side", {0, 0.5f}, {120, 0}, {200, 700});
  VerticalLayoutGroup& v = column.Object().AddComponent<VerticalLayoutGroup>();
  v.SetSpacing(12);
  v.SetChildControlHeight(true);
  for (int i = 0; i < 4; ++i) {
    RectTransform& b = Element(column, Numbered("Side", i), {0, 0}, {}, {200, 150});
    WithImage(b);
    b.Object().AddComponent<Button>();
    WithText(Element(b, "Label", {0.5f, 0.5f}, {}, {180, 60}), Numbered("x", i));
  }
  // A grid of twenty small badges and a hidden tutorial overlay.
  RectTransform& grid = Element(panel, "Badges", {0.5f, 0}, {0, 900}, {900, 300});
  GridLayoutGroup& g = grid.Object().AddComponent<GridLayoutGroup>();
  // The badges pass an empty size because the cell size comes from here. Six cells fit across the
  // 900: 6 * 130 + 5 * 10 = 830, while a seventh would need 970.
  g.SetCellSize({130, 130});
  g.SetSpacing({10, 10});
  for (int i = 0; i < 20; ++i) WithImage(Element(grid, Numbered("Badge", i), {0, 0}, {}, {}), false);
  RectTransform& tutorial = Element(panel, "TutorialUI", {0.5f, 0.5f}, {}, {1080, 1920});
  WithImage(tutorial);
  WithImage(Element(tutorial, "Hand", {0.5f, 0.5f}, {}, {200, 200}), false);
  // Left active, this full-screen raycast target would cover the wheel and the touch benchmarks
  // would measure something else.
  tutorial.Object().SetActive(false);
  // `true` takes in inactive objects, so the hidden tutorial and its hand are counted.
  return int(root.GetComponentsInChildren<RectTransform>(true).size());
}

struct Fixture {
  Fixture() {
    Log::SetEcho(false);
    elements = BuildPlayScreen(engine);
    engine.RunFrames(2);
  }
  // Must stay declared before `events`, which is built from it and is destroyed first.
  Engine engine;
  UiEventSystem events{engine};
  int elements = 0;
};

// The wheel's centre on a 1080 x 1920 screen. WheelArea is anchored 350 above the bottom edge,
// while pointer y counts down from the top, hence 1920 - 350 = 1570. Keep it in step with
// WheelArea's position.
const Vec2 kOnWheel{300, 1920 - 350};

void BM_UiLayoutPass(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) UiLayout::ApplyAll(f.engine);
  state.counters["elements"] = f.elements;
}
BENCHMARK(BM_UiLayoutPass)->Unit(benchmark::kMicrosecond);

// A frame while the wheel is held: layout, then a drag step (no hit test needed)
// and, for the press that started it, the hit test of the down.
void BM_UiFrameLayoutAndTouch(benchmark::State& state) {
  Fixture f;
  float x = 0;
  for (auto _ : state) {
    UiLayout::ApplyAll(f.engine);
    f.events.PointerDown(0, kOnWheel);
    // Runs through 20, 40, 60, 80, 0 and round again, so successive drags differ. The pointer ends
    // 40 to 120 right of the centre, inside the wheel's half width of 225.
    x = x > 60 ? 0 : x + 20;
    f.events.PointerMove(0, {kOnWheel.x + 40 + x, kOnWheel.y});
    // Ends the press, so the next turn's down on the same pointer id starts a new one.
    f.events.PointerUp(0, {kOnWheel.x + 40 + x, kOnWheel.y});
  }
  state.counters["elements"] = f.elements;
}
BENCHMARK(BM_UiFrameLayoutAndTouch)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
  Fixture f;
  // No layout pass runs here; the rectangles are those left by the fixture's frames.
  for (auto _ : state) benchmark::DoNotOptimize(f.events.Raycast(kOnWheel));
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

void BM_UiDrawList(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(BuildDrawList(f.engine));
}
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
