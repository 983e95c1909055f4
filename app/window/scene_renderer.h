#pragma once
// Draws the render model of an engine (meshes, car bodies with their dents,
// sprites, particles, lights, debug lines) through one camera into the bound
// framebuffer, and hands back the 3D text labels it saw, placed on screen, for
// the interface layer to write.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window/car_look.h"
#include "app/window/gl_objects.h"
#include "app/window/mesh_data.h"
#include "app/window/particle_field.h"
#include "app/window/view_math.h"
#include "platform/base/math.h"

namespace platform {
class Engine;
class MeshRenderer;
class Transform;
class Camera;
class Mesh;
}  // namespace platform

namespace app::window {

struct ScreenLabel {
  std::string text;
  platform::Vec2 centre;  // viewport pixels, y down
  float pixelHeight = 0;
  platform::Color colour;
  float depth = 0;
};

struct Viewport {
  int x = 0, y = 0, width = 1, height = 1;  // GL window coordinates (y up)
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Needs a current GL 3.3 context. False (and sets error) when a shader fails.
  bool Init(std::string& error);

  // Moves the particles on by dt seconds of real time.
  // and rolls the wheels on by the distance their car went.
  void Advance(platform::Engine& engine, float dt);

  // Clears to the camera's background and draws the scene. The labels are
  // those facing the camera, nearest last.
  void Render(platform::Engine& engine, const platform::Camera& camera, const Viewport& viewport,
              std::vector<ScreenLabel>* labels);
  // The view used by the last Render (for placing labels and tests).
  const CameraView& LastView() const { return m_View; }

  size_t DrawCalls() const { return m_DrawCalls; }

 private:
  struct GpuMesh {
    GlVertexArray vao;
    GlBuffer vbo;
    GLsizei count = 0;
    void Upload(const std::vector<Vertex>& vertices, GLenum usage);
  };
  struct CachedMesh {
    std::weak_ptr<const platform::Mesh> source;
    uint64_t version = 0;
    GpuMesh gpu;
  };
  struct ColourVertex {
    platform::Vec3 position;
    platform::Color colour;
    platform::Vec2 uv;
  };

  struct BodyLook {
    std::weak_ptr<const platform::Mesh> source;
    uint64_t version = 0;
    platform::Vec3 half;
    std::vector<platform::Vec3> rounded;
    GpuMesh gpu;
  };
  // A car file's look, read once per id: its shape and its cabin's mesh.
  struct CarDress {
    std::optional<CarLook> look;
    GpuMesh cabin, pillar;
  };
  struct HingedLook {
    int ribs = 0;
    std::vector<platform::Vec3> wheels;  // centres about the part's own
    platform::Vec3 wheelSize;            // as the car's tyres are sized
  };
  struct Shadow {
    platform::Vec3 centre, right, forward;  // half axes on the ground
    bool toGround = false;                  // laid on the ground's top wherever it is
  };

  void DrawLit(const GpuMesh& mesh, const Mat4& model, platform::Color colour, bool unlit,
               platform::Vec2 border = {}, float mode = 0);
  BodyLook& Body(const std::shared_ptr<const platform::Mesh>& mesh, const CarLook* car);
  CarDress* CarOf(const platform::Transform* root);
  void DrawCarDetails(const Mat4& body, platform::Vec3 half, const CarLook* car, platform::Color paint);
  void DrawCabin(const platform::MeshRenderer& r);
  void DrawStripe(const platform::MeshRenderer& r);
  bool DrawGuideArrow(const platform::MeshRenderer& r);
  void DrawFailMark(const platform::MeshRenderer& r);
  bool IsObstacle(const platform::Transform& t) const;
  void DrawLanes(platform::Engine& engine);
  void DrawTrailer(const platform::MeshRenderer& r, const HingedLook& look);
  void DrawWheel(const platform::MeshRenderer& r);
  void DrawTyre(const Mat4& base, platform::Vec3 size);
  bool DrawDressed(const platform::MeshRenderer& r);
  void DrawShadows();
  void DrawSky(platform::Color background);
  const GpuMesh& CustomMesh(const std::shared_ptr<const platform::Mesh>& mesh);
  void DrawMeshes(platform::Engine& engine);
  void DrawBodies(platform::Engine& engine);
  void DrawSprites(platform::Engine& engine);
  void DrawGlows(platform::Engine& engine);
  void DrawLines();
  void FlushColour(GLenum mode);
  void Billboard(platform::Vec3 centre, float size, platform::Color colour);
  void CollectLabels(platform::Engine& engine, std::vector<ScreenLabel>& labels) const;
  void SetLight(platform::Engine& engine);

  GlProgram m_Lit, m_Colour;
  GLint m_uModel = -1, m_uViewProj = -1, m_uColor = -1, m_uLightDir = -1, m_uLightColor = -1, m_uUnlit = -1,
        m_uBorder = -1, m_uAmbient = -1, m_uMode = -1, m_uColor2 = -1;
  GLint m_uColourViewProj = -1, m_uSoft = -1;
  GpuMesh m_Box, m_Cylinder, m_Sphere, m_Quad, m_Frustum, m_Arrow, m_Rim, m_FlatArrow;
  GpuMesh m_Body;  // rewritten for every car body
  GlVertexArray m_ColourVao;
  GlBuffer m_ColourVbo;
  std::vector<ColourVertex> m_ColourVertices;
  std::unordered_map<const platform::Mesh*, CachedMesh> m_Meshes;
  std::unordered_map<const platform::Mesh*, BodyLook> m_BodyLooks;
  std::unordered_map<std::string, CarDress> m_Cars;                            // by car id
  std::unordered_map<std::string, HingedLook> m_Hinged;                        // by the hinged part's name
  std::unordered_map<const platform::Transform*, platform::Vec3> m_LastPlace;  // traffic cars' last place
  std::unordered_map<const void*, float> m_Roll;                               // distance rolled per vehicle
  std::unordered_map<const platform::Transform*, platform::Color> m_PaintOf;   // car root to paint
  std::vector<Shadow> m_Shadows;
  float m_Clock = 0;
  std::optional<float> m_GroundTop;  // the highest asphalt top this frame
  std::vector<platform::Vec3> m_Baked;
  std::vector<Vertex> m_Scratch;
  ParticleField m_Particles;
  CameraView m_View;
  Mat4 m_ViewProj;
  platform::Vec3 m_CameraRight, m_CameraUp;
  size_t m_DrawCalls = 0;
  bool m_Ready = false;
};

}  // namespace app::window
