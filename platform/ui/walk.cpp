/*
 * Readies one node of the canvas walk: picks its graphic, narrows its clip rectangle and runs its
 * layout controllers, in the order the components are listed. The caller fills in the rectangle,
 * the screen map and the inherited clip first, and visits the children only afterwards.
 */
#include "platform/ui/walk.h"

#include <algorithm>

#include "platform/ui/layout.h"

namespace platform {

namespace detail {

void PrepareUiNode(UiNode& node) {
  for (const auto& owned : node.rect->Object().Components()) {
    Component* c = owned.get();
    if (c == node.rect || !c->Enabled()) continue;
    if (!node.graphic)
      if (auto* g = dynamic_cast<Graphic*>(c)) {
        node.graphic = g;
        continue;
      }
    if (dynamic_cast<RectMask*>(c)) {
      const UiRect bounds = BoundsOf(MapCorners(node.toScreen, node.local));
      if (node.clipped) {
        const float x0 = std::max(bounds.x, node.clip.x), y0 = std::max(bounds.y, node.clip.y);
        const float x1 = std::min(bounds.x + bounds.width, node.clip.x + node.clip.width);
        const float y1 = std::min(bounds.y + bounds.height, node.clip.y + node.clip.height);
        // Nested masks intersect: x from 0 to 100 and from 60 to 150 leaves 60 to 100. Masks that
        // do not meet give a zero size, not a negative one.
        node.clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
      } else {
        node.clip = bounds;
      }
      node.clipped = true;
      continue;
    }
    if (auto* layout = dynamic_cast<ILayoutController*>(c)) layout->ApplyLayout(*node.rect, node.local);
  }
}

}  // namespace detail

}  // namespace platform
