#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {
Vec2 ScreenSize() { return {float(Screen::Width()), float(Screen::Height())}; }

// Awake canvases, the one enabled last at the end; each removes itself when
// destroyed, so the list never holds a dead one and needs no reset.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

void Canvas::Awake() {
  Rect();
  Registry().push_back(this);
}

void Canvas::OnEnable() {
  std::erase(Registry(), this);
  Registry().push_back(this);
}

void Canvas::OnDestroy() { std::erase(Registry(), this); }

RectTransform& Canvas::Rect() const {
  // Also before waking: a builder fills the canvas before anything wakes.
  if (!m_Rect) m_Rect = GetComponent<RectTransform>();
  if (!m_Rect) m_Rect = &Object().AddComponent<RectTransform>();
  return *m_Rect;
}

bool Canvas::IsRoot() const {
  const Transform* p = GetTransform().Parent();
  return !p || !p->Object().GetComponent<RectTransform>();
}

float Canvas::ScaleFactor() const {
  if (m_RenderMode == CanvasRenderMode::WorldSpace) return 1.0f;
  if (m_ScaleMode == CanvasScaleMode::ConstantPixelSize) return m_ConstantScaleFactor;
  const Vec2 screen = ScreenSize();
  if (m_ReferenceResolution.x <= 0 || m_ReferenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1.0f;
  const float w = std::log2(screen.x / m_ReferenceResolution.x);
  const float h = std::log2(screen.y / m_ReferenceResolution.y);
  return std::exp2(Lerp(w, h, m_MatchWidthOrHeight));
}

Vec2 Canvas::Size() const {
  if (m_RenderMode == CanvasRenderMode::WorldSpace) return m_Rect ? m_Rect->SizeDelta() : Vec2{};
  const float s = ScaleFactor();
  const Vec2 screen = ScreenSize();
  return s > 0 ? Vec2{screen.x / s, screen.y / s} : Vec2{};
}

UiRect Canvas::RootRect() const {
  const Vec2 size = Size();
  const Vec2 pivot = m_Rect ? m_Rect->Pivot() : Vec2{0.5f, 0.5f};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine2 Canvas::RootToScreen() const {
  if (m_RenderMode == CanvasRenderMode::WorldSpace) return {};
  const float s = ScaleFactor();
  const Vec2 size = Size();
  const Vec2 pivot = m_Rect ? m_Rect->Pivot() : Vec2{0.5f, 0.5f};
  const float screenHeight = ScreenSize().y;
  // From the pivot, y up, to pixels from the top-left, y down.
  return {s, 0, 0, -s, s * pivot.x * size.x, screenHeight - s * pivot.y * size.y};
}

std::vector<Canvas*> Canvas::All(const Engine& engine) {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (&c->Object().GetEngine() == &engine) out.push_back(c);
  return out;
}

std::vector<Canvas*> Canvas::TopFirst(const Engine& engine) {
  std::vector<Canvas*> out;
  TopFirst(engine, out);
  return out;
}

void Canvas::TopFirst(const Engine& engine, std::vector<Canvas*>& out) {
  out.clear();
  const std::vector<Canvas*>& all = Registry();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {  // the later enabled first
    Canvas* c = *it;
    if (&c->Object().GetEngine() == &engine && c->IsActiveAndEnabled() && c->IsRoot()) out.push_back(c);
  }
  auto overlay = [](const Canvas* c) { return c->m_RenderMode == CanvasRenderMode::ScreenSpaceOverlay; };
  auto before = [&](const Canvas* a, const Canvas* b) {
    if (overlay(a) != overlay(b)) return overlay(a);
    return a->m_SortOrder > b->m_SortOrder;
  };
  // A stable insertion sort: there are a few canvases, and std::stable_sort
  // would allocate a buffer on every call.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    for (; j > 0 && before(c, out[j - 1]); --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

void Canvas::ForEachRoot(const Engine& engine, const std::function<void(Canvas&)>& call) {
  for (Canvas* c : Registry())
    if (&c->Object().GetEngine() == &engine && c->IsActiveAndEnabled() && c->IsRoot()) call(*c);
}

}  // namespace platform
