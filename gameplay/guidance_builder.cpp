/*
 * Adds the driving aids and the effects to a level being built, as child objects with their
 * components. BuildControllers makes the car lights and guide arrow without consulting the level
 * data, while BuildWorld goes through that data and builds an object for each tutorial or effect
 * entry whose kind it handles. Both work on the slot that LevelBuilder passes in the context; the
 * tutorial hints and car layers come from DrivingSetup.
 */
#include "gameplay/guidance_builder.h"

#include "gameplay/brake_tutorial_controller.h"
#include "gameplay/car_guide_arrow_controller.h"
#include "gameplay/car_lights_controller.h"
#include "gameplay/confetti_manager.h"
#include "gameplay/field_of_view.h"
#include "gameplay/gear_tutorial_controller.h"
#include "gameplay/level.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/components.h"
#include "platform/render/mesh.h"

namespace gameplay {

namespace {

platform::GameObject& Child(platform::GameObject& parent, const char* name) {
  return platform::Engine::Current().CreateObject(name, &parent.GetTransform());
}

// LevelBuilder makes the Tutorials and Effects anchors before it calls the world hook, so the
// lookup finds them there; a slot without one gets it here, which keeps BuildWorld independent of
// that step.
platform::GameObject& Anchor(platform::GameObject& world, const char* name) {
  if (platform::Transform* t = world.GetTransform().Find(name)) return t->Object();
  return Child(world, name);
}

constexpr platform::Color kArrowColour{1.0f, 0.85f, 0.1f, 1};
constexpr platform::Color kBarrierColour{0.9f, 0.2f, 0.2f, 1};
constexpr platform::Color kConeColour{1.0f, 1.0f, 0.4f, 0.35f};
constexpr float kBarrierThickness = 0.15f;
constexpr float kArrowHeight = 2.2f;
constexpr float kConfettiRate = 40;    // pieces a second
constexpr float kConfettiSpread = 35;  // degrees off straight up

void BuildBrakeTutorial(platform::GameObject& anchor, const TutorialSpec& spec, const DrivingSetup& setup) {
  platform::GameObject& o = Child(anchor, "BrakeZone");
  o.GetTransform().SetLocalPosition(spec.trigger.center);
  o.GetTransform().SetLocalEulerAngles({0, spec.trigger.heading, 0});
  auto& box = o.AddComponent<platform::BoxCollider>();
  box.SetSize(spec.trigger.size);
  box.SetIsTrigger(true);
  // Two arms across the zone's far side, hinged at its edges; drawn only, so
  // they never hold the car.
  const float half = spec.trigger.size.x / 2;
  platform::Transform* arms[2] = {};
  // Each pivot sits on an edge and its arm reaches half the width inwards. With size.x = 6, half
  // is 3: the left arm is centred 1.5 from x = -3 and covers -3 to 0; the right pivot at x = 3 is
  // turned by 180 degrees, so the same local offset covers 3 to 0 and the arms meet in the middle.
  for (int side = 0; side < 2; ++side) {
    platform::GameObject& pivot = Child(o, side == 0 ? "BarrierLeft" : "BarrierRight");
    pivot.GetTransform().SetLocalPosition({side == 0 ? -half : half, 0, spec.trigger.size.z / 2});
    if (side == 1) pivot.GetTransform().SetLocalEulerAngles({0, 180, 0});
    platform::GameObject& arm = Child(pivot, "Arm");
    arm.GetTransform().SetLocalPosition({half / 2, 0, 0});
    auto& mesh = arm.AddComponent<platform::MeshRenderer>();
    mesh.SetSize({half, kBarrierThickness, kBarrierThickness});
    mesh.SetColor(kBarrierColour);
    // The controller gets the pivots, not the arms, so that a turn happens about the zone's edge
    // rather than the arm's middle.
    arms[side] = &pivot.GetTransform();
  }
  auto& tutorial = o.AddComponent<BrakeTutorialController>();
  tutorial.SetHints(setup.tutorialHints);
  tutorial.SetBarriers(arms[0], arms[1]);
  tutorial.SetPlayerCarLayer(setup.playerCarLayers);
}

void BuildConfetti(platform::GameObject& anchor) {
  platform::GameObject& o = Child(anchor, "Confetti");
  auto& manager = o.AddComponent<ConfettiManager>();
  constexpr platform::Color kColours[4] = {
      {1, 0.3f, 0.4f, 1}, {0.3f, 0.8f, 1, 1}, {1, 0.85f, 0.2f, 1}, {0.5f, 1, 0.4f, 1}};
  // Each colour has its own system, since the start colour is set per system; with all four
  // emitting, the rate adds up to 160 pieces a second.
  for (int i = 0; i < 4; ++i) {
    platform::GameObject& e = Child(o, ("Confetti" + std::to_string(i)).c_str());
    auto& particles = e.AddComponent<platform::ParticleSystem>();
    particles.SetStartColor(kColours[i]);
    particles.SetEmissionRateOverTime(kConfettiRate);
    particles.SetShapeAngle(kConfettiSpread);
    manager.Confettis.emplace_back(&particles);
  }
}

void BuildViewCone(platform::GameObject& anchor, const EffectSpec& spec) {
  platform::GameObject& o = Child(anchor, "ViewCone");
  o.GetTransform().SetLocalPosition(spec.placement.position);
  o.GetTransform().SetLocalEulerAngles({0, spec.placement.heading, 0});
  platform::GameObject& meshObject = Child(o, "ViewMesh");
  auto& mesh = meshObject.AddComponent<platform::MeshRenderer>();
  mesh.SetColor(kConeColour);
  auto& cone = o.AddComponent<FieldOfView>();
  cone.ViewRadius = spec.viewRadius;
  cone.ViewAngle = spec.viewAngle;
  cone.ViewMeshFilter = &mesh;
  // LevelBuilder puts props on the Wall layer too, so this mask takes them in along with the
  // walls.
  cone.SetObstacleMask(LevelLayers::Mask(LevelLayers::Wall));
  cone.SetTargetMask(LevelLayers::Mask(LevelLayers::Car));
}

}  // namespace

void GuidanceBuilder::BuildControllers(LevelBuildContext& c, const DrivingSetup&) {
  Child(c.slot, "Lights").AddComponent<CarLightsController>();

  platform::GameObject& guide = Child(c.slot, "GuideArrow");
  platform::GameObject& arrow = Child(guide, "Arrow");
  // The arrow's own transform stands at the car; its pieces float above the roof, ahead of it.
  platform::GameObject& shaft = Child(arrow, "Shaft");
  shaft.GetTransform().SetLocalPosition({0, kArrowHeight, 2.0f});
  auto& shaftMesh = shaft.AddComponent<platform::MeshRenderer>();
  shaftMesh.SetSize({0.5f, 0.2f, 2.0f});
  shaftMesh.SetColor(kArrowColour);
  platform::GameObject& head = Child(arrow, "Head");
  head.GetTransform().SetLocalPosition({0, kArrowHeight, 3.2f});
  // Turned by 45 degrees, the 1.1 square becomes a diamond about 1.56 from corner to corner.
  // Centred at z = 3.2 it runs from about 2.42 to 3.98 and overlaps the shaft, which ends at 3.0,
  // so no gap shows.
  head.GetTransform().SetLocalEulerAngles({0, 45, 0});
  auto& headMesh = head.AddComponent<platform::MeshRenderer>();
  headMesh.SetSize({1.1f, 0.2f, 1.1f});
  headMesh.SetColor(kArrowColour);
  guide.AddComponent<CarGuideArrowController>().SetGuideArrow(&arrow.GetTransform());
}

void GuidanceBuilder::BuildWorld(LevelBuildContext& c, const DrivingSetup& setup) {
  const LevelData& d = c.level.Data();
  platform::GameObject& tutorials = Anchor(c.slot, "Tutorials");
  for (const TutorialSpec& t : d.tutorials) {
    if (t.kind == TutorialKind::Brake) BuildBrakeTutorial(tutorials, t, setup);
    // GearTutorialController::Awake does nothing without hints, so they must be set before it
    // runs.
    if (t.kind == TutorialKind::Gear)
      Child(tutorials, "GearLesson").AddComponent<GearTutorialController>().SetHints(setup.tutorialHints);
  }
  platform::GameObject& effects = Anchor(c.slot, "Effects");
  for (const EffectSpec& e : d.effects) {
    if (e.kind == EffectKind::Confetti) BuildConfetti(effects);
    if (e.kind == EffectKind::ViewCone) BuildViewCone(effects, e);
  }
}

}  // namespace gameplay
