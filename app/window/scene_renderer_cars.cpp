// The scene renderer's cars: each car file's shell, cabin, lamps, parts,
// wheels and trailer, from the car file's shape.
#include <algorithm>
#include <cmath>

#include "app/window/scene_parts.h"
#include "app/window/scene_renderer.h"
#include "gameplay/car_template.h"
#include "platform/engine/engine.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/components.h"
#include "platform/render/mesh.h"

namespace app::window {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

// Reads each id's file once. The map keeps failures too, as an entry with no look, so a later call
// with that name returns null without loading again. The pointer handed back stays good while
// other cars are added, since an unordered_map does not move its elements. A first call uploads
// meshes, so the GL context must be current.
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
  // Share of the cabin's length left for the roof, kept at 0.05 or more however long the two
  // slopes are. With a windscreen of 0.3 and a rear window of 0.2 the roof is 0.5 long and shifted
  // by -0.05, towards the rear. DrawCabin and DrawStripe work out the same numbers, so all three
  // must change together.
  const float roof = std::max(0.05f, 1 - shape.windscreen - shape.rearWindow);
  dress.cabin.Upload(UnitFrustum({shape.roofWidth, roof}, 0.5f * (shape.rearWindow - shape.windscreen)),
                     GL_STATIC_DRAW);
  dress.pillar.Upload(UnitFrustum({shape.roofWidth, 1}), GL_STATIC_DRAW);
  if (const auto& hinged = car->Data().hinged; hinged && shape.trailerRibs > 0) {
    // Keyed by the hinged part's name and not by the car's id, so of two cars naming the same part
    // the one loaded last sets the look. Clearing the wheels first keeps them from adding up.
    HingedLook& h = m_Hinged[hinged->name];
    h.ribs = shape.trailerRibs;
    h.wheels.clear();
    // The file gives wheel centres in the car's space, while DrawTrailer places them in the part's
    // own. A wheel at z -4 on a part offset to z -3 ends up at z -1.
    for (const Vec3& w : hinged->wheels) h.wheels.push_back(w - hinged->offset);
    const gameplay::WheelSpec wheel =
        car->Data().wheels.empty() ? gameplay::WheelSpec{} : car->Data().wheels[0];
    // Diameter, width, diameter: DrawTyre's cylinder stands along y, so the width goes in the
    // middle.
    h.wheelSize = {wheel.radius * 2, wheel.width, wheel.radius * 2};
  }
  return &dress;
}

// The cached shell is kept while the mesh and its version are unchanged. Locking the weak pointer
// tells a live mesh from a new one that happens to get a freed mesh's address. The car is not part
// of the check, so a change of its shape alone does not rebuild the shell.
SceneRenderer::BodyLook& SceneRenderer::Body(const std::shared_ptr<const platform::Mesh>& mesh,
                                             const CarLook* car) {
  BodyLook& look = m_BodyLooks[mesh.get()];
  if (look.source.lock() == mesh && look.version == mesh->Version()) return look;
  look.source = mesh;
  look.version = mesh->Version();
  const std::vector<Vec3>& rest = mesh->Vertices();
  // An empty mesh leaves both corners at zero, and so a half size of zero, instead of reading a
  // first vertex that is not there.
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
  // Rounding comes before shaping, the same order as in DrawCarDetails, or lamps and grille would
  // not lie on this shell. Without a car the radius is the smaller of two shares: half sizes of
  // 0.9 across and 0.6 up give min(0.3, 0.36), so 0.3.
  RoundEdges(look.half, car ? ShellRadius(*car, look.half) : std::min(look.half.y * 0.5f, look.half.x * 0.4f),
             look.rounded);
  if (car) ShapeShell(*car, look.half, look.rounded);
  // Back to the mesh's own place, still one point per mesh vertex in the same order, which
  // DrawBodies relies on to add dents by index.
  for (Vec3& p : look.rounded) p = p + centre;
  FlatShaded(look.rounded, mesh->Triangles(), mesh->Normals(), m_Scratch);
  look.gpu.Upload(m_Scratch, GL_STATIC_DRAW);
  return look;
}

// Places everything in the body's local space from its half sizes h, taking the box as centred on
// the origin with +z to the front. Without a car the helpers leave heights, widths and points as
// on the plain box.
void SceneRenderer::DrawCarDetails(const Mat4& body, Vec3 h, const CarLook* car, Color paint) {
  const auto part = [&](Vec3 at, Vec3 size, Color colour, bool unlit) {
    DrawLit(m_Box, body * ModelMatrix(at, platform::Quat::Identity(), size), colour, unlit);
  };
  // Heights on the plain box, moved to where the shell's top has fallen.
  const auto height = [&](float y, float along) {
    // Scales the height above the floor, so the underside stays put. With h.y 0.5 and a top share
    // of 0.8, the top at 0.5 drops to 0.3, while -0.5 stays -0.5.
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
    // One box right through the cab makes the windows of both sides; at 2.02 half widths it stands
    // just proud of the shell. Flat ends at 0.9 and 0.1 with h.z 3 put its middle at z 1.5 and
    // make it 0.55 * 2.4 = 1.32 long.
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
  // Refilled below with each drawn body's paint. DrawCabin reads it for roof and pillars, so
  // bodies must be drawn before cabins for these to match; a cabin whose root is missing here uses
  // its own colour.
  m_PaintOf.clear();
  for (const platform::SkinnedMeshRenderer* r : engine.FindObjectsOfType<platform::SkinnedMeshRenderer>()) {
    if (!Visible(*r) || !r->SharedMesh()) continue;
    const platform::Mesh& mesh = *r->SharedMesh();
    const platform::Transform& t = r->GetTransform();
    // The car's name sits on the body's parent; a body without a parent counts as its own root.
    const platform::Transform* root = t.Parent() ? t.Parent() : &t;
    const CarDress* dress = CarOf(root);
    const CarLook* car = dress ? &*dress->look : nullptr;
    BodyLook& look = Body(r->SharedMesh(), car);
    const Mat4 world = WorldMatrix(t);
    bool dented = false;
    // One weight above zero is enough. An undented body then draws its cached mesh with no new
    // upload.
    for (int i = 0; i < r->BlendShapeCount() && !dented; ++i) dented = r->GetBlendShapeWeight(i) > 0;
    if (!dented) {
      DrawLit(look.gpu, world, r->GetColor(), false);
    } else {
      // The dents move the rounded shell as they would the box.
      r->BakeVertices(m_Baked);
      const std::vector<Vec3>& rest = mesh.Vertices();
      // Adds each vertex's shift from rest to its rounded place: rest 0.9, baked 0.8 and rounded
      // 0.85 give 0.75. The bounds stop at the shortest of the three lists.
      for (size_t i = 0; i < m_Baked.size() && i < rest.size() && i < look.rounded.size(); ++i)
        m_Baked[i] = look.rounded[i] + (m_Baked[i] - rest[i]);
      FlatShaded(m_Baked, mesh.Triangles(), mesh.Normals(), m_Scratch);
      // All dented bodies share this one buffer, so each must be drawn before the next upload
      // replaces it.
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
  // The floor keeps the divisions by radius below from dividing by zero.
  const float radius = std::max(0.05f, size.x * 0.5f);
  const platform::Transform* wheels = t.Parent();
  const platform::Transform* car = wheels ? wheels->Parent() : nullptr;
  const platform::VehicleController* vehicle =
      car ? car->Object().GetComponent<platform::VehicleController>() : nullptr;
  float steer = 0, spin = 0;
  if (vehicle) {
    // Wheels ahead of their parent's origin steer, the rest stay straight.
    if (t.LocalPosition().z > 0) steer = vehicle->Steer() * vehicle->Tuning().maxSteerAngle;
    const auto it = m_Roll.find(vehicle);
    // Distance over radius is the angle in radians, turned into degrees: 1 unit rolled on a radius
    // of 0.5 is 2 radians, about 115 degrees. Driven cars keep their distance under the
    // controller, others under the car's transform.
    if (it != m_Roll.end()) spin = it->second / radius * 180.0f / platform::kPi;
  } else if (car) {
    const auto it = m_Roll.find(car);
    if (it != m_Roll.end()) spin = it->second / radius * 180.0f / platform::kPi;
  }
  const platform::Quat parent = wheels ? wheels->Rotation() : platform::Quat::Identity();
  // Applied from right to left: the wheel's own rotation lays it on its axle, then it spins about
  // x, then steers about y, then follows the parent. With spin and steer swapped, the steering
  // axis would tumble with the rolling wheel.
  const platform::Quat rotation =
      parent * platform::Quat::Euler(0, steer, 0) * platform::Quat::Euler(spin, 0, 0) * t.LocalRotation();
  DrawTyre(ModelMatrix(t.Position(), rotation, t.LossyScale()), size);
}

// Size is diameter, width, diameter in the base's space. The rim is 6% wider than the tyre so that
// it shows on both faces instead of being buried inside.
void SceneRenderer::DrawTyre(const Mat4& base, Vec3 size) {
  DrawLit(m_Cylinder, base * ModelMatrix({}, platform::Quat::Identity(), size), {0.07f, 0.07f, 0.08f, 1},
          false);
  // The rim with its spokes in one draw, so the roll shows.
  DrawLit(
      m_Rim,
      base * ModelMatrix({}, platform::Quat::Identity(), {size.x * 0.62f, size.y * 1.06f, size.z * 0.62f}),
      {0.8f, 0.82f, 0.86f, 1}, false, {}, 3);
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
    // A cabin box from the car file replaces the renderer's own place and size, and hangs from the
    // root. Without one, the car's slopes are still used on the renderer's box.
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
    // About one pillar per 1.1 of roof length, from one to four. A span of 2.2 gives two, set a
    // sixth of the span either side of the roof's middle, so none falls on the roof's ends.
    const int pillars = std::clamp(int(std::lround(span / 1.1f)), 1, 4);
    for (int i = 1; i <= pillars; ++i) {
      const float z = roofShift * size.z + span * (float(i) / float(pillars + 1) - 0.5f);
      // Slightly wider than the glass so it shows on both sides, and slightly lower so it ends
      // under the roof.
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
  // The roof piece below reads the cabin box, so without one the stripe is drawn as its plain box.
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
      // Two ends that meet give no direction to turn the piece to, as when flatFront is exactly
      // 0.9.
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
  // DrawCabin's roof panel is a tenth of the cabin high and centred on its top, so its upper face
  // lies at 0.55 of the height above the centre. Half the paint's thickness then rests the stripe
  // on it.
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
  // Leaves the size out, unlike the matrix for the box above, so the parts below can be given in
  // the trailer's own units without being stretched by it.
  const Mat4 frame = ModelMatrix(t.Position(), t.Rotation(), t.LossyScale());
  const auto local = [&](Vec3 at, Vec3 s) { return frame * ModelMatrix(at, platform::Quat::Identity(), s); };
  // A pale roof and a bar low across the back.
  DrawLit(m_Box, local({0, size.y * 0.5f, 0}, {size.x + 0.04f, 0.06f, size.z + 0.04f}),
          platform::Lerp(colour, Color::White(), 0.6f), false);
  // Set back by half its depth of 0.1, so its front touches the rear face.
  DrawLit(m_Box, local({0, -size.y * 0.42f, -size.z * 0.5f - 0.05f}, {size.x * 0.9f, 0.12f, 0.1f}),
          {0.15f, 0.15f, 0.17f, 1}, false);
  // The quarter turn about z lays the cylinder's y axis across the trailer, as an axle.
  for (const Vec3& w : look.wheels)
    DrawTyre(frame * ModelMatrix(w, platform::Quat::Euler(0, 0, 90), Vec3::One()), look.wheelSize);
  m_Shadows.push_back({t.Position() - Vec3{0, size.y * 0.5f, 0}, t.Right() * (size.x * 0.65f),
                       t.Forward() * (size.z * 0.58f), true});
}

}  // namespace app::window
