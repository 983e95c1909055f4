/*
 * Looks up interface elements by slash-separated names and taps them through the event system.
 * Find tries the literal path on each canvas first, then goes name by name, searching deeper where
 * a direct child is missing. Click builds on Find and tests what lies under the element's centre
 * before it sends anything. Of goes the other way, from object to path, and names the element that
 * blocked a tap.
 */
#include "platform/ui/path.h"

#include <algorithm>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

// A synthetic tap uses its own pointer so it never mixes with a real one.
constexpr int kScriptPointerId = -100;

std::vector<Canvas*> SearchOrder(Engine& engine) {
  // Root canvases that TopFirst leaves out are added at the end, so they can still be found but
  // never win over a listed one.
  std::vector<Canvas*> order = Canvas::TopFirst(engine);
  for (Canvas* c : Canvas::All(engine))
    if (c->IsRoot() && std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
  return order;
}

bool Within(const GameObject& o, const GameObject& root) {
  return &o == &root || o.GetTransform().IsChildOf(root.GetTransform());
}

// The first descendant of `root` with that name, depth first in child order.
Transform* FindDescendant(const Transform& root, std::string_view name) {
  for (Transform* c : root.Children()) {
    if (c->Object().Name() == name) return c;
    // Each child is searched to the bottom before its next sibling, so a deep match under the
    // first child beats a direct match on the second.
    if (Transform* deeper = FindDescendant(*c, name)) return deeper;
  }
  return nullptr;
}

GameObject* FindExact(Engine& engine, std::string_view path) {
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  // Both readings of the path are tried on one canvas before the next, so the canvas earlier in
  // the order wins whichever reading matches.
  for (Canvas* c : SearchOrder(engine)) {
    Transform& root = c->GetTransform();
    if (c->Object().Name() == first) {
      if (rest.empty()) return &c->Object();
      if (Transform* t = root.Find(rest)) return &t->Object();
    }
    // Also reached when the canvas name matched but the rest did not, so a canvas "Menu" holding a
    // child "Menu" still resolves "Menu/Start".
    if (Transform* t = root.Find(path)) return &t->Object();
  }
  return nullptr;
}

}  // namespace

GameObject* UiPath::Find(Engine& engine, std::string_view path) {
  if (GameObject* exact = FindExact(engine, path)) return exact;
  // "Panel/Grid/Item/Part": past the first name, a name that is not a child
  // may sit deeper below the element found so far.
  const size_t slash = path.find('/');
  // A single name gets no deep search; it must be a canvas or a direct child of one.
  if (slash == std::string_view::npos) return nullptr;
  GameObject* at = FindExact(engine, path.substr(0, slash));
  std::string_view rest = path.substr(slash + 1);
  while (at && !rest.empty()) {
    const size_t next = rest.find('/');
    const std::string_view name = rest.substr(0, next);
    Transform* found = at->GetTransform().Find(name);
    // A direct child is preferred to a deeper one. Each name settles on one element with no going
    // back, so a later name that is missing below it ends the search with null.
    if (!found) found = FindDescendant(at->GetTransform(), name);
    at = found ? &found->Object() : nullptr;
    rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
  }
  return at;
}

GameObject* UiPath::Find(std::string_view path) {
  return Engine::HasCurrent() ? Find(Engine::Current(), path) : nullptr;
}

std::string UiPath::Of(const GameObject& object) {
  std::string path = object.Name();
  for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
    path = t->Object().Name() + "/" + path;
    // Stops once the root canvas is in the path; nested canvases are passed through like other
    // parents.
    if (const Canvas* c = t->Object().GetComponent<Canvas>(); c && c->IsRoot()) break;
  }
  return path;
}

UiClickOutcome UiPath::Click(UiEventSystem& events, std::string_view path) {
  UiClickOutcome out;
  GameObject* target = Find(events.GetEngine(), path);
  const RectTransform* rect = target ? target->GetComponent<RectTransform>() : nullptr;
  // An element without a RectTransform has no centre to tap, so it also reports the default
  // NotFound.
  if (!rect) return out;
  if (!target->ActiveInHierarchy()) {
    out.result = UiClickResult::Hidden;
    return out;
  }
  const Vec2 centre = rect->ScreenCenter();
  const Graphic* hit = events.Raycast(centre);
  if (!hit) {
    out.result = UiClickResult::NoTarget;
    return out;
  }
  // A hit on a descendant counts as the target, such as a label lying on its button.
  if (!Within(hit->Object(), *target)) {
    out.result = UiClickResult::Blocked;
    out.blocker = Of(hit->Object());
    return out;
  }
  // Down and up share one point, so the tap itself has no movement that could become a drag.
  events.PointerDown(kScriptPointerId, centre);
  events.PointerUp(kScriptPointerId, centre);
  out.result = UiClickResult::Clicked;
  return out;
}

UiClickOutcome UiPath::Click(std::string_view path) {
  UiEventSystem* events = UiEventSystem::Current();
  if (!events) return {};
  return Click(*events, path);
}

std::string_view UiPath::Describe(UiClickResult result) {
  switch (result) {
    case UiClickResult::Clicked:
      return "clicked";
    case UiClickResult::NotFound:
      return "not found";
    case UiClickResult::Hidden:
      return "hidden";
    case UiClickResult::Blocked:
      return "blocked";
    case UiClickResult::NoTarget:
      return "not a pointer target";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

}  // namespace platform
