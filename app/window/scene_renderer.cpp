#include "app/window/scene_renderer.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine/engine.h"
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
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vNormal = mat3(transpose(inverse(uModel))) * aNormal;
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform float uUnlit;
uniform vec2 uBorder;
out vec4 fragColor;
void main() {
  vec4 c = uColor;
  if (uBorder.x > 0.0) {
    // A frame: solid edges, a faint inside.
    bool edge = vUv.x < uBorder.x || vUv.x > 1.0 - uBorder.x || vUv.y < uBorder.y || vUv.y > 1.0 - uBorder.y;
    if (!edge) c.a *= 0.3;
  }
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
  m_uColourViewProj = glGetUniformLocation(m_Colour.Id(), "uViewProj");
  m_uSoft = glGetUniformLocation(m_Colour.Id(), "uSoft");

  m_Box.Upload(UnitBox(), GL_STATIC_DRAW);
  m_Cylinder.Upload(UnitCylinder(), GL_STATIC_DRAW);
  m_Sphere.Upload(UnitSphere(), GL_STATIC_DRAW);
  m_Quad.Upload(UnitQuad(), GL_STATIC_DRAW);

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

void SceneRenderer::DrawLit(const GpuMesh& mesh, const Mat4& model, Color colour, bool unlit, Vec2 border) {
  if (mesh.count == 0) return;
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

void SceneRenderer::DrawBodies(platform::Engine& engine) {
  for (const platform::SkinnedMeshRenderer* r : engine.FindObjectsOfType<platform::SkinnedMeshRenderer>()) {
    if (!Visible(*r) || !r->SharedMesh()) continue;
    const platform::Mesh& mesh = *r->SharedMesh();
    bool dented = false;
    for (int i = 0; i < r->BlendShapeCount() && !dented; ++i) dented = r->GetBlendShapeWeight(i) > 0;
    if (!dented) {
      DrawLit(CustomMesh(r->SharedMesh()), WorldMatrix(r->GetTransform()), r->GetColor(), false);
      continue;
    }
    r->BakeVertices(m_Baked);
    FlatShaded(m_Baked, mesh.Triangles(), mesh.Normals(), m_Scratch);
    m_Body.Upload(m_Scratch, GL_STREAM_DRAW);
    DrawLit(m_Body, WorldMatrix(r->GetTransform()), r->GetColor(), false);
  }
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

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  glUseProgram(m_Lit.Id());
  glUniformMatrix4fv(m_uViewProj, 1, GL_FALSE, m_ViewProj.Data());
  SetLight(engine);
  DrawMeshes(engine);
  DrawBodies(engine);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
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
