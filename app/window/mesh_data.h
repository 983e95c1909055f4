#pragma once
// Triangle lists for the GPU: unit primitives (scaled by the renderer to the
// component's size) and flat-shaded copies of run-time meshes.
#include <vector>

#include "platform/base/math.h"

namespace app::window {

struct Vertex {
  platform::Vec3 position;
  platform::Vec3 normal;
  platform::Vec2 uv;
};

// Unit shapes centred on the origin: a cube of side 1, a cylinder of diameter
// and height 1 along y, a sphere of diameter 1, a flat 1 x 1 quad facing +y.
std::vector<Vertex> UnitBox();
std::vector<Vertex> UnitCylinder(int segments = 20);
std::vector<Vertex> UnitSphere(int rings = 10, int segments = 16);
std::vector<Vertex> UnitQuad();
// A box of side 1 whose top face is `top` (x, z fractions) of its bottom,
// moved `topShift` along z: a car's cabin with sloping glass.
std::vector<Vertex> UnitFrustum(platform::Vec2 top, float topShift = 0);
// A flat arrow in the unit box pointing along +z: a shaft and a wide head.
std::vector<Vertex> UnitFlatArrow();
// A wheel's rim (the unit cylinder) with two crossed spokes; uv.x carries
// each part's brightness, for the shader's tinted mode.
std::vector<Vertex> UnitRim(int segments = 20);
// A guide arrow in the unit box pointing down -y: a shaft over a four-sided head.
std::vector<Vertex> UnitArrow();

// Points on the surface of a box of half extents `half` moved onto the box
// with its edges rounded by `radius`, so a box body reads as a car's shell.
// Points off the surface move by as much as their nearest surface point.
void RoundEdges(platform::Vec3 half, float radius, std::vector<platform::Vec3>& points);

// Every triangle with its own face normal, so dents and facets catch the
// light. A face normal is turned to agree with the mesh's own vertex normals
// when there are any, whichever way round the triangles were wound.
// Triangles naming missing vertices are skipped.
void FlatShaded(const std::vector<platform::Vec3>& positions, const std::vector<int>& triangles,
                const std::vector<platform::Vec3>& normals, std::vector<Vertex>& out);

}  // namespace app::window
