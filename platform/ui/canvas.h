#pragma once
// A canvas: the root of one interface tree, scaled from its reference
// resolution to the screen.
//
// Screen-space canvases (overlay, or in front of a camera with an orthographic
// mapping, which places them the same way) cover the whole screen
// (platform/screen.h gives its size); their size
// in canvas units is the screen size divided by the scale factor. A
// world-space canvas keeps its own RectTransform size and its object's 3D pose;
// it is drawn but not hit by pointers.
// A Canvas counts as a root only on an object whose parent has no
// RectTransform; a canvas nested inside another tree is an ordinary element.
// A Canvas adds a RectTransform to its object (when it wakes, or when Rect()
// is first asked) if there is none.
#include <functional>
#include <vector>

#include "platform/engine/object.h"
#include "platform/ui/geometry.h"

namespace platform {

class Engine;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
 public:
  CanvasRenderMode Mode() const { return m_RenderMode; }
  void SetMode(CanvasRenderMode m) { m_RenderMode = m; }
  int SortOrder() const { return m_SortOrder; }
  void SetSortOrder(int order) { m_SortOrder = order; }
  CanvasScaleMode ScaleMode() const { return m_ScaleMode; }
  void SetScaleMode(CanvasScaleMode m) { m_ScaleMode = m; }
  Vec2 ReferenceResolution() const { return m_ReferenceResolution; }
  void SetReferenceResolution(Vec2 r) { m_ReferenceResolution = r; }
  // 0 matches the width, 1 the height, in between a blend (in log space).
  float MatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
  void SetMatchWidthOrHeight(float m) { m_MatchWidthOrHeight = Clamp01(m); }
  // The factor of the constant-pixel-size mode.
  float ConstantScaleFactor() const { return m_ConstantScaleFactor; }
  void SetConstantScaleFactor(float f) { m_ConstantScaleFactor = f; }
  // The camera of a screen-space-camera or world-space canvas (any component
  // of the render model); the interface itself does not read it.
  Component* WorldCamera() const { return m_WorldCamera.Get(); }
  void SetWorldCamera(Component* camera) { m_WorldCamera = camera; }

  // Screen pixels per canvas unit (1 for world space).
  float ScaleFactor() const;
  // Width and height of the canvas's rectangle in canvas units.
  Vec2 Size() const;
  // The root rectangle in its own local space (origin at its pivot).
  UiRect RootRect() const;
  // Root local space to screen pixels (y down); identity for world space.
  Affine2 RootToScreen() const;
  // A root canvas: its object's parent carries no RectTransform.
  bool IsRoot() const;
  RectTransform& Rect() const;

  // Enabled root canvases of an engine, topmost first: overlay canvases above
  // the others, then higher sort order, then the later enabled one.
  static std::vector<Canvas*> TopFirst(const Engine& engine);
  // The same into a buffer the caller keeps, so a frame allocates nothing.
  static void TopFirst(const Engine& engine, std::vector<Canvas*>& out);
  // Every active root canvas of the engine, in no particular order.
  static void ForEachRoot(const Engine& engine, const std::function<void(Canvas&)>& call);
  // Every awake canvas of an engine, root or not, the last enabled last.
  static std::vector<Canvas*> All(const Engine& engine);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  CanvasRenderMode m_RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int m_SortOrder = 0;
  CanvasScaleMode m_ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 m_ReferenceResolution{1080, 1920};
  float m_MatchWidthOrHeight = 0;
  float m_ConstantScaleFactor = 1;
  Ref<Component> m_WorldCamera;
  mutable RectTransform* m_Rect = nullptr;
};

}  // namespace platform
