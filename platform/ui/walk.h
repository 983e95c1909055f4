#pragma once
// One pass over a canvas tree: every active element in back-to-front order
// (pre-order: a parent before its children, earlier siblings first), with its
// rectangle and local-to-screen map, after its parent's layout has placed it.
// Used by hit tests, layout and the draw list.
#include "platform/ui/canvas.h"
#include "platform/ui/geometry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform {

struct UiNode {
  RectTransform* rect = nullptr;
  UiRect local;                // the element's rectangle in its own space
  Affine2 toScreen;            // its space to screen pixels
  Graphic* graphic = nullptr;  // the first graphic on the object
  bool clipped = false;        // a RectMask above (or on) the element
  UiRect clip;                 // that mask's screen bounds
};

namespace detail {
// Finds the node's graphic and mask and runs its layout controllers.
void PrepareUiNode(UiNode& node);

// The node of an active child element of `parent`, placed and prepared;
// false when the child is inactive or not an element.
inline bool ChildUiNode(const UiNode& parent, Transform& child, UiNode& node) {
  GameObject& o = child.Object();
  if (!o.ActiveSelf()) return false;
  RectTransform* r = o.GetComponent<RectTransform>();
  if (!r) return false;
  node = UiNode{};
  node.rect = r;
  node.local = r->LocalRectIn(parent.local);
  node.toScreen = parent.toScreen * r->LocalToParent(parent.local);
  node.clipped = parent.clipped;
  node.clip = parent.clip;
  PrepareUiNode(node);
  return true;
}

template <class Visit>
void WalkUiChildren(const UiNode& parent, Visit& visit) {
  const auto& children = parent.rect->GetTransform().Children();
  for (size_t i = 0; i < children.size(); ++i) {
    UiNode node;
    if (!ChildUiNode(parent, *children[i], node)) continue;
    if (visit(static_cast<const UiNode&>(node))) WalkUiChildren(node, visit);
  }
}
}  // namespace detail

// visit(const UiNode&) returns false to skip the node's children.
template <class Visit>
void WalkCanvas(Canvas& canvas, Visit&& visit) {
  UiNode root;
  root.rect = &canvas.Rect();
  root.local = canvas.RootRect();
  root.toScreen = canvas.RootToScreen();
  detail::PrepareUiNode(root);
  if (visit(static_cast<const UiNode&>(root))) detail::WalkUiChildren(root, visit);
}

}  // namespace platform
