/*
 * Turns raw pointer and key input into handler calls on interface components. PointerDown resolves
 * the press, click and drag handlers once and stores them in a Pointer entry; Move and Release
 * then work from that entry, with fresh raycasts only to decide whether a click still counts.
 * Handlers may change the interface or call back in, so targets are rechecked at delivery and
 * entries are copied before handlers run. Text and keys bypass the pointers and go to the focused
 * field.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/ui/input_field.h"
#include "platform/ui/walk.h"

namespace platform {

namespace {

UiEventSystem* g_Current = nullptr;

// The nearest enabled component at or above `from` that handles I.
template <class I>
Component* FindHandler(GameObject* from) {
  // A null start, as after a press on empty space, skips the loop and gives null.
  for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent())
    for (const auto& c : t->Object().Components())
      if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) return c.get();
  return nullptr;
}

// The target was found earlier and may since have been destroyed, disabled or be of another kind;
// in each case the event is dropped silently.
template <class I, class Call>
void Deliver(const Ref<Component>& target, Call&& call) {
  Component* c = target.Get();
  if (!c || !c->IsActiveAndEnabled()) return;
  if (I* h = dynamic_cast<I*>(c)) call(*h);
}

GameObject* ObjectOf(Graphic* g) { return g ? &g->Object() : nullptr; }

}  // namespace

// Instances form a stack through m_Previous: the newest is current, and destroying it brings back
// the one before. Destroy them newest first.
UiEventSystem::UiEventSystem(Engine& engine) : m_Engine(engine), m_Previous(g_Current) { g_Current = this; }

UiEventSystem::~UiEventSystem() {
  if (g_Current == this) g_Current = m_Previous;
}

UiEventSystem* UiEventSystem::Current() { return g_Current; }

Graphic* UiEventSystem::Raycast(Vec2 screen) const {
  Canvas::TopFirst(m_Engine, m_CanvasOrder);
  for (Canvas* canvas : m_CanvasOrder) {
    if (canvas->Mode() == CanvasRenderMode::WorldSpace) continue;
    Graphic* top = nullptr;
    // The walk goes back to front, so a later hit overwrites an earlier one and the last is on
    // top. Canvases come topmost first, so the first one with a hit ends the search.
    WalkCanvas(*canvas, [&](const UiNode& n) {
      if (n.clipped && !n.clip.Contains(screen)) return false;  // clipping only shrinks below
      if (n.graphic && n.graphic->RaycastTarget()) {
        Affine2 inverse;
        // Mapping the point back into local space tests rotated and scaled elements exactly. An
        // element squashed to zero scale has no inverse and cannot be hit.
        if (n.toScreen.Inverse(inverse) && n.local.Contains(inverse.Apply(screen))) top = n.graphic;
      }
      return true;
    });
    if (top) return top;
  }
  return nullptr;
}

UiEventSystem::Pointer* UiEventSystem::Find(int pointerId) {
  for (Pointer& p : m_Pointers)
    if (p.id == pointerId) return &p;
  return nullptr;
}

const UiEventSystem::Pointer* UiEventSystem::Find(int pointerId) const {
  for (const Pointer& p : m_Pointers)
    if (p.id == pointerId) return &p;
  return nullptr;
}

bool UiEventSystem::IsPressed(int pointerId) const { return Find(pointerId) != nullptr; }

GameObject* UiEventSystem::PressedObject(int pointerId) const {
  const Pointer* p = Find(pointerId);
  Component* c = p ? p->press.Get() : nullptr;
  return c ? &c->Object() : nullptr;
}

PointerEvent UiEventSystem::MakeEvent(const Pointer& p, Vec2 delta) const {
  PointerEvent e;
  e.pointerId = p.id;
  e.position = p.position;
  e.delta = delta;
  e.pressPosition = p.pressPosition;
  e.dragging = p.dragging;
  Component* press = p.press.Get();
  e.pressed = press ? &press->Object() : nullptr;
  return e;
}

void UiEventSystem::PointerDown(int pointerId, Vec2 position) {
  if (Find(pointerId)) Release(pointerId, position, false);  // a missed release
  GameObject* hit = ObjectOf(Raycast(position));

  // A press anywhere but the focused field ends its editing.
  if (InputField* field = m_Focused.Get()) {
    const bool onField =
        hit && (hit == &field->Object() || hit->GetTransform().IsChildOf(field->GetTransform()));
    if (!onField) field->DeactivateInputField();
  }

  Pointer p;
  p.id = pointerId;
  p.position = position;
  p.pressPosition = position;
  p.click = FindHandler<IPointerClickHandler>(hit);
  Component* press = FindHandler<IPointerDownHandler>(hit);
  // Without a down handler the click handler counts as pressed, so PressedObject can report it;
  // the down event below is then dropped by the cast in Deliver.
  p.press = press ? press : p.click.Get();
  p.drag = FindHandler<IDragHandler>(hit);
  p.eligibleForClick = p.click.IsAlive();
  // Stored before the down event goes out, so a handler that asks IsPressed or PressedObject
  // already sees this pointer.
  m_Pointers.push_back(p);
  const PointerEvent e = MakeEvent(p, {});
  Deliver<IPointerDownHandler>(p.press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void UiEventSystem::Move(Pointer& p, Vec2 position) {
  const Vec2 delta = position - p.position;
  p.position = position;
  if (p.eligibleForClick && FindHandler<IPointerClickHandler>(ObjectOf(Raycast(position))) != p.click.Get())
    p.eligibleForClick = false;  // left the element: no click even if it comes back
  if (!p.dragging && p.drag) {
    // Travel is measured from the press, not from the last move, so small steps add up: at
    // threshold 10, two moves of 6 in one direction make 12 and the second starts the drag.
    const Vec2 travel = position - p.pressPosition;
    if (travel.Length() >= m_DragThreshold) {
      p.dragging = true;
      if (p.press.Get() != p.drag.Get()) {
        // The drag belongs to another element (a page view under a button):
        // the pressed one is released and gets no click.
        const Ref<Component> pressed = p.press;
        // Cleared before the event is made, so the event carries no pressed object, and the final
        // release finds no target for a second OnPointerUp.
        p.press.Reset();
        p.eligibleForClick = false;
        const PointerEvent up = MakeEvent(p, delta);
        Deliver<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
      }
      const PointerEvent begin = MakeEvent(p, delta);
      Deliver<IBeginDragHandler>(p.drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
    }
  }
  // The move that starts a drag also gets here, so OnBeginDrag is followed at once by an OnDrag
  // with the same delta.
  if (p.dragging) {
    const PointerEvent e = MakeEvent(p, delta);
    Deliver<IDragHandler>(p.drag, [&](IDragHandler& h) { h.OnDrag(e); });
  }
}

void UiEventSystem::PointerMove(int pointerId, Vec2 position) {
  Pointer* p = Find(pointerId);
  if (!p || position == p->position) return;
  Pointer copy = *p;  // handlers may press or release other pointers
  Move(copy, position);
  // The entry is looked up again because handlers can resize the list; if one released this
  // pointer, the copy is dropped.
  if (Pointer* again = Find(pointerId)) *again = copy;
}

void UiEventSystem::PointerUp(int pointerId, Vec2 position) { Release(pointerId, position, true); }

void UiEventSystem::Release(int pointerId, Vec2 position, bool allowClick) {
  Pointer* found = Find(pointerId);
  if (!found) return;
  Pointer p = *found;
  // The last stretch counts as a move, so it can still start a drag or cancel the click.
  if (allowClick && position != p.position) Move(p, position);
  // Removed before the handlers below run, so they see the pointer as released and a nested
  // release of it does nothing.
  m_Pointers.erase(std::remove_if(m_Pointers.begin(), m_Pointers.end(),
                                  [&](const Pointer& q) { return q.id == pointerId; }),
                   m_Pointers.end());
  p.position = position;
  const PointerEvent e = MakeEvent(p, {});
  Deliver<IPointerUpHandler>(p.press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  // Raycast again after OnPointerUp, since that handler may have moved or hidden the element. The
  // order is up, click, end drag.
  if (allowClick && p.eligibleForClick && p.click &&
      FindHandler<IPointerClickHandler>(ObjectOf(Raycast(position))) == p.click.Get())
    Deliver<IPointerClickHandler>(p.click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  if (p.dragging) Deliver<IEndDragHandler>(p.drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
}

void UiEventSystem::CancelAll() {
  while (!m_Pointers.empty()) {
    // Copied because Release erases the entry, which is also what shortens the list for the loop.
    const Pointer p = m_Pointers.back();
    Release(p.id, p.position, false);
  }
}

InputField* UiEventSystem::Focused() const { return m_Focused.Get(); }

// Only records the field; InputField keeps its own focused flag and calls this when it changes.
void UiEventSystem::SetFocus(InputField* field) { m_Focused = field; }

void UiEventSystem::TypeText(std::string_view utf8) {
  if (InputField* f = m_Focused.Get(); f && f->IsActiveAndEnabled()) f->Type(utf8);
}

void UiEventSystem::PressKey(Key key) {
  if (InputField* f = m_Focused.Get(); f && f->IsActiveAndEnabled()) f->PressKey(key);
}

}  // namespace platform
