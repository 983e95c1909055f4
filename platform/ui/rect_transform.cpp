/*
 * Resolves anchors, pivot, size and the transform's scale and rotation into a rectangle and a
 * matrix to the screen. An element's local origin is its pivot, so rectangles are expressed around
 * it. Compute climbs to the topmost RectTransform and builds the result on the way back down; the
 * screen queries go through it and nothing is cached, so each call costs the depth of the tree.
 * The methods taking a parent rectangle serve callers that already know it, such as the layout
 * pass.
 */
#include "platform/ui/rect_transform.h"

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {
// For a unit quaternion a zero vector part leaves w at 1 or -1, and both mean no turn.
bool IsIdentity(const Quat& q) { return q.x == 0 && q.y == 0 && q.z == 0; }
}  // namespace

void RectTransform::Stretch() {
  m_AnchorMin = {0, 0};
  m_AnchorMax = {1, 1};
  m_SizeDelta = {0, 0};
  m_AnchoredPosition = {0, 0};
}

Vec2 RectTransform::LocalScale() const {
  const Vec3 s = GetTransform().LocalScale();
  return {s.x, s.y};
}

void RectTransform::SetLocalScale(Vec2 s) {
  const Vec3 old = GetTransform().LocalScale();
  // The z scale has no place in the 2D value and is carried over.
  GetTransform().SetLocalScale({s.x, s.y, old.z});
}

float RectTransform::LocalRotationZ() const {
  float z = GetTransform().LocalEulerAngles().z;
  // Brings angles above 180 to the negative side: 270 becomes -90, while 180 stays.
  if (z > 180.0f) z -= 360.0f;
  return z;
}

// Also clears any turn about x and y.
void RectTransform::SetLocalRotationZ(float degrees) { GetTransform().SetLocalEulerAngles({0, 0, degrees}); }

RectTransform* RectTransform::ParentRect() const {
  const Transform* p = GetTransform().Parent();
  return p ? p->Object().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  // A parent without a RectTransform ends the climb, and the result is null when the topmost
  // element found carries no Canvas.
  const RectTransform* at = this;
  while (const RectTransform* up = at->ParentRect()) at = up;
  return at->GetComponent<Canvas>();
}

Vec2 RectTransform::SizeIn(const UiRect& parentRect) const {
  // Anchors set a share of the parent and the delta adds to it: spanning 0 to 1 of a 400 wide
  // parent with delta -20 gives 380. With equal anchors the delta is the whole size.
  return {parentRect.width * (m_AnchorMax.x - m_AnchorMin.x) + m_SizeDelta.x,
          parentRect.height * (m_AnchorMax.y - m_AnchorMin.y) + m_SizeDelta.y};
}

UiRect RectTransform::LocalRectIn(const UiRect& parentRect) const {
  const Vec2 size = SizeIn(parentRect);
  return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::PivotIn(const UiRect& parentRect) const {
  // The reference point lies between the anchors at the pivot's fraction. Anchors 0.2 and 0.6 with
  // pivot 0.5 give 0.4; in a parent 100 wide starting at -50 that is x = -10 before the anchored
  // position is added.
  const float ax = m_AnchorMin.x + (m_AnchorMax.x - m_AnchorMin.x) * m_Pivot.x;
  const float ay = m_AnchorMin.y + (m_AnchorMax.y - m_AnchorMin.y) * m_Pivot.y;
  return {parentRect.x + parentRect.width * ax + m_AnchoredPosition.x,
          parentRect.y + parentRect.height * ay + m_AnchoredPosition.y};
}

Affine2 RectTransform::ScaleRotation() const {
  const Transform& t = GetTransform();
  const Vec3 s = t.LocalScale();
  const Quat q = t.LocalRotation();
  if (IsIdentity(q)) return {s.x, 0, 0, s.y, 0, 0};
  // The rotation's effect on the canvas plane: exact for turns about z, a
  // projection for any other turn.
  const Vec3 ex = q * Vec3{s.x, 0, 0};
  const Vec3 ey = q * Vec3{0, s.y, 0};
  // Written row by row: the images of the x and y axes form the matrix's columns.
  return {ex.x, ey.x, ex.y, ey.y, 0, 0};
}

Affine2 RectTransform::LocalToParent(const UiRect& parentRect) const {
  // Scale and rotation act first, about the pivot at the origin; only then is the pivot moved to
  // its place in the parent.
  return Affine2::Translation(PivotIn(parentRect)) * ScaleRotation();
}

void RectTransform::Compute(UiRect& rect, Affine2& toScreen) const {
  // The parent is tested before the canvas, so a canvas nested under another RectTransform is
  // placed like a normal element.
  if (const RectTransform* parent = ParentRect()) {
    UiRect parentRect;
    Affine2 parentToScreen;
    parent->Compute(parentRect, parentToScreen);
    rect = LocalRectIn(parentRect);
    toScreen = parentToScreen * LocalToParent(parentRect);
    return;
  }
  if (const Canvas* canvas = GetComponent<Canvas>()) {
    rect = canvas->RootRect();
    toScreen = canvas->RootToScreen();
    return;
  }
  // Free-standing: its own size about its pivot, anchored position as offset.
  rect = LocalRectIn(UiRect{});
  toScreen = LocalToParent(UiRect{});
}

UiRect RectTransform::Rect() const {
  UiRect r;
  Affine2 m;
  Compute(r, m);
  return r;
}

void RectTransform::SetSize(Vec2 size) {
  const RectTransform* parent = ParentRect();
  const Vec2 parentSize = parent ? parent->Rect().Size() : Vec2{};
  // The reverse of SizeIn: asking for 380 while stretched across a 400 wide parent stores -20. The
  // anchors stay as they are.
  m_SizeDelta = {size.x - parentSize.x * (m_AnchorMax.x - m_AnchorMin.x),
                 size.y - parentSize.y * (m_AnchorMax.y - m_AnchorMin.y)};
}

Affine2 RectTransform::LocalToScreen() const {
  UiRect r;
  Affine2 m;
  Compute(r, m);
  return m;
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
  UiRect r;
  Affine2 m;
  Compute(r, m);
  return MapCorners(m, r);
}

// For a turned element this is the upright box around its four corners, larger than the element
// itself.
UiRect RectTransform::ScreenRect() const { return BoundsOf(ScreenCorners()); }

Vec2 RectTransform::ScreenCenter() const {
  UiRect r;
  Affine2 m;
  Compute(r, m);
  return m.Apply(r.Center());
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& out) const {
  const Canvas* canvas = RootCanvas();
  // World-space canvases are refused, and on each false return `out` is left untouched.
  if (!canvas || canvas->Mode() == CanvasRenderMode::WorldSpace) return false;
  Affine2 inverse;
  if (!LocalToScreen().Inverse(inverse)) return false;
  out = inverse.Apply(screen);
  return true;
}

void RectTransform::SetParent(RectTransform* parent, bool keepScreenPosition) {
  // Taken before the parent changes, since the matrix depends on the old chain. Local (0, 0) is
  // the pivot, the one point that is kept; size, scale and rotation may look different under the
  // new parent.
  const Vec2 pivotOnScreen = LocalToScreen().Apply({0, 0});
  GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, false);
  if (!keepScreenPosition || !parent) return;
  UiRect parentRect;
  Affine2 parentToScreen;
  parent->Compute(parentRect, parentToScreen);
  Affine2 screenToParent;
  // A parent scaled to zero has no inverse, so the old anchored position stays.
  if (!parentToScreen.Inverse(screenToParent)) return;
  const Vec2 want = screenToParent.Apply(pivotOnScreen);
  // Cleared first so that PivotIn returns the bare anchor point. If that is x = 10 and the pivot
  // belongs at 25, the new offset is 15.
  m_AnchoredPosition = {0, 0};
  m_AnchoredPosition = want - PivotIn(parentRect);
}

RectTransform& CreateUiObject(Engine& engine, std::string name, RectTransform* parent) {
  GameObject& o = engine.CreateObject(std::move(name), parent ? &parent->GetTransform() : nullptr);
  return o.AddComponent<RectTransform>();
}

RectTransform& CreateUiObject(RectTransform& parent, std::string name) {
  return CreateUiObject(parent.Object().GetEngine(), std::move(name), &parent);
}

}  // namespace platform
