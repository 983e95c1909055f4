#pragma once
// Meshes built at run time and the components that show them. Data only: the
// desktop front end reads these to draw; headless nothing draws them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/bounds.h"
#include "platform/base/math.h"
#include "platform/engine/object.h"

namespace platform {

// Per-vertex offsets that a blend shape adds at weight 100.
struct BlendShape {
  std::string name;
  std::vector<Vec3> deltas;
};

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : m_Name(std::move(name)) {}

  const std::string& Name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }

  // Drops vertices, triangles, normals and blend shapes.
  void Clear();
  void SetVertices(std::vector<Vec3> vertices);
  const std::vector<Vec3>& Vertices() const { return m_Vertices; }
  size_t VertexCount() const { return m_Vertices.size(); }
  // Three indices per triangle. Returns false (and keeps no triangles) when
  // the count is not a multiple of three or an index names no vertex.
  bool SetTriangles(std::vector<int> triangles);
  const std::vector<int>& Triangles() const { return m_Triangles; }
  void RecalculateNormals();
  const std::vector<Vec3>& Normals() const { return m_Normals; }
  // Box around the vertices (recomputed by SetVertices).
  const Bounds& GetBounds() const { return m_Bounds; }
  // Counts the changes of its geometry, so that a drawer can tell a mesh
  // rebuilt in place (the view cone's) from the one it uploaded.
  uint64_t Version() const { return m_Version; }

  // Returns the new shape's index, or -1 when the delta count differs from the
  // vertex count.
  int AddBlendShape(std::string name, std::vector<Vec3> deltas);
  int BlendShapeCount() const { return int(m_BlendShapes.size()); }
  const BlendShape& GetBlendShape(int index) const { return m_BlendShapes.at(size_t(index)); }
  int GetBlendShapeIndex(const std::string& name) const;

 private:
  std::string m_Name;
  std::vector<Vec3> m_Vertices;
  std::vector<int> m_Triangles;
  std::vector<Vec3> m_Normals;
  std::vector<BlendShape> m_BlendShapes;
  Bounds m_Bounds;
  uint64_t m_Version = 0;
};

enum class MeshShape { Box, Cylinder, Sphere, Quad, Custom };

// A primitive (or a custom mesh) of a size and colour.
class MeshRenderer : public Component {
 public:
  MeshShape Shape() const { return m_Shape; }
  void SetShape(MeshShape shape) { m_Shape = shape; }
  // Full extents in local units: box sides; cylinder diameter x, height y,
  // diameter z; quad x by z lying flat.
  Vec3 Size() const { return m_Size; }
  void SetSize(Vec3 size) { m_Size = size; }
  Color GetColor() const { return m_Color; }
  void SetColor(Color c) { m_Color = c; }
  const std::string& Material() const { return m_Material; }
  void SetMaterial(std::string material) { m_Material = std::move(material); }
  const std::shared_ptr<const Mesh>& CustomMesh() const { return m_Mesh; }
  void SetCustomMesh(std::shared_ptr<const Mesh> mesh) {
    m_Mesh = std::move(mesh);
    m_Shape = MeshShape::Custom;
  }
  // Local-space box of what is drawn.
  Bounds LocalBounds() const;

 private:
  MeshShape m_Shape = MeshShape::Box;
  Vec3 m_Size{1, 1, 1};
  Color m_Color = Color::White();
  std::string m_Material;
  std::shared_ptr<const Mesh> m_Mesh;
};

// A mesh with blend-shape weights (0..100 each).
class SkinnedMeshRenderer : public Component {
 public:
  const std::shared_ptr<const Mesh>& SharedMesh() const { return m_Mesh; }
  // Resets every weight to 0.
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
  int BlendShapeCount() const { return int(m_Weights.size()); }
  // 0 for an index without a shape.
  float GetBlendShapeWeight(int index) const;
  // Clamped to 0..100; an index without a shape is ignored.
  void SetBlendShapeWeight(int index, float weight);
  // The mesh's box in the renderer's own space (the object's scale not applied).
  Bounds LocalBounds() const;
  // Vertices with the weighted shapes applied, for drawing.
  void BakeVertices(std::vector<Vec3>& out) const;

  Color GetColor() const { return m_Color; }
  void SetColor(Color c) { m_Color = c; }
  const std::string& Material() const { return m_Material; }
  void SetMaterial(std::string material) { m_Material = std::move(material); }

 private:
  std::shared_ptr<const Mesh> m_Mesh;
  std::vector<float> m_Weights;
  Color m_Color = Color::White();
  std::string m_Material;
};

}  // namespace platform
