#pragma once
// Engine-internal: the simulation-side state behind the physics components.
// Included only by the physics sources; game code never sees these types.
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/types.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/world.h"

namespace platform::detail {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform MakeTransform(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

struct WorldState;
struct BodyState;

// The user pointer of every simulation object: which engine parts it stands for.
// A body's compound object has `body` set and no `collider` (its colliders are
// found by child index); a static or trigger collider's own object has
// `collider` set and `body` when the trigger moves with a body.
struct Handle {
  GameObject* object = nullptr;
  BodyState* body = nullptr;
  struct ColliderState* collider = nullptr;
};

// Shape measures in world units (scale applied), about the shape's centre.
struct ShapeGeometry {
  ColliderShape kind = ColliderShape::Box;
  Vec3 halfExtents{};     // box
  float radius = 0;       // sphere, capsule
  float halfSegment = 0;  // capsule: half the distance between the cap centres
  int axis = 1;           // capsule
};

struct ColliderState {
  explicit ColliderState(Collider& c) : owner(c) {}
  ~ColliderState();

  Collider& owner;
  WorldState* world = nullptr;  // set while in the simulation
  std::weak_ptr<const void> worldAlive;
  uint64_t serial = 0;
  Handle handle;
  ShapeGeometry geometry;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;      // static or trigger colliders
  BodyState* body = nullptr;                      // attached body
  int child = -1;                                 // index in the body's compound (solid)
  btTransform pose = btTransform::getIdentity();  // shape pose in the world
  Vec3 objectPosition{};                          // the object's pose `pose` was made from
  Quat objectRotation{};
  btTransform localInBody = btTransform::getIdentity();  // solid child pose in the body frame
  // The pose within the body's hierarchy and the centre of mass `localInBody`
  // was last made from: the same ones make the same pose again.
  Vec3 localMadeFromPosition{};
  Quat localMadeFromRotation{};
  Vec3 localMadeFromCenterOfMass{};
  bool localMadeFromKnown = false;
  Vec3 scale{1, 1, 1};
  int layer = 0;
  bool shapeDirty = false;

  bool InWorld() const { return world && !worldAlive.expired(); }
  bool IsTriggerObject() const { return object != nullptr && owner.IsTrigger(); }
  void NoteLocalMadeFrom(Vec3 position, Quat rotation, Vec3 centerOfMass) {
    localMadeFromPosition = position;
    localMadeFromRotation = rotation;
    localMadeFromCenterOfMass = centerOfMass;
    localMadeFromKnown = true;
  }
  // Rebuilds geometry and the simulation shape from the collider's settings.
  void BuildShape(Vec3 lossyScale);
  // Shape pose from the object's current transform.
  btTransform PoseFromTransform() const;
  // Shape pose as the simulation has it (from the transform when not simulated).
  btTransform WorldPose() const;
  bool ContainsPoint(const btVector3& p) const;  // strictly inside
  btVector3 ClosestPoint(const btVector3& p) const;
  Bounds WorldBounds() const;
};

// A simulated body whose pose the sync writes in place. Handing Bullet a pose
// built on the stack makes the copy wait on the stores just made; written
// element by element it goes straight into the body. The same stored values
// and update count as setWorldTransform.
struct SimBody final : btRigidBody {
  using btRigidBody::btRigidBody;
  void SetPose(const btTransform& pose) { Store(pose, m_worldTransform); }
  void SetInterpolationPose(const btTransform& pose) { Store(pose, m_interpolationWorldTransform); }

 private:
  void Store(const btTransform& pose, btTransform& into) {
    ++m_updateRevision;
    const btMatrix3x3& m = pose.getBasis();
    const btVector3& o = pose.getOrigin();
    into.getBasis().setValue(m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]);
    into.getOrigin().setValue(o[0], o[1], o[2]);
  }
};

struct BodyState {
  explicit BodyState(Rigidbody& r);
  ~BodyState();

  Rigidbody& owner;
  WorldState* world = nullptr;
  std::weak_ptr<const void> worldAlive;
  uint64_t serial = 0;
  Handle handle;
  btCompoundShape compound{false, 0};
  std::unique_ptr<SimBody> body;
  std::vector<ColliderState*> children;  // in compound order
  float mass = 1;
  bool kinematic = false;
  bool gravity = true;
  float drag = 0;
  float angularDrag = 0.05f;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  Vec3 centerOfMass{};
  // The object's pose as last taken over or written back.
  Vec3 cachedPosition{};
  Quat cachedRotation{};
  bool teleported = false;  // since the vehicle last looked
  // Velocities before the current step: an Enter reports the impact, not the
  // velocities the solver left.
  btVector3 velocityBefore{0, 0, 0};
  btVector3 angularVelocityBefore{0, 0, 0};
  bool neverSleep = false;  // vehicle chassis

  bool InWorld() const { return world && !worldAlive.expired(); }
  // The identity basis directly: the same bits as made from the identity quaternion.
  btTransform ComOffset() const { return btTransform(btMatrix3x3::getIdentity(), ToBt(centerOfMass)); }
  btTransform ObjectPose() const;  // from the body's simulated pose
  void ApplyMassProps();
  void ApplyKind();
  void ApplyDamping();
  void ApplyFactors();
  void ApplyGravity(const btVector3& worldGravity);
};

// Wheel rays: the world's own ray cast with the vehicle's masks.
struct WheelRaycaster final : btVehicleRaycaster {
  WorldState* world = nullptr;
  BodyState* chassis = nullptr;
  uint32_t mask = Physics::kAllLayers;
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
};

struct VehicleState {
  explicit VehicleState(VehicleController& v) : owner(v) {}
  ~VehicleState();
  VehicleController& owner;
  WorldState* world = nullptr;
  std::weak_ptr<const void> worldAlive;
  BodyState* chassis = nullptr;
  WheelRaycaster raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  // The wheel poses have not followed the last step yet: they are worked out
  // when read, or before the chassis is moved, from what the step left.
  bool wheelsStale = false;
  bool InWorld() const { return world && !worldAlive.expired(); }
};

struct HingeState {
  explicit HingeState(HingeJoint& h) : owner(h) {}
  ~HingeState();
  HingeJoint& owner;
  WorldState* world = nullptr;
  std::weak_ptr<const void> worldAlive;
  BodyState* bodyA = nullptr;
  BodyState* bodyB = nullptr;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  bool InWorld() const { return world && !worldAlive.expired(); }
};

// Layer rules and pair rules, asked by the simulation for every pair, every step.
class LayerDispatcher final : public btCollisionDispatcher {
 public:
  LayerDispatcher(btCollisionConfiguration* config, const WorldState& world);
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  const WorldState& World() const { return m_World; }

 private:
  const WorldState& m_World;
};

struct PairRecord {
  uint64_t serialA = 0, serialB = 0;  // serialA < serialB
  Ref<Collider> a, b;
  bool trigger = false;
  bool operator<(const PairRecord& o) const {
    return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
  }
};

enum class Phase { Enter, Stay, Exit };

// One contact point of the manifold walk; its index is its place in the walk.
struct ContactRaw {
  ColliderState* a = nullptr;
  ColliderState* b = nullptr;
  bool trigger = false;
  ContactPoint point;  // normal towards a; empty for a trigger, which is told no points
};

// What the contact points are sorted by: the pair, then the depth, the walk's
// order last. Small, so that sorting moves little.
struct ContactKey {
  uint64_t serialA = 0, serialB = 0;
  float separation = 0;
  uint32_t order = 0;  // index in the walk
  bool SamePair(const ContactKey& o) const { return serialA == o.serialA && serialB == o.serialB; }
  bool PairBefore(const ContactKey& o) const {
    return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
  }
};

// A touching collider pair of one step. Its contact points, deepest first,
// are the sorted keys from `first` on (a trigger's are not put in order).
struct Touch {
  uint64_t serialA = 0, serialB = 0;
  ColliderState* a = nullptr;
  ColliderState* b = nullptr;
  bool trigger = false;
  int count = 0;
  uint32_t first = 0;
  Vec3 relativeVelocity{};  // a minus b at the first contact
  Vec3 velocityA{}, velocityB{};
};

struct ContactEvent {
  static constexpr uint32_t kNoTouch = ~0u;
  Phase phase;
  uint32_t touch;  // index in this step's touches; kNoTouch on exit
  PairRecord pair;
};

struct WorldState {
  WorldState();
  ~WorldState();

  btDefaultCollisionConfiguration config;
  LayerDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  std::shared_ptr<const char> alive = std::make_shared<const char>(0);

  uint32_t layerMatrix[32];
  Vec3 gravity{0, -9.81f, 0};
  bool autoSync = true;
  uint64_t nextSerial = 1;

  std::vector<BodyState*> bodies;  // registration order
  std::vector<ColliderState*> colliders;
  std::vector<VehicleState*> vehicles;
  std::vector<HingeState*> hinges;
  // What each object holds, reached from the object itself (its physics link).
  struct ObjectLink {
    BodyState* body = nullptr;
    std::vector<ColliderState*> colliders;
  };
  std::unordered_map<const GameObject*, ObjectLink> links;
  static ObjectLink* LinkOf(const GameObject& object) {
    return static_cast<ObjectLink*>(object.PhysicsLink());
  }
  ObjectLink& LinkFor(GameObject& object);
  void DropLinkIfEmpty(GameObject& object);
  static BodyState* BodyOf(const GameObject& object) {
    const ObjectLink* link = LinkOf(object);
    return link ? link->body : nullptr;
  }
  // The sync follows the engine's moved transforms; a change of what is in the
  // world (bodies, colliders, shapes) asks for one pass over everything.
  Engine* engine = nullptr;
  bool everythingDirty = true;
  // While the step syncs, a moved active object (a kinematic body, a trigger, an
  // awake body) leaves its broad-phase box to the step, whose own box pass brings
  // every active object's box up to date anyway; queries in between the steps
  // get their boxes at once.
  bool boxesInStep = false;
  double simulationSeconds = 0;
  std::vector<const btCollisionObject*> queryObjects;  // reused by the batched rays
  std::vector<const ColliderState*> queryColliders;
  std::vector<Transform*> syncStack;   // reused, so a sync allocates nothing
  std::vector<PairRecord> pairs;       // touching last step, sorted
  std::vector<ContactRaw> contactRaw;  // contact buffers reused by every step
  std::vector<ContactKey> contactKeys;
  std::vector<Touch> contactNow;
  std::vector<ContactEvent> contactEvents;
  std::vector<PairRecord> contactNext;

  bool LayersMeet(int a, int b) const { return (layerMatrix[a & 31] >> (b & 31)) & 1u; }
  // Pair rules shared by the simulation and the contact walk.
  bool PairAllowed(const Handle& a, const Handle& b) const;

  // Registration.
  void AddBody(BodyState& b);
  void RemoveBody(BodyState& b);
  void ReaddBody(BodyState& b);  // after a kinematic/dynamic switch
  void AddCollider(ColliderState& c);
  void RemoveCollider(ColliderState& c);
  void RebuildCollider(ColliderState& c);  // shape or trigger flag changed
  void AddVehicle(VehicleState& v);
  void RemoveVehicle(VehicleState& v);
  void AddHinge(HingeState& h);
  void RemoveHinge(HingeState& h);

  // Colliders.
  BodyState* FindBody(const GameObject& object) const;
  void Attach(ColliderState& c);
  void Detach(ColliderState& c);
  void RefreshBodyMass(BodyState& b);

  // Step parts. A full sync also follows re-parenting and scale changes; the
  // quick one before queries only moves what moved.
  void Sync(bool full = true);
  void SyncAll();
  void SyncMoved(const Transform& moved);
  void SyncCollider(ColliderState& c);
  void PushBody(BodyState& b) { PushBody(b, b.owner.GetTransform()); }
  // With the body's own transform at hand (a walk over moved transforms): the
  // component need not be read to find it.
  void PushBody(BodyState& b, const Transform& own);
  void PushCollider(ColliderState& c);
  void TeleportBody(BodyState& b, Vec3 position, Quat rotation, bool kinematicTeleport);
  void UpdateBox(btCollisionObject& object);
  void PrepareVehicles(float dt);
  void PrepareHinges();
  void WriteBack();
  void AfterStepVehicles();
  void RefreshWheels(VehicleState& v);
  void RefreshWheelsOf(const BodyState& chassis);
  void Step(float dt);

  // Queries.
  struct RayFilter {
    uint32_t mask = Physics::kAllLayers;
    bool triggers = true;
    const BodyState* ignoreBody = nullptr;
    // Boxes and spheres met by our exact test (false: Bullet's own cast, whose
    // normals the vehicle's tuning was made with).
    bool exactShapes = true;
  };
  const btCollisionObject* CastRay(const btVector3& from, const btVector3& to, const RayFilter& filter,
                                   RaycastHit* hit, btVector3* hitPoint, btVector3* hitNormal,
                                   btScalar* fraction);
  std::vector<Collider*> Overlap(const btVector3& center, float radius, uint32_t mask, bool triggers);

  // Contacts.
  void DispatchContacts();
};

// The world of a component's engine (created on first use).
WorldState& WorldOf(const Component& c);
ColliderState* ColliderAt(const Handle& h, int childIndex);
bool ColliderMatches(const ColliderState& c, uint32_t mask, bool triggers);

}  // namespace platform::detail
