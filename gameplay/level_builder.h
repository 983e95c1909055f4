#pragma once
// Turns a level template into its object hierarchy. The children of the root
// come in a fixed order, because components start in the order they were made
// and later components read in Start what earlier ones set:
//
//   <Level name>            Level, ParkingPercentageController
//     [0] CarRig            filled by hooks.carRig (PlayerCar, car selection);
//                           takes the start pose when the level starts
//     [1] Controllers       filled by hooks.controllers (health, lights, guide arrow, ...)
//     [2] StartPoint        the start pose
//     [3] ParkSpots         ParkSpot0, ParkSpot1, ... in the order sought; each with
//                           ParkSpot, its collider, ParkSpotArrowMover and the children
//                           Rectangle (SpriteRenderer) and Arrow (MeshRenderer)
//     [4] Environment       Ground, Pavements, Walls, Props, FailMarks, ParkedCars
//     [5] World             Traffic, Shuttles, Pedestrians, Obstacles, Barriers,
//                           Checkpoints, FailVolumes, Coins, Tutorials, Effects:
//                           empty anchors that hooks.world fills from the template
//
// Everything is built inside one Engine::Instantiate, so no component wakes
// before the whole level exists.
#include <functional>

#include "gameplay/level_template.h"

namespace gameplay {

class Level;
class ParkingPercentageController;

struct LevelBuildContext {
  const LevelTemplate& level;
  Level& component;
  ParkingPercentageController& parking;
  platform::GameObject& root;
  platform::GameObject& slot;  // the object the hook fills
};

struct LevelBuildHooks {
  std::function<void(LevelBuildContext&)> carRig;
  std::function<void(LevelBuildContext&)> controllers;
  std::function<void(LevelBuildContext&)> world;
};

namespace LevelBuilder {
// Child names of the root, in order.
inline constexpr const char* kCarRig = "CarRig";
inline constexpr const char* kControllers = "Controllers";
inline constexpr const char* kStartPoint = "StartPoint";
inline constexpr const char* kParkSpots = "ParkSpots";
inline constexpr const char* kEnvironment = "Environment";
inline constexpr const char* kWorld = "World";
// Park-spot colliders rise this high above the ground, so the sampler's rays
// (which end at the car's own height) meet them however the car sits.
inline constexpr float kParkSpotColliderHeight = 0.5f;
inline constexpr float kParkSpotColliderDepth = 0.1f;

platform::GameObject& Build(const LevelTemplate& level, platform::Transform* parent,
                            const LevelBuildHooks& hooks);
}  // namespace LevelBuilder

}  // namespace gameplay
