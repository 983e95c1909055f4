/*
 * Turns the parsed lists of a level into live objects under named anchors of the level's slot.
 * Build walks the lists in a fixed order and hands each entry, with its list index for the name,
 * to one builder; the builders share small helpers that create a child and give it a look, a
 * kinematic body or a trigger. Objects whose components need their settings or parts on waking are
 * assembled inactive and switched on last. Lane cars and shuttles both come from BuildNpcCar. The
 * player's car layer mask travels down to the lanes, cars and coins, which pass it to their
 * components.
 */
#include "gameplay/level_world.h"

#include "core/extensions.h"
#include "gameplay/car_template.h"
#include "gameplay/collectible.h"
#include "gameplay/level_layers.h"
#include "gameplay/obstacles.h"
#include "gameplay/pedestrian.h"
#include "gameplay/traffic.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world.h"
#include "platform/render/animation.h"
#include "platform/render/components.h"
#include "platform/render/mesh.h"

namespace gameplay {

using platform::Color;
using platform::GameObject;
using platform::MeshShape;
using platform::Vec3;

namespace {

// Position and heading are local to the parent, so coordinates from a level entry count from the
// anchor or holder they are placed under.
GameObject& Child(GameObject& parent, const std::string& name, Vec3 position = {}, float heading = 0) {
  GameObject& o = parent.GetEngine().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(position);
  o.GetTransform().SetLocalEulerAngles({0, heading, 0});
  return o;
}

// Reuses an anchor that is already there, so the new pieces join it instead of landing under a
// second object of the same name.
GameObject& Anchor(GameObject& world, const char* name) {
  if (platform::Transform* t = world.GetTransform().Find(name)) return t->Object();
  return Child(world, name);
}

platform::MeshRenderer& Look(GameObject& o, MeshShape shape, Vec3 size, Color colour) {
  auto& r = o.AddComponent<platform::MeshRenderer>();
  r.SetShape(shape);
  r.SetSize(size);
  r.SetColor(colour);
  return r;
}

// The body is moved by code and not by forces; with gravity off as well, nothing but its mover or
// tween shifts it.
platform::Rigidbody& Kinematic(GameObject& o) {
  auto& body = o.AddComponent<platform::Rigidbody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  return body;
}

void Trigger(GameObject& o, Vec3 size) {
  auto& box = o.AddComponent<platform::BoxCollider>();
  box.SetSize(size);
  box.SetIsTrigger(true);
}

// Gets a collider but no renderer, which is what keeps it invisible. Size is applied before the
// heading, so it is measured along the volume's own axes.
GameObject& Volume(GameObject& parent, const std::string& name, const VolumeSpec& v) {
  GameObject& o = Child(parent, name, v.center, v.heading);
  o.SetLayer(LevelLayers::TriggerZone);
  Trigger(o, v.size);
  return o;
}

// --- traffic ---

void BuildLane(GameObject& traffic, const LevelTemplate& level, const TrafficLaneSpec& spec, size_t index,
               uint32_t playerCarLayers) {
  // The lane itself stays at the anchor's origin, so the spec's start, end and trigger centers can
  // be used unchanged as local positions of its children.
  GameObject& lane = Child(traffic, "Lane" + std::to_string(index));
  GameObject& start = Child(lane, "Start", spec.start);
  GameObject& end = Child(lane, "End", spec.end);
  auto& controller = lane.AddComponent<StraightTrafficController>();
  controller.SetPoints(start.GetTransform(), end.GetTransform());
  controller.SetCarSpawnPeriod(spec.spawnPeriod);
  controller.SetCarSpawnPeriodVariance(spec.spawnPeriodVariance);
  controller.SetCarSpeed(spec.speed);
  std::vector<TrafficCarFactory> cars;
  for (const std::string& id : spec.cars) {
    const CarTemplate* car = level.Car(id);
    if (!car) continue;  // the loader has checked every id
    // The factories run later, when the lane spawns a car, so they copy these values and do not
    // hold on to the spec. The car is kept as a plain pointer into the level template, which
    // therefore has to outlive the lane.
    const float force = spec.force;
    const bool blink = spec.blink;
    cars.push_back([car, force, blink, playerCarLayers](platform::Transform& parent) -> GameObject& {
      return LevelWorld::BuildNpcCar(parent, *car, force, blink, playerCarLayers);
    });
  }
  controller.SetTrafficCars(std::move(cars));
  for (size_t j = 0; j < spec.triggers.size(); ++j) {
    // Several zones can share one lane: each gets its own trigger component, and all of them point
    // at the same controller.
    GameObject& zone = Volume(lane, "Trigger" + std::to_string(j), spec.triggers[j]);
    auto& trigger = zone.AddComponent<StraightTrafficTrigger>();
    trigger.SetTrafficController(controller);
    trigger.SetPlayerCarLayer(playerCarLayers);
  }
}

void BuildShuttle(GameObject& shuttles, const LevelTemplate& level, const ShuttleSpec& spec, size_t index,
                  uint32_t playerCarLayers) {
  // Looked up before anything is created, so an unknown id leaves no empty holder behind.
  const CarTemplate* car = level.Car(spec.car);
  if (!car) return;
  GameObject& holder = Child(shuttles, "Shuttle" + std::to_string(index));
  GameObject& o =
      LevelWorld::BuildNpcCar(holder.GetTransform(), *car, spec.force, spec.blink, playerCarLayers);
  // Found by CarBehaviour when it wakes, so it goes on first.
  o.SetActive(false);
  auto& mover = o.AddComponent<ObjectMover>();
  mover.SetMovingObject(o.GetTransform());
  mover.SetPoints(spec.start, spec.end);
  mover.SetMoveSpeed(spec.speed);
  o.SetActive(true);
}

// --- pedestrians ---

struct LimbSpec {
  // Becomes the name of the child object. A leading 'L' also marks a leg and selects the leg
  // colour, so a renamed or added part can change colour through its name alone.
  const char* name;
  Vec3 pivot;       // in the skin's space
  Vec3 size;        // of its look
  MeshShape shape;  // box for the body, cylinders for limbs, a sphere for the head
  float mass;
  bool hangs;   // the look hangs below the pivot
  float phase;  // of the walk swing; negative: does not swing
};

// The hips must come first, because the later parts are hinged to the first entry. Heights fit
// together without overlap: the hips span 0.65 to 1.25, the legs hang from 0.63 down to 0.03, and
// the head starts at 1.31. The arms share the hips' height but begin at 0.24 to the side, outside
// the hips' 0.21. A leg and the opposite arm have the same phase, so they swing together.
constexpr LimbSpec kLimbs[] = {
    {"Hips", {0, 0.95f, 0}, {0.42f, 0.6f, 0.24f}, MeshShape::Box, 20, false, -1},
    {"Head", {0, 1.45f, 0}, {0.28f, 0.28f, 0.28f}, MeshShape::Sphere, 5, false, -1},
    // The parts do not overlap, so a toppled body lies still instead of bursting apart.
    {"LegL", {-0.11f, 0.63f, 0}, {0.16f, 0.6f, 0.16f}, MeshShape::Cylinder, 8, true, 0},
    {"LegR", {0.11f, 0.63f, 0}, {0.16f, 0.6f, 0.16f}, MeshShape::Cylinder, 8, true, 0.5f},
    {"ArmL", {-0.3f, 1.22f, 0}, {0.12f, 0.55f, 0.12f}, MeshShape::Cylinder, 4, true, 0.5f},
    {"ArmR", {0.3f, 1.22f, 0}, {0.12f, 0.55f, 0.12f}, MeshShape::Cylinder, 4, true, 0},
};

// Builds one jointed figure from kLimbs, each part with its own body, look and collider. Both
// skins of a pedestrian are built this way and add their limbs to the same walk cycle, so either
// can be shown walking.
GameObject& BuildSkin(GameObject& skins, const char* name, Color shirt, Color legs, WalkCycle& walk) {
  constexpr Color kFace{0.95f, 0.76f, 0.55f, 1};
  GameObject& skin = Child(skins, name);
  platform::Rigidbody* hips = nullptr;
  for (const LimbSpec& l : kLimbs) {
    GameObject& limb = Child(skin, l.name, l.pivot);
    auto& body = limb.AddComponent<platform::Rigidbody>();
    body.SetMass(l.mass);
    // A hanging part keeps its pivot at the top and shifts look and collider down by half its
    // length, so it turns about hip or shoulder. A leg 0.6 long has its centre at -0.3. Other
    // parts are centred on their pivot.
    const Vec3 centre = l.hangs ? Vec3{0, -l.size.y / 2, 0} : Vec3{};
    GameObject& look = Child(limb, "Look", centre);
    // The sphere shape alone marks the head here; it decides both the face colour and the use of a
    // sphere collider.
    const bool isHead = l.shape == MeshShape::Sphere;
    const bool isLeg = l.name[0] == 'L';
    Look(look, l.shape, l.size, isHead ? kFace : isLeg ? legs : shirt);
    if (isHead) {
      auto& c = limb.AddComponent<platform::SphereCollider>();
      c.SetRadius(l.size.x / 2);
    } else {
      auto& c = limb.AddComponent<platform::BoxCollider>();
      c.SetSize(l.size);
      c.SetCenter(centre);
    }
    // The first part becomes the hub the others connect to. It gets no joint, and the continue
    // also skips the walk cycle, so its phase value has no effect.
    if (!hips) {
      hips = &body;
      continue;
    }
    // The hinge runs along x, across the figure, so limbs bend forward and back only, by at most
    // 60 degrees either way.
    auto& joint = limb.AddComponent<platform::HingeJoint>();
    joint.SetConnectedBody(hips);
    joint.SetAxis({1, 0, 0});
    joint.SetUseLimits(true);
    joint.SetLimits({-60, 60});
    if (l.phase >= 0) walk.AddLimb(limb.GetTransform(), l.phase);
  }
  return skin;
}

// Puts together the walker: one kinematic body and capsule on the root, with both skins underneath
// and a selector that picks the one to use.
void BuildPedestrian(GameObject& group, const PedestrianSpec& spec, size_t index) {
  GameObject& o = Child(group, "Pedestrian" + std::to_string(index), spec.start);
  o.SetLayer(LevelLayers::Walker);
  o.SetActive(false);  // wakes whole, once every part is on
  Kinematic(o);
  auto& capsule = o.AddComponent<platform::CapsuleCollider>();
  // The centre sits at half the height, so the capsule stands on the object's origin and
  // spec.start is the point under the feet.
  capsule.SetRadius(0.3f);
  capsule.SetHeight(1.7f);
  capsule.SetCenter({0, 0.85f, 0});
  auto& animator = o.AddComponent<platform::Animator>();
  auto& walk = o.AddComponent<WalkCycle>();
  walk.SetAnimator(animator);
  GameObject& skins = Child(o, "Skins");
  GameObject& boy = BuildSkin(skins, "Boy", {0.2f, 0.45f, 0.9f, 1}, {0.15f, 0.18f, 0.3f, 1}, walk);
  GameObject& girl = BuildSkin(skins, "Girl", {0.9f, 0.3f, 0.6f, 1}, {0.35f, 0.2f, 0.45f, 1}, walk);
  // Has to follow both BuildSkin calls: limbs and looks are created without a layer of their own,
  // and only this pass puts them on the walker layer.
  core::Extensions::SetLayerRecursively(o, LevelLayers::Walker);
  auto& mover = o.AddComponent<ObjectMover>();
  mover.SetMovingObject(o.GetTransform());
  mover.SetPoints(spec.start, spec.end);
  mover.SetMoveSpeed(spec.speed);
  auto& pedestrian = o.AddComponent<NPCPedestrian>();
  pedestrian.ForceAmount = spec.force;
  auto& selector = o.AddComponent<PedestrianSkinSelector>();
  selector.SetSkins(skins.GetTransform(), boy, girl);
  selector.SetSkin(spec.skin == PedestrianSkin::Girl ? EPedestrianSkin::Girl : EPedestrianSkin::Boy);
  o.SetActive(true);
}

// --- obstacles ---

GameObject& SolidBox(GameObject& parent, const std::string& name, const BoxSpec& b, Vec3 offset) {
  // Uses only the size and colour of the box. Its center and heading are left to the caller, since
  // each obstacle kind places them on a different object.
  GameObject& o = Child(parent, name, offset);
  Look(o, MeshShape::Box, b.size, b.colour);
  o.AddComponent<platform::BoxCollider>().SetSize(b.size);
  return o;
}

void BuildObstacle(GameObject& group, const ObstacleSpec& spec, size_t index) {
  const BoxSpec& b = spec.box;
  const std::string n = std::to_string(index);
  switch (spec.kind) {
    case ObstacleKind::Axe: {
      // The pivot takes the box's center but not its heading: the axe sets its whole rotation
      // itself, so the heading is passed through SetHeading below.
      GameObject& pivot = Child(group, b.name.empty() ? "Axe" + n : b.name, b.center);
      pivot.SetLayer(LevelLayers::Obstacle);
      pivot.SetActive(false);
      Kinematic(pivot);
      // Half the height down puts the blade's top edge on the pivot. A blade 3 high is centred at
      // -1.5 and swings like a pendulum.
      SolidBox(pivot, "Blade", b, {0, -b.size.y / 2, 0}).SetLayer(LevelLayers::Obstacle);
      // The axe reads its angle and heading once, in Awake, to build its swing; both must be in
      // place before the pivot is switched on.
      auto& axe = pivot.AddComponent<AxeObstacle>();
      axe.m_MaxAngle = spec.maxAngle;
      axe.SetHeading(b.heading);
      pivot.SetActive(true);
      break;
    }
    case ObstacleKind::Slider: {
      // The track holds center and heading while the block moves inside it, so minX and maxX are
      // offsets from the box's center along its turned x axis. With -2 and 2 it travels two units
      // to each side.
      GameObject& track = Child(group, b.name.empty() ? "Slider" + n : b.name, b.center, b.heading);
      GameObject& block = SolidBox(track, "Block", b, {});
      block.SetLayer(LevelLayers::Obstacle);
      block.SetActive(false);
      Kinematic(block);
      auto& mover = block.AddComponent<ObstacleMover>();
      mover.m_MinX = spec.minX;
      mover.m_MaxX = spec.maxX;
      block.SetActive(true);
      break;
    }
    case ObstacleKind::Spinner:
    case ObstacleKind::AutoRotator: {
      // Both rotators read their speed on every update, so unlike the axe and the slider they can
      // be added while the object is active.
      const bool spinner = spec.kind == ObstacleKind::Spinner;
      GameObject& o =
          SolidBox(group, b.name.empty() ? (spinner ? "Spinner" : "AutoRotator") + n : b.name, b, b.center);
      // SolidBox leaves the object unturned, so the heading is applied here; the rotators then
      // turn on from it.
      o.GetTransform().SetLocalEulerAngles({0, b.heading, 0});
      o.SetLayer(LevelLayers::Obstacle);
      Kinematic(o);
      if (spinner)
        o.AddComponent<ObstacleRotator>().m_RotationAmount = spec.rotationAmount;
      else
        o.AddComponent<AutoRotator>().AngularSpeed = spec.angularSpeed;
      break;
    }
  }
}

// --- barriers ---

constexpr float kPostSpacing = 1.2f;

void BuildBarrier(GameObject& group, const BarrierSpec& spec, size_t index) {
  GameObject& o = Child(group, "Barrier" + std::to_string(index));
  const BoxSpec& arm = spec.arm;
  // Carries the pose of the whole barrier, so posts can sink along local y and the arm can turn
  // about local z whatever the heading.
  GameObject& holder = Child(o, spec.kind == BarrierKind::Posts ? "Posts" : "Gate", arm.center, arm.heading);
  GameObject& zone = Volume(o, "Trigger", spec.trigger);
  // Kept inactive until the posts or the arm are registered: InvisibleBarrier moves its posts
  // already in Awake, and any added after that would miss the first move.
  zone.SetActive(false);
  if (spec.kind == BarrierKind::Posts) {
    auto& barrier = zone.AddComponent<InvisibleBarrier>();
    barrier.UseInput = spec.useInput;
    for (int i = 0; i < spec.posts; ++i) {
      // Centres the row on the holder. Three posts stand at -1.2, 0 and 1.2; four stand at -1.8,
      // -0.6, 0.6 and 1.8. A count of zero builds none.
      const float x = (float(i) - float(spec.posts - 1) / 2) * kPostSpacing;
      GameObject& post = Child(holder, "Post" + std::to_string(i), {x, 0, 0});
      post.SetLayer(LevelLayers::Obstacle);
      Kinematic(post);
      // The arm box describes a single post here: half its x size is the radius and y the height.
      // Collider and look are raised by half the height, so a local y of 0 means the post stands
      // fully above its base.
      auto& c = post.AddComponent<platform::CapsuleCollider>();
      c.SetRadius(arm.size.x / 2);
      c.SetHeight(arm.size.y);
      c.SetCenter({0, arm.size.y / 2, 0});
      Look(Child(post, "Look", {0, arm.size.y / 2, 0}), MeshShape::Cylinder, arm.size,
           LevelWorld::kPostColour);
      barrier.AddPost(post.GetTransform());
    }
  } else {
    GameObject& pivot = Child(holder, "Arm");
    pivot.SetLayer(LevelLayers::Obstacle);
    Kinematic(pivot);
    // The arm reaches out along -x, so turning about z by -70 lifts it.
    GameObject& look = Child(pivot, "Look", {-arm.size.x / 2, 0, 0});
    Look(look, MeshShape::Box, arm.size, LevelWorld::kGateColour);
    // The collider has the same offset as the look and sits on the pivot itself, so it swings with
    // the arm when the gate opens.
    auto& box = pivot.AddComponent<platform::BoxCollider>();
    box.SetSize(arm.size);
    box.SetCenter({-arm.size.x / 2, 0, 0});
    zone.AddComponent<TriggerBarrier>().SetBarrier(pivot.GetTransform());
  }
  zone.SetActive(true);
}

// --- coins ---

void BuildCoin(GameObject& group, const CoinSpec& spec, size_t index, uint32_t playerCarLayers) {
  GameObject& o = Child(group, "Coin" + std::to_string(index), spec.position);
  o.SetLayer(LevelLayers::TriggerZone);
  o.SetActive(false);
  auto& trigger = o.AddComponent<platform::SphereCollider>();
  // Reaches well past the disc, whose radius is 0.35, so a car passing close by already touches
  // the coin.
  trigger.SetRadius(0.8f);
  trigger.SetIsTrigger(true);
  GameObject& visual = Child(o, "Visual");
  // The tilt is put on this inner object, which leaves Visual, the one handed to the coin, without
  // a rotation of its own.
  GameObject& disc = Child(visual, "Disc");
  disc.GetTransform().SetLocalEulerAngles({90, 0, 0});  // stands on its rim
  Look(disc, MeshShape::Cylinder, {0.7f, 0.1f, 0.7f}, LevelWorld::kCoinColour).SetMaterial("coin");
  GameObject& sparkle = Child(o, "Sparkle");
  auto& fx = sparkle.AddComponent<platform::ParticleSystem>();
  fx.SetStartColor(LevelWorld::kCoinColour);
  // Together with the inactive object this holds the effect back: it plays once something switches
  // the sparkle on.
  fx.SetPlayOnAwake(true);
  sparkle.SetActive(false);
  auto& coin = o.AddComponent<Collectible>();
  coin.SetPlayerCarLayer(playerCarLayers);
  coin.SetVisual(visual.GetTransform());
  coin.SetCoinVfx(sparkle);
  o.SetActive(true);
}

}  // namespace

// Starts from the template's parked car and adds what makes it traffic. It does not add a mover;
// the lane or shuttle that asked for the car takes care of motion.
GameObject& LevelWorld::BuildNpcCar(platform::Transform& parent, const CarTemplate& car, float force,
                                    bool blink, uint32_t playerCarLayers) {
  GameObject& o = car.InstantiateParked(&parent);
  o.SetName(car.Id() + "_npc");
  o.SetLayer(LevelLayers::NpcCar);
  Kinematic(o);
  if (blink) {
    const CarData& d = car.Data();
    GameObject& lights = Child(o, "BlinkLights");
    for (const float side : {-1.0f, 1.0f}) {
      // Placed from the body size, so they fit any car: on a body 2 wide, 1.5 high and 4 long they
      // sit at x -0.8 and 0.8, y 0.9 and z 2, the front face.
      GameObject& lamp = Child(lights, side < 0 ? "Left" : "Right",
                               {side * d.body.size.x * 0.4f, d.body.size.y * 0.6f, d.body.size.z * 0.5f});
      Look(lamp, MeshShape::Box, {0.3f, 0.15f, 0.06f}, {1, 0.7f, 0.1f, 1}).SetMaterial("lamp");
    }
    lights.SetActive(false);
    GameObject& zone = Child(o, "BlinkZone");
    zone.SetLayer(LevelLayers::TriggerZone);
    // The extra 6 leaves 3 units on every side: a body of 2 by 4 gets a zone of 8 by 10. It is a
    // child of the car, so it travels along.
    Trigger(zone, {d.body.size.x + 6, 2, d.body.size.z + 6});
    auto& blinker = zone.AddComponent<NPCCarBlinkController>();
    blinker.SetBlinkingEnabled(true);
    blinker.SetPlayerCarLayerMask(playerCarLayers);
    blinker.SetLights(lights);
  }
  o.AddComponent<CarBehaviour>().ForceAmount = force;
  return o;
}

void LevelWorld::Build(LevelBuildContext& c, uint32_t playerCarLayers) {
  const LevelData& d = c.level.Data();
  // A fallen pedestrian never meets the player's car again.
  c.slot.GetEngine().Physics().SetLayerCollision(int(core::Layer::Pedestrian), LevelLayers::Car, false);
  // Each anchor is made even when its list is empty, so a lookup by name finds it in every level.
  // The index passed on is the place in the list, so Lane0 is the first lane entry.
  GameObject& traffic = Anchor(c.slot, "Traffic");
  for (size_t i = 0; i < d.traffic.size(); ++i) BuildLane(traffic, c.level, d.traffic[i], i, playerCarLayers);
  GameObject& shuttles = Anchor(c.slot, "Shuttles");
  for (size_t i = 0; i < d.shuttles.size(); ++i)
    BuildShuttle(shuttles, c.level, d.shuttles[i], i, playerCarLayers);
  GameObject& pedestrians = Anchor(c.slot, "Pedestrians");
  for (size_t i = 0; i < d.pedestrians.size(); ++i) BuildPedestrian(pedestrians, d.pedestrians[i], i);
  GameObject& obstacles = Anchor(c.slot, "Obstacles");
  for (size_t i = 0; i < d.obstacles.size(); ++i) BuildObstacle(obstacles, d.obstacles[i], i);
  // Barriers take no layer mask, because their components compare against the car layer
  // themselves.
  GameObject& barriers = Anchor(c.slot, "Barriers");
  for (size_t i = 0; i < d.barriers.size(); ++i) BuildBarrier(barriers, d.barriers[i], i);
  GameObject& coins = Anchor(c.slot, "Coins");
  for (size_t i = 0; i < d.coins.size(); ++i) BuildCoin(coins, d.coins[i], i, playerCarLayers);
}

}  // namespace gameplay
