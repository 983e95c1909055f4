/*
 * Flattens the interface trees into lists that can be drawn in sequence. BuildDrawList reverses
 * the topmost-first canvas order and has WalkCanvas call a visitor for each node, whose return
 * value decides whether the walk goes below that node.
 */
#include "platform/ui/draw.h"

#include <cmath>

#include "platform/ui/walk.h"

namespace platform {

size_t UiDrawList::ItemCount() const {
  size_t n = 0;
  for (const auto& c : canvases) n += c.items.size();
  return n;
}

const UiDrawItem* UiDrawList::Find(const GameObject& object) const {
  for (const auto& c : canvases)
    for (const auto& i : c.items)
      if (i.object == &object) return &i;
  return nullptr;
}

UiDrawList BuildDrawList(Engine& engine) {
  UiDrawList list;
  const std::vector<Canvas*> top = Canvas::TopFirst(engine);
  for (auto it = top.rbegin(); it != top.rend(); ++it) {
    Canvas& canvas = **it;
    UiCanvasDraw draw;
    draw.canvas = &canvas;
    draw.mode = canvas.Mode();
    draw.sortOrder = canvas.SortOrder();
    draw.scaleFactor = canvas.ScaleFactor();
    WalkCanvas(canvas, [&](const UiNode& n) {
      // An empty clip rectangle hides the whole subtree, so the walk stops here. A transparent
      // graphic skips only itself, and its children are still visited.
      if (n.clipped && (n.clip.width <= 0 || n.clip.height <= 0)) return false;
      if (!n.graphic || n.graphic->Color().a <= 0) return true;
      UiDrawItem item;
      item.color = n.graphic->Color();
      if (!n.graphic->Describe(item)) return true;
      item.object = &n.rect->Object();
      item.corners = MapCorners(n.toScreen, n.local);
      item.bounds = BoundsOf(item.corners);
      // The lengths of the mapped unit axes are the element's scales: width 50 under scale 2 gives
      // size 100. On screen, ex = (0, -1) flips to atan2(1, 0), a rotation of 90 degrees.
      const Vec2 ex = n.toScreen.ApplyVector({1, 0});
      const Vec2 ey = n.toScreen.ApplyVector({0, 1});
      item.size = {n.local.width * ex.Length(), n.local.height * ey.Length()};
      // Screen space is y down, so a turn that looks counter-clockwise has a
      // negative y component there.
      const float flip = canvas.Mode() == CanvasRenderMode::WorldSpace ? 1.0f : -1.0f;
      item.rotation = std::atan2(flip * ex.y, ex.x) * kRad2Deg;
      item.fontScale = ey.Length();
      item.clipped = n.clipped;
      item.clip = n.clip;
      draw.items.push_back(item);
      return true;
    });
    list.canvases.push_back(std::move(draw));
  }
  return list;
}

}  // namespace platform
