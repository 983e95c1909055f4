#pragma once
// Physics queries against the current engine's world (Engine::Current()).
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/types.h"

namespace platform {

class PhysicsWorld;

namespace Physics {

PhysicsWorld& World();

// See PhysicsWorld::Raycast: the first hit; a ray starting inside a shape does
// not hit that shape; triggers are hit unless asked otherwise.
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
             uint32_t layerMask = kAllLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
size_t RaycastAll(std::span<const Vec3> origins, Vec3 direction, float maxDistance, uint32_t layerMask,
                  QueryTriggerInteraction triggers, std::span<uint8_t> hits);
std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
void SyncTransforms();
Vec3 Gravity();
void SetGravity(Vec3 gravity);
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

}  // namespace Physics
}  // namespace platform
