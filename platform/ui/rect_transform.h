#pragma once
// The rectangle of an interface element, placed inside its parent's rectangle.
//
// An element's rectangle: the anchors (fractions of the parent's rectangle)
// give a reference area; its size is that area's size plus SizeDelta, and its
// pivot sits at the anchors' point chosen by the pivot plus AnchoredPosition.
// The element's local space has its origin at the pivot, y up, in canvas units.
// Scale and rotation are the object's Transform local scale (x, y) and local
// rotation (about z, counter-clockwise for a positive angle); the Transform's
// position is not used by interface elements.
#include <array>
#include <string>

#include "platform/engine/object.h"
#include "platform/ui/geometry.h"

namespace platform {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 AnchorMin() const { return m_AnchorMin; }
  void SetAnchorMin(Vec2 v) { m_AnchorMin = v; }
  Vec2 AnchorMax() const { return m_AnchorMax; }
  void SetAnchorMax(Vec2 v) { m_AnchorMax = v; }
  void SetAnchors(Vec2 min, Vec2 max) {
    m_AnchorMin = min;
    m_AnchorMax = max;
  }
  Vec2 Pivot() const { return m_Pivot; }
  void SetPivot(Vec2 v) { m_Pivot = v; }
  Vec2 AnchoredPosition() const { return m_AnchoredPosition; }
  void SetAnchoredPosition(Vec2 v) { m_AnchoredPosition = v; }
  Vec2 SizeDelta() const { return m_SizeDelta; }
  void SetSizeDelta(Vec2 v) { m_SizeDelta = v; }
  // Stretches to the parent's whole rectangle (anchors 0..1, no size delta).
  void Stretch();

  // Scale and rotation, kept on the object's Transform.
  Vec2 LocalScale() const;
  void SetLocalScale(Vec2 s);
  float LocalRotationZ() const;
  void SetLocalRotationZ(float degrees);

  // The parent element, or null for a canvas root or a free-standing element.
  RectTransform* ParentRect() const;
  Canvas* RootCanvas() const;

  // The rectangle in the element's local space (origin at the pivot).
  UiRect Rect() const;
  // Sets SizeDelta so that the rectangle gets this size with the current anchors.
  void SetSize(Vec2 size);
  // Local space to screen pixels (y down); for a world-space canvas, to the
  // canvas root's local units instead.
  Affine2 LocalToScreen() const;
  // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> ScreenCorners() const;
  UiRect ScreenRect() const;  // the corners' bounding box
  Vec2 ScreenCenter() const;
  // Screen pixels to local space. False (and out untouched) when the element is
  // on no screen-space canvas or is squashed to nothing by a zero scale.
  bool ScreenPointToLocal(Vec2 screen, Vec2& out) const;

  // Moves the element under a new parent. keepScreenPosition: the pivot keeps
  // its place on screen (the anchored position is recomputed); otherwise the
  // anchored values are kept as they are.
  void SetParent(RectTransform* parent, bool keepScreenPosition);

  // Layout helpers, in the parent's local space.
  Vec2 SizeIn(const UiRect& parentRect) const;
  UiRect LocalRectIn(const UiRect& parentRect) const;
  Vec2 PivotIn(const UiRect& parentRect) const;
  Affine2 LocalToParent(const UiRect& parentRect) const;
  // Scale and rotation as a linear map (no translation).
  Affine2 ScaleRotation() const;

 private:
  void Compute(UiRect& rect, Affine2& toScreen) const;

  Vec2 m_AnchorMin{0.5f, 0.5f};
  Vec2 m_AnchorMax{0.5f, 0.5f};
  Vec2 m_Pivot{0.5f, 0.5f};
  Vec2 m_AnchoredPosition{};
  Vec2 m_SizeDelta{100, 100};
};

// A new active object carrying a RectTransform, under parent when given.
RectTransform& CreateUiObject(Engine& engine, std::string name, RectTransform* parent = nullptr);
RectTransform& CreateUiObject(RectTransform& parent, std::string name);

}  // namespace platform
