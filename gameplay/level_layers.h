#pragma once
// Physics layers of level objects. Ground and Car are the game's shared layer
// numbers; the rest are this game's choice for level scenery.
#include <cstdint>

namespace gameplay::LevelLayers {

inline constexpr int Ground = 8;
inline constexpr int Car = 9;
// The park spot being sought: the only layer the parking sampler sees.
inline constexpr int ParkSpot = 10;
// Park spots not sought now; off the sampler's mask until they become the target.
inline constexpr int ParkSpotIdle = 11;
inline constexpr int Pavement = 12;
inline constexpr int Wall = 13;         // walls, props, parked cars
inline constexpr int NpcCar = 14;       // traffic and shuttling cars
inline constexpr int Obstacle = 15;     // moving obstacles, posts, gate arms
inline constexpr int Walker = 16;       // a pedestrian on its feet (fallen ones are on 27)
inline constexpr int TriggerZone = 17;  // lane, barrier and blink zones, coins

constexpr uint32_t Mask(int layer) { return uint32_t(1) << layer; }
inline constexpr uint32_t ParkSpotMask = Mask(ParkSpot);

}  // namespace gameplay::LevelLayers
