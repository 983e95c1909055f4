#include "app/window/scene_renderer.h"

#include <algorithm>
#include <cstddef>

#include "gameplay/car_guide_arrow_controller.h"
#include "gameplay/car_template.h"
#include "gameplay/level.h"
#include "gameplay/level_template.h"
#include "gameplay/obstacles.h"
#include "gameplay/park_spot.h"
#include "gameplay/traffic.h"
#include "platform/base/time.h"
#include "platform/engine/engine.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/camera.h"
#include "platform/render/components.h"
#include "platform/render/debug.h"
#include "platform/render/mesh.h"

namespace app::window {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(transpose(inverse(uModel))) * aNormal;
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform vec4 uColor;
uniform float uMode;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform float uUnlit;
uniform vec2 uBorder;
uniform vec4 uColor2;
out vec4 fragColor;
void main() {
  vec4 c = uColor;
  if (uMode > 3.5 && uMode < 4.5) {
    // Warning stripes running diagonally across every face.
    if (fract(vUv.x * uBorder.x + vUv.y * uBorder.y) < 0.5) c = uColor2;
  }
  if (uMode > 4.5 && vNormal.y > 0.5) {
    // Water: slow ripples of light on the surface; uBorder.x carries the time.
    float w = sin(vWorld.x * 1.7 + uBorder.x * 1.3) * sin(vWorld.z * 1.3 - uBorder.x * 0.9);
    c.rgb = mix(c.rgb, vec3(0.75, 0.9, 1.0), smoothstep(0.55, 0.95, w) * 0.45);
  }
  if (uBorder.x > 0.0 && uMode < 0.5) {
    // A frame: solid edges, a faint inside.
    bool edge = vUv.x < uBorder.x || vUv.x > 1.0 - uBorder.x || vUv.y < uBorder.y || vUv.y > 1.0 - uBorder.y;
    if (!edge) {
      // A soft fill that thickens towards the painted line.
      vec2 d = min(vUv, 1.0 - vUv) / max(uBorder, vec2(0.01));
      float inside = clamp(min(d.x, d.y) - 1.0, 0.0, 3.0) / 3.0;
      c.a *= mix(0.45, 0.18, inside);
    } else {
      c.rgb = mix(c.rgb, vec3(1.0), 0.15);
    }
  }
  if (uMode > 0.5 && uMode < 1.5 && vNormal.y > 0.5) {
    // Asphalt: a coarse grain, and a painted line inside the ground's edge.
    vec2 cell = floor(vWorld.xz * 4.0);
    float grain = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
    c.rgb *= 0.975 + 0.04 * grain;
    vec2 e = min(vUv, 1.0 - vUv) / max(uBorder, vec2(0.0001));
    float ring = min(e.x, e.y);
    if (ring > 1.0 && ring < 1.35) c.rgb = vec3(0.92, 0.92, 0.86);
  }
  if (uMode > 1.5 && uMode < 2.5 && abs(vNormal.y) < 0.5) {
    // A box trailer: pale ribs across its sides, a dark skirt along the bottom.
    if (fract(vUv.x * uBorder.x) < 0.12) c.rgb = mix(c.rgb, vec3(1.0), 0.3);
    if (vUv.y < 0.07) c.rgb *= 0.45;
  }
  if (uMode > 2.5 && uMode < 3.5) c.rgb *= vUv.x;  // each part's brightness rides in its uv
  float diffuse = max(dot(normalize(vNormal), -uLightDir), 0.0);
  vec3 lit = c.rgb * (uAmbient + (1.0 - uAmbient) * diffuse * uLightColor);
  fragColor = vec4(mix(lit, c.rgb, uUnlit), c.a);
}
)";

const char* kColourVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kColourFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform float uSoft;
out vec4 fragColor;
void main() {
  float r = length(vUv - vec2(0.5)) * 2.0;
  float fade = mix(1.0, clamp(1.0 - r, 0.0, 1.0), uSoft);
  fragColor = vec4(vColor.rgb, vColor.a * fade);
}
)";

bool Visible(const platform::Component& c) { return c.Enabled() && !c.IsPendingDestroy(); }

Mat4 WorldMatrix(const platform::Transform& t, Vec3 extraScale = Vec3::One()) {
  return ModelMatrix(t.Position(), t.Rotation(), platform::Scale(t.LossyScale(), extraScale));
}

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

bool IsEmissive(const std::string& material) {
  return Contains(material, "lamp") || Contains(material, "glow") || Contains(material, "emissive") ||
         Contains(material, "light");
}

}  // namespace

void SceneRenderer::GpuMesh::Upload(const std::vector<Vertex>& vertices, GLenum usage) {
  if (!vao) vao = MakeVertexArray();
  if (!vbo) vbo = MakeBuffer();
  glBindVertexArray(vao.Id());
  glBindBuffer(GL_ARRAY_BUFFER, vbo.Id());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), usage);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  count = GLsizei(vertices.size());
}

bool SceneRenderer::Init(std::string& error) {
  m_Lit = BuildProgram(kLitVertex, kLitFragment, error);
  if (!m_Lit) return false;
  m_Colour = BuildProgram(kColourVertex, kColourFragment, error);
  if (!m_Colour) return false;
  const GLuint lit = m_Lit.Id();
  m_uModel = glGetUniformLocation(lit, "uModel");
  m_uViewProj = glGetUniformLocation(lit, "uViewProj");
  m_uColor = glGetUniformLocation(lit, "uColor");
  m_uLightDir = glGetUniformLocation(lit, "uLightDir");
  m_uLightColor = glGetUniformLocation(lit, "uLightColor");
  m_uAmbient = glGetUniformLocation(lit, "uAmbient");
  m_uUnlit = glGetUniformLocation(lit, "uUnlit");
  m_uBorder = glGetUniformLocation(lit, "uBorder");
  m_uMode = glGetUniformLocation(lit, "uMode");
  m_uColor2 = glGetUniformLocation(lit, "uColor2");
  m_uColourViewProj = glGetUniformLocation(m_Colour.Id(), "uViewProj");
  m_uSoft = glGetUniformLocation(m_Colour.Id(), "uSoft");

  m_Box.Upload(UnitBox(), GL_STATIC_DRAW);
  m_Cylinder.Upload(UnitCylinder(), GL_STATIC_DRAW);
  m_Sphere.Upload(UnitSphere(), GL_STATIC_DRAW);
  m_Quad.Upload(UnitQuad(), GL_STATIC_DRAW);
  m_Frustum.Upload(UnitFrustum({0.86f, 0.72f}), GL_STATIC_DRAW);
  m_Arrow.Upload(UnitArrow(), GL_STATIC_DRAW);
  m_Rim.Upload(UnitRim(), GL_STATIC_DRAW);
  m_FlatArrow.Upload(UnitFlatArrow(), GL_STATIC_DRAW);

  m_ColourVao = MakeVertexArray();
  m_ColourVbo = MakeBuffer();
  glBindVertexArray(m_ColourVao.Id());
  glBindBuffer(GL_ARRAY_BUFFER, m_ColourVbo.Id());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColourVertex),
                        reinterpret_cast<void*>(offsetof(ColourVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColourVertex),
                        reinterpret_cast<void*>(offsetof(ColourVertex, colour)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ColourVertex),
                        reinterpret_cast<void*>(offsetof(ColourVertex, uv)));
  glBindVertexArray(0);
  m_Ready = true;
  return true;
}

void SceneRenderer::SetLight(platform::Engine& engine) {
  Vec3 direction = Vec3{0.35f, -1.0f, 0.55f}.Normalized();
  Color colour = Color::White();
  for (const platform::Light* light : engine.FindObjectsOfType<platform::Light>()) {
    if (light->Type() != platform::LightType::Directional || !Visible(*light)) continue;
    direction = light->GetTransform().Forward();
    colour = light->GetColor();
    break;
  }
  glUniform3f(m_uLightDir, direction.x, direction.y, direction.z);
  glUniform3f(m_uLightColor, colour.r, colour.g, colour.b);
  glUniform1f(m_uAmbient, 0.45f);
}

void SceneRenderer::DrawLit(const GpuMesh& mesh, const Mat4& model, Color colour, bool unlit, Vec2 border,
                            float mode) {
  if (mesh.count == 0) return;
  glUniform1f(m_uMode, mode);
  glUniformMatrix4fv(m_uModel, 1, GL_FALSE, model.Data());
  glUniform4f(m_uColor, colour.r, colour.g, colour.b, colour.a);
  glUniform1f(m_uUnlit, unlit ? 1.0f : 0.0f);
  glUniform2f(m_uBorder, border.x, border.y);
  glBindVertexArray(mesh.vao.Id());
  glDrawArrays(GL_TRIANGLES, 0, mesh.count);
  ++m_DrawCalls;
}

const SceneRenderer::GpuMesh& SceneRenderer::CustomMesh(const std::shared_ptr<const platform::Mesh>& mesh) {
  CachedMesh& cached = m_Meshes[mesh.get()];
  // A new mesh at a freed one's address is a different mesh.
  if (cached.source.lock() != mesh || cached.version != mesh->Version()) {
    cached.source = mesh;
    cached.version = mesh->Version();
    FlatShaded(mesh->Vertices(), mesh->Triangles(), mesh->Normals(), m_Scratch);
    cached.gpu.Upload(m_Scratch, GL_STATIC_DRAW);
  }
  return cached.gpu;
}

void SceneRenderer::DrawMeshes(platform::Engine& engine) {
  for (const platform::MeshRenderer* r : engine.FindObjectsOfType<platform::MeshRenderer>()) {
    if (!Visible(*r)) continue;
    if (DrawDressed(*r)) continue;
    const platform::Transform& t = r->GetTransform();
    const bool unlit = IsEmissive(r->Material());
    const Color colour = r->GetColor();
    switch (r->Shape()) {
      case platform::MeshShape::Box:
        DrawLit(m_Box, WorldMatrix(t, r->Size()), colour, unlit);
        break;
      case platform::MeshShape::Cylinder:
        DrawLit(m_Cylinder, WorldMatrix(t, r->Size()), colour, unlit);
        break;
      case platform::MeshShape::Sphere:
        DrawLit(m_Sphere, WorldMatrix(t, r->Size()), colour, unlit);
        break;
      case platform::MeshShape::Quad:
        DrawLit(m_Quad, WorldMatrix(t, {r->Size().x, 1, r->Size().z}), colour, unlit);
        break;
      case platform::MeshShape::Custom:
        if (r->CustomMesh()) DrawLit(CustomMesh(r->CustomMesh()), WorldMatrix(t), colour, unlit);
        break;
    }
  }
}

SceneRenderer::CarDress* SceneRenderer::CarOf(const platform::Transform* root) {
  if (!root) return nullptr;
  const std::string id = CarIdOfName(root->Object().Name());
  const auto found = m_Cars.find(id);
  if (found != m_Cars.end()) return found->second.look ? &found->second : nullptr;
  CarDress& dress = m_Cars[id];
  std::string error;
  // Every car object is named after its file; anything else simply has no look.
  const auto car = gameplay::CarTemplate::Load(id, error);
  if (!car) return nullptr;
  dress.look = MakeCarLook(car->Data());
  const gameplay::CarShapeSpec& shape = dress.look->shape;
  const float roof = std::max(0.05f, 1 - shape.windscreen - shape.rearWindow);
  dress.cabin.Upload(UnitFrustum({shape.roofWidth, roof}, 0.5f * (shape.rearWindow - shape.windscreen)),
                     GL_STATIC_DRAW);
  dress.pillar.Upload(UnitFrustum({shape.roofWidth, 1}), GL_STATIC_DRAW);
  if (const auto& hinged = car->Data().hinged; hinged && shape.trailerRibs > 0) {
    HingedLook& h = m_Hinged[hinged->name];
    h.ribs = shape.trailerRibs;
    h.wheels.clear();
    for (const Vec3& w : hinged->wheels) h.wheels.push_back(w - hinged->offset);
    const gameplay::WheelSpec wheel =
        car->Data().wheels.empty() ? gameplay::WheelSpec{} : car->Data().wheels[0];
    h.wheelSize = {wheel.radius * 2, wheel.width, wheel.radius * 2};
  }
  return &dress;
}

SceneRenderer::BodyLook& SceneRenderer::Body(const std::shared_ptr<const platform::Mesh>& mesh,
                                             const CarLook* car) {
  BodyLook& look = m_BodyLooks[mesh.get()];
  if (look.source.lock() == mesh && look.version == mesh->Version()) return look;
  look.source = mesh;
  look.version = mesh->Version();
  const std::vector<Vec3>& rest = mesh->Vertices();
  Vec3 lo = rest.empty() ? Vec3{} : rest[0], hi = lo;
  for (const Vec3& p : rest) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  look.half = (hi - lo) * 0.5f;
  look.rounded = rest;
  // Round about the box's own centre; a body is built centred, but be sure.
  const Vec3 centre = (hi + lo) * 0.5f;
  for (Vec3& p : look.rounded) p = p - centre;
  RoundEdges(look.half, car ? ShellRadius(*car, look.half) : std::min(look.half.y * 0.5f, look.half.x * 0.4f),
             look.rounded);
  if (car) ShapeShell(*car, look.half, look.rounded);
  for (Vec3& p : look.rounded) p = p + centre;
  FlatShaded(look.rounded, mesh->Triangles(), mesh->Normals(), m_Scratch);
  look.gpu.Upload(m_Scratch, GL_STATIC_DRAW);
  return look;
}

void SceneRenderer::DrawCarDetails(const Mat4& body, Vec3 h, const CarLook* car, Color paint) {
  const auto part = [&](Vec3 at, Vec3 size, Color colour, bool unlit) {
    DrawLit(m_Box, body * ModelMatrix(at, platform::Quat::Identity(), size), colour, unlit);
  };
  // Heights on the plain box, moved to where the shell's top has fallen.
  const auto height = [&](float y, float along) {
    return car ? -h.y + (y + h.y) * TopShare(*car, along) : y;
  };
  // A point on the box's face moved onto the rounded, shaped shell.
  std::vector<Vec3> point(1);
  const auto onto = [&](Vec3 p) {
    if (!car) return p;
    point[0] = p;
    RoundEdges(h, ShellRadius(*car, h), point);
    ShapeShell(*car, h, point);
    return point[0];
  };
  const auto width = [&](float along, float up) { return car ? WidthShare(*car, along, up) : 1.0f; };
  const Color bumper{0.15f, 0.15f, 0.17f, 1};
  const Color dark{0.06f, 0.06f, 0.07f, 1};
  const bool cab = car && car->shape.cabOver;
  for (float end : {1.0f, -1.0f}) {
    const float along = end * 0.97f;
    const float w = width(along, 0.3f);
    part({0, height(-0.6f * h.y, along), end * h.z}, {1.9f * h.x * w, 0.34f * h.y, 0.12f * h.z}, bumper,
         false);
    // Head lamps at the front, unlit tail lamps at the back (braking lights them).
    const Color lamp = end > 0 ? Color{1, 0.96f, 0.78f, 1} : Color{0.42f, 0.05f, 0.05f, 1};
    const float lampY = cab ? -0.45f * h.y : 0.05f * h.y;
    for (float side : {1.0f, -1.0f})
      part(onto({side * 0.6f * h.x, lampY, end * h.z}), {0.44f * h.x * w, 0.24f * h.y, 0.06f * h.z}, lamp,
           end > 0);
  }
  // A dark grille between the head lamps; a cab's fills its front.
  const float front = width(0.97f, 0.4f);
  if (cab)
    part({0, -0.05f * h.y, h.z}, {1.3f * h.x * front, 0.5f * h.y, 0.05f * h.z}, dark, false);
  else
    part(onto({0, -0.22f * h.y, h.z}), {0.62f * h.x * front, 0.22f * h.y, 0.05f * h.z}, dark, false);
  if (!car) return;
  const gameplay::CarShapeSpec& shape = car->shape;
  if (shape.spoiler) {
    const float along = -0.9f;
    part({0, height(h.y, along) + 0.05f * h.y, along * h.z},
         {1.8f * h.x * width(along, 1), 0.1f * h.y, 0.14f * h.z}, paint, false);
  }
  if (cab) {
    // Dark side windows high on the cab, and exhaust stacks behind it.
    const float mid = 0.5f * (car->flatFront + std::max(car->flatRear, -1.0f));
    const float length = (car->flatFront - car->flatRear) * h.z;
    part({0, 0.5f * h.y, mid * h.z}, {2.02f * h.x * width(mid, 0.75f), 0.38f * h.y, length * 0.55f}, dark,
         false);
    for (float side : {1.0f, -1.0f})
      DrawLit(m_Cylinder,
              body * ModelMatrix({side * 0.82f * h.x, 0.35f * h.y, car->flatRear * h.z - 0.08f * h.z},
                                 platform::Quat::Identity(), {0.12f * h.x, 1.5f * h.y, 0.12f * h.x}),
              {0.72f, 0.74f, 0.78f, 1}, false);
  }
}

void SceneRenderer::DrawBodies(platform::Engine& engine) {
  m_PaintOf.clear();
  for (const platform::SkinnedMeshRenderer* r : engine.FindObjectsOfType<platform::SkinnedMeshRenderer>()) {
    if (!Visible(*r) || !r->SharedMesh()) continue;
    const platform::Mesh& mesh = *r->SharedMesh();
    const platform::Transform& t = r->GetTransform();
    const platform::Transform* root = t.Parent() ? t.Parent() : &t;
    const CarDress* dress = CarOf(root);
    const CarLook* car = dress ? &*dress->look : nullptr;
    BodyLook& look = Body(r->SharedMesh(), car);
    const Mat4 world = WorldMatrix(t);
    bool dented = false;
    for (int i = 0; i < r->BlendShapeCount() && !dented; ++i) dented = r->GetBlendShapeWeight(i) > 0;
    if (!dented) {
      DrawLit(look.gpu, world, r->GetColor(), false);
    } else {
      // The dents move the rounded shell as they would the box.
      r->BakeVertices(m_Baked);
      const std::vector<Vec3>& rest = mesh.Vertices();
      for (size_t i = 0; i < m_Baked.size() && i < rest.size() && i < look.rounded.size(); ++i)
        m_Baked[i] = look.rounded[i] + (m_Baked[i] - rest[i]);
      FlatShaded(m_Baked, mesh.Triangles(), mesh.Normals(), m_Scratch);
      m_Body.Upload(m_Scratch, GL_STREAM_DRAW);
      DrawLit(m_Body, world, r->GetColor(), false);
    }
    DrawCarDetails(world, look.half, car, r->GetColor());
    m_PaintOf[root] = r->GetColor();
    const Vec3 scale = t.LossyScale();
    // Two soft blobs, the inner one darkening the ground right under the car.
    for (const float grow : {1.0f, 1.3f})
      m_Shadows.push_back({root->Position() + Vec3{0, 0.03f, 0},
                           root->Right() * (look.half.x * scale.x * 1.3f * grow),
                           root->Forward() * (look.half.z * scale.z * 1.1f * grow)});
  }
}

void SceneRenderer::DrawWheel(const platform::MeshRenderer& r) {
  const platform::Transform& t = r.GetTransform();
  const Vec3 size = r.Size();
  const float radius = std::max(0.05f, size.x * 0.5f);
  const platform::Transform* wheels = t.Parent();
  const platform::Transform* car = wheels ? wheels->Parent() : nullptr;
  const platform::VehicleController* vehicle =
      car ? car->Object().GetComponent<platform::VehicleController>() : nullptr;
  float steer = 0, spin = 0;
  if (vehicle) {
    if (t.LocalPosition().z > 0) steer = vehicle->Steer() * vehicle->Tuning().maxSteerAngle;
    const auto it = m_Roll.find(vehicle);
    if (it != m_Roll.end()) spin = it->second / radius * 180.0f / platform::kPi;
  } else if (car) {
    const auto it = m_Roll.find(car);
    if (it != m_Roll.end()) spin = it->second / radius * 180.0f / platform::kPi;
  }
  const platform::Quat parent = wheels ? wheels->Rotation() : platform::Quat::Identity();
  const platform::Quat rotation =
      parent * platform::Quat::Euler(0, steer, 0) * platform::Quat::Euler(spin, 0, 0) * t.LocalRotation();
  DrawTyre(ModelMatrix(t.Position(), rotation, t.LossyScale()), size);
}

void SceneRenderer::DrawTyre(const Mat4& base, Vec3 size) {
  DrawLit(m_Cylinder, base * ModelMatrix({}, platform::Quat::Identity(), size), {0.07f, 0.07f, 0.08f, 1},
          false);
  // The rim with its spokes in one draw, so the roll shows.
  DrawLit(
      m_Rim,
      base * ModelMatrix({}, platform::Quat::Identity(), {size.x * 0.62f, size.y * 1.06f, size.z * 0.62f}),
      {0.8f, 0.82f, 0.86f, 1}, false, {}, 3);
}

bool SceneRenderer::DrawDressed(const platform::MeshRenderer& r) {
  const std::string& material = r.Material();
  const platform::Transform& t = r.GetTransform();
  const Vec3 size = r.Size();
  const Color colour = r.GetColor();
  const auto local = [&](Vec3 at, Vec3 s) {
    return ModelMatrix(t.Position(), t.Rotation(), t.LossyScale()) *
           ModelMatrix(at, platform::Quat::Identity(), s);
  };
  if (material == "tyre" && r.Shape() == platform::MeshShape::Cylinder) {
    DrawWheel(r);
    return true;
  }
  if (r.Shape() == platform::MeshShape::Sphere && material.empty() && t.Parent() &&
      t.Parent()->Object().Name() == "Head") {
    // A walker's head with dark hair over its crown and back.
    DrawLit(m_Sphere, WorldMatrix(t, size), colour, false);
    DrawLit(m_Sphere,
            ModelMatrix(t.Position(), t.Rotation(), t.LossyScale()) *
                ModelMatrix({0, size.y * 0.12f, -size.z * 0.06f}, platform::Quat::Identity(),
                            {size.x * 1.06f, size.y * 0.8f, size.z * 1.04f}),
            {0.22f, 0.14f, 0.08f, 1}, false);
    return true;
  }
  if (r.Shape() != platform::MeshShape::Box) return false;
  if (material.empty() && t.Parent() && t.Parent()->Object().Name() == "Hips") {
    // A soft shadow under every walker.
    m_Shadows.push_back({t.Position(), Vec3{0.45f, 0, 0}, Vec3{0, 0, 0.45f}, true});
    return false;
  }
  if (material == "lamp") {
    // A car's lamps sit on its shell, wherever the file put them on the box.
    const platform::Transform* group = t.Parent();
    const platform::Transform* root = group ? group->Parent() : nullptr;
    const CarDress* dress = CarOf(root);
    if (!dress) return false;
    const Vec3 at =
        OntoShell(*dress->look, group->LocalRotation() * t.LocalPosition() + group->LocalPosition());
    DrawLit(m_Box, WorldMatrix(*root) * ModelMatrix(at, t.LocalRotation(), size), colour, true);
    return true;
  }
  if (material == "arrow") {
    // Turns slowly while it bobs, so its faces catch the light.
    const Mat4 model = ModelMatrix(t.Position(), t.Rotation() * platform::Quat::Euler(0, m_Clock * 60.0f, 0),
                                   platform::Scale(t.LossyScale(), size));
    DrawLit(m_Arrow, model, colour, false);
    return true;
  }
  if (material == "wall" || material == "pavement") {
    DrawLit(m_Box, WorldMatrix(t, size), colour, false);
    const float lip = 0.06f;
    DrawLit(m_Box, local({0, size.y * 0.5f, 0}, {size.x + lip, lip, size.z + lip}),
            platform::Lerp(colour, Color::White(), 0.5f), false);
    return true;
  }
  if (material == "asphalt") {
    const Vec3 world = platform::Scale(t.LossyScale(), size);
    const float inset = 0.8f;
    const float top = t.Position().y + std::abs(world.y) * 0.5f;
    m_GroundTop = m_GroundTop ? std::max(*m_GroundTop, top) : top;
    const Vec2 border{world.x > 0 ? inset / std::abs(world.x) : 0.0f,
                      world.z > 0 ? inset / std::abs(world.z) : 0.0f};
    DrawLit(m_Box, WorldMatrix(t, size), colour, false, border, 1);
    return true;
  }
  if (material == "prop") {
    const Vec3 world = platform::Scale(t.LossyScale(), size);
    m_Shadows.push_back({t.Position() - Vec3{0, world.y * 0.5f - 0.03f, 0}, t.Right() * (world.x * 0.7f),
                         t.Forward() * (world.z * 0.7f)});
    return false;
  }
  if (material == "fail_mark") {
    DrawFailMark(r);
    return true;
  }
  if (!material.empty()) return false;
  if (r.Name() == "Shaft" || r.Name() == "Head") return DrawGuideArrow(r);
  if (IsObstacle(t)) {
    // Moving obstacles in red and white, so they read as danger from afar.
    const Vec3 world = platform::Scale(t.LossyScale(), size);
    const float stripes = std::max(2.0f, std::round(std::max({world.x, world.y, world.z}) / 0.7f));
    glUniform4f(m_uColor2, 0.96f, 0.96f, 0.96f, 1);
    DrawLit(m_Box, WorldMatrix(t, size), {0.85f, 0.12f, 0.1f, 1}, false, {stripes, stripes * 0.5f}, 4);
    return true;
  }
  if (r.Name() == "Cabin") {
    DrawCabin(r);
    return true;
  }
  if (r.Name() == "Windscreen") {
    DrawLit(m_Frustum, WorldMatrix(t, size), platform::Lerp(colour, {0.04f, 0.07f, 0.11f, 1}, 0.6f), false);
    return true;
  }
  if (r.Name() == "RoofRack") {
    // The car's shape puts the rack on its roof.
    const CarDress* dress = CarOf(t.Parent());
    if (dress && dress->look->shape.roofRack) return true;
  }
  if (r.Name() == "Stripe") {
    DrawStripe(r);
    return true;
  }
  if (r.Name() == "Spoiler") {
    // A wing on two struts standing on the boot.
    const platform::Transform* root = t.Parent();
    const CarDress* dress = CarOf(root);
    DrawLit(m_Box, WorldMatrix(t, size), colour, false);
    if (!dress || !root) return true;
    const CarLook& car = *dress->look;
    const Vec3 at = t.LocalPosition();
    const float along = car.bodySize.z > 0 ? (at.z - car.bodyCentre.z) / (car.bodySize.z * 0.5f) : 0;
    const float top = car.bodyCentre.y + car.bodySize.y * (TopShare(car, along) - 0.5f);
    const float gap = at.y - size.y * 0.5f - top;
    if (gap > 0.01f)
      for (float side : {1.0f, -1.0f})
        DrawLit(
            m_Box,
            WorldMatrix(*root) * ModelMatrix({at.x + side * size.x * 0.32f, top + gap * 0.5f, at.z},
                                             platform::Quat::Identity(), {0.06f, gap + 0.02f, size.z * 0.4f}),
            platform::Lerp(colour, Color::Black(), 0.4f), false);
    return true;
  }
  if (const auto hinged = m_Hinged.find(r.Name()); hinged != m_Hinged.end()) {
    DrawTrailer(r, hinged->second);
    return true;
  }
  // A part standing on the body's top (a bonnet scoop) follows the shell down.
  if (r.Shape() == platform::MeshShape::Box) {
    const platform::Transform* root = t.Parent();
    const CarDress* dress = CarOf(root);
    if (!dress || !root) return false;
    const CarLook& car = *dress->look;
    const Vec3 at = t.LocalPosition();
    const float bodyTop = car.bodyCentre.y + car.bodySize.y * 0.5f;
    const float bottom = at.y - size.y * 0.5f;
    if (bottom < bodyTop - 0.05f || bottom > bodyTop + 0.15f || car.bodySize.z <= 0) return false;
    const float along = (at.z - car.bodyCentre.z) / (car.bodySize.z * 0.5f);
    const float fall = car.bodySize.y * (1 - TopShare(car, along));
    DrawLit(m_Box, WorldMatrix(*root) * ModelMatrix(at - Vec3{0, fall, 0}, platform::Quat::Identity(), size),
            colour, false);
    return true;
  }
  return false;
}

void SceneRenderer::DrawCabin(const platform::MeshRenderer& r) {
  const platform::Transform& t = r.GetTransform();
  const platform::Transform* root = t.Parent();
  CarDress* dress = CarOf(root);
  const Color colour = r.GetColor();
  Mat4 frame = ModelMatrix(t.Position(), t.Rotation(), t.LossyScale());
  Vec3 size = r.Size();
  gameplay::CarShapeSpec shape;
  const GpuMesh* glassMesh = &m_Frustum;
  if (dress && root) {
    const CarLook& car = *dress->look;
    shape = car.shape;
    glassMesh = &dress->cabin;
    if (car.cabin) {
      frame = WorldMatrix(*root) * ModelMatrix(car.cabin->centre, platform::Quat::Identity(), Vec3::One());
      size = car.cabin->size;
    }
  } else {
    shape.windscreen = shape.rearWindow = 0.14f;  // the plain frustum's slopes
    shape.roofWidth = 0.86f;
  }
  const auto local = [&](Vec3 at, Vec3 s) { return frame * ModelMatrix(at, platform::Quat::Identity(), s); };
  // Sloping dark glass under a roof in the body's paint.
  DrawLit(*glassMesh, local({}, size), platform::Lerp(colour, {0.04f, 0.07f, 0.11f, 1}, 0.6f), false);
  const auto paint = root ? m_PaintOf.find(root) : m_PaintOf.end();
  const Color roof = paint != m_PaintOf.end() ? paint->second : colour;
  const float roofLength = std::max(0.05f, 1 - shape.windscreen - shape.rearWindow);
  const float roofShift = 0.5f * (shape.rearWindow - shape.windscreen);
  const Vec3 top{0, size.y * 0.5f, roofShift * size.z};
  DrawLit(m_Box, local(top, {size.x * shape.roofWidth * 1.02f, size.y * 0.1f, size.z * roofLength * 1.02f}),
          roof, false);
  // Pillars in the paint between the side windows, more along a long cabin.
  if (dress && root) {
    const float span = size.z * roofLength;
    const int pillars = std::clamp(int(std::lround(span / 1.1f)), 1, 4);
    for (int i = 1; i <= pillars; ++i) {
      const float z = roofShift * size.z + span * (float(i) / float(pillars + 1) - 0.5f);
      DrawLit(dress->pillar, local({0, 0, z}, {size.x * 1.015f, size.y * 0.99f, 0.09f}), roof, false);
    }
  }
  if (!shape.roofRack) return;
  const Color rack{0.2f, 0.2f, 0.22f, 1};
  const float railX = size.x * shape.roofWidth * 0.42f, railLength = size.z * roofLength * 0.92f;
  for (float side : {1.0f, -1.0f})
    DrawLit(m_Box, local(top + Vec3{side * railX, 0.08f, 0}, {0.06f, 0.07f, railLength}), rack, false);
  for (float end : {1.0f, -1.0f})
    DrawLit(m_Box, local(top + Vec3{0, 0.1f, end * railLength * 0.3f}, {railX * 2.1f, 0.04f, 0.07f}), rack,
            false);
}

void SceneRenderer::DrawStripe(const platform::MeshRenderer& r) {
  // A racing stripe over the bonnet, the roof and the boot, whatever its box.
  const platform::Transform& t = r.GetTransform();
  const platform::Transform* root = t.Parent();
  const CarDress* dress = CarOf(root);
  if (!dress || !root || !dress->look->cabin) {
    DrawLit(m_Box, WorldMatrix(t, r.Size()), r.GetColor(), false);
    return;
  }
  const CarLook& car = *dress->look;
  const Mat4 frame = WorldMatrix(*root);
  const float width = r.Size().x, thick = 0.03f, half = car.bodySize.z * 0.5f;
  // Points on the shell's top along its middle, lifted by half the paint.
  const auto top = [&](float along) {
    return OntoShell(car, {0, car.bodyCentre.y + car.bodySize.y * 0.5f, car.bodyCentre.z + along * half}) +
           Vec3{0, thick * 0.5f, 0};
  };
  // Straight pieces from one place along the body to another, lying on the shell.
  const auto pieces = [&](float from, float to) {
    constexpr int kPieces = 3;
    for (int i = 0; i < kPieces; ++i) {
      const Vec3 a = top(from + (to - from) * float(i) / kPieces),
                 b = top(from + (to - from) * float(i + 1) / kPieces);
      const float length = Distance(a, b);
      if (length < 1e-3f) continue;
      DrawLit(m_Box,
              frame * ModelMatrix((a + b) * 0.5f, platform::Quat::LookRotation(b - a),
                                  {width, thick, length * 1.05f}),
              r.GetColor(), false);
    }
  };
  pieces(car.flatFront, 0.9f);
  pieces(-0.9f, car.flatRear);
  const gameplay::CarShapeSpec& shape = car.shape;
  const CarLook::Box& cabin = *car.cabin;
  const float roofLength = std::max(0.05f, 1 - shape.windscreen - shape.rearWindow) * cabin.size.z;
  const Vec3 roof{0, cabin.centre.y + cabin.size.y * 0.55f + thick * 0.5f,
                  cabin.centre.z + 0.5f * (shape.rearWindow - shape.windscreen) * cabin.size.z};
  DrawLit(m_Box, frame * ModelMatrix(roof, platform::Quat::Identity(), {width, thick, roofLength * 1.02f}),
          r.GetColor(), false);
}

void SceneRenderer::DrawTrailer(const platform::MeshRenderer& r, const HingedLook& look) {
  const int ribs = look.ribs;
  const platform::Transform& t = r.GetTransform();
  const Vec3 size = r.Size();
  const Color colour = r.GetColor();
  DrawLit(m_Box, WorldMatrix(t, size), colour, false, {float(ribs), 0}, 2);
  const Mat4 frame = ModelMatrix(t.Position(), t.Rotation(), t.LossyScale());
  const auto local = [&](Vec3 at, Vec3 s) { return frame * ModelMatrix(at, platform::Quat::Identity(), s); };
  // A pale roof and a bar low across the back.
  DrawLit(m_Box, local({0, size.y * 0.5f, 0}, {size.x + 0.04f, 0.06f, size.z + 0.04f}),
          platform::Lerp(colour, Color::White(), 0.6f), false);
  DrawLit(m_Box, local({0, -size.y * 0.42f, -size.z * 0.5f - 0.05f}, {size.x * 0.9f, 0.12f, 0.1f}),
          {0.15f, 0.15f, 0.17f, 1}, false);
  for (const Vec3& w : look.wheels)
    DrawTyre(frame * ModelMatrix(w, platform::Quat::Euler(0, 0, 90), Vec3::One()), look.wheelSize);
  m_Shadows.push_back({t.Position() - Vec3{0, size.y * 0.5f, 0}, t.Right() * (size.x * 0.65f),
                       t.Forward() * (size.z * 0.58f), true});
}

bool SceneRenderer::IsObstacle(const platform::Transform& t) const {
  const platform::GameObject& o = t.Object();
  if (o.GetComponent<gameplay::ObstacleMover>() || o.GetComponent<gameplay::ObstacleRotator>() ||
      o.GetComponent<gameplay::AutoRotator>())
    return true;
  return t.Parent() && t.Parent()->Object().GetComponent<gameplay::AxeObstacle>();
}

bool SceneRenderer::DrawGuideArrow(const platform::MeshRenderer& r) {
  const platform::Transform& t = r.GetTransform();
  const platform::Transform* arrow = t.Parent();
  const platform::Transform* guide = arrow ? arrow->Parent() : nullptr;
  const auto* controller =
      guide ? guide->Object().GetComponent<gameplay::CarGuideArrowController>() : nullptr;
  if (!controller) return false;
  if (r.Name() == "Head") return true;  // drawn with the shaft, as one arrow
  // It bobs over the car when the spot it points at lets its own arrow move.
  float bob = 0;
  if (const platform::Transform* spot = controller->TargetParkSpot()) {
    const auto* mover = spot->Object().GetComponent<gameplay::ParkSpotArrowMover>();
    if (mover && mover->IsArrowMovementEnabled())
      bob = 0.25f * float(std::sin(platform::Time::TimeSinceStart() * 2 * double(platform::kPi) / 1.2));
  }
  const Vec3 size = r.Size();
  const Vec3 at = t.LocalPosition();
  const float tail = at.z - size.z * 0.5f, tip = at.z + size.z * 0.5f + 1.0f;
  const Mat4 frame = ModelMatrix(arrow->Position(), arrow->Rotation(), arrow->LossyScale());
  const Vec3 centre{at.x, at.y + bob, 0.5f * (tail + tip)};
  const Vec3 extent{size.x * 2.6f, size.y, tip - tail};
  // A dark rim under a bright face, so it reads on pale ground too.
  DrawLit(m_FlatArrow,
          frame * ModelMatrix(centre - Vec3{0, 0.04f, 0}, platform::Quat::Identity(), extent * 1.08f),
          platform::Lerp(r.GetColor(), Color::Black(), 0.55f), false);
  DrawLit(m_FlatArrow, frame * ModelMatrix(centre, platform::Quat::Identity(), extent), r.GetColor(), false);
  return true;
}

void SceneRenderer::DrawFailMark(const platform::MeshRenderer& r) {
  const platform::Transform& t = r.GetTransform();
  const Vec3 size = r.Size();
  const Color colour = r.GetColor();
  const Mat4 frame = ModelMatrix(t.Position(), t.Rotation(), t.LossyScale());
  const auto local = [&](Vec3 at, Vec3 s) { return frame * ModelMatrix(at, platform::Quat::Identity(), s); };
  if (size.y > 1) {
    // A pit: dark depths behind a striped kerb round its edge.
    DrawLit(m_Box, WorldMatrix(t, size), colour, false);
    glUniform4f(m_uColor2, 0.95f, 0.95f, 0.95f, 1);
    const float kerb = 0.3f, y = size.y * 0.5f + 0.06f;
    for (float side : {1.0f, -1.0f}) {
      const float nx = std::max(2.0f, std::round(size.x / 0.8f)),
                  nz = std::max(2.0f, std::round(size.z / 0.8f));
      DrawLit(m_Box, local({0, y, side * (size.z + kerb) * 0.5f}, {size.x + 2 * kerb, 0.12f, kerb}),
              {0.85f, 0.12f, 0.1f, 1}, false, {nx, 0}, 4);
      DrawLit(m_Box, local({side * (size.x + kerb) * 0.5f, y, 0}, {kerb, 0.12f, size.z}),
              {0.85f, 0.12f, 0.1f, 1}, false, {nz, 0}, 4);
    }
    return;
  }
  if (colour.b > colour.r && colour.b > colour.g) {
    DrawLit(m_Box, WorldMatrix(t, size), colour, false, {float(std::fmod(m_Clock, 1000.0f)), 0}, 5);
    return;
  }
  // Hazard paint: yellow and black stripes over its footprint.
  const float stripes = std::max(2.0f, std::round(std::max(size.x, size.z) / 1.2f));
  glUniform4f(m_uColor2, 0.08f, 0.08f, 0.08f, 1);
  DrawLit(m_Box, WorldMatrix(t, size), colour, false, {stripes, stripes}, 4);
}

void SceneRenderer::DrawLanes(platform::Engine& engine) {
  // Painted where traffic runs: a darker road, solid edge lines and a dashed
  // centre line along each lane from its start to its end.
  std::vector<std::pair<Vec3, Vec3>> lanes;
  for (const gameplay::StraightTrafficController* lane :
       engine.FindObjectsOfType<gameplay::StraightTrafficController>()) {
    const platform::Transform& t = lane->GetTransform();
    const platform::Transform* start = t.Find("Start");
    const platform::Transform* end = t.Find("End");
    if (start && end) lanes.emplace_back(start->Position(), end->Position());
  }
  for (const gameplay::Level* level : engine.FindObjectsOfType<gameplay::Level>())
    if (level->SourceTemplate())
      for (const gameplay::ShuttleSpec& s : level->SourceTemplate()->Data().shuttles)
        lanes.emplace_back(level->GetTransform().Position() + s.start,
                           level->GetTransform().Position() + s.end);
  if (lanes.empty()) return;
  const float y = (m_GroundTop ? *m_GroundTop : 0.0f) + 0.015f;
  const Color road{0.05f, 0.05f, 0.06f, 0.35f}, paint{0.95f, 0.95f, 0.92f, 0.85f};
  const auto strip = [&](Vec3 from, Vec3 to, Vec3 across, float halfWidth, Color c) {
    from.y = to.y = y;
    const Vec3 w = across * halfWidth;
    const ColourVertex a{from - w, c, {0.5f, 0.5f}}, b{to - w, c, {0.5f, 0.5f}}, d{to + w, c, {0.5f, 0.5f}},
        e{from + w, c, {0.5f, 0.5f}};
    m_ColourVertices.insert(m_ColourVertices.end(), {a, b, d, a, d, e});
  };
  constexpr float kHalfRoad = 2.0f, kDash = 1.5f;
  for (const auto& [start, end] : lanes) {
    Vec3 along = end - start;
    along.y = 0;
    const float length = along.Length();
    if (length < 0.5f) continue;
    along = along * (1 / length);
    const Vec3 across{along.z, 0, -along.x};
    strip(start, end, across, kHalfRoad, road);
    for (float side : {1.0f, -1.0f})
      strip(start + across * (side * (kHalfRoad - 0.15f)), end + across * (side * (kHalfRoad - 0.15f)),
            across, 0.08f, paint);
    for (float d = 0; d + kDash <= length; d += 2 * kDash)
      strip(start + along * d, start + along * (d + kDash), across, 0.08f, paint);
  }
  glUseProgram(m_Colour.Id());
  glUniformMatrix4fv(m_uColourViewProj, 1, GL_FALSE, m_ViewProj.Data());
  glUniform1f(m_uSoft, 0.0f);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);
  FlushColour(GL_TRIANGLES);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glUseProgram(m_Lit.Id());
}

void SceneRenderer::DrawShadows() {
  if (m_Shadows.empty()) return;
  glUseProgram(m_Colour.Id());
  glUniformMatrix4fv(m_uColourViewProj, 1, GL_FALSE, m_ViewProj.Data());
  glUniform1f(m_uSoft, 1.0f);
  const Color dark{0, 0, 0, 0.6f};
  for (Shadow& s : m_Shadows) {
    // A car's origin sinks a little into the ground on its springs: lay the
    // blob on the ground's top when it is just under it.
    if (m_GroundTop &&
        (s.toGround || (s.centre.y < *m_GroundTop + 0.02f && s.centre.y > *m_GroundTop - 0.5f)))
      s.centre.y = *m_GroundTop + 0.02f;
    const ColourVertex a{s.centre - s.right - s.forward, dark, {0, 0}},
        b{s.centre - s.right + s.forward, dark, {0, 1}}, c{s.centre + s.right + s.forward, dark, {1, 1}},
        d{s.centre + s.right - s.forward, dark, {1, 0}};
    m_ColourVertices.insert(m_ColourVertices.end(), {a, b, c, a, c, d});
  }
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);
  FlushColour(GL_TRIANGLES);
  glDisable(GL_POLYGON_OFFSET_FILL);
  m_Shadows.clear();
  glUseProgram(m_Lit.Id());
}

void SceneRenderer::DrawSky(Color background) {
  // The camera's colour overhead, paling into a haze down towards the horizon.
  const Color haze = platform::Lerp(background, {0.86f, 0.92f, 0.98f, 1}, 0.45f);
  const float top = 0.9f, bottom = 0.3f;  // clip-space heights the fade runs between
  glUseProgram(m_Colour.Id());
  const Mat4 identity;
  glUniformMatrix4fv(m_uColourViewProj, 1, GL_FALSE, identity.Data());
  glUniform1f(m_uSoft, 0.0f);
  const auto band = [&](float y0, float y1, Color c0, Color c1) {
    const ColourVertex a{{-1, y0, 0}, c0, {}}, b{{-1, y1, 0}, c1, {}}, c{{1, y1, 0}, c1, {}},
        d{{1, y0, 0}, c0, {}};
    m_ColourVertices.insert(m_ColourVertices.end(), {a, b, c, a, c, d});
  };
  band(top, 1, background, background);
  band(bottom, top, haze, background);
  band(-1, bottom, haze, haze);
  FlushColour(GL_TRIANGLES);
}

void SceneRenderer::Advance(platform::Engine& engine, float dt) {
  m_Particles.Update(engine, dt);
  m_Clock += dt;
  if (m_Roll.size() > 512) m_Roll.clear();
  if (m_LastPlace.size() > 512) m_LastPlace.clear();
  // Traffic cars are carried along, not driven: their wheels roll by how far
  // they went forward since the last frame.
  for (const gameplay::CarBehaviour* car : engine.FindObjectsOfType<gameplay::CarBehaviour>()) {
    const platform::Transform& t = car->GetTransform();
    const auto [last, fresh] = m_LastPlace.try_emplace(&t, t.Position());
    const Vec3 moved = t.Position() - last->second;
    last->second = t.Position();
    if (!fresh && moved.Length() < 5) m_Roll[&t] += platform::Dot(moved, t.Forward());
  }
  for (const platform::VehicleController* v : engine.FindObjectsOfType<platform::VehicleController>())
    m_Roll[v] += v->ForwardSpeed() * dt;
}

void SceneRenderer::DrawSprites(platform::Engine& engine) {
  // Flat on the ground: nudged towards the camera so they never fight it.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -2.0f);
  for (const platform::SpriteRenderer* s : engine.FindObjectsOfType<platform::SpriteRenderer>()) {
    if (!Visible(*s)) continue;
    const Vec2 size = s->Size();
    Vec2 border;
    const std::string& sprite = s->Sprite();
    if (Contains(sprite, "spot") || Contains(sprite, "frame") || Contains(sprite, "outline")) {
      const Vec3 world = platform::Scale(s->GetTransform().LossyScale(), {size.x, 1, size.y});
      const float edge = 0.18f;
      border = {world.x > 0 ? std::min(0.45f, edge / std::abs(world.x)) : 0.1f,
                world.z > 0 ? std::min(0.45f, edge / std::abs(world.z)) : 0.1f};
    }
    DrawLit(m_Quad, WorldMatrix(s->GetTransform(), {size.x, 1, size.y}), s->GetColor(), true, border);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::Billboard(Vec3 centre, float size, Color colour) {
  const Vec3 r = m_CameraRight * (size * 0.5f), u = m_CameraUp * (size * 0.5f);
  const ColourVertex a{centre - r - u, colour, {0, 0}}, b{centre - r + u, colour, {0, 1}},
      c{centre + r + u, colour, {1, 1}}, d{centre + r - u, colour, {1, 0}};
  m_ColourVertices.insert(m_ColourVertices.end(), {a, b, c, a, c, d});
}

void SceneRenderer::FlushColour(GLenum mode) {
  if (m_ColourVertices.empty()) return;
  glBindVertexArray(m_ColourVao.Id());
  glBindBuffer(GL_ARRAY_BUFFER, m_ColourVbo.Id());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_ColourVertices.size() * sizeof(ColourVertex)),
               m_ColourVertices.data(), GL_STREAM_DRAW);
  glDrawArrays(mode, 0, GLsizei(m_ColourVertices.size()));
  ++m_DrawCalls;
  m_ColourVertices.clear();
}

void SceneRenderer::DrawGlows(platform::Engine& engine) {
  glUseProgram(m_Colour.Id());
  glUniformMatrix4fv(m_uColourViewProj, 1, GL_FALSE, m_ViewProj.Data());
  glUniform1f(m_uSoft, 1.0f);
  m_Particles.ForEach([&](const Particle& p) { Billboard(p.position, p.SizeNow(), p.ColourNow()); });
  FlushColour(GL_TRIANGLES);

  // Lamps glow additively, brighter with intensity.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  for (const platform::Light* light : engine.FindObjectsOfType<platform::Light>()) {
    if (!Visible(*light) || light->Type() == platform::LightType::Directional) continue;
    Color c = light->GetColor();
    c.a = std::clamp(0.35f * light->Intensity(), 0.15f, 0.9f);
    const float size = std::clamp(0.18f * light->Range(), 0.4f, 2.0f);
    Billboard(light->GetTransform().Position(), size, c);
  }
  FlushColour(GL_TRIANGLES);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void SceneRenderer::DrawLines() {
  const auto& lines = platform::DebugLines::Live();
  if (lines.empty()) return;
  glUseProgram(m_Colour.Id());
  glUniformMatrix4fv(m_uColourViewProj, 1, GL_FALSE, m_ViewProj.Data());
  glUniform1f(m_uSoft, 0.0f);
  for (const platform::DebugLine& l : lines) {
    m_ColourVertices.push_back({l.from, l.colour, {0.5f, 0.5f}});
    m_ColourVertices.push_back({l.to, l.colour, {0.5f, 0.5f}});
  }
  FlushColour(GL_LINES);
}

void SceneRenderer::CollectLabels(platform::Engine& engine, std::vector<ScreenLabel>& labels) const {
  for (const platform::TextLabel3D* label : engine.FindObjectsOfType<platform::TextLabel3D>()) {
    if (!Visible(*label) || label->Text().empty()) continue;
    const platform::Transform& t = label->GetTransform();
    const Vec3 at = t.Position();
    // The text reads along its forward axis, like a plate on the car's back.
    if (platform::Dot(t.Forward(), m_View.position - at) <= 0) continue;
    const auto p = m_View.WorldToScreen(at);
    if (!p) continue;
    const float height = label->FontSize() * m_View.PixelsPerUnit(p->depth);
    if (height < 3) continue;
    labels.push_back({label->Text(), p->pixel, height, label->GetColor(), p->depth});
  }
  std::sort(labels.begin(), labels.end(),
            [](const ScreenLabel& a, const ScreenLabel& b) { return a.depth > b.depth; });
}

void SceneRenderer::Render(platform::Engine& engine, const platform::Camera& camera, const Viewport& viewport,
                           std::vector<ScreenLabel>* labels) {
  m_DrawCalls = 0;
  const platform::Transform& t = camera.GetTransform();
  m_View.position = t.Position();
  m_View.rotation = t.Rotation();
  m_View.fov = camera.FieldOfView();
  m_View.nearPlane = camera.NearClipPlane();
  m_View.farPlane = camera.FarClipPlane();
  m_View.width = viewport.width;
  m_View.height = viewport.height;
  m_ViewProj = m_View.ViewProjection();
  m_CameraRight = t.Right();
  m_CameraUp = t.Up();

  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
  const Color bg = camera.BackgroundColor();
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  if (!m_Ready) return;
  m_Shadows.clear();
  m_GroundTop.reset();
  DrawSky(bg);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  glUseProgram(m_Lit.Id());
  glUniformMatrix4fv(m_uViewProj, 1, GL_FALSE, m_ViewProj.Data());
  SetLight(engine);
  // Bodies first: the cabins take their roof's paint from them.
  DrawBodies(engine);
  DrawMeshes(engine);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawLanes(engine);
  DrawShadows();
  DrawSprites(engine);
  DrawGlows(engine);
  DrawLines();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glUseProgram(0);

  if (labels) CollectLabels(engine, *labels);
}

}  // namespace app::window
