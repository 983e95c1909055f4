#pragma once
// Fills a level's World anchors with what lives in the streets: traffic lanes,
// shuttling cars, pedestrians, moving obstacles, barriers and coins, all from
// primitives (boxes, cylinders, spheres) so each reads apart on screen.
//
//   World/Traffic/Lane<i>        StraightTrafficController; Start, End, Trigger<j>;
//                                spawned cars become its children
//   World/Shuttles/Shuttle<i>    an NPC car with ObjectMover and CarBehaviour
//   World/Pedestrians/Pedestrian<i>  NPCPedestrian, ObjectMover, skins Boy and Girl
//   World/Obstacles/<Kind><i>    Axe, Slider, Spinner, AutoRotator
//   World/Barriers/Barrier<i>    Trigger (InvisibleBarrier or TriggerBarrier) and the posts or arm
//   World/Coins/Coin<i>          Collectible with Visual and Sparkle
#include <cstdint>

#include "gameplay/level_builder.h"

namespace gameplay {

class CarTemplate;

namespace LevelWorld {

// The colours a player tells the pieces apart by.
inline constexpr platform::Color kObstacleColour{0.85f, 0.2f, 0.2f, 1};
inline constexpr platform::Color kPostColour{0.95f, 0.55f, 0.1f, 1};
inline constexpr platform::Color kGateColour{0.95f, 0.95f, 0.2f, 1};
inline constexpr platform::Color kCoinColour{1.0f, 0.8f, 0.1f, 1};

// An NPC car of a template under `parent`: kinematic body on the NPC-car
// layer, CarBehaviour, and with `blink` lights that flash while a collider of
// `playerCarLayers` is near.
platform::GameObject& BuildNpcCar(platform::Transform& parent, const CarTemplate& car, float force,
                                  bool blink, uint32_t playerCarLayers);

void Build(LevelBuildContext& context, uint32_t playerCarLayers);

}  // namespace LevelWorld

}  // namespace gameplay
