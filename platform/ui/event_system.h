#pragma once
// Routes pointers to interface elements.
//
// A press goes to the topmost pointer target under it: canvases from the top
// (see Canvas::TopFirst), inside a canvas the later sibling above the earlier
// and a child above its parent; only active elements with an enabled Graphic
// whose RaycastTarget is set count (a button that is not interactable still
// takes the press, so it blocks what lies under it). From the element hit,
// each event goes to the nearest enabled handler of its kind at or above it.
// The release goes to the element that took the press wherever the pointer
// is. A click needs the release over the clicked element, and is cancelled
// once the pointer leaves it during the press or a drag starts on another
// element. Drags start when the pointer has moved DragThreshold pixels from
// where it went down.
// Every hit test lays the canvases out first, so positions are never stale.
#include <string_view>
#include <vector>

#include "platform/base/key.h"
#include "platform/engine/object.h"
#include "platform/ui/pointer.h"

namespace platform {

class Engine;
class Canvas;
class Graphic;
class InputField;

class UiEventSystem {
 public:
  explicit UiEventSystem(Engine& engine);
  ~UiEventSystem();
  UiEventSystem(const UiEventSystem&) = delete;
  UiEventSystem& operator=(const UiEventSystem&) = delete;

  // The latest one alive, or null.
  static UiEventSystem* Current();
  Engine& GetEngine() const { return m_Engine; }

  // Pointer input in screen pixels (y down), in the order it happened.
  void PointerDown(int pointerId, Vec2 position);
  void PointerMove(int pointerId, Vec2 position);
  void PointerUp(int pointerId, Vec2 position);
  // Releases every pressed pointer where it is, without clicks (focus lost).
  void CancelAll();

  // The topmost pointer target under a screen point, or null.
  Graphic* Raycast(Vec2 screen) const;
  bool IsPointerOverUi(Vec2 screen) const { return Raycast(screen) != nullptr; }
  bool IsPressed(int pointerId) const;
  // The object that took this pointer's press (null when none or released).
  GameObject* PressedObject(int pointerId) const;

  float DragThreshold() const { return m_DragThreshold; }
  void SetDragThreshold(float pixels) { m_DragThreshold = pixels; }

  // Keyboard focus of text fields.
  InputField* Focused() const;
  void SetFocus(InputField* field);
  void TypeText(std::string_view utf8);
  void PressKey(Key key);

 private:
  struct Pointer {
    int id = 0;
    Vec2 position;
    Vec2 pressPosition;
    Ref<Component> press;  // took the down (or the click handler when no down handler)
    Ref<Component> click;  // the click handler under the press
    Ref<Component> drag;   // the drag handler under the press
    bool eligibleForClick = false;
    bool dragging = false;
  };
  Pointer* Find(int pointerId);
  const Pointer* Find(int pointerId) const;
  PointerEvent MakeEvent(const Pointer& p, Vec2 delta) const;
  void Move(Pointer& p, Vec2 position);
  void Release(int pointerId, Vec2 position, bool allowClick);

  Engine& m_Engine;
  mutable std::vector<Canvas*> m_CanvasOrder;  // reused by every raycast
  UiEventSystem* m_Previous = nullptr;
  std::vector<Pointer> m_Pointers;
  Ref<InputField> m_Focused;
  float m_DragThreshold = 10;
};

}  // namespace platform
