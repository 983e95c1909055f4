/*
 * Draws the scene of an engine through a camera into one viewport with two shader programs: a lit
 * one for solid shapes and sprites, and a coloured one for sky, shadows, glows and lines. Init
 * builds the programs and meshes and must succeed before Render draws more than a cleared
 * background; Advance moves the clock, particles and wheel roll between frames. While solids are
 * drawn, DrawDressed collects shadows and the ground's height, which DrawShadows uses afterwards.
 * Coloured geometry gathers in m_ColourVertices until FlushColour sends it, so the program,
 * uniforms and blending have to be set before each flush.
 */
#include "app/window/scene_renderer.h"

#include <algorithm>
#include <cstddef>

#include "app/window/scene_parts.h"
#include "gameplay/traffic.h"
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

// The inverse transpose keeps normals at right angles to the surface when a shape is stretched
// unevenly. It also changes their length, so the fragment shader normalises before the light's dot
// product.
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

// uMode is a float tested in bands around whole numbers, so 4 means between 3.5 and 4.5. uBorder
// changes meaning with it: edge widths in uv for frames and asphalt, repeat counts for stripes and
// ribs, time for water. A new mode has to settle what it reads from there.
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

// Positions arrive with no model matrix: they are in world space, or already in clip space when
// uViewProj is the identity.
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

// r is 0 in the middle of the uv square and 1 at the middle of its sides, so with uSoft at 1 the
// corners vanish and a square looks like a round blob. With uSoft at 0 the alpha is kept.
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

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// Matches anywhere in the name and minds the case, so "headlight" counts as well as "light".
// DrawMeshes draws such materials unlit.
bool IsEmissive(const std::string& material) {
  return Contains(material, "lamp") || Contains(material, "glow") || Contains(material, "emissive") ||
         Contains(material, "light");
}

}  // namespace

void SceneRenderer::GpuMesh::Upload(const std::vector<Vertex>& vertices, GLenum usage) {
  // The GL objects are made on the first upload and kept, so a changed mesh can be uploaded again
  // into the same ones.
  if (!vao) vao = MakeVertexArray();
  if (!vbo) vbo = MakeBuffer();
  glBindVertexArray(vao.Id());
  // The buffer has to be bound before the attribute pointers are set, because each pointer
  // remembers the buffer bound at that moment.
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
  // An empty list leaves a count of 0, which DrawLit takes as nothing to draw.
  count = GLsizei(vertices.size());
}

// Needs a current GL context. m_Ready turns true at the very end, so a shader that fails to build
// leaves Render clearing the viewport and no more.
bool SceneRenderer::Init(std::string& error) {
  m_Lit = BuildProgram(kLitVertex, kLitFragment, error);
  if (!m_Lit) return false;
  m_Colour = BuildProgram(kColourVertex, kColourFragment, error);
  if (!m_Colour) return false;
  const GLuint lit = m_Lit.Id();
  // A name the linked shader doesn't have gives -1, and GL ignores uniforms set at -1, so a
  // misspelt name shows as a missing effect and not as an error.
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
  // Records the layout of ColourVertex once. The buffer has no storage yet; FlushColour gives it
  // some with each batch.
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

// Takes the first visible directional light in the engine's list and ignores further ones; with
// none, a white light slants down from above. The lit program must be in use, since glUniform
// writes to the current one.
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
  // A face turned away keeps 45% of its colour, and under a white light a face straight towards it
  // gets 0.45 + 0.55, its full colour.
  glUniform1f(m_uAmbient, 0.45f);
}

// Expects the lit program in use. It sets its per-draw uniforms on each call, so nothing lingers
// from the mesh before, except uColor2, which a caller using the stripes must set itself.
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

// Uploads a run-time mesh once and again when its version changes, as after a dent. A fresh entry
// has no source, so it fails the test below and is filled on first use. The mesh must not be null.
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

// Offers each visible renderer to DrawDressed first and draws the plain shape only when that
// returns false.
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
        // The quad is flat, so its height scale is pinned to 1: a size of 0 there would leave the
        // matrix without the inverse its normals need.
        DrawLit(m_Quad, WorldMatrix(t, {r->Size().x, 1, r->Size().z}), colour, unlit);
        break;
      case platform::MeshShape::Custom:
        // A custom mesh has its size in its vertices, so the component's size is not applied.
        if (r->CustomMesh()) DrawLit(CustomMesh(r->CustomMesh()), WorldMatrix(t), colour, unlit);
        break;
    }
  }
}

// Gives known parts a richer look, chosen by material first and then, for parts without one, by
// object name or parent. True means the renderer is dealt with, false that DrawMeshes should draw
// its plain shape, perhaps after a shadow was queued here. The order of the tests matters, since
// the first match wins.
bool SceneRenderer::DrawDressed(const platform::MeshRenderer& r) {
  const std::string& material = r.Material();
  const platform::Transform& t = r.GetTransform();
  const Vec3 size = r.Size();
  const Color colour = r.GetColor();
  // Places an extra box in the part's own frame, so it turns and scales with the part.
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
    // The hair is a second ball, shifted so that it covers only part of the head. In head heights
    // its top is at 0.12 + 0.4 = 0.52, just over the head's 0.5, and its bottom at -0.28; in front
    // it reaches 0.46, so the face stays clear.
    DrawLit(m_Sphere,
            ModelMatrix(t.Position(), t.Rotation(), t.LossyScale()) *
                ModelMatrix({0, size.y * 0.12f, -size.z * 0.06f}, platform::Quat::Identity(),
                            {size.x * 1.06f, size.y * 0.8f, size.z * 1.04f}),
            {0.22f, 0.14f, 0.08f, 1}, false);
    return true;
  }
  // Other shapes leave here, so all the cases below can take a box for granted.
  if (r.Shape() != platform::MeshShape::Box) return false;
  if (material.empty() && t.Parent() && t.Parent()->Object().Name() == "Hips") {
    // A soft shadow under every walker.
    m_Shadows.push_back({t.Position(), Vec3{0.45f, 0, 0}, Vec3{0, 0, 0.45f}, true});
    // The box itself is still drawn plainly. The shadow was queued at the part's own height with
    // its last flag set, which makes DrawShadows drop it to the ground.
    return false;
  }
  if (material == "lamp") {
    // A car's lamps sit on its shell, wherever the file put them on the box.
    const platform::Transform* group = t.Parent();
    const platform::Transform* root = group ? group->Parent() : nullptr;
    const CarDress* dress = CarOf(root);
    if (!dress) return false;
    // Carries the lamp's place from its group into the car's frame, the one the matrix below
    // starts from.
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
    // A paler slab along the top, centred on the upper edge: half of its 0.06 stands above the
    // wall, and it sticks out 0.03 on each side.
    DrawLit(m_Box, local({0, size.y * 0.5f, 0}, {size.x + lip, lip, size.z + lip}),
            platform::Lerp(colour, Color::White(), 0.5f), false);
    return true;
  }
  if (material == "asphalt") {
    const Vec3 world = platform::Scale(t.LossyScale(), size);
    const float inset = 0.8f;
    const float top = t.Position().y + std::abs(world.y) * 0.5f;
    // Keeps the highest asphalt top of the frame, for DrawShadows to lay its blobs on.
    m_GroundTop = m_GroundTop ? std::max(*m_GroundTop, top) : top;
    // Turns a width in world units into a share of the face, so the painted line is equally far in
    // on any size of ground: 0.8 on a side of 40 is 0.02.
    const Vec2 border{world.x > 0 ? inset / std::abs(world.x) : 0.0f,
                      world.z > 0 ? inset / std::abs(world.z) : 0.0f};
    DrawLit(m_Box, WorldMatrix(t, size), colour, false, border, 1);
    return true;
  }
  if (material == "prop") {
    const Vec3 world = platform::Scale(t.LossyScale(), size);
    // The blob lies 0.03 above the prop's underside and reaches 0.7 of its size each way from the
    // centre, against the prop's own 0.5, so a dark edge shows all round.
    m_Shadows.push_back({t.Position() - Vec3{0, world.y * 0.5f - 0.03f, 0}, t.Right() * (world.x * 0.7f),
                         t.Forward() * (world.z * 0.7f)});
    return false;
  }
  if (material == "fail_mark") {
    DrawFailMark(r);
    return true;
  }
  // Any other named material is drawn plainly; from here on parts are told apart by name and
  // place.
  if (!material.empty()) return false;
  if (r.Name() == "Shaft" || r.Name() == "Head") return DrawGuideArrow(r);
  if (IsObstacle(t)) {
    // Moving obstacles in red and white, so they read as danger from afar.
    const Vec3 world = platform::Scale(t.LossyScale(), size);
    // About one stripe for each 0.7 of the longest side, at least 2: a side of 4.2 gives 6 across
    // u and 3 across v.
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
    // Reports the part as done without drawing it, or the car would have two racks.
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
    // Where the wing sits along the body, from -1 at one end to 1 at the other, with 0 in the
    // middle.
    const float along = car.bodySize.z > 0 ? (at.z - car.bodyCentre.z) / (car.bodySize.z * 0.5f) : 0;
    const float top = car.bodyCentre.y + car.bodySize.y * (TopShare(car, along) - 0.5f);
    // The space between the shell and the wing's underside. With the body centred at 0.5, 0.6 high
    // and a share of 0.8, the top is 0.5 + 0.6 * 0.3 = 0.68; a wing 0.1 thick at height 1 leaves
    // 0.27.
    const float gap = at.y - size.y * 0.5f - top;
    // A wing that touches the shell needs no struts. Where they are drawn they are 0.02 longer
    // than the gap, so both ends sink in and no slit shows.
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
    // Takes only parts whose underside is from 0.05 below to 0.15 above the top of the body's box;
    // the rest are drawn plainly where they are.
    if (bottom < bodyTop - 0.05f || bottom > bodyTop + 0.15f || car.bodySize.z <= 0) return false;
    const float along = (at.z - car.bodyCentre.z) / (car.bodySize.z * 0.5f);
    // How far the shell lies below the box's top at this spot: a body 0.6 high with a share of 0.8
    // gives 0.12, and the part comes down by that much.
    const float fall = car.bodySize.y * (1 - TopShare(car, along));
    DrawLit(m_Box, WorldMatrix(*root) * ModelMatrix(at - Vec3{0, fall, 0}, platform::Quat::Identity(), size),
            colour, false);
    return true;
  }
  return false;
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
  // Pulls the blobs slightly towards the camera in depth, so they win over the ground they lie on.
  // The offset is global GL state and has to go off again afterwards.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);
  FlushColour(GL_TRIANGLES);
  glDisable(GL_POLYGON_OFFSET_FILL);
  m_Shadows.clear();
  // DrawSprites comes next in Render and draws through DrawLit, which needs this program back.
  glUseProgram(m_Lit.Id());
}

void SceneRenderer::DrawSky(Color background) {
  // The camera's colour overhead, paling into a haze down towards the horizon.
  const Color haze = platform::Lerp(background, {0.86f, 0.92f, 0.98f, 1}, 0.45f);
  const float top = 0.9f, bottom = 0.3f;  // clip-space heights the fade runs between
  glUseProgram(m_Colour.Id());
  // With an identity matrix the corners below are clip coordinates, so the sky fills the viewport
  // whichever way the camera looks.
  const Mat4 identity;
  glUniformMatrix4fv(m_uColourViewProj, 1, GL_FALSE, identity.Data());
  glUniform1f(m_uSoft, 0.0f);
  const auto band = [&](float y0, float y1, Color c0, Color c1) {
    const ColourVertex a{{-1, y0, 0}, c0, {}}, b{{-1, y1, 0}, c1, {}}, c{{1, y1, 0}, c1, {}},
        d{{1, y0, 0}, c0, {}};
    m_ColourVertices.insert(m_ColourVertices.end(), {a, b, c, a, c, d});
  };
  // From the top down: plain background to 0.9, the fade to 0.3, then haze to the bottom edge. The
  // bands share their end colours, so no seam shows.
  band(top, 1, background, background);
  band(bottom, top, haze, background);
  band(-1, bottom, haze, haze);
  FlushColour(GL_TRIANGLES);
}

// Time moves on here and not in Render, which takes no time step. Call it once a frame, or
// particles, wheels and the turning arrows run at the wrong speed.
void SceneRenderer::Advance(platform::Engine& engine, float dt) {
  m_Particles.Update(engine, dt);
  m_Clock += dt;
  // Entries are keyed by address and not removed one by one, so a map past 512 is emptied whole.
  // The wheels then start again from zero roll, and the cars' places are learnt anew.
  if (m_Roll.size() > 512) m_Roll.clear();
  if (m_LastPlace.size() > 512) m_LastPlace.clear();
  // Traffic cars are carried along, not driven: their wheels roll by how far
  // they went forward since the last frame.
  for (const gameplay::CarBehaviour* car : engine.FindObjectsOfType<gameplay::CarBehaviour>()) {
    const platform::Transform& t = car->GetTransform();
    // try_emplace leaves an existing entry alone. For a car not met before it stores the present
    // place, so moved is zero in that frame.
    const auto [last, fresh] = m_LastPlace.try_emplace(&t, t.Position());
    const Vec3 moved = t.Position() - last->second;
    last->second = t.Position();
    // A step of 5 or more is taken as a jump to a new place, not as driving. Projecting on the
    // forward axis drops sideways motion and makes reversing count backwards.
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
      // Turns an edge 0.18 wide into a share of the sprite: 3 across gives 0.06. The cap of 0.45
      // keeps some inside on small ones, where 0.3 across would ask for 0.6.
      border = {world.x > 0 ? std::min(0.45f, edge / std::abs(world.x)) : 0.1f,
                world.z > 0 ? std::min(0.45f, edge / std::abs(world.z)) : 0.1f};
    }
    DrawLit(m_Quad, WorldMatrix(s->GetTransform(), {size.x, 1, size.y}), s->GetColor(), true, border);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Builds a square from the camera's right and up axes so it faces the viewer. It is only queued;
// nothing shows until FlushColour.
void SceneRenderer::Billboard(Vec3 centre, float size, Color colour) {
  const Vec3 r = m_CameraRight * (size * 0.5f), u = m_CameraUp * (size * 0.5f);
  const ColourVertex a{centre - r - u, colour, {0, 0}}, b{centre - r + u, colour, {0, 1}},
      c{centre + r + u, colour, {1, 1}}, d{centre + r - u, colour, {1, 0}};
  m_ColourVertices.insert(m_ColourVertices.end(), {a, b, c, a, c, d});
}

// Sends the queued vertices as one draw call and empties the queue. All of them must suit the
// mode, so triangles have to be flushed before lines are queued.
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
  // The particles must go out before the blend mode changes, or they would be added to the picture
  // like the lamps.
  FlushColour(GL_TRIANGLES);

  // Lamps glow additively, brighter with intensity.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  for (const platform::Light* light : engine.FindObjectsOfType<platform::Light>()) {
    if (!Visible(*light) || light->Type() == platform::LightType::Directional) continue;
    Color c = light->GetColor();
    // An intensity of 1 gives an alpha of 0.35; the limits keep dim lamps visible and bright ones
    // from going solid.
    c.a = std::clamp(0.35f * light->Intensity(), 0.15f, 0.9f);
    const float size = std::clamp(0.18f * light->Range(), 0.4f, 2.0f);
    Billboard(light->GetTransform().Position(), size, c);
  }
  FlushColour(GL_TRIANGLES);
  // Back to ordinary blending, which DrawLines relies on next.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void SceneRenderer::DrawLines() {
  const auto& lines = platform::DebugLines::Live();
  if (lines.empty()) return;
  glUseProgram(m_Colour.Id());
  glUniformMatrix4fv(m_uColourViewProj, 1, GL_FALSE, m_ViewProj.Data());
  glUniform1f(m_uSoft, 0.0f);
  for (const platform::DebugLine& l : lines) {
    // The uv sits at the middle of the blob, so the line keeps its full alpha whatever uSoft is.
    m_ColourVertices.push_back({l.from, l.colour, {0.5f, 0.5f}});
    m_ColourVertices.push_back({l.to, l.colour, {0.5f, 0.5f}});
  }
  FlushColour(GL_LINES);
}

// Turns visible labels into screen text for the caller to draw. Results are added to the vector,
// which is not cleared first, and the sort covers whatever it already held.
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
    // Text under 3 pixels high can't be read and is left out.
    if (height < 3) continue;
    labels.push_back({label->Text(), p->pixel, height, label->GetColor(), p->depth});
  }
  // Farthest first, so that nearer labels are painted over those behind them.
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
  // glClear ignores the viewport, so the scissor confines it to this rectangle and leaves the rest
  // of the framebuffer as it was.
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
  const Color bg = camera.BackgroundColor();
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  if (!m_Ready) return;
  m_Shadows.clear();
  // Shadows and ground height belong to one frame; a height kept from the last one would hold
  // shadows up after the ground had gone.
  m_GroundTop.reset();
  DrawSky(bg);

  // Switched on after the sky, which is drawn without depth and so can't hide anything in the
  // scene.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Culling stays off because the shapes are not wound alike: the cylinder and sphere run the
  // other way round from the box, and custom meshes may run either way.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  glUseProgram(m_Lit.Id());
  glUniformMatrix4fv(m_uViewProj, 1, GL_FALSE, m_ViewProj.Data());
  SetLight(engine);
  // Bodies first: the cabins take their roof's paint from them.
  DrawBodies(engine);
  // Has to come before DrawShadows, since this pass fills the shadow list and finds the ground's
  // height.
  DrawMeshes(engine);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The see-through layers are still hidden by solid shapes but no longer write depth, so they
  // blend over each other in the order drawn.
  glDepthMask(GL_FALSE);
  DrawLanes(engine);
  DrawShadows();
  DrawSprites(engine);
  DrawGlows(engine);
  DrawLines();
  // glClear obeys the depth mask, so leaving it off would stop the next frame from clearing its
  // depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glUseProgram(0);

  if (labels) CollectLabels(engine, *labels);
}

}  // namespace app::window
