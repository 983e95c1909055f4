#pragma once
// Paints the interface's draw list (platform/ui_draw.h) with ImGui draw
// lists: images as shapes in their colours (fills and rotation included),
// camera pictures from render targets, and text runs laid out in their
// rectangles. Also writes the world's 3D labels.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "app/window/scene_renderer.h"
#include "app/window/sprite_looks.h"
#include "app/window/ui_icons.h"
#include "app/window/view_math.h"
#include "platform/base/math.h"
#include "platform/ui/draw.h"

struct ImDrawList;
struct ImFont;

namespace app::window {

struct FontSet {
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
};

// The game's screen pixels inside the window: the window may show the screen
// scaled and letterboxed.
struct ScreenMap {
  float scale = 1;
  platform::Vec2 offset;
  platform::Vec2 ToWindow(platform::Vec2 screen) const { return offset + screen * scale; }
  platform::Vec2 ToScreen(platform::Vec2 window) const {
    return scale > 0 ? (window - offset) / scale : platform::Vec2{};
  }
};

// The GL texture of a render target by name; 0 when there is none.
using TextureLookup = std::function<unsigned(std::string_view)>;

// The convex pieces of a shape drawn in several (a side-on limousine or truck:
// body, glasshouse or cab, wheels); one piece, its outline, for the others.
std::vector<std::vector<platform::Vec2>> ShapePieces(SpriteShape shape, float roundingU, float roundingV);

class UiPainter {
 public:
  UiPainter(ImDrawList& list, const FontSet& fonts, const ScreenMap& map)
      : m_List(list), m_Fonts(fonts), m_Map(map) {}

  // World-space canvases are drawn through this view (viewport = the screen).
  void SetWorldView(const CameraView* view) { m_WorldView = view; }
  void SetTextures(TextureLookup textures) { m_Textures = std::move(textures); }
  // Pictures that replace the drawn shape of an Image's sprite (by sprite name).
  void SetPictures(TextureLookup pictures) { m_Pictures = std::move(pictures); }

  void Paint(const platform::UiDrawList& list);
  void PaintLabels(const std::vector<ScreenLabel>& labels);

 private:
  struct Quad {
    platform::Vec2 corners[4];  // window pixels: bottom-left, top-left, top-right, bottom-right
    platform::Vec2 At(float u, float v) const {
      return corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * v;
    }
    float Width() const { return (corners[3] - corners[0]).Length(); }
    float Height() const { return (corners[1] - corners[0]).Length(); }
  };

  std::optional<Quad> Map(const platform::UiCanvasDraw& canvas, const platform::UiDrawItem& item) const;
  void PaintImage(const platform::UiDrawItem& item, const Quad& quad, bool chest = false);
  void PaintRawImage(const platform::UiDrawItem& item, const Quad& quad);
  void PaintText(const platform::UiDrawItem& item, const Quad& quad, float unitsToPixels);
  void FillPolygon(const std::vector<platform::Vec2>& uv, const Quad& quad, unsigned colour);
  // A quad's sub-square from (u0, v0) to (u1, v1), square on screen about its centre.
  Quad Inner(const Quad& quad, float u0, float v0, float u1, float v1, bool square) const;
  // Buttons and icons drawn from primitives; false leaves the item to the plain painter.
  bool PaintDecorated(const platform::UiDrawItem& item, const Quad& quad, const UiDecoration& d);
  void PaintRounded(const Quad& quad, platform::Color colour, float rounding, bool lip);
  void PaintGlyph(UiIcon icon, const Quad& box, platform::Color colour);

  ImDrawList& m_List;
  const FontSet& m_Fonts;
  const ScreenMap& m_Map;
  const CameraView* m_WorldView = nullptr;
  TextureLookup m_Textures;
  TextureLookup m_Pictures;
};

// Shapes and fills in an element's own unit square (u right, v up), exposed
// for tests: the polygon of a shape clipped to a straight fill, or the fan of
// a radial fill (consecutive points around the centre, first point the centre).
std::vector<platform::Vec2> ShapeOutline(SpriteShape shape, float roundingU, float roundingV);
std::vector<platform::Vec2> ClipToFill(const std::vector<platform::Vec2>& polygon,
                                       platform::FillMethod method, platform::FillOrigin origin,
                                       float amount);
std::vector<platform::Vec2> RadialFan(bool ellipse, platform::FillOrigin origin, bool clockwise,
                                      float amount);

}  // namespace app::window
