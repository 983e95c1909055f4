#pragma once
// Automatic placement of an element's children, applied on every interface
// pass (before hit tests and before drawing), parents before children.
//
// Layout groups place their active children and set each child's anchors and
// pivot-relative position so that its rectangle lands in its slot; the child
// keeps its own size unless the group controls it.
#include <cstdint>
#include <vector>

#include "platform/engine/object.h"
#include "platform/ui/geometry.h"

namespace platform {

class RectTransform;

// Anything that places its object's children (layout groups, page views).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  // rect: the element's own rectangle, in its local space.
  virtual void ApplyLayout(RectTransform& self, const UiRect& rect) = 0;
};

// Clips pointer hits (and, through the draw list, drawing) to its rectangle.
class RectMask : public Component {};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Where the children sit when they leave room: upper, middle or lower, and
// left, center or right.
enum class ChildAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class LayoutGroup : public Component, public ILayoutController {
 public:
  const platform::Padding& Padding() const { return m_Padding; }
  void SetPadding(const platform::Padding& p) { m_Padding = p; }
  platform::ChildAlignment ChildAlignment() const { return m_ChildAlignment; }
  void SetChildAlignment(platform::ChildAlignment a) { m_ChildAlignment = a; }

 protected:
  platform::Padding m_Padding;
  platform::ChildAlignment m_ChildAlignment = platform::ChildAlignment::UpperLeft;
};

// A row (horizontal) or a column (vertical) of children with spacing.
// ChildControlWidth/Height: the group sets the children's size along that
// axis: along the row the free room is shared out evenly, across it the child
// takes the inner height (or width). Otherwise children keep their size.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return m_Spacing; }
  void SetSpacing(float s) { m_Spacing = s; }
  bool ChildControlWidth() const { return m_ChildControlWidth; }
  void SetChildControlWidth(bool on) { m_ChildControlWidth = on; }
  bool ChildControlHeight() const { return m_ChildControlHeight; }
  void SetChildControlHeight(bool on) { m_ChildControlHeight = on; }
  bool ReverseArrangement() const { return m_Reverse; }
  void SetReverseArrangement(bool on) { m_Reverse = on; }

  void ApplyLayout(RectTransform& self, const UiRect& rect) override;

 protected:
  explicit LinearLayoutGroup(bool vertical) : m_Vertical(vertical) {}

 private:
  bool m_Vertical;
  float m_Spacing = 0;
  bool m_ChildControlWidth = false;
  bool m_ChildControlHeight = false;
  bool m_Reverse = false;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size, filled row by row from the upper left; the block of cells
// sits in the inner area by ChildAlignment. Flexible: as many columns as fit.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 CellSize() const { return m_CellSize; }
  void SetCellSize(Vec2 s) { m_CellSize = s; }
  Vec2 Spacing() const { return m_Spacing; }
  void SetSpacing(Vec2 s) { m_Spacing = s; }
  GridConstraint Constraint() const { return m_Constraint; }
  void SetConstraint(GridConstraint c) { m_Constraint = c; }
  int ConstraintCount() const { return m_ConstraintCount; }
  void SetConstraintCount(int n) { m_ConstraintCount = n < 1 ? 1 : n; }

  // Columns and rows the grid uses for `children` cells inside `rect`.
  void CellCounts(const UiRect& rect, int children, int& columns, int& rows) const;

  void ApplyLayout(RectTransform& self, const UiRect& rect) override;

 private:
  Vec2 m_CellSize{100, 100};
  Vec2 m_Spacing{};
  GridConstraint m_Constraint = GridConstraint::Flexible;
  int m_ConstraintCount = 2;
};

class Canvas;
struct UiNode;

namespace UiLayout {
// Lays out every root canvas of the engine.
void ApplyAll(Engine& engine);
// Places a child so its rectangle's top-left corner is at `topLeft` (in the
// parent's local space) with the given size; anchors go to the parent's
// top-left corner.
void PlaceChild(RectTransform& child, const UiRect& parentRect, Vec2 topLeft, Vec2 size);
}  // namespace UiLayout

// The layout of every frame, the same as ApplyAll. While the interface keeps
// its shape (Engine::StructureVersion) only the elements on the way down to a
// layout controller are measured again, in the walk's order, so each
// controller gets the rectangle and children a whole walk would give it; the
// rest of the tree, which nothing changes, is not walked.
class UiLayoutPass {
 public:
  void Run(Engine& engine);

 private:
  struct Step {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;  // a canvas root: its rectangle comes from the canvas
    int parent = -1;
    uint32_t firstController = 0, controllerCount = 0;
    UiRect local;
    bool keep = false;
  };
  void WalkAndRecord(Engine& engine);
  void RecordChildren(const UiNode& parent, int parentIndex);
  int Record(const UiNode& node, int parentIndex, Canvas* canvas);
  void Replay();

  std::vector<Step> m_Steps;  // pre-order, only those leading to a controller
  std::vector<ILayoutController*> m_Controllers;
  std::vector<int> m_Remap;
  uint64_t m_Version = 0;  // the shape m_Steps was recorded from (0: none)
};

}  // namespace platform
