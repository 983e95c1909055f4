// The scene renderer's level dressing: the car's guide arrow, fail volumes,
// moving obstacles and the lanes where traffic runs.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/window/scene_parts.h"
#include "app/window/scene_renderer.h"
#include "core/flow/game_manager.h"
#include "gameplay/car_guide_arrow_controller.h"
#include "gameplay/level.h"
#include "gameplay/level_template.h"
#include "gameplay/obstacles.h"
#include "gameplay/park_spot.h"
#include "gameplay/traffic.h"
#include "platform/base/time.h"
#include "platform/engine/engine.h"
#include "platform/render/mesh.h"

namespace app::window {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

// The three movers are looked for on the object itself, but AxeObstacle only on its direct parent.
// A mesh right under an axe therefore counts as an obstacle, while one two levels below it does
// not.
bool SceneRenderer::IsObstacle(const platform::Transform& t) const {
  const platform::GameObject& o = t.Object();
  if (o.GetComponent<gameplay::ObstacleMover>() || o.GetComponent<gameplay::ObstacleRotator>() ||
      o.GetComponent<gameplay::AutoRotator>())
    return true;
  return t.Parent() && t.Parent()->Object().GetComponent<gameplay::AxeObstacle>();
}

// Expects the mesh to sit two levels below the object with the controller: mesh, arrow, guide.
// True means the mesh is dealt with, even if nothing was drawn; false means it is no part of a
// guide arrow and nothing was drawn for it.
bool SceneRenderer::DrawGuideArrow(const platform::MeshRenderer& r) {
  const platform::Transform& t = r.GetTransform();
  const platform::Transform* arrow = t.Parent();
  const platform::Transform* guide = arrow ? arrow->Parent() : nullptr;
  const auto* controller =
      guide ? guide->Object().GetComponent<gameplay::CarGuideArrowController>() : nullptr;
  if (!controller) return false;
  if (r.Name() == "Head") return true;  // drawn with the shaft, as one arrow
  // On the main menu the car is on show: nothing is drawn over it.
  if (const core::GameManager* game = core::GameManager::Instance();
      game && game->GameState() == core::GameState::MainMenu)
    return true;
  // It bobs over the car when the spot it points at lets its own arrow move.
  float bob = 0;
  // The bob is a sine with a period of 1.2 seconds and a height of 0.25: at 0.3 seconds it stands
  // at +0.25, at 0.9 at -0.25. Without a target spot it stays at zero.
  if (const platform::Transform* spot = controller->TargetParkSpot()) {
    const auto* mover = spot->Object().GetComponent<gameplay::ParkSpotArrowMover>();
    if (mover && mover->IsArrowMovementEnabled())
      bob = 0.25f * float(std::sin(platform::Time::TimeSinceStart() * 2 * double(platform::kPi) / 1.2));
  }
  const Vec3 size = r.Size();
  const Vec3 at = t.LocalPosition();
  // The shaft runs along z, and one more unit is added in front for the head. A shaft 2 long
  // centred on 0 gives tail -1 and tip 2, so the whole arrow is 3 long with its centre at 0.5.
  const float tail = at.z - size.z * 0.5f, tip = at.z + size.z * 0.5f + 1.0f;
  // The mesh's local position is relative to the arrow object, so the arrow's own transform is the
  // frame. The bob is thus along the arrow's local y and scales with it.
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

// Picks one of three looks. Height is tested first, so a box taller than 1 is drawn as a pit even
// when it is blue; after that a mainly blue box gets the moving pattern and the rest get stripes.
void SceneRenderer::DrawFailMark(const platform::MeshRenderer& r) {
  const platform::Transform& t = r.GetTransform();
  const Vec3 size = r.Size();
  const Color colour = r.GetColor();
  const Mat4 frame = ModelMatrix(t.Position(), t.Rotation(), t.LossyScale());
  const auto local = [&](Vec3 at, Vec3 s) { return frame * ModelMatrix(at, platform::Quat::Identity(), s); };
  if (size.y > 1) {
    // A pit: dark depths behind a striped kerb round its edge.
    DrawLit(m_Box, WorldMatrix(t, size), colour, false);
    // The second stripe colour is a uniform that keeps its value between draws, so each striped
    // branch sets its own before drawing. It goes to the program in use, which must be the lit
    // one.
    glUniform4f(m_uColor2, 0.95f, 0.95f, 0.95f, 1);
    // The kerb is 0.12 high, so lifting its centre 0.06 rests it on the pit's top face. With
    // size.y = 2 it spans 1.0 to 1.12.
    const float kerb = 0.3f, y = size.y * 0.5f + 0.06f;
    for (float side : {1.0f, -1.0f}) {
      // The stripe count follows the side's length, one per 0.8 units and at least two: a side of
      // 4 gives 5.
      const float nx = std::max(2.0f, std::round(size.x / 0.8f)),
                  nz = std::max(2.0f, std::round(size.z / 0.8f));
      // These two pieces are longer by a kerb width at both ends and so fill the corners; the
      // other two span just size.z and meet them without overlapping.
      DrawLit(m_Box, local({0, y, side * (size.z + kerb) * 0.5f}, {size.x + 2 * kerb, 0.12f, kerb}),
              {0.85f, 0.12f, 0.1f, 1}, false, {nx, 0}, 4);
      DrawLit(m_Box, local({side * (size.x + kerb) * 0.5f, y, 0}, {kerb, 0.12f, size.z}),
              {0.85f, 0.12f, 0.1f, 1}, false, {nz, 0}, 4);
    }
    return;
  }
  if (colour.b > colour.r && colour.b > colour.g) {
    // The clock is wrapped at 1000 so that the float handed to the shader stays small enough to
    // keep its fine steps.
    DrawLit(m_Box, WorldMatrix(t, size), colour, false, {float(std::fmod(m_Clock, 1000.0f)), 0}, 5);
    return;
  }
  // Hazard paint: yellow and black stripes over its footprint.
  const float stripes = std::max(2.0f, std::round(std::max(size.x, size.z) / 1.2f));
  glUniform4f(m_uColor2, 0.08f, 0.08f, 0.08f, 1);
  DrawLit(m_Box, WorldMatrix(t, size), colour, false, {stripes, stripes}, 4);
}

// Gathers lane ends in world space from two sources, turns them into flat triangles in
// m_ColourVertices and draws them in one flush. It leaves the lit program in use.
void SceneRenderer::DrawLanes(platform::Engine& engine) {
  // Painted where traffic runs: a darker road, solid edge lines and a dashed
  // centre line along each lane from its start to its end.
  std::vector<std::pair<Vec3, Vec3>> lanes;
  for (const gameplay::StraightTrafficController* lane :
       engine.FindObjectsOfType<gameplay::StraightTrafficController>()) {
    const platform::Transform& t = lane->GetTransform();
    // A lane lacking either child is left out.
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
  // Lifted slightly off the ground, or off height 0 when no ground top is known.
  const float y = (m_GroundTop ? *m_GroundTop : 0.0f) + 0.015f;
  const Color road{0.05f, 0.05f, 0.06f, 0.35f}, paint{0.95f, 0.95f, 0.92f, 0.85f};
  // Adds one flat quad as two triangles. The ends' own heights are replaced by y, and across must
  // have unit length for halfWidth to be a true distance.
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
    // Besides dropping stubs, this keeps the division below away from zero.
    if (length < 0.5f) continue;
    along = along * (1 / length);
    // The direction turned a quarter in the ground plane: along (0, 0, 1) gives across (1, 0, 0).
    const Vec3 across{along.z, 0, -along.x};
    strip(start, end, across, kHalfRoad, road);
    for (float side : {1.0f, -1.0f})
      strip(start + across * (side * (kHalfRoad - 0.15f)), end + across * (side * (kHalfRoad - 0.15f)),
            across, 0.08f, paint);
    // Dashes and gaps are both 1.5 long, and a dash that would pass the end is dropped: a lane of
    // 10 gets dashes at 0, 3 and 6, since one at 9 would end at 10.5.
    for (float d = 0; d + kDash <= length; d += 2 * kDash)
      strip(start + along * d, start + along * (d + kDash), across, 0.08f, paint);
  }
  glUseProgram(m_Colour.Id());
  glUniformMatrix4fv(m_uColourViewProj, 1, GL_FALSE, m_ViewProj.Data());
  glUniform1f(m_uSoft, 0.0f);
  // Pulls the paint towards the viewer in depth so it does not flicker against the ground. It has
  // to stay on through the flush, where the triangles are drawn.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);
  FlushColour(GL_TRIANGLES);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // DrawFailMark sets uniforms on whichever program is in use, so the lit one is put back.
  glUseProgram(m_Lit.Id());
}

}  // namespace app::window
