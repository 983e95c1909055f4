#pragma once
// Interface elements by path, for the headless runner's scripts and tests.
// "MainMenuPanel/StartButton": the first name is a canvas or a direct child of
// a canvas, the rest a path of child names below it. When that path does not
// exist, a name that is not a child of the element before it is looked for
// anywhere below that element ("ShopPanel/Grid/car_cyber" finds a tile deep
// inside the grid). Hidden elements are found
// too; canvases are searched topmost first.
#include <string>
#include <string_view>

#include "platform/engine/object.h"

namespace platform {

class Engine;
class RectTransform;
class UiEventSystem;

enum class UiClickResult {
  Clicked,   // the press and release went to the element
  NotFound,  // no element at that path
  Hidden,    // the element is not active in the hierarchy
  Blocked,   // another element lies on top of its centre; nothing was sent
  NoTarget,  // nothing under its centre takes pointers (no pointer target)
};

struct UiClickOutcome {
  UiClickResult result = UiClickResult::NotFound;
  std::string blocker;  // Blocked: the path of the element on top
  explicit operator bool() const { return result == UiClickResult::Clicked; }
};

namespace UiPath {
GameObject* Find(Engine& engine, std::string_view path);
// On the current engine.
GameObject* Find(std::string_view path);
// The element's path from its canvas, "Canvas/MainMenuPanel/StartButton".
std::string Of(const GameObject& object);
// A tap (down, then up) at the element's centre through the normal routing.
UiClickOutcome Click(UiEventSystem& events, std::string_view path);
// With the current event system; NotFound when there is none.
UiClickOutcome Click(std::string_view path);
// "clicked", "not found", "hidden", "blocked", "not a pointer target".
std::string_view Describe(UiClickResult result);
}  // namespace UiPath

}  // namespace platform
