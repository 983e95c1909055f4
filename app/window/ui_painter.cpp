/*
 * Draws interface items and screen labels into an ImGui draw list. Paint maps each item to a
 * window quad, lets PaintDecorated try first and otherwise passes the item to the image, raw image
 * or text painter. Shapes are built as outlines in a unit square (u right, v up), cut there for
 * partial fills, and reach the window through Quad::At. A quad's corners run bottom-left,
 * top-left, top-right, bottom-right, and the code relies on that order throughout.
 */
#include "app/window/ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "platform/ui/canvas.h"

namespace app::window {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

namespace {

// Points in an ellipse's outline; the truck's and limo's wheels and the radial fan have counts of
// their own.
constexpr int kCurveSteps = 32;

ImU32 ToImGui(Color c) {
  // Clamped before scaling so that a channel outside 0 to 1 cannot spill into its neighbour's
  // byte. 0.5 becomes 128.
  auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

ImVec2 Im(Vec2 p) { return {p.x, p.y}; }

// Keeps the part of a convex polygon where dot(p, normal) <= limit.
std::vector<Vec2> ClipHalfPlane(const std::vector<Vec2>& in, Vec2 normal, float limit) {
  std::vector<Vec2> out;
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    // The index wraps, so the edge from the last point back to the first is cut too.
    const Vec2 a = in[i], b = in[(i + 1) % n];
    const float da = a.x * normal.x + a.y * normal.y - limit, db = b.x * normal.x + b.y * normal.y - limit;
    if (da <= 0) out.push_back(a);
    // Adds the point where the edge crosses the limit. From x = 0 to x = 1 with limit 0.25, da is
    // -0.25 and db 0.75, so the cut falls a quarter of the way along. The strict tests keep a
    // point lying on the limit from being added twice.
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

// Where a ray from the centre of the unit square leaves the shape.
Vec2 Boundary(bool ellipse, float angle) {
  const Vec2 d{std::cos(angle), std::sin(angle)};
  if (ellipse) return Vec2{0.5f, 0.5f} + d * 0.5f;
  // The larger part of the direction reaches its side first. At 45 degrees both are 0.707, so
  // reach is 0.707 and the ray ends in the corner (1, 1).
  const float reach = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
  return Vec2{0.5f, 0.5f} + d * reach;
}

// Angles run anticlockwise from the right with v up, hence bottom at minus a quarter turn.
float StartAngle(platform::FillOrigin origin) {
  switch (origin) {
    case platform::FillOrigin::Bottom:
      return -platform::kPi / 2;
    case platform::FillOrigin::Right:
      return 0;
    case platform::FillOrigin::Top:
      return platform::kPi / 2;
    case platform::FillOrigin::Left:
      return platform::kPi;
  }
  return 0;
}

// A word, a stretch of spaces, a line break or an inline sprite. text and run point into the
// item's own runs, so tokens must not outlive them.
struct Token {
  std::string_view text;
  const platform::TextRun* run = nullptr;
  ImFont* font = nullptr;
  float size = 0;  // line height in pixels
  float width = 0;
  bool space = false, newline = false, sprite = false;
};

// width is the sum of the token widths and height the largest token size, a line break's included.
struct Line {
  std::vector<Token> tokens;
  float width = 0, height = 0;
};

}  // namespace

// Each outline is convex, as ClipHalfPlane and FillPolygon need. Rounding is given separately for
// u and v so that corners stay circular on a quad that is not square; other shapes ignore it.
std::vector<Vec2> ShapeOutline(SpriteShape shape, float roundingU, float roundingV) {
  switch (shape) {
    case SpriteShape::Ellipse:
    case SpriteShape::Ring:
    case SpriteShape::Wheel: {
      std::vector<Vec2> p;
      for (int i = 0; i < kCurveSteps; ++i)
        p.push_back(Boundary(true, 2 * platform::kPi * float(i) / kCurveSteps));
      return p;
    }
    case SpriteShape::Triangle:
      return {{0, 0}, {0.5f, 1}, {1, 0}};
    case SpriteShape::Chest: {
      // A box under an arched lid; convex, so fills clip it cleanly.
      std::vector<Vec2> p{{0.04f, 0}, {0.96f, 0}, {0.96f, 0.62f}};
      // Starts at 1 and stops at 11 because the arc's two ends are already the box's upper
      // corners.
      for (int i = 1; i < 12; ++i) {
        const float a = platform::kPi * float(i) / 12;
        p.push_back({0.5f + 0.46f * std::cos(a), 0.62f + 0.34f * std::sin(a)});
      }
      p.push_back({0.04f, 0.62f});
      return p;
    }
    case SpriteShape::RoundedRectangle: {
      const float ru = std::clamp(roundingU, 0.0f, 0.5f), rv = std::clamp(roundingV, 0.0f, 0.5f);
      // With no rounding the four arcs would shrink to repeated corner points, so the plain
      // rectangle below is returned.
      if (ru <= 0 || rv <= 0) break;
      std::vector<Vec2> p;
      // Listed from the top right anticlockwise, so that corner k's arc starts at k quarter turns
      // and the 28 points join into one loop.
      const Vec2 centres[4] = {{1 - ru, 1 - rv}, {ru, 1 - rv}, {ru, rv}, {1 - ru, rv}};
      for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= 6; ++i) {
          const float a = platform::kPi / 2 * (float(corner) + float(i) / 6);
          p.push_back(centres[corner] + Vec2{std::cos(a) * ru, std::sin(a) * rv});
        }
      return p;
    }
    case SpriteShape::Rectangle:
    case SpriteShape::Limo:
    case SpriteShape::Truck:  // drawn in pieces; their frame otherwise
      break;
  }
  return {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
}

// A limo or truck is not convex as a whole, so it comes as convex parts to be cut and filled one
// by one. Other shapes come back as a single outline.
std::vector<std::vector<Vec2>> ShapePieces(SpriteShape shape, float roundingU, float roundingV) {
  const auto box = [](float u0, float v0, float u1, float v1) {
    return std::vector<Vec2>{{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
  };
  const auto wheel = [](float cu, float cv, float r) {
    std::vector<Vec2> p;
    for (int i = 0; i < 16; ++i) {
      const float a = 2 * platform::kPi * float(i) / 16;
      p.push_back({cu + r * std::cos(a), cv + r * std::sin(a)});
    }
    return p;
  };
  switch (shape) {
    case SpriteShape::Limo:
      return {box(0.02f, 0.3f, 0.98f, 0.5f),
              {{0.2f, 0.5f}, {0.28f, 0.64f}, {0.8f, 0.64f}, {0.88f, 0.5f}},
              wheel(0.17f, 0.3f, 0.07f),
              wheel(0.83f, 0.3f, 0.07f)};
    case SpriteShape::Truck:
      return {box(0.02f, 0.3f, 0.62f, 0.72f),
              {{0.66f, 0.3f}, {0.66f, 0.66f}, {0.9f, 0.66f}, {0.98f, 0.5f}, {0.98f, 0.3f}},
              wheel(0.14f, 0.27f, 0.06f),
              wheel(0.32f, 0.27f, 0.06f),
              wheel(0.84f, 0.27f, 0.06f)};
    default:
      return {ShapeOutline(shape, roundingU, roundingV)};
  }
}

// Cuts in unit-square coordinates, not by the shape's own extent. An amount of 0 gives an empty
// polygon, which FillPolygon ignores; methods other than horizontal and vertical leave the polygon
// whole, and radial fills go through RadialFan.
std::vector<Vec2> ClipToFill(const std::vector<Vec2>& polygon, platform::FillMethod method,
                             platform::FillOrigin origin, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return {};
  if (method == platform::FillMethod::Horizontal) {
    // Filling from the right keeps u >= 1 - amount, written with both signs turned to suit
    // ClipHalfPlane: 0.3 keeps u from 0.7 to 1.
    if (origin == platform::FillOrigin::Right) return ClipHalfPlane(polygon, {-1, 0}, -(1 - amount));
    return ClipHalfPlane(polygon, {1, 0}, amount);
  }
  if (method == platform::FillMethod::Vertical) {
    if (origin == platform::FillOrigin::Top) return ClipHalfPlane(polygon, {0, -1}, -(1 - amount));
    return ClipHalfPlane(polygon, {0, 1}, amount);
  }
  return polygon;
}

// The first point is the centre and the rest follow the edge, so each neighbouring pair forms a
// slice with it. Clockwise is a negative sweep because v points up.
std::vector<Vec2> RadialFan(bool ellipse, platform::FillOrigin origin, bool clockwise, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return {};
  // 64 steps make a full turn and at least two are used: a quarter fill has 16 steps and so 18
  // points.
  const int steps = std::max(2, int(std::ceil(64 * amount)));
  const float start = StartAngle(origin), sweep = 2 * platform::kPi * amount * (clockwise ? -1.0f : 1.0f);
  std::vector<Vec2> fan{{0.5f, 0.5f}};
  for (int i = 0; i <= steps; ++i) fan.push_back(Boundary(ellipse, start + sweep * float(i) / float(steps)));
  return fan;
}

// Screen canvases map straight to the window. World canvases are projected first, and if one
// corner has no screen position the whole item is dropped.
std::optional<UiPainter::Quad> UiPainter::Map(const platform::UiCanvasDraw& canvas,
                                              const platform::UiDrawItem& item) const {
  Quad q;
  if (canvas.mode != platform::CanvasRenderMode::WorldSpace) {
    for (int i = 0; i < 4; ++i) q.corners[i] = m_Map.ToWindow(item.corners[size_t(i)]);
    return q;
  }
  if (!m_WorldView || !canvas.canvas) return std::nullopt;
  const platform::Transform& t = canvas.canvas->GetTransform();
  for (int i = 0; i < 4; ++i) {
    const Vec2 c = item.corners[size_t(i)];
    // The item's corners lie in the canvas's own plane, so z is 0 before the transform to world
    // space.
    const auto p = m_WorldView->WorldToScreen(t.TransformPoint(Vec3{c.x, c.y, 0}));
    if (!p) return std::nullopt;
    q.corners[i] = m_Map.ToWindow(p->pixel);
  }
  return q;
}

// The polygon must be convex. Fewer than three points draw nothing, which is how an empty fill
// disappears.
void UiPainter::FillPolygon(const std::vector<Vec2>& uv, const Quad& quad, unsigned colour) {
  if (uv.size() < 3) return;
  std::vector<ImVec2> points;
  points.reserve(uv.size());
  for (const Vec2& p : uv) points.push_back(Im(quad.At(p.x, p.y)));
  // ImGui wants clockwise points on screen for its anti-aliased fringe.
  float area = 0;
  // The sum is twice the signed area, positive for clockwise points because window y runs down. It
  // is taken after mapping, since a mirrored quad can turn the winding round.
  for (size_t i = 0; i < points.size(); ++i) {
    const ImVec2 a = points[i], b = points[(i + 1) % points.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (area < 0) std::reverse(points.begin(), points.end());
  m_List.AddConvexPolyFilled(points.data(), int(points.size()), colour);
}

// A real picture for the sprite wins. Otherwise the order is radial fill, vehicle pieces, straight
// partial fill, ring or wheel, and last the plain filled outline.
void UiPainter::PaintImage(const platform::UiDrawItem& item, const Quad& quad, bool chest) {
  if (const unsigned picture = m_Pictures && !item.sprite.empty() ? m_Pictures(item.sprite) : 0) {
    // Render targets have y up, as the quad's corners run from the bottom-left.
    m_List.AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(picture)), Im(quad.corners[0]),
                        Im(quad.corners[1]), Im(quad.corners[2]), Im(quad.corners[3]), ImVec2(0, 0),
                        ImVec2(0, 1), ImVec2(1, 1), ImVec2(1, 0), ToImGui(item.color));
    return;
  }
  SpriteLook look = LookUpSprite(item.sprite);
  // Just the shape is replaced; base colour and rounding still come from the sprite's look.
  if (chest) look.shape = SpriteShape::Chest;
  const ImU32 colour = ToImGui(Tint(look, item.color));
  if ((colour >> IM_COL32_A_SHIFT) == 0) return;
  // At least one pixel, as both are divisors below.
  const float w = std::max(quad.Width(), 1.0f), h = std::max(quad.Height(), 1.0f);
  // The radius is set in pixels from the shorter side and then split per axis: a 200 by 50 quad
  // with rounding 0.25 has radius 12.5, which is 0.0625 of the width and 0.25 of the height.
  const float radius = look.rounding * std::min(w, h);
  const std::vector<Vec2> outline = ShapeOutline(look.shape, radius / w, radius / h);

  const bool filled =
      item.imageType == platform::ImageType::Filled || item.imageType == platform::ImageType::SlicedFilled;
  if (filled && item.fillMethod == platform::FillMethod::Radial360) {
    // Round shapes fill as a pie, the rest as a wedge of the full rectangle.
    const bool round = look.shape == SpriteShape::Ellipse || look.shape == SpriteShape::Ring ||
                       look.shape == SpriteShape::Wheel;
    const std::vector<Vec2> fan = RadialFan(round, item.fillOrigin, item.fillClockwise, item.fillAmount);
    // Anti-aliased edges between the fan's slices would show as seams.
    const ImDrawListFlags flags = m_List.Flags;
    m_List.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (size_t i = 1; i + 1 < fan.size(); ++i)
      m_List.AddTriangleFilled(Im(quad.At(fan[0].x, fan[0].y)), Im(quad.At(fan[i].x, fan[i].y)),
                               Im(quad.At(fan[i + 1].x, fan[i + 1].y)), colour);
    // Put back so that later shapes get their smooth edges again.
    m_List.Flags = flags;
    return;
  }
  if (look.shape == SpriteShape::Limo || look.shape == SpriteShape::Truck) {
    // Each piece is cut at the same limit, so the fill edge runs straight through the silhouette.
    for (const std::vector<Vec2>& piece : ShapePieces(look.shape, 0, 0))
      FillPolygon(filled && item.fillAmount < 1
                      ? ClipToFill(piece, item.fillMethod, item.fillOrigin, item.fillAmount)
                      : piece,
                  quad, colour);
    return;
  }
  // Comes before the ring branch, so a partly filled ring or wheel is drawn solid.
  if (filled && item.fillAmount < 1) {
    FillPolygon(ClipToFill(outline, item.fillMethod, item.fillOrigin, item.fillAmount), quad, colour);
    return;
  }

  if (look.shape == SpriteShape::Ring || look.shape == SpriteShape::Wheel) {
    const float thickness = std::max(2.0f, 0.12f * std::min(w, h));
    std::vector<ImVec2> ring;
    for (const Vec2& p : outline) {
      // A stroke is centred on its path, so the path is drawn in by half the thickness to stay
      // inside the quad. On a 100 pixel square the stroke is 12 wide, its path has radius 44 and
      // it covers 38 to 50.
      const Vec2 inset = Vec2{0.5f, 0.5f} + (p - Vec2{0.5f, 0.5f}) * (1 - thickness / std::min(w, h));
      ring.push_back(Im(quad.At(inset.x, inset.y)));
    }
    m_List.AddPolyline(ring.data(), int(ring.size()), colour, ImDrawFlags_Closed, thickness);
    if (look.shape == SpriteShape::Wheel) {
      const Vec2 hub = quad.At(0.5f, 0.5f);
      // Spokes to the left, to the right and down, over which the hub's disc is then laid.
      for (const Vec2 spoke : {Vec2{0.08f, 0.5f}, Vec2{0.92f, 0.5f}, Vec2{0.5f, 0.08f}})
        m_List.AddLine(Im(hub), Im(quad.At(spoke.x, spoke.y)), colour, thickness * 0.8f);
      FillPolygon(
          ShapeOutline(SpriteShape::Ellipse, 0, 0),
          Quad{{quad.At(0.38f, 0.38f), quad.At(0.38f, 0.62f), quad.At(0.62f, 0.62f), quad.At(0.62f, 0.38f)}},
          colour);
    }
    return;
  }
  FillPolygon(outline, quad, colour);
  if (look.shape == SpriteShape::Chest) {
    // The lid's seam, two bands over it and the lock.
    const Color c = Tint(look, item.color);
    // The black carries the colour's own alpha, so the blend darkens without changing how
    // see-through it is.
    const ImU32 band = ToImGui(Lerp(c, Color{0, 0, 0, c.a}, 0.35f));
    FillPolygon(ShapeOutline(SpriteShape::Rectangle, 0, 0), Inner(quad, 0.04f, 0.56f, 0.96f, 0.62f, false),
                band);
    for (const float u : {0.22f, 0.78f})
      FillPolygon(ShapeOutline(SpriteShape::Rectangle, 0, 0),
                  Inner(quad, u - 0.04f, 0, u + 0.04f, 0.94f, false), band);
    FillPolygon(ShapeOutline(SpriteShape::RoundedRectangle, 0.25f, 0.25f),
                Inner(quad, 0.42f, 0.42f, 0.58f, 0.64f, false), ToImGui(Lerp(c, Color{1, 1, 1, c.a}, 0.5f)));
  }
}

// Gives the part of a quad between two unit-square points, with corners in the usual order, so
// boxes can be nested.
UiPainter::Quad UiPainter::Inner(const Quad& quad, float u0, float v0, float u1, float v1,
                                 bool square) const {
  if (square) {
    // Keep the box square on screen: shrink the longer side about its centre.
    const float w = std::max(quad.Width(), 1.0f) * (u1 - u0), h = std::max(quad.Height(), 1.0f) * (v1 - v0);
    const float side = std::min(w, h);
    const float cu = 0.5f * (u0 + u1), cv = 0.5f * (v0 + v1);
    // For the whole of a 200 by 100 quad, side is 100, hu 0.25 and hv 0.5, so u runs from 0.25 to
    // 0.75 and v keeps its full range.
    const float hu = 0.5f * (u1 - u0) * side / w, hv = 0.5f * (v1 - v0) * side / h;
    u0 = cu - hu, u1 = cu + hu, v0 = cv - hv, v1 = cv + hv;
  }
  return Quad{{quad.At(u0, v0), quad.At(u0, v1), quad.At(u1, v1), quad.At(u1, v0)}};
}

// rounding is a fraction of the shorter side, as in SpriteLook.
void UiPainter::PaintRounded(const Quad& quad, Color colour, float rounding, bool lip) {
  const float w = std::max(quad.Width(), 1.0f), h = std::max(quad.Height(), 1.0f);
  const float radius = rounding * std::min(w, h);
  const std::vector<Vec2> outline = ShapeOutline(SpriteShape::RoundedRectangle, radius / w, radius / h);
  if (lip) {
    // A darker lip under the face, so the button stands off the screen.
    const Vec2 down = (quad.corners[0] - quad.corners[1]) * 0.07f;
    const Quad under{
        {quad.corners[0] + down, quad.corners[1] + down, quad.corners[2] + down, quad.corners[3] + down}};
    FillPolygon(outline, under, ToImGui(Lerp(colour, Color{0, 0, 0, colour.a}, 0.35f)));
  }
  FillPolygon(outline, quad, ToImGui(colour));
}

// Layers go from back to front, in unit coordinates of box. The fixed colours take their alpha
// from colour, so the whole glyph fades with its element.
void UiPainter::PaintGlyph(UiIcon icon, const Quad& box, Color colour) {
  const Color white{1, 1, 1, colour.a};
  const Color dark{0.1f, 0.1f, 0.12f, colour.a};
  // r is a fraction of both sides, so the disc is a true circle only in a square box.
  const auto disc = [&](float cu, float cv, float r, Color c) {
    FillPolygon(ShapeOutline(SpriteShape::Ellipse, 0, 0), Inner(box, cu - r, cv - r, cu + r, cv + r, false),
                ToImGui(c));
  };
  const auto rounded = [&](float u0, float v0, float u1, float v1, float rounding, Color c) {
    PaintRounded(Inner(box, u0, v0, u1, v1, false), c, rounding, false);
  };
  const float side = std::min(box.Width(), box.Height());
  switch (icon) {
    case UiIcon::Coin:
      // A dark rim, the face, a light spot to the upper left and a slot, each partly covering the
      // one before.
      disc(0.5f, 0.5f, 0.5f, Lerp(colour, dark, 0.3f));
      disc(0.5f, 0.5f, 0.4f, colour);
      disc(0.45f, 0.55f, 0.22f, Lerp(colour, white, 0.35f));
      rounded(0.44f, 0.28f, 0.56f, 0.72f, 0.5f, Lerp(colour, dark, 0.35f));
      break;
    case UiIcon::Ad:
    case UiIcon::Video: {
      PaintRounded(box, colour, 0.3f, false);
      if (icon == UiIcon::Video)
        m_List.AddTriangleFilled(Im(box.At(0.38f, 0.28f)), Im(box.At(0.38f, 0.72f)), Im(box.At(0.7f, 0.5f)),
                                 ToImGui(white));
      std::vector<ImVec2> ring;
      const float w = std::max(box.Width(), 1.0f), h = std::max(box.Height(), 1.0f),
                  r = 0.3f * std::min(w, h);
      // The same 0.3 rounding as the plate above, so the white line follows its edge.
      for (const Vec2& p : ShapeOutline(SpriteShape::RoundedRectangle, r / w, r / h))
        ring.push_back(Im(box.At(p.x, p.y)));
      m_List.AddPolyline(ring.data(), int(ring.size()), ToImGui(white), ImDrawFlags_Closed,
                         std::max(1.5f, side * 0.06f));
      break;
    }
    case UiIcon::Lock: {
      // A padlock: a shackle over a body with a keyhole.
      const Quad shackle = Inner(box, 0.28f, 0.38f, 0.72f, 0.88f, true);
      std::vector<ImVec2> arc;
      for (int i = 0; i <= 12; ++i) {
        const float a = platform::kPi * float(i) / 12;
        arc.push_back(Im(shackle.At(0.5f + 0.4f * std::cos(a), 0.55f + 0.4f * std::sin(a))));
      }
      // The arc runs from right to left over the top. The right leg therefore goes in front of it
      // and the left leg behind, which makes one open stroke; the body painted next covers the
      // legs' lower ends.
      arc.insert(arc.begin(), Im(shackle.At(0.9f, 0.2f)));
      arc.push_back(Im(shackle.At(0.1f, 0.2f)));
      m_List.AddPolyline(arc.data(), int(arc.size()), ToImGui(Color{0.85f, 0.86f, 0.9f, colour.a}), 0,
                         std::max(2.0f, side * 0.09f));
      rounded(0.2f, 0.12f, 0.8f, 0.56f, 0.2f, Color{1, 0.8f, 0.25f, colour.a});
      disc(0.5f, 0.38f, 0.07f, dark);
      rounded(0.47f, 0.2f, 0.53f, 0.36f, 0.5f, dark);
      break;
    }
    case UiIcon::Star: {
      const std::vector<Vec2> star = StarOutline();
      const ImU32 c = ToImGui(colour);
      // Not convex: a fan of triangles from the centre.
      for (size_t i = 0; i < star.size(); ++i) {
        const Vec2 a = star[i], b = star[(i + 1) % star.size()];
        m_List.AddTriangleFilled(Im(box.At(0.5f, 0.5f)), Im(box.At(a.x, a.y)), Im(box.At(b.x, b.y)), c);
      }
      break;
    }
    case UiIcon::Gear: {
      const std::vector<Vec2> teeth = GearTeeth(8);
      // Each tooth is filled alone because a whole gear is not convex.
      for (size_t i = 0; i + 3 < teeth.size(); i += 4)
        FillPolygon({teeth[i], teeth[i + 1], teeth[i + 2], teeth[i + 3]}, box, ToImGui(white));
      // Radius 0.34 reaches past the teeth's roots at 0.3 and so joins them up. The hole is not
      // cut out but painted over in colour.
      disc(0.5f, 0.5f, 0.34f, white);
      disc(0.5f, 0.5f, 0.14f, colour);
      break;
    }
    case UiIcon::Plate:
      rounded(0, 0.15f, 1, 0.85f, 0.2f, dark);
      rounded(0.07f, 0.25f, 0.93f, 0.75f, 0.15f, white);
      rounded(0.18f, 0.44f, 0.82f, 0.56f, 0.5f, dark);
      break;
    case UiIcon::None:
      break;
  }
}

// True means the item is finished and Paint skips its usual drawing. A caption with an Ad badge
// returns false after the badge is painted, so the text lands on top.
bool UiPainter::PaintDecorated(const platform::UiDrawItem& item, const Quad& quad, const UiDecoration& d) {
  if (item.kind == platform::UiDrawKind::Text) {
    if (d.hideText) return true;
    if (d.icon == UiIcon::Ad) PaintGlyph(UiIcon::Ad, quad, {0.98f, 0.58f, 0.16f, item.color.a});
    return false;
  }
  if (item.kind != platform::UiDrawKind::Image) return false;
  // A sprite with a real picture is left to PaintImage.
  if (m_Pictures && !item.sprite.empty() && m_Pictures(item.sprite)) return false;
  const bool filled =
      item.imageType == platform::ImageType::Filled || item.imageType == platform::ImageType::SlicedFilled;
  // Glyphs and button faces are not cut to a fill amount, so partial fills go to PaintImage as
  // well.
  if (filled && item.fillAmount < 1) return false;
  const Color colour = Tint(LookUpSprite(item.sprite), item.color);
  if (colour.a <= 0) return true;
  // The face goes first so that an icon on the same element lies over it.
  if (d.roundedButton) PaintRounded(quad, item.color, 0.22f, true);
  switch (d.icon) {
    case UiIcon::Gear:
      PaintGlyph(UiIcon::Gear, Inner(quad, 0.18f, 0.18f, 0.82f, 0.82f, true), item.color);
      return true;
    case UiIcon::Plate:
      // A small square at the left end, which leaves the rest of the button free.
      PaintGlyph(UiIcon::Plate, Inner(quad, 0.03f, 0.34f, 0.19f, 0.66f, true), item.color);
      return true;
    case UiIcon::Lock:
      PaintRounded(quad, Lerp(item.color, Color{0.1f, 0.1f, 0.12f, item.color.a}, 0.3f), 0.2f, false);
      PaintGlyph(UiIcon::Lock, Inner(quad, 0.12f, 0.08f, 0.88f, 0.92f, true), item.color);
      return true;
    case UiIcon::Coin:
    case UiIcon::Star:
      PaintGlyph(d.icon, Inner(quad, 0, 0, 1, 1, true), colour);
      return true;
    case UiIcon::Ad:
      PaintGlyph(UiIcon::Ad, quad, item.color);
      return true;
    case UiIcon::Video:
      PaintGlyph(UiIcon::Video, Inner(quad, 0, 0, 1, 1, true), colour);
      return true;
    case UiIcon::None:
      break;
  }
  // With no icon, the item is finished only if a button face was painted.
  return d.roundedButton;
}

// When no texture is found, the quad is filled with the item's colour taken 60% of the way to
// black.
void UiPainter::PaintRawImage(const platform::UiDrawItem& item, const Quad& quad) {
  const unsigned texture = m_Textures ? m_Textures(item.texture) : 0;
  if (!texture) {
    FillPolygon(ShapeOutline(SpriteShape::Rectangle, 0, 0), quad,
                ToImGui(Lerp(item.color, Color::Black(), 0.6f)));
    return;
  }
  const auto& uv = item.uvRect;  // x, y, width, height; y up like the texture
  m_List.AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), Im(quad.corners[0]),
                      Im(quad.corners[1]), Im(quad.corners[2]), Im(quad.corners[3]), ImVec2(uv[0], uv[1]),
                      ImVec2(uv[0], uv[1] + uv[3]), ImVec2(uv[0] + uv[2], uv[1] + uv[3]),
                      ImVec2(uv[0] + uv[2], uv[1]), ToImGui(item.color));
}

// Works in three passes: runs are split into tokens, tokens are wrapped greedily into lines, and
// lines are placed by the item's alignment. The layout is in window pixels.
void UiPainter::PaintText(const platform::UiDrawItem& item, const Quad& quad, float unitsToPixels) {
  if (!item.runs || item.runs->empty()) return;
  ImFont* fallback = ImGui::GetFont();
  auto fontFor = [&](bool bold) {
    ImFont* f = bold ? m_Fonts.bold : m_Fonts.regular;
    return f ? f : fallback;
  };

  std::vector<Token> tokens;
  float baseSize = 0;
  for (const platform::TextRun& run : *item.runs) {
    // A run's size is its line height, which is how the font atlas measures too.
    const float size = run.fontSize * item.fontScale * unitsToPixels;
    // Taken before tiny runs are skipped, so it is the largest size of all runs; empty lines use
    // it as their height.
    baseSize = std::max(baseSize, size);
    if (size < 1) continue;
    if (run.IsSprite()) {
      // An inline sprite takes a square as wide as the text is high, and needs no font.
      tokens.push_back({{}, &run, nullptr, size, size, false, false, true});
      continue;
    }
    ImFont* font = fontFor(run.bold);
    const std::string_view text = run.text;
    size_t i = 0;
    while (i < text.size()) {
      Token t{{}, &run, font, size};
      if (text[i] == '\n') {
        t.newline = true;
        t.text = text.substr(i, 1);
        ++i;
      } else {
        // A token holds either spaces or no spaces, so "Go  now" splits into "Go", two spaces and
        // "now", and wrapping does not cut a word.
        const bool space = text[i] == ' ';
        size_t j = i;
        while (j < text.size() && text[j] != '\n' && (text[j] == ' ') == space) ++j;
        t.space = space;
        t.text = text.substr(i, j - i);
        t.width = font->CalcTextSizeA(size, FLT_MAX, 0, t.text.data(), t.text.data() + t.text.size()).x;
        i = j;
      }
      tokens.push_back(t);
    }
  }

  // At least one pixel, since the direction across is divided by it.
  const float maxWidth = std::max(quad.Width(), 1.0f);
  std::vector<Line> lines(1);
  for (const Token& t : tokens) {
    Line* line = &lines.back();
    if (t.newline) {
      // The break itself is not stored, but its size still counts towards the height of the line
      // it ends.
      line->height = std::max(line->height, t.size);
      lines.emplace_back();
      continue;
    }
    // With a limit of 100 and 80 used, a word of 30 moves to a new line. A word wider than the
    // limit stays whole and runs over, since an empty line is not wrapped again.
    if (!t.space && line->width + t.width > maxWidth && line->width > 0) {
      lines.emplace_back();
      line = &lines.back();
    }
    // This also drops spaces that follow an explicit line break; those on the first line stay.
    if (t.space && line->tokens.empty() && lines.size() > 1) continue;  // no leading space after a wrap
    line->tokens.push_back(t);
    line->width += t.width;
    line->height = std::max(line->height, t.size);
  }
  float total = 0;
  for (Line& line : lines) {
    // Trailing spaces would push centred and right-aligned lines to the left.
    while (!line.tokens.empty() && line.tokens.back().space) {
      line.width -= line.tokens.back().width;
      line.tokens.pop_back();
    }
    if (line.height <= 0) line.height = baseSize;
    total += line.height;
  }

  // The alignment counts row by row in threes: 5 gives column 2 and row 1, so right and middle.
  const int a = int(item.alignment);
  const int column = a % 3, row = a / 3;  // left/centre/right, upper/middle/lower
  const Vec2 topLeft = quad.corners[1];
  // One pixel's step along the quad's top edge, and down is the same along its left side, so text
  // positions follow a turned quad.
  const Vec2 across = (quad.corners[2] - quad.corners[1]) / maxWidth;
  const float height = std::max(quad.Height(), 1.0f);
  const Vec2 down = (quad.corners[0] - quad.corners[1]) / height;
  // Text taller than the quad makes this negative for the middle and lower rows, so it runs over
  // the top.
  float y = row == 0 ? 0 : (row == 1 ? (height - total) * 0.5f : height - total);
  for (const Line& line : lines) {
    float x = column == 0 ? 0 : (column == 1 ? (maxWidth - line.width) * 0.5f : maxWidth - line.width);
    for (const Token& t : line.tokens) {
      // Smaller tokens sit at the bottom of the line: a size of 20 in a line of 40 starts 20
      // lower.
      const Vec2 at = topLeft + across * x + down * (y + line.height - t.size);
      if (t.sprite) {
        const SpriteLook look = LookUpSprite(t.run->sprite);
        // Drawn at 85% and centred, which leaves a small gap to the text on both sides.
        const float s = t.size * 0.85f, pad = (t.size - s) * 0.5f;
        const Vec2 o = at + across * pad + down * pad;
        const Quad box{{o + down * s, o, o + across * s, o + across * s + down * s}};
        // An unknown sprite or one without a base colour becomes gold, and a plain rectangle
        // becomes a disc. Of the run's colour only the alpha is used.
        FillPolygon(
            ShapeOutline(look.shape == SpriteShape::Rectangle ? SpriteShape::Ellipse : look.shape, 0, 0), box,
            ToImGui(Tint(look.base ? look : SpriteLook{SpriteShape::Ellipse, Color{1, 0.78f, 0.1f, 1}},
                         Color{1, 1, 1, t.run->color.a})));
      } else if (!t.space) {
        m_List.AddText(t.font, t.size, Im(at), ToImGui(t.run->color), t.text.data(),
                       t.text.data() + t.text.size());
      }
      x += t.width;
    }
    y += line.height;
  }
}

// Canvases and items are drawn in list order, so later ones cover earlier ones.
void UiPainter::Paint(const platform::UiDrawList& list) {
  for (const platform::UiCanvasDraw& canvas : list.canvases) {
    const bool world = canvas.mode == platform::CanvasRenderMode::WorldSpace;
    for (const platform::UiDrawItem& item : canvas.items) {
      const auto quad = Map(canvas, item);
      if (!quad) continue;
      bool clipped = false;
      // Clip rectangles go through the screen map alone, without projection, so they are not
      // applied on world canvases.
      if (item.clipped && !world) {
        const Vec2 lo = m_Map.ToWindow(item.clip.Min()), hi = m_Map.ToWindow(item.clip.Max());
        m_List.PushClipRect(Im(lo), Im(hi), true);
        clipped = true;
      }
      const UiDecoration decoration = DecorationOf(item);
      if (PaintDecorated(item, *quad, decoration)) {
        // Each pushed clip rectangle needs its own pop, on this early way out as well as at the
        // end of the loop.
        if (clipped) m_List.PopClipRect();
        continue;
      }
      switch (item.kind) {
        case platform::UiDrawKind::Image:
          PaintImage(item, *quad, decoration.chest);
          break;
        case platform::UiDrawKind::RawImage:
          PaintRawImage(item, *quad);
          break;
        case platform::UiDrawKind::Text: {
          // Text sizes are in the corners' units: pixels per unit on screen.
          float perUnit = m_Map.scale;
          if (world) {
            // The bottom edge's length in canvas units against its width in pixels gives the
            // scale: 2 units shown 100 pixels wide make 50. The lower bound avoids dividing by
            // zero.
            const float units = std::max((item.corners[3] - item.corners[0]).Length(), 1e-4f);
            perUnit = quad->Width() / units;
          }
          PaintText(item, *quad, perUnit);
          break;
        }
      }
      if (clipped) m_List.PopClipRect();
    }
  }
}

// Labels come with their position and height already in screen pixels, so they need just the
// window map and its scale.
void UiPainter::PaintLabels(const std::vector<ScreenLabel>& labels) {
  ImFont* font = m_Fonts.bold ? m_Fonts.bold : ImGui::GetFont();
  for (const ScreenLabel& label : labels) {
    const float size = label.pixelHeight * m_Map.scale;
    const char* begin = label.text.c_str();
    const char* end = begin + label.text.size();
    // Measured with the font and size it is drawn in, so that halving the extent centres it
    // exactly.
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, begin, end);
    const Vec2 centre = m_Map.ToWindow(label.centre);
    const ImVec2 at(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f);
    // The plate behind the text, so it reads on any paint.
    const float pad = size * 0.2f;
    // At a text size of 20 the plate reaches 4 pixels past the sides and 2 above and below, with
    // corners of radius 4.
    m_List.AddRectFilled(ImVec2(at.x - pad, at.y - pad * 0.5f),
                         ImVec2(at.x + extent.x + pad, at.y + extent.y + pad * 0.5f),
                         IM_COL32(240, 240, 235, 255), pad);
    m_List.AddText(font, size, at, ToImGui(label.colour), begin, end);
  }
}

}  // namespace app::window
