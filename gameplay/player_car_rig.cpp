/*
 * Builds the objects of a level's car, its health effects and its trigger volumes, and wires their
 * components together. The three builders share one DrivingSetup, so the car, the health
 * controller and the car selection work from the same tuning object. Within a builder, a component
 * is added before a pointer to it is handed on. Hooks packs the builders into the callbacks of a
 * level build, where control passes from these parts to the guidance builder and the optional
 * extra step.
 */
#include "gameplay/player_car_rig.h"

#include "gameplay/car_hit_particle_controller.h"
#include "gameplay/car_selection_controller.h"
#include "gameplay/checkpoint.h"
#include "gameplay/fail_trigger.h"
#include "gameplay/gear_controller.h"
#include "gameplay/keyboard_input_controller.h"
#include "gameplay/level.h"
#include "gameplay/level_world.h"
#include "gameplay/player_car.h"
#include "gameplay/player_car_config.h"
#include "gameplay/player_health_controller.h"
#include "platform/physics/collider.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/components.h"
#include "gameplay/guidance_builder.h"

namespace gameplay {

namespace {

platform::GameObject& Child(platform::GameObject& parent, const char* name) {
  return platform::Engine::Current().CreateObject(name, &parent.GetTransform());
}

// The box takes its size from the spec, while centre and heading go on the object's transform, so
// the spec is read in the parent's local space and turns about the vertical axis only. As a
// trigger it reports a car entering without blocking it.
platform::GameObject& Volume(platform::GameObject& parent, const char* name, const VolumeSpec& spec) {
  platform::GameObject& o = Child(parent, name);
  o.GetTransform().SetLocalPosition(spec.center);
  o.GetTransform().SetLocalEulerAngles({0, spec.heading, 0});
  auto& box = o.AddComponent<platform::BoxCollider>();
  box.SetSize(spec.size);
  box.SetIsTrigger(true);
  return o;
}

// An object of that name already under the parent is reused, so volumes join what it holds;
// otherwise an empty one is made.
platform::GameObject& Anchor(platform::GameObject& world, const char* name) {
  if (platform::Transform* t = world.GetTransform().Find(name)) return t->Object();
  return Child(world, name);
}

}  // namespace

void PlayerCarRig::BuildCarRig(LevelBuildContext& c, const DrivingSetup& setup) {
  platform::GameObject& carObject = Child(c.slot, kPlayerCar);
  auto& gear = carObject.AddComponent<GearController>();
  auto& selection = carObject.AddComponent<CarSelectionController>();
  selection.SetParkingPercentageController(&c.parking);
  // Car instances go under the slot itself, beside the PlayerCar object and not inside it.
  selection.SetActiveCarParent(&c.slot.GetTransform());
  selection.SetCarConfig(setup.carConfig);
  selection.SetCarLayers(setup.trafficConeLayers, setup.groundLayers, setup.pavementLayers);
  carObject.AddComponent<KeyboardInputController>().SetGearController(&gear);

  platform::GameObject& mirror = Child(c.slot, kRearMirrorCamera);
  mirror.GetTransform().SetLocalPosition({0, 1.6f, 0.2f});
  mirror.GetTransform().SetLocalEulerAngles({10, 180, 0});
  auto& mirrorCamera = mirror.AddComponent<platform::Camera>();
  mirrorCamera.SetTargetTexture("RearMirror");
  mirrorCamera.SetEnabled(false);

  // Added after the gear, selection and mirror objects because it is given pointers to all three.
  auto& car = carObject.AddComponent<PlayerCar>();
  car.SetGearController(&gear);
  car.SetCarConfig(setup.carConfig);
  car.SetRearMirrorCamera(&mirror);
  car.SetCarSelectionController(&selection);
  car.SetBonusCars(setup.truck, setup.limousine);
  // The callback holds its own shared pointer, so the tuning stays alive as long as the level can
  // ask for the speed. It reads ForwardSpeed at each call, not once here, and gives 0 when there
  // is no tuning.
  std::shared_ptr<PlayerCarConfigSO> config = setup.carConfig;
  c.component.SetPlayerCar(car, [config] { return config ? config->ForwardSpeed : 0.0f; });
}

void PlayerCarRig::BuildControllers(LevelBuildContext& c, const DrivingSetup& setup) {
  platform::GameObject& health = Child(c.slot, kHealth);
  platform::GameObject& smoke = Child(health, kHoodSmoke);
  auto& smokeEffect = smoke.AddComponent<platform::ParticleSystem>();
  smokeEffect.SetStartColor({0.3f, 0.3f, 0.3f, 1});
  smokeEffect.SetPlayOnAwake(true);
  // Both effects start inactive; the health controller shows one by activating its object.
  smoke.SetActive(false);
  platform::GameObject& flame = Child(health, kHoodFlame);
  auto& flameEffect = flame.AddComponent<platform::ParticleSystem>();
  flameEffect.SetStartColor({1, 0.45f, 0.1f, 1});
  flameEffect.SetPlayOnAwake(true);
  flame.SetActive(false);

  auto& controller = health.AddComponent<PlayerHealthController>();
  controller.SetLayers(setup.collisionLayers, setup.pavementLayers);
  // SetEffects records the smoke's lifetime multiplier as the base for thick smoke, so any change
  // to that multiplier belongs before this call.
  controller.SetEffects(&smokeEffect, &flameEffect);
  controller.SetCarConfig(setup.carConfig);
  auto& sparks = health.AddComponent<CarHitParticleController>();
  sparks.SetCollisionLayers(setup.collisionLayers);
  if (setup.hitHaptic) sparks.SetHaptic(setup.hitHaptic);
}

void PlayerCarRig::BuildVolumes(LevelBuildContext& c, const DrivingSetup& setup) {
  const LevelData& d = c.level.Data();
  platform::GameObject& checkpoints = Anchor(c.slot, "Checkpoints");
  auto& controller = checkpoints.AddComponent<CheckpointController>();
  for (size_t i = 0; i < d.checkpoints.size(); ++i) {
    platform::GameObject& o = Volume(checkpoints, "Checkpoint", d.checkpoints[i]);
    // The index keeps names distinct: three checkpoints become Checkpoint0, Checkpoint1 and
    // Checkpoint2.
    o.SetName("Checkpoint" + std::to_string(i));
    auto& checkpoint = o.AddComponent<Checkpoint>();
    checkpoint.SetPlayerCarLayer(setup.playerCarLayers);
    controller.AddCheckpoint(checkpoint);
  }
  platform::GameObject& fails = Anchor(c.slot, "FailVolumes");
  for (size_t i = 0; i < d.failVolumes.size(); ++i) {
    platform::GameObject& o = Volume(fails, "FailVolume", d.failVolumes[i]);
    o.SetName("FailVolume" + std::to_string(i));
    o.AddComponent<FailTrigger>().SetPlayerCarLayer(setup.playerCarLayers);
  }
}

// Each callback shares ownership of the setup and dereferences it without a check, so it must not
// be null. The fields are read when a level is built, so values filled in after this call still
// reach later levels.
LevelBuildHooks PlayerCarRig::Hooks(std::shared_ptr<const DrivingSetup> setup,
                                    std::function<void(LevelBuildContext&)> world) {
  LevelBuildHooks hooks;
  hooks.carRig = [setup](LevelBuildContext& c) { BuildCarRig(c, *setup); };
  hooks.controllers = [setup](LevelBuildContext& c) {
    BuildControllers(c, *setup);
    GuidanceBuilder::BuildControllers(c, *setup);
  };
  hooks.world = [setup, world = std::move(world)](LevelBuildContext& c) {
    BuildVolumes(c, *setup);
    LevelWorld::Build(c, setup->playerCarLayers);
    // An empty function is skipped, since calling an empty std::function throws.
    if (world) world(c);
    GuidanceBuilder::BuildWorld(c, *setup);
  };
  return hooks;
}

}  // namespace gameplay
