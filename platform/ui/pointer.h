#pragma once
// Pointer events of the interface and the interfaces of their receivers.
// A component receives an event by deriving from the matching handler; events
// go to the nearest enabled handler at or above the element that was hit.
#include "platform/base/math.h"

namespace platform {

class GameObject;

struct PointerEvent {
  int pointerId = 0;
  Vec2 position;       // screen pixels, y down from the top-left
  Vec2 delta;          // since this pointer's previous event
  Vec2 pressPosition;  // where it went down
  bool dragging = false;
  GameObject* pressed = nullptr;  // the object that took the press, if any
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};

// Called on the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};

// Down and up on the same element without the pointer leaving it in between
// and without a drag being handed to another element.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& e) = 0;
};

// Moves of a pressed pointer once it has travelled the drag threshold.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEvent& e) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& e) = 0;
};

}  // namespace platform
