/*
 * Builds plain triangle lists, three vertices to a triangle with no index buffer. Box-like shapes
 * go through Face and Triangle, which take the normal from the order of the corners, while the
 * round shapes write their normals by hand. The unit shapes fit a cube of side 1, so a model
 * matrix's scale is the drawn size. RoundEdges and FlatShaded work on meshes passed in: the first
 * moves points in place, the second expands indexed triangles into the same vertex layout.
 */
#include "app/window/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace app::window {

using platform::Vec2;
using platform::Vec3;

namespace {

// One normal serves all three corners, which gives the flat look. Swapping b and c turns it to the
// other side.
void Triangle(std::vector<Vertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec2 ua = {}, Vec2 ub = {}, Vec2 uc = {}) {
  const Vec3 n = platform::Cross(b - a, c - a).Normalized();
  out.push_back({a, n, ua});
  out.push_back({b, n, ub});
  out.push_back({c, n, uc});
}

// A quad a-b-c-d with the normal given by its corners' order.
void Face(std::vector<Vertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  // Both halves share the diagonal a-c. The uv runs 0 to 1 in v from a to b and in u from a to d,
  // so side faces given as bottom, top, top, bottom have v as their height.
  Triangle(out, a, b, c, {0, 0}, {0, 1}, {1, 1});
  Triangle(out, a, c, d, {0, 0}, {1, 1}, {1, 0});
}

// Ring and segment are grid steps, not angles. Ring 0 is the top pole and ring == rings the bottom
// one; ring 5 of 10 gives theta = pi / 2, so y = 0 on the equator.
Vec3 OnSphere(float ring, float segment, int rings, int segments) {
  const float theta = platform::kPi * ring / float(rings);  // 0 at the top
  const float phi = 2 * platform::kPi * segment / float(segments);
  return {0.5f * std::sin(theta) * std::cos(phi), 0.5f * std::cos(theta),
          0.5f * std::sin(theta) * std::sin(phi)};
}

}  // namespace

std::vector<Vertex> UnitBox() {
  std::vector<Vertex> v;
  const float h = 0.5f;
  // The cross product of a left-handed world: (b - a) x (c - a) points out.
  Face(v, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // back (-z)
  Face(v, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // front (+z)
  Face(v, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // left
  Face(v, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // right
  Face(v, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // top
  Face(v, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // bottom
  return v;
}

std::vector<Vertex> UnitCylinder(int segments) {
  std::vector<Vertex> v;
  const float h = 0.5f;
  // At i == segments the angle is a full turn, so the last segment closes on the first without a
  // modulo.
  auto rim = [&](int i, float y) {
    const float a = 2 * platform::kPi * float(i) / float(segments);
    return Vec3{0.5f * std::cos(a), y, 0.5f * std::sin(a)};
  };
  // Each step adds 12 vertices: two side triangles, one for the top and one for the bottom. 20
  // segments make 240.
  for (int i = 0; i < segments; ++i) {
    const Vec3 b0 = rim(i, -h), b1 = rim(i + 1, -h), t0 = rim(i, h), t1 = rim(i + 1, h);
    // Smooth sides: normals point away from the axis.
    const Vec3 n0{b0.x, 0, b0.z}, n1{b1.x, 0, b1.z};
    v.push_back({b0, n0.Normalized(), {0, 0}});
    v.push_back({b1, n1.Normalized(), {1, 0}});
    v.push_back({t1, n1.Normalized(), {1, 1}});
    v.push_back({b0, n0.Normalized(), {0, 0}});
    v.push_back({t1, n1.Normalized(), {1, 1}});
    v.push_back({t0, n0.Normalized(), {0, 1}});
    // The caps have their own vertices because the rim needs a vertical normal here and a sideways
    // one on the wall.
    v.push_back({{0, h, 0}, Vec3::Up(), {0.5f, 0.5f}});
    v.push_back({t0, Vec3::Up(), {0, 0}});
    v.push_back({t1, Vec3::Up(), {1, 0}});
    v.push_back({{0, -h, 0}, Vec3::Down(), {0.5f, 0.5f}});
    v.push_back({b1, Vec3::Down(), {1, 0}});
    v.push_back({b0, Vec3::Down(), {0, 0}});
  }
  return v;
}

std::vector<Vertex> UnitSphere(int rings, int segments) {
  std::vector<Vertex> v;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // The four corners of one grid cell. At the top pole a and d meet, at the bottom one b and
      // c, so one triangle of the cell there has no area and draws nothing.
      const Vec3 a = OnSphere(float(r), float(s), rings, segments);
      const Vec3 b = OnSphere(float(r + 1), float(s), rings, segments);
      const Vec3 c = OnSphere(float(r + 1), float(s + 1), rings, segments);
      const Vec3 d = OnSphere(float(r), float(s + 1), rings, segments);
      // A point lies 0.5 from the centre, so doubled it is its own outward normal. Neighbouring
      // cells agree on it and the ball shades smoothly.
      for (const Vec3& p : {a, b, c, a, c, d}) v.push_back({p, (p * 2.0f).Normalized(), {}});
    }
  return v;
}

std::vector<Vertex> UnitQuad() {
  std::vector<Vertex> v;
  const float h = 0.5f;
  v.push_back({{-h, 0, -h}, Vec3::Up(), {0, 0}});
  v.push_back({{-h, 0, h}, Vec3::Up(), {0, 1}});
  v.push_back({{h, 0, h}, Vec3::Up(), {1, 1}});
  v.push_back({{-h, 0, -h}, Vec3::Up(), {0, 0}});
  v.push_back({{h, 0, h}, Vec3::Up(), {1, 1}});
  v.push_back({{h, 0, -h}, Vec3::Up(), {1, 0}});
  return v;
}

std::vector<Vertex> UnitFrustum(Vec2 top, float topShift) {
  std::vector<Vertex> v;
  // Half extents of the top: a fraction of 0.86 gives 0.43 against the bottom's 0.5. The shift
  // enters the top corners alone, so the floor stays centred while the front and back slope
  // differently.
  const float h = 0.5f, tx = 0.5f * top.x, tz = 0.5f * top.y, s = topShift;
  const Vec3 b0{-h, -h, -h}, b1{h, -h, -h}, b2{h, -h, h}, b3{-h, -h, h};
  const Vec3 t0{-tx, h, s - tz}, t1{tx, h, s - tz}, t2{tx, h, s + tz}, t3{-tx, h, s + tz};
  Face(v, b0, t0, t1, b1);  // back
  Face(v, b2, t2, t3, b3);  // front
  Face(v, b3, t3, t0, b0);  // left
  Face(v, b1, t1, t2, b2);  // right
  Face(v, t0, t3, t2, t1);  // top
  Face(v, b3, b0, b1, b2);  // bottom
  return v;
}

std::vector<Vertex> UnitArrow() {
  std::vector<Vertex> v;
  const float s = 0.18f;  // half the shaft's width
  const Vec3 a{-s, 0.5f, -s}, b{s, 0.5f, -s}, c{s, 0.5f, s}, d{-s, 0.5f, s};
  // The shaft's lower corners at y = 0. They get no closing face, since the head's flat top covers
  // that spot.
  const Vec3 e{-s, 0, -s}, f{s, 0, -s}, g{s, 0, s}, k{-s, 0, s};
  Face(v, e, a, b, f);
  Face(v, g, c, d, k);
  Face(v, k, d, a, e);
  Face(v, f, b, c, g);
  Face(v, a, d, c, b);
  const Vec3 tip{0, -0.5f, 0};
  const Vec3 h0{-0.5f, 0, -0.5f}, h1{0.5f, 0, -0.5f}, h2{0.5f, 0, 0.5f}, h3{-0.5f, 0, 0.5f};
  Triangle(v, h0, h1, tip);
  Triangle(v, h1, h2, tip);
  Triangle(v, h2, h3, tip);
  Triangle(v, h3, h0, tip);
  Face(v, h0, h3, h2, h1);  // the head's flat top, under the shaft
  return v;
}

std::vector<Vertex> UnitFlatArrow() {
  std::vector<Vertex> v;
  const float h = 0.5f, w = 0.17f, neck = 0.05f;
  // The outline round from the tail's left corner, seen from above.
  const Vec2 outline[] = {{-w, -h}, {w, -h}, {w, neck}, {h, neck}, {0, h}, {-h, neck}, {-w, neck}};
  const auto at = [&](Vec2 p, float y) { return Vec3{p.x, y, p.y}; };
  const auto top = [&](Vec2 a, Vec2 b, Vec2 c) {
    Triangle(v, at(a, h), at(b, h), at(c, h));
    Triangle(v, at(a, -h), at(c, -h), at(b, -h));
  };
  top(outline[0], outline[6], outline[2]);
  top(outline[0], outline[2], outline[1]);
  top(outline[3], outline[5], outline[4]);  // the head
  // Must run before the sides are added: at this point v holds just the two flat faces, and y
  // tells them apart. Later it would overwrite the sides' normals too.
  for (Vertex& p : v) p.normal = {0, p.position.y > 0 ? 1.0f : -1.0f, 0};
  // The modulo joins the last corner back to the first. For the tail edge from (-w, -h) to (w, -h)
  // the outward normal comes to (0, 0, -1), away from the arrow.
  for (size_t i = 0; i < std::size(outline); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % std::size(outline)];
    const size_t first = v.size();
    Face(v, at(a, -h), at(a, h), at(b, h), at(b, -h));
    // The outline runs anticlockwise, so outwards is to the right of each edge.
    const Vec3 outward = Vec3{b.y - a.y, 0, a.x - b.x}.Normalized();
    for (size_t k = first; k < v.size(); ++k) v[k].normal = outward;
  }
  return v;
}

std::vector<Vertex> UnitRim(int segments) {
  std::vector<Vertex> v = UnitCylinder(segments);
  // Replaces the cylinder's texture coordinates with full brightness in x, as this mesh uses uv
  // for shade and not for a picture.
  for (Vertex& p : v) p.uv = {1, 0};
  // Two spokes standing proud of both faces, darker than the rim.
  for (const bool across : {false, true}) {
    std::vector<Vertex> spoke = UnitBox();
    for (Vertex& p : spoke) {
      // Flattens the box to a bar 0.96 long and 0.2 wide. Its height of 1.08 reaches 0.54 from the
      // middle, 0.04 beyond the rim's faces at 0.5, so the two do not flicker.
      Vec3 q{p.position.x * 0.96f, p.position.y * 1.08f, p.position.z * 0.2f};
      Vec3 n = p.normal;
      if (across) {
        // A quarter turn about y for the second bar. The normal needs the same turn or the bar
        // would be lit from the wrong side.
        q = {q.z, q.y, -q.x};
        n = {n.z, n.y, -n.x};
      }
      v.push_back({q, n, {0.58f, 0}});
    }
  }
  return v;
}

void RoundEdges(Vec3 half, float radius, std::vector<Vec3>& points) {
  // The radius can't exceed the smallest half extent, which keeps inner at zero or more and the
  // bounds of the clamps below in order.
  const float r = std::max(0.0f, std::min({radius, half.x, half.y, half.z}));
  if (r <= 0) return;
  const Vec3 inner = half - Vec3::One() * r;
  for (Vec3& p : points) {
    // The nearest point of the inner box; the result lies r away from it. With half 1 and r 0.2,
    // corner (1, 1, 1) has core (0.8, 0.8, 0.8) and moves to about 0.915 on each axis, while (1,
    // 0, 0) stays put.
    const Vec3 core{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                    std::clamp(p.z, -inner.z, inner.z)};
    const Vec3 out = p - core;
    const float length = out.Length();
    // A point inside the inner box is its own core and has no direction to move in, so it is left
    // alone.
    if (length > 1e-6f) p = core + out * (r / length);
  }
}

void FlatShaded(const std::vector<Vec3>& positions, const std::vector<int>& triangles,
                const std::vector<Vec3>& normals, std::vector<Vertex>& out) {
  out.clear();
  out.reserve(triangles.size());
  const int count = int(positions.size());
  // Normals count only when there is one for each position; otherwise the winding decides.
  const bool hasNormals = normals.size() == positions.size();
  // One or two indices left over at the end are ignored.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    Triangle(out, positions[size_t(a)], positions[size_t(b)], positions[size_t(c)]);
    if (!hasNormals) continue;
    const Vec3 reference = normals[size_t(a)] + normals[size_t(b)] + normals[size_t(c)];
    // The sum of the corner normals votes on the side. On disagreement the three vertices just
    // added get the opposite normal, but their order stays as it was.
    if (platform::Dot(reference, out.back().normal) >= 0) continue;
    for (size_t k = out.size() - 3; k < out.size(); ++k) out[k].normal = -out[k].normal;
  }
}

}  // namespace app::window
