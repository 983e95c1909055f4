#pragma once
// The physics world of one engine: a rigid-body simulation stepped once per
// fixed step (1/60 s) after the components' FixedUpdate. Runs repeat exactly:
// the same scene built in the same order gives the same poses step by step.
// The engine takes no fixed steps while the time scale is 0, so the world
// stands still then.
//
// One step:
//   1. transforms written by game code are taken over (teleports; kinematic
//      bodies move there), colliders follow their objects' layers and scales
//   2. vehicles read their inputs
//   3. the simulation advances
//   4. dynamic bodies write their poses to their objects
//   5. collision and trigger messages, ordered by the creation order of the two
//      colliders (the earlier one's pair first). Enter, Stay (every step while
//      touching) and Exit go to the enabled components of the object carrying
//      the collider's body (the collider's own object when static), and also to
//      the collider's own object when that is another one. Pairs are pairs of
//      colliders: two colliders of one body touching a wall are two collisions.
//      A collider or body whose object is being destroyed raises nothing more;
//      a pair whose collider leaves the simulation (disabled, deactivated,
//      destroyed) ends without an Exit.
// Solid pairs need a dynamic body on one side; trigger pairs a body (dynamic
// or kinematic) on one side. Colliders of one body never meet each other.
// A body meets others by the layer of its own object; messages and queries use
// each collider's own layer.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/engine.h"
#include "platform/physics/types.h"

namespace platform {

namespace detail {
struct WorldState;
}

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 Gravity() const;
  void SetGravity(Vec3 gravity);  // (0, -9.81, 0) at first

  // All layers meet each other at first.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool GetLayerCollision(int layerA, int layerB) const;
  // Mask of the layers that `layer` meets.
  uint32_t LayerCollisionMask(int layer) const;

  // First hit along the ray within maxDistance, on colliders whose layer is in
  // layerMask. A ray that starts inside a shape does not hit that shape (it
  // may hit it on the way out through another one). Triggers are hit unless
  // `triggers` is Ignore. A zero direction hits nothing.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = Physics::kInfinity,
               uint32_t layerMask = Physics::kAllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // Many parallel rays at once (a sampling grid): hits[i] tells whether the
  // ray from origins[i] hits, with the same answers as Raycast one by one;
  // returns the number of hits. hits must be as long as origins.
  size_t RaycastAll(std::span<const Vec3> origins, Vec3 direction, float maxDistance, uint32_t layerMask,
                    QueryTriggerInteraction triggers, std::span<uint8_t> hits);
  // Colliders touching or inside the sphere, in creation order.
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask = Physics::kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

  // Takes over transforms written since the last step. Queries do it first
  // themselves while AutoSyncTransforms is on (the default).
  void SyncTransforms();
  bool AutoSyncTransforms() const;
  void SetAutoSyncTransforms(bool sync);

  // One step of dt seconds (the engine calls it; tests may too).
  void FixedStep(float dt) override;
  void OnObjectDestroying(GameObject& object) override;

  // Only the simulation's own step: no transform sync and no messages. For
  // benchmarks that compare the bare simulation with a whole step.
  void StepSimulationOnly(float dt);
  // Seconds spent in the simulation's own step (inside the full steps) since
  // the world was made: the measure the wrapper's cost is held against.
  double SimulationSeconds() const;

  size_t BodyCount() const;
  size_t ColliderCount() const;

  // Engine side.
  detail::WorldState& State() { return *m_State; }

 private:
  std::unique_ptr<detail::WorldState> m_State;
};

}  // namespace platform
