#pragma once
// A touch catcher: an interface element that draws nothing yet takes the
// pointers over its rectangle, so the receivers on its object get them.
#include "platform/ui/graphic.h"

namespace ui {

class GuiCollider : public platform::Graphic {
 public:
  GuiCollider() { SetRaycastTarget(true); }
  // No geometry: nothing is drawn.
  bool Describe(platform::UiDrawItem&) const override { return false; }
};

}  // namespace ui
