/*
 * Turns a LevelTemplate's data into a tree of objects under one root, which carries the Level and
 * the parking sampler. Both LevelTemplate::Instantiate forms lead to Build, which works inside the
 * engine's Instantiate callback: root components first, then the car and controller slots, start
 * point, park spots, environment and world. Hooks add their own objects to the slots and receive
 * the same level, sampler and root. The order matters to them, because a hook finds only what
 * earlier steps have built.
 */
#include "gameplay/level_builder.h"

#include "gameplay/level.h"
#include "gameplay/level_builder_physics.h"
#include "gameplay/level_layers.h"
#include "gameplay/park_spot.h"
#include "gameplay/parking_percentage_controller.h"
#include "platform/engine/engine.h"
#include "platform/render/components.h"
#include "platform/render/mesh.h"

namespace gameplay {

using platform::GameObject;
using platform::Quat;
using platform::Vec3;

namespace {

GameObject& Child(GameObject& parent, const std::string& name) {
  return parent.GetEngine().CreateObject(name, &parent.GetTransform());
}

void Place(GameObject& o, Vec3 position, float heading) {
  o.GetTransform().SetLocalPosition(position);
  o.GetTransform().SetLocalRotation(Quat::Euler(0, heading, 0));
}

void BuildBoxes(GameObject& group, const std::vector<BoxSpec>& boxes, const std::string& fallbackName,
                int layer, const char* material) {
  for (size_t i = 0; i < boxes.size(); ++i) {
    const BoxSpec& b = boxes[i];
    // The number is the place in the whole list, named boxes included, so an unnamed third wall is
    // Wall2 even when the first two have names.
    GameObject& o = Child(group, b.name.empty() ? fallbackName + std::to_string(i) : b.name);
    Place(o, b.center, b.heading);
    o.SetLayer(layer);
    auto& r = o.AddComponent<platform::MeshRenderer>();
    r.SetSize(b.size);
    r.SetColor(b.colour);
    r.SetMaterial(material);
    LevelPhysics::AddStaticBox(o, b.size, {});
  }
}

void BuildParkSpot(GameObject& spots, Level& level, const ParkSpotSpec& s, size_t index) {
  GameObject& o = Child(spots, "ParkSpot" + std::to_string(index));
  Place(o, s.center, s.heading);
  o.SetLayer(LevelLayers::ParkSpotIdle);
  const float h = LevelBuilder::kParkSpotColliderHeight, d = LevelBuilder::kParkSpotColliderDepth;
  // The box reaches d below the spot and h above it. With h = 2 and d = 0.5 it would be 2.5 high
  // and centred at 0.75, spanning -0.5 to 2. The spec's size is flat, its y being the length along
  // z.
  LevelPhysics::AddTriggerBox(o, {s.size.x, h + d, s.size.y}, {0, (h - d) / 2, 0});

  GameObject& rectangle = Child(o, "Rectangle");
  rectangle.GetTransform().SetLocalPosition({0, 0.01f, 0});
  auto& sprite = rectangle.AddComponent<platform::SpriteRenderer>();
  sprite.SetSprite("park_spot");
  sprite.SetSize(s.size);

  GameObject& arrow = Child(o, "Arrow");
  arrow.GetTransform().SetLocalPosition({0, 2.0f, 0});
  auto& arrowLook = arrow.AddComponent<platform::MeshRenderer>();
  arrowLook.SetSize({0.6f, 1.0f, 0.6f});
  arrowLook.SetColor({1, 0.92156863f, 0.015686275f, 1});
  arrowLook.SetMaterial("arrow");

  auto& spot = o.AddComponent<ParkSpot>();
  spot.SetRenderer(sprite);
  spot.SetArrowIndicator(arrow);
  auto& mover = o.AddComponent<ParkSpotArrowMover>();
  mover.SetArrow(arrow.GetTransform());
  mover.SetArrowMovementEnabled(s.arrowMovement);
  // Level seeks the spots in the order they are added, so the order in the data is the parking
  // order.
  level.AddParkSpot(spot);
}

// The look of each fail volume: a pit below a drop (the ground ends at its
// edge), a water surface, or a hazard marking over its footprint.
void BuildFailMarks(GameObject& group, const std::vector<FailVolumeSpec>& volumes) {
  constexpr float kPitDepth = 4, kPaint = 0.03f;
  for (size_t i = 0; i < volumes.size(); ++i) {
    const FailVolumeSpec& v = volumes[i];
    GameObject& o = Child(group, "FailMark" + std::to_string(i));
    auto& r = o.AddComponent<platform::MeshRenderer>();
    // Only x and z are taken; the mark is placed from height 0 whatever the volume's own height.
    const Vec3 ground{v.center.x, 0, v.center.z};
    switch (v.kind) {
      case FailKind::Drop: {
        // A centre at -2.1 and a depth of 4 put the top at -0.1, level with the underside of the
        // 0.1 thick ground when the data places that at height 0.
        Place(o, ground + Vec3{0, -kPitDepth / 2 - 0.1f, 0}, v.heading);
        r.SetSize({v.size.x, kPitDepth, v.size.z});
        r.SetColor({0.04f, 0.04f, 0.05f, 1});
        // The pit has a floor: a car that went over the edge lands there.
        GameObject& floor = Child(o, "Floor");
        floor.SetLayer(LevelLayers::Ground);
        // This puts the slab's centre at -2.1 - 2 = -4.1; it is 0.2 thick, so the face a car lands
        // on is at -4.
        floor.GetTransform().SetLocalPosition({0, -kPitDepth / 2, 0});
        LevelPhysics::AddStaticBox(floor, {v.size.x, 0.2f, v.size.z}, {});
        break;
      }
      case FailKind::Water:
        // Raised by half its thickness, so the sheet rests on height 0 and its top is at 0.03. It
        // is drawn only and gets no collider here.
        Place(o, ground + Vec3{0, kPaint / 2, 0}, v.heading);
        r.SetSize({v.size.x, kPaint, v.size.z});
        r.SetColor({0.16f, 0.42f, 0.78f, 1});
        break;
      case FailKind::Hazard:
        Place(o, ground + Vec3{0, kPaint / 2, 0}, v.heading);
        r.SetSize({v.size.x, kPaint, v.size.z});
        r.SetColor({0.95f, 0.7f, 0.1f, 1});
        break;
    }
    r.SetMaterial("fail_mark");
  }
}

void BuildEnvironment(GameObject& env, const LevelTemplate& level) {
  const LevelData& d = level.Data();
  GameObject& ground = Child(env, "Ground");
  ground.SetLayer(LevelLayers::Ground);
  // Lowered by half the slab's thickness, so the upper face is at the height given in the data.
  ground.GetTransform().SetLocalPosition(d.ground.center + Vec3{0, -0.05f, 0});
  const Vec3 groundSize{d.ground.size.x, 0.1f, d.ground.size.y};
  auto& look = ground.AddComponent<platform::MeshRenderer>();
  look.SetSize(groundSize);
  look.SetColor(d.ground.colour);
  look.SetMaterial("asphalt");
  LevelPhysics::AddStaticBox(ground, groundSize, {});

  BuildBoxes(Child(env, "Pavements"), d.pavements, "Pavement", LevelLayers::Pavement, "pavement");
  BuildBoxes(Child(env, "Walls"), d.walls, "Wall", LevelLayers::Wall, "wall");
  // Props share the Wall layer, so a mask for walls takes them in as well.
  BuildBoxes(Child(env, "Props"), d.props, "Prop", LevelLayers::Wall, "prop");
  BuildFailMarks(Child(env, "FailMarks"), d.failVolumes);
  GameObject& parked = Child(env, "ParkedCars");
  for (const ParkedCarSpec& c : d.parkedCars) {
    const CarTemplate* car = level.Car(c.car);
    if (!car) continue;  // the loader has checked every id
    GameObject& o = car->InstantiateParked(&parked.GetTransform(), c.colour);
    Place(o, c.placement.position, c.placement.heading);
  }
}

}  // namespace

GameObject& LevelBuilder::Build(const LevelTemplate& level, platform::Transform* parent,
                                const LevelBuildHooks& hooks) {
  const LevelData& d = level.Data();
  const std::string name = d.name.empty() ? "Level" : d.name;
  return platform::Engine::Current().Instantiate(
      name,
      [&](GameObject& root) {
        auto& component = root.AddComponent<Level>();
        component.SetSuccessThreshold(d.successThreshold);
        component.SetSuccessDuration(d.successDuration);
        component.SetNpcLocation(d.npcLocation);
        component.SetTruckCam(d.truckCam);
        auto& parking = root.AddComponent<ParkingPercentageController>();
        parking.SetResolution(d.parking.resolution);
        parking.SetDebugMode(d.parking.debugMode);
        parking.SetParkSpotLayerMask(LevelLayers::ParkSpotMask);

        auto fill = [&](const char* slotName,
                        const std::function<void(LevelBuildContext&)>& hook) -> GameObject& {
          // The slot is created whether or not a hook is given, so the root's child objects do not
          // depend on the hooks.
          GameObject& slot = Child(root, slotName);
          if (hook) {
            LevelBuildContext context{level, component, parking, root, slot};
            hook(context);
          }
          return slot;
        };
        // The car and controller hooks run before the start point and park spots exist, so they
        // must not look for them on the level.
        fill(kCarRig, hooks.carRig);
        fill(kControllers, hooks.controllers);

        GameObject& start = Child(root, kStartPoint);
        Place(start, d.start.position, d.start.heading);
        component.SetStartPoint(start.GetTransform());

        GameObject& spots = Child(root, kParkSpots);
        for (size_t i = 0; i < d.parkSpots.size(); ++i) BuildParkSpot(spots, component, d.parkSpots[i], i);

        BuildEnvironment(Child(root, kEnvironment), level);

        GameObject& world = Child(root, kWorld);
        // The anchors exist before the hook runs, so it can find its place by name.
        for (const char* anchor : {"Traffic", "Shuttles", "Pedestrians", "Obstacles", "Barriers",
                                   "Checkpoints", "FailVolumes", "Coins", "Tutorials", "Effects"})
          Child(world, anchor);
        if (hooks.world) {
          LevelBuildContext context{level, component, parking, root, world};
          hooks.world(context);
        }
      },
      parent);
}

GameObject& LevelTemplate::Instantiate(platform::Transform* parent) const {
  // With no hooks the car rig and controller slots stay empty and the world holds just its
  // anchors.
  return LevelBuilder::Build(*this, parent, {});
}

GameObject& LevelTemplate::Instantiate(platform::Transform* parent, const LevelBuildHooks& hooks) const {
  return LevelBuilder::Build(*this, parent, hooks);
}

}  // namespace gameplay
