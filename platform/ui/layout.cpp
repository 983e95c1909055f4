/*
 * Sizes and positions the children of layout groups, and repeats that work for each frame at a
 * lower cost than a full walk. Both groups collect their children with ActiveChildren, align the
 * whole block with AlignX and AlignY, and hand each slot to UiLayout::PlaceChild; y grows upward,
 * so rows move down by subtraction. UiLayoutPass walks the canvases once, recording the elements
 * that lead to a controller, then replays that record while the engine's structure version stays
 * the same. Parents must come before children throughout, because a controller changes the
 * rectangles its children are measured from.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/walk.h"

namespace platform {

namespace {

// Fractions for the free room: 0 left/top, 0.5 centre, 1 right/bottom.
float AlignX(ChildAlignment a) { return float(int(a) % 3) * 0.5f; }
// ChildAlignment lists its values in rows of three, so the remainder picks the column and the
// quotient the row. MiddleRight is 5: 5 % 3 = 2 gives x 1.0 and 5 / 3 = 1 gives y 0.5. Reordering
// the enum would break both functions.
float AlignY(ChildAlignment a) { return float(int(a) / 3) * 0.5f; }

void ActiveChildren(const RectTransform& self, std::vector<RectTransform*>& out) {
  out.clear();
  for (Transform* t : self.GetTransform().Children()) {
    GameObject& o = t->Object();
    // Inactive children, and those without a RectTransform, take no slot, so the others close up.
    if (!o.ActiveSelf()) continue;
    if (auto* r = o.GetComponent<RectTransform>()) out.push_back(r);
  }
}

}  // namespace

void UiLayout::PlaceChild(RectTransform& child, const UiRect& parentRect, Vec2 topLeft, Vec2 size) {
  // With both anchors on one point the parent's size adds nothing, so the size delta below is the
  // child's size itself.
  child.SetAnchors({0, 1}, {0, 1});
  child.SetSizeDelta(size);
  const Vec2 pivot = child.Pivot();
  const Vec2 parentTopLeft{parentRect.x, parentRect.y + parentRect.height};
  // The anchored position places the pivot, not the corner. A 100 by 40 child with a centred pivot
  // in the parent's top-left corner gets (50, -20).
  child.SetAnchoredPosition({topLeft.x - parentTopLeft.x + pivot.x * size.x,
                             topLeft.y - parentTopLeft.y - (1.0f - pivot.y) * size.y});
}

void LinearLayoutGroup::ApplyLayout(RectTransform& self, const UiRect& rect) {
  std::vector<RectTransform*> children;
  ActiveChildren(self, children);
  if (children.empty()) return;
  if (m_Reverse) std::reverse(children.begin(), children.end());
  const float innerW = rect.width - m_Padding.left - m_Padding.right;
  const float innerH = rect.height - m_Padding.top - m_Padding.bottom;
  const float n = float(children.size());
  const float along = m_Vertical ? innerH : innerW;
  // The empty check above keeps n at 1 or more. An inner length of 320 with spacing 10 and three
  // children gives (320 - 20) / 3 = 100 each.
  const float shared = (along - m_Spacing * (n - 1)) / n;
  const bool controlAlong = m_Vertical ? m_ChildControlHeight : m_ChildControlWidth;
  const bool controlAcross = m_Vertical ? m_ChildControlWidth : m_ChildControlHeight;

  // Sizes first, so the whole run can be aligned.
  std::vector<Vec2> sizes;
  sizes.reserve(children.size());
  float total = m_Spacing * (n - 1);
  for (RectTransform* c : children) {
    // Measured with the child's present anchors. PlaceChild then pins it to the corner with this
    // size, so the next pass reads the same size back.
    Vec2 s = c->LocalRectIn(rect).Size();
    if (m_Vertical) {
      if (controlAlong) s.y = shared;
      if (controlAcross) s.x = innerW;
      total += s.y;
    } else {
      if (controlAlong) s.x = shared;
      if (controlAcross) s.y = innerH;
      total += s.x;
    }
    sizes.push_back(s);
  }
  const float left = rect.x + m_Padding.left;
  const float top = rect.y + rect.height - m_Padding.top;
  // Distance from the left or top inner edge to the first child. Inner length 300 with two
  // children of 100 and spacing 20 leaves 80, so centring starts at 40. When the group controls
  // this axis the children fill it and nothing is left to align.
  float cursor = (along - total) * (m_Vertical ? AlignY(m_ChildAlignment) : AlignX(m_ChildAlignment));
  for (size_t i = 0; i < children.size(); ++i) {
    const Vec2 s = sizes[i];
    Vec2 topLeft;
    if (m_Vertical) {
      topLeft = {left + (innerW - s.x) * AlignX(m_ChildAlignment), top - cursor};
      cursor += s.y + m_Spacing;
    } else {
      topLeft = {left + cursor, top - (innerH - s.y) * AlignY(m_ChildAlignment)};
      cursor += s.x + m_Spacing;
    }
    UiLayout::PlaceChild(*children[i], rect, topLeft, s);
  }
}

void GridLayoutGroup::CellCounts(const UiRect& rect, int children, int& columns, int& rows) const {
  // At least one, so the clamp below has a valid range even for an empty grid.
  const int n = std::max(children, 1);
  if (m_Constraint == GridConstraint::FixedColumnCount) {
    columns = m_ConstraintCount;
  } else if (m_Constraint == GridConstraint::FixedRowCount) {
    // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    columns = (n + m_ConstraintCount - 1) / m_ConstraintCount;
  } else {
    const float inner = rect.width - m_Padding.left - m_Padding.right;
    const float step = m_CellSize.x + m_Spacing.x;
    // The last column needs no spacing after it, so one spacing is added before dividing: inner
    // width 320, cells of 100 and spacing 10 give 330 / 110 = 3, where 320 / 110 would give 2. The
    // 0.001 keeps an exact fit from losing a column to rounding.
    columns = step > 0 ? int(std::floor((inner + m_Spacing.x + 0.001f) / step)) : 1;
  }
  // Never more columns than children, so a short single row is aligned by the cells it really has.
  columns = std::clamp(columns, 1, n);
  rows = (n + columns - 1) / columns;
}

void GridLayoutGroup::ApplyLayout(RectTransform& self, const UiRect& rect) {
  std::vector<RectTransform*> children;
  ActiveChildren(self, children);
  if (children.empty()) return;
  int columns = 1, rows = 1;
  CellCounts(rect, int(children.size()), columns, rows);
  const float blockW = columns * m_CellSize.x + (columns - 1) * m_Spacing.x;
  const float blockH = rows * m_CellSize.y + (rows - 1) * m_Spacing.y;
  const float innerW = rect.width - m_Padding.left - m_Padding.right;
  const float innerH = rect.height - m_Padding.top - m_Padding.bottom;
  const float x0 = rect.x + m_Padding.left + (innerW - blockW) * AlignX(m_ChildAlignment);
  const float y0 = rect.y + rect.height - m_Padding.top - (innerH - blockH) * AlignY(m_ChildAlignment);
  for (size_t i = 0; i < children.size(); ++i) {
    // With 3 columns, child 4 lands in column 1 of row 1, both counted from 0.
    const int col = int(i) % columns;
    const int row = int(i) / columns;
    const Vec2 topLeft{x0 + col * (m_CellSize.x + m_Spacing.x), y0 - row * (m_CellSize.y + m_Spacing.y)};
    UiLayout::PlaceChild(*children[i], rect, topLeft, m_CellSize);
  }
}

void UiLayout::ApplyAll(Engine& engine) {
  // The visitor only returns true; the controllers run as the walk prepares each node.
  Canvas::ForEachRoot(engine, [](Canvas& c) { WalkCanvas(c, [](const UiNode&) { return true; }); });
}

void UiLayoutPass::Run(Engine& engine) {
  if (m_Version != 0 && m_Version == engine.StructureVersion()) {
    Replay();
  } else {
    // This walk also applies the layout, so no replay has to follow it.
    WalkAndRecord(engine);
  }
  // A controller that changed the shape leaves a record that may not hold.
  if (m_Version != engine.StructureVersion()) m_Version = 0;
}

// The walk of WalkCanvas, noting each element and the controllers that ran on it.
void UiLayoutPass::WalkAndRecord(Engine& engine) {
  m_Steps.clear();
  m_Controllers.clear();
  // Read before any controller runs. If one changes the structure during the walk, the stored
  // version is already old and Run drops the record.
  const uint64_t version = engine.StructureVersion();
  Canvas::ForEachRoot(engine, [this](Canvas& c) {
    UiNode root;
    root.rect = &c.Rect();
    root.local = c.RootRect();
    root.toScreen = c.RootToScreen();
    detail::PrepareUiNode(root);
    // Record runs before RecordChildren is entered, so a parent's step comes ahead of its
    // children's.
    RecordChildren(root, Record(root, -1, &c));
  });
  // Keep an element only when a controller sits on it or below it.
  for (size_t i = m_Steps.size(); i-- > 0;)
    if (m_Steps[i].controllerCount > 0 || m_Steps[i].keep)
      if (m_Steps[i].parent >= 0) m_Steps[size_t(m_Steps[i].parent)].keep = true;
  // Compacts the steps in place. A kept step's parent is also kept and comes earlier, so its new
  // index is already in m_Remap: if step 1 is dropped, step 2 becomes 1 and its children point to
  // 1.
  m_Remap.assign(m_Steps.size(), -1);
  size_t kept = 0;
  for (size_t i = 0; i < m_Steps.size(); ++i) {
    Step s = m_Steps[i];
    if (s.controllerCount == 0 && !s.keep) continue;
    s.parent = s.parent >= 0 ? m_Remap[size_t(s.parent)] : -1;
    m_Remap[i] = int(kept);
    m_Steps[kept++] = s;
  }
  // Dropped steps had no controllers, so the firstController indices of the others still hold.
  m_Steps.resize(kept);
  m_Version = version;
}

void UiLayoutPass::RecordChildren(const UiNode& parent, int parentIndex) {
  const auto& children = parent.rect->GetTransform().Children();
  for (size_t i = 0; i < children.size(); ++i) {
    UiNode node;
    // A refused child is left out together with everything below it.
    if (!detail::ChildUiNode(parent, *children[i], node)) continue;
    RecordChildren(node, Record(node, parentIndex, nullptr));
  }
}

// The controllers PrepareUiNode runs on the node, in its order.
int UiLayoutPass::Record(const UiNode& node, int parentIndex, Canvas* canvas) {
  Step s;
  s.rect = node.rect;
  s.canvas = canvas;
  s.parent = parentIndex;
  s.firstController = uint32_t(m_Controllers.size());
  bool graphic = false;
  for (const auto& owned : node.rect->Object().Components()) {
    Component* c = owned.get();
    if (c == node.rect || !c->Enabled()) continue;
    if (!graphic && dynamic_cast<Graphic*>(c)) {
      graphic = true;
      continue;
    }
    if (dynamic_cast<RectMask*>(c)) continue;
    if (auto* layout = dynamic_cast<ILayoutController*>(c)) m_Controllers.push_back(layout);
  }
  s.controllerCount = uint32_t(m_Controllers.size()) - s.firstController;
  m_Steps.push_back(s);
  return int(m_Steps.size()) - 1;
}

void UiLayoutPass::Replay() {
  for (Step& s : m_Steps) {
    // Pre-order means the parent's rectangle is already renewed and its controllers have already
    // placed this element. Only canvas roots have parent -1, and they take the other branch.
    s.local = s.canvas ? s.canvas->RootRect() : s.rect->LocalRectIn(m_Steps[size_t(s.parent)].local);
    for (uint32_t i = 0; i < s.controllerCount; ++i)
      m_Controllers[s.firstController + i]->ApplyLayout(*s.rect, s.local);
  }
}

}  // namespace platform
