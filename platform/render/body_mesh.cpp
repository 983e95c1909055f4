#include "platform/render/body_mesh.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

Vec3 DentDirection(Vec3 size, Vec3 centre) {
  const Vec3 half = size * 0.5f;
  const float rx = half.x > 0 ? std::abs(centre.x) / half.x : 0;
  const float ry = half.y > 0 ? std::abs(centre.y) / half.y : 0;
  const float rz = half.z > 0 ? std::abs(centre.z) / half.z : 0;
  if (rx >= rz && rx >= ry) return {centre.x > 0 ? -1.0f : 1.0f, 0, 0};
  if (rz >= ry) return {0, 0, centre.z > 0 ? -1.0f : 1.0f};
  return {0, centre.y > 0 ? -1.0f : 1.0f, 0};
}

namespace {

// One face: origin corner, two edge vectors; (u x v) points out of the box.
struct Face {
  Vec3 origin, u, v;
};

}  // namespace

std::shared_ptr<Mesh> MakeDentableBody(const DentableBodySpec& body) {
  auto mesh = std::make_shared<Mesh>("Body");
  const int n = std::max(1, body.subdivisions);
  const Vec3 h = body.size * 0.5f;
  const Face faces[6] = {
      {{-h.x, -h.y, h.z}, {2 * h.x, 0, 0}, {0, 2 * h.y, 0}},   // front (+z)
      {{h.x, -h.y, -h.z}, {-2 * h.x, 0, 0}, {0, 2 * h.y, 0}},  // back
      {{h.x, -h.y, h.z}, {0, 0, -2 * h.z}, {0, 2 * h.y, 0}},   // right
      {{-h.x, -h.y, -h.z}, {0, 0, 2 * h.z}, {0, 2 * h.y, 0}},  // left
      {{-h.x, h.y, h.z}, {2 * h.x, 0, 0}, {0, 0, -2 * h.z}},   // top
      {{-h.x, -h.y, -h.z}, {2 * h.x, 0, 0}, {0, 0, 2 * h.z}},  // bottom
  };
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  vertices.reserve(size_t(6 * (n + 1) * (n + 1)));
  for (const Face& f : faces) {
    const int base = int(vertices.size());
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i)
        vertices.push_back(f.origin + f.u * (float(i) / float(n)) + f.v * (float(j) / float(n)));
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < n; ++i) {
        const int a = base + j * (n + 1) + i, b = a + 1, c = a + (n + 1), d = c + 1;
        // Clockwise seen from outside (left-handed front faces).
        triangles.insert(triangles.end(), {a, c, b, b, c, d});
      }
    }
  }
  mesh->SetVertices(vertices);
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();

  // The displacement depends on the position alone, so the duplicated vertices
  // along the box edges move together and the surface never tears.
  for (size_t k = 0; k < body.dentCentres.size(); ++k) {
    const Vec3 centre = body.dentCentres[k];
    const Vec3 dir = DentDirection(body.size, centre);
    std::vector<Vec3> deltas(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
      const float d = Distance(vertices[i], centre);
      if (d >= body.dentRadius) continue;
      const float t = 1.0f - d / body.dentRadius;
      deltas[i] = dir * (body.dentDepth * t * t);
    }
    mesh->AddBlendShape("Dent" + std::to_string(k), std::move(deltas));
  }
  return mesh;
}

}  // namespace platform
