/*
 * Stores run-time geometry, checks it as it comes in, and blends weighted shapes into a vertex
 * list for drawing. The order of calls matters: vertices go in first, because triangle indices and
 * blend-shape deltas are checked against the current vertex count, and normals are computed from
 * both vertices and triangles. The skinned renderer shares a const mesh and keeps only its own
 * weights, so several renderers can show one mesh in different states.
 */
#include "platform/render/mesh.h"

#include <algorithm>

#include "platform/base/log.h"

namespace platform {

void Mesh::Clear() {
  m_Vertices.clear();
  m_Triangles.clear();
  m_Normals.clear();
  m_BlendShapes.clear();
  m_Bounds = {};
  ++m_Version;
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
  m_Vertices = std::move(vertices);
  ++m_Version;
  m_Bounds = {};
  if (m_Vertices.empty()) return;
  // Starts from the first vertex, because an empty box would pull in the origin: vertices at x = 5
  // and 7 must give 5 to 7, not 0 to 7.
  m_Bounds = Bounds{m_Vertices[0], {}};
  for (const Vec3& v : m_Vertices) m_Bounds.Encapsulate(v);
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  const bool whole = triangles.size() % 3 == 0;
  const bool inRange = std::all_of(triangles.begin(), triangles.end(),
                                   [&](int i) { return i >= 0 && size_t(i) < m_Vertices.size(); });
  if (!whole || !inRange) {
    Log::Error("Mesh '" + m_Name + "': triangle indices do not fit its vertices");
    m_Triangles.clear();
    return false;
  }
  m_Triangles = std::move(triangles);
  ++m_Version;
  return true;
}

void Mesh::RecalculateNormals() {
  m_Normals.assign(m_Vertices.size(), Vec3{});
  for (size_t t = 0; t + 2 < m_Triangles.size(); t += 3) {
    const int a = m_Triangles[t], b = m_Triangles[t + 1], c = m_Triangles[t + 2];
    // Left-handed, clockwise front faces: (b - a) x (c - a) points out.
    const Vec3 n =
        Cross(m_Vertices[size_t(b)] - m_Vertices[size_t(a)], m_Vertices[size_t(c)] - m_Vertices[size_t(a)]);
    // The cross product is added unnormalised. Its length is twice the triangle's area, so larger
    // triangles pull a shared vertex's normal more strongly.
    m_Normals[size_t(a)] += n;
    m_Normals[size_t(b)] += n;
    m_Normals[size_t(c)] += n;
  }
  for (Vec3& n : m_Normals) n = n.Normalized();
  ++m_Version;
}

int Mesh::AddBlendShape(std::string name, std::vector<Vec3> deltas) {
  if (deltas.size() != m_Vertices.size()) {
    Log::Error("Mesh '" + m_Name + "': blend shape '" + name + "' does not match the vertex count");
    return -1;
  }
  m_BlendShapes.push_back({std::move(name), std::move(deltas)});
  return int(m_BlendShapes.size()) - 1;
}

int Mesh::GetBlendShapeIndex(const std::string& name) const {
  for (size_t i = 0; i < m_BlendShapes.size(); ++i)
    if (m_BlendShapes[i].name == name) return int(i);
  return -1;
}

Bounds MeshRenderer::LocalBounds() const {
  if (m_Shape == MeshShape::Custom) return m_Mesh ? m_Mesh->GetBounds() : Bounds{};
  // A quad has no thickness, so whatever height m_Size.y holds is dropped.
  if (m_Shape == MeshShape::Quad) return {{}, {m_Size.x, 0, m_Size.z}};
  return {{}, m_Size};
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
  m_Mesh = std::move(mesh);
  // Weights are sized from the shapes present now, so add a mesh's blend shapes before handing it
  // over.
  m_Weights.assign(m_Mesh ? size_t(m_Mesh->BlendShapeCount()) : 0, 0.0f);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || size_t(index) >= m_Weights.size()) return 0;
  return m_Weights[size_t(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || size_t(index) >= m_Weights.size()) return;
  m_Weights[size_t(index)] = std::clamp(weight, 0.0f, 100.0f);
}

Bounds SkinnedMeshRenderer::LocalBounds() const { return m_Mesh ? m_Mesh->GetBounds() : Bounds{}; }

void SkinnedMeshRenderer::BakeVertices(std::vector<Vec3>& out) const {
  out.clear();
  if (!m_Mesh) return;
  out = m_Mesh->Vertices();
  // Shapes add up independently: weights 50 and 100 on deltas of 0.2 and 0.1 move a vertex by 0.1
  // + 0.1 = 0.2.
  for (size_t s = 0; s < m_Weights.size(); ++s) {
    const float k = m_Weights[s] / 100.0f;
    if (k == 0) continue;
    const auto& deltas = m_Mesh->GetBlendShape(int(s)).deltas;
    for (size_t v = 0; v < out.size(); ++v) out[v] += deltas[v] * k;
  }
}

}  // namespace platform
