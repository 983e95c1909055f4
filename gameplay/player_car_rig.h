#pragma once
// Fills a level's slots with the driving parts (see gameplay/level_builder.h
// for the slots): the car rig, the health and hit controllers, and the
// checkpoint and fail volumes of the level file. The game wires these into
// GameManagerHooks::levelBuild.
#include <cstdint>
#include <functional>
#include <memory>

#include "gameplay/level_builder.h"
#include "gameplay/level_layers.h"
#include "gameplay/tutorial_hints.h"

namespace gameplay {

class CarTemplate;
class PlayerCarConfigSO;

struct DrivingSetup {
  // The one tuning shared by every level (its sampled speed outlives them).
  std::shared_ptr<PlayerCarConfigSO> carConfig;
  // The catalogue's bonus cars.
  std::shared_ptr<const CarTemplate> truck, limousine;
  // Layers whose hits cost health, spark and dent.
  uint32_t collisionLayers = ~(LevelLayers::Mask(LevelLayers::Ground) | LevelLayers::Mask(LevelLayers::ParkSpot) |
                               LevelLayers::Mask(LevelLayers::ParkSpotIdle) | 1u);
  uint32_t pavementLayers = LevelLayers::Mask(LevelLayers::Pavement);
  uint32_t groundLayers = LevelLayers::Mask(LevelLayers::Ground);
  uint32_t trafficConeLayers = 0;
  uint32_t playerCarLayers = LevelLayers::Mask(LevelLayers::Car);
  // The light-impact haptic of a hit.
  std::function<void()> hitHaptic;
  // The play screen's tutorial hints, filled in once the interface is built.
  std::shared_ptr<TutorialHints> tutorialHints = std::make_shared<TutorialHints>();
};

namespace PlayerCarRig {
// Names inside the slots.
inline constexpr const char* kPlayerCar = "PlayerCar";
inline constexpr const char* kRearMirrorCamera = "RearMirrorCamera";
inline constexpr const char* kHealth = "Health";
inline constexpr const char* kHoodSmoke = "HoodSmoke";
inline constexpr const char* kHoodFlame = "HoodFlame";

// CarRig: PlayerCar (PlayerCar, GearController, KeyboardInputController,
// CarSelectionController) and the rear-mirror camera; car instances are made
// under the rig itself, so they take the start pose with it.
void BuildCarRig(LevelBuildContext& context, const DrivingSetup& setup);
// Controllers: Health (PlayerHealthController, CarHitParticleController) with
// the smoke and fire effects.
void BuildControllers(LevelBuildContext& context, const DrivingSetup& setup);
// World: a CheckpointController on the Checkpoints anchor with one trigger
// per checkpoint of the file, in file order, and a FailTrigger per fail volume.
void BuildVolumes(LevelBuildContext& context, const DrivingSetup& setup);
// All three as level-build hooks; `world` runs after the volumes when given.
LevelBuildHooks Hooks(std::shared_ptr<const DrivingSetup> setup, std::function<void(LevelBuildContext&)> world = {});
}  // namespace PlayerCarRig

}  // namespace gameplay
