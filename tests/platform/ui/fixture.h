#pragma once
// Small interface trees for the toolkit tests: one engine, its input system,
// a portrait screen, and helpers to add elements by rectangle.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/engine/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect_transform.h"

namespace platform {
inline std::ostream& operator<<(std::ostream& o, const UiRect& r) {
  return o << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
inline std::ostream& operator<<(std::ostream& o, const Vec2& v) {
  return o << "(" << v.x << ", " << v.y << ")";
}
}  // namespace platform

namespace platform::test {

// Logs every pointer event it gets as "name.Down", "name.Click", ...
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  explicit PointerLog(std::vector<std::string>& log) : m_Log(log) {}
  void OnPointerDown(const PointerEvent& e) override { Add("Down", e); }
  void OnPointerUp(const PointerEvent& e) override { Add("Up", e); }
  void OnPointerClick(const PointerEvent& e) override { Add("Click", e); }
  void OnBeginDrag(const PointerEvent& e) override { Add("BeginDrag", e); }
  void OnDrag(const PointerEvent& e) override { Add("Drag", e); }
  void OnEndDrag(const PointerEvent& e) override { Add("EndDrag", e); }
  std::vector<PointerEvent> events;

 private:
  void Add(const char* what, const PointerEvent& e) {
    m_Log.push_back(Name() + "." + what);
    events.push_back(e);
  }
  std::vector<std::string>& m_Log;
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::ResetForTests(); }
  void TearDown() override { Screen::ResetForTests(); }

 public:  // for case tables that build trees through the fixture
  Canvas& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
    GameObject& o = engine.CreateObject(name);
    Canvas& c = o.AddComponent<Canvas>();
    c.SetSortOrder(sortOrder);
    return c;
  }

  // An element of the given size, centred at (x, y) canvas units from its
  // parent's centre (y up), with an Image that takes pointers.
  RectTransform& Box(RectTransform& parent, const std::string& name, float x, float y, float w, float h) {
    RectTransform& r = CreateUiObject(parent, name);
    r.SetSizeDelta({w, h});
    r.SetAnchoredPosition({x, y});
    r.Object().AddComponent<Image>();
    return r;
  }

  // Screen pixels of a point given in canvas units from the screen centre
  // (y up), on a 1080 x 1920 screen at scale 1.
  static Vec2 At(float x, float y) { return {540 + x, 960 - y}; }

  void Tap(Vec2 p, int id = 0) {
    input.Ui().PointerDown(id, p);
    input.Ui().PointerUp(id, p);
  }

  std::vector<std::string> log;
  Engine engine;
  Input input{engine};
};

}  // namespace platform::test
