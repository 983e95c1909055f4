/*
 * Keeps a Bullet world and the engine's objects in line with each other and runs the fixed step.
 * Step pushes moved transforms into the simulation, prepares hinges and vehicles, simulates once,
 * writes awake dynamic bodies back to their transforms and then dispatches contacts. A solid
 * collider joins the compound shape of the nearest body at or above it, while triggers and
 * colliders without a body get a collision object of their own; Attach and Detach switch between
 * these forms. The world's lists and Bullet itself hold plain pointers to the states, so each
 * state has to be removed before it is destroyed.
 */
#include "platform/physics/world.h"

#include <algorithm>
#include <chrono>

#include "platform/physics/internal.h"

namespace platform {

// The engine knows the world only as one of its systems; it is made here so
// that the engine needs nothing of the physics library.
PhysicsWorld& Engine::Physics() {
  // Made on first use, so a program that never asks for physics pays nothing for it here.
  if (!m_Physics) {
    auto world = std::make_unique<PhysicsWorld>();
    world->State().engine = this;
    // Sync works from the engine's list of moved transforms, so tracking starts before the world
    // can take a step.
    TrackMovedTransforms(true);
    m_Physics = std::move(world);
    AddSystem(*m_Physics);
  }
  return static_cast<PhysicsWorld&>(*m_Physics);
}

namespace detail {

namespace {

// Broadphase groups: statics never pair with statics or kinematics, so the
// pair cache holds only pairs that can matter.
constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;
constexpr int kAll = btBroadphaseProxy::AllFilter;

// Keeps the order of the remaining items and does nothing if the item is absent.
template <class T>
void EraseOne(std::vector<T*>& v, T* item) {
  v.erase(std::remove(v.begin(), v.end(), item), v.end());
}

// Only a collider with a collision object of its own is named in its handle. Triggers never join a
// compound, so a body's handle rightly counts as no trigger.
bool IsTriggerHandle(const Handle& h) { return h.collider && h.collider->owner.IsTrigger(); }

// AddBody puts the body's own object in its handle, so a compound meets others by that object's
// layer, whatever layers its child colliders are on.
int HandleLayer(const Handle& h) { return h.object ? h.object->Layer() : 0; }

// Pose of `from` relative to its ancestor's unscaled frame, from local poses
// only, so that it stays exactly the same while the hierarchy does not change.
void RelativePose(const Transform& from, const Transform& ancestor, Vec3 point, Vec3& outPos, Quat& outRot) {
  Vec3 p = point;
  Quat q{};
  // Climbs from the collider to the ancestor, applying scale, then rotation, then offset at each
  // level. If both are the same transform the loop does not run and only the scaling below
  // remains.
  for (const Transform* t = &from; t && t != &ancestor; t = t->Parent()) {
    p = t->LocalRotation() * Scale(t->LocalScale(), p) + t->LocalPosition();
    q = t->LocalRotation() * q;
  }
  // The simulated body carries no scale, so the ancestor's goes into the offset: a child at local
  // (1, 0, 0) under a body scaled by 2 ends up at (2, 0, 0).
  outPos = Scale(ancestor.LossyScale(), p);
  outRot = q;
}

}  // namespace

namespace {

// A pair our rules turned down (a layer change, a kinematic switch) still holds
// its last contacts, which the solver would keep using: drop them. Pairs that
// only sleep keep theirs.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const auto* ha = static_cast<const Handle*>(a->getUserPointer());
  const auto* hb = static_cast<const Handle*>(b->getUserPointer());
  // A pair without an algorithm has no contacts to clear. The rules are asked directly, not
  // through needsCollision, because that also turns down pairs that are merely asleep. The cast
  // holds because LayerDispatcher installs this callback on itself.
  if (pair.m_algorithm && ha && hb &&
      !static_cast<LayerDispatcher&>(dispatcher).World().PairAllowed(*ha, *hb)) {
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

LayerDispatcher::LayerDispatcher(btCollisionConfiguration* config, const WorldState& world)
    : btCollisionDispatcher(config), m_World(world) {
  setNearCallback(NearCallback);
  // Room for a busy level's touching pairs from the start: the list would
  // otherwise grow (allocate) the first time that many touch at once.
  m_manifoldsPtr.reserve(512);
}

// Bullet's own test comes first, as it cheaply rejects pairs with both sides inactive. An object
// without a handle is not subject to the layer rules.
bool LayerDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (!btCollisionDispatcher::needsCollision(a, b)) return false;
  const auto* ha = static_cast<const Handle*>(a->getUserPointer());
  const auto* hb = static_cast<const Handle*>(b->getUserPointer());
  if (!ha || !hb) return true;
  return m_World.PairAllowed(*ha, *hb);
}

WorldState::WorldState() : dispatcher(&config, *this), world(&dispatcher, &broadphase, &solver, &config) {
  // All bits set means that every layer meets every other until SetLayerCollision clears some.
  std::fill(std::begin(layerMatrix), std::end(layerMatrix), 0xffffffffu);
  world.setGravity(ToBt(gravity));
  // Statics get their boxes updated when they move, not every step.
  world.setForceUpdateAllAabbs(false);
}

// Taken apart from the dependent to the depended on: hinges and vehicles refer to bodies, and
// Detach edits a body's compound, so bodies go last. Clearing each world pointer keeps the states,
// which live on, from calling back into a world that is gone.
WorldState::~WorldState() {
  for (auto& [object, link] : links) const_cast<GameObject*>(object)->SetPhysicsLink(nullptr);
  for (HingeState* h : hinges) {
    if (h->constraint) world.removeConstraint(h->constraint.get());
    h->constraint.reset();
    h->world = nullptr;
  }
  for (VehicleState* v : vehicles) {
    if (v->vehicle) world.removeAction(v->vehicle.get());
    v->vehicle.reset();
    v->world = nullptr;
  }
  for (ColliderState* c : colliders) {
    Detach(*c);
    c->world = nullptr;
  }
  for (BodyState* b : bodies) {
    world.removeRigidBody(b->body.get());
    b->world = nullptr;
  }
}

// Two parts of one body never meet. A trigger needs a body on at least one side, of either kind,
// while solid pairs need a dynamic one: a kinematic lift meets a trigger but not a wall.
bool WorldState::PairAllowed(const Handle& a, const Handle& b) const {
  if (a.body && a.body == b.body) return false;
  if (!LayersMeet(HandleLayer(a), HandleLayer(b))) return false;
  if (IsTriggerHandle(a) || IsTriggerHandle(b)) return a.body || b.body;
  const bool dynamicA = a.body && !a.body->kinematic;
  const bool dynamicB = b.body && !b.body->kinematic;
  return dynamicA || dynamicB;
}

// Maps a hit on a compound back to its collider. This works because `children` has the same order
// as the compound's child shapes, which Attach and Detach keep up. An index out of range is still
// clear if there is just one child.
ColliderState* ColliderAt(const Handle& h, int childIndex) {
  if (h.collider) return h.collider;
  if (!h.body) return nullptr;
  const auto& children = h.body->children;
  if (childIndex >= 0 && size_t(childIndex) < children.size()) return children[size_t(childIndex)];
  return children.size() == 1 ? children[0] : nullptr;
}

bool ColliderMatches(const ColliderState& c, uint32_t mask, bool triggers) {
  // Bit n of the mask stands for layer n, so mask 0b1000 lets through layer 3 only.
  if (!((mask >> (c.owner.Object().Layer() & 31)) & 1u)) return false;
  return triggers || !c.owner.IsTrigger();
}

// --- bodies ---

void WorldState::AddBody(BodyState& b) {
  everythingDirty = true;
  b.world = this;
  b.worldAlive = alive;
  b.serial = nextSerial++;
  GameObject& object = b.owner.Object();
  b.handle = {&object, &b, nullptr};
  bodies.push_back(&b);
  LinkFor(object).body = &b;
  const Transform& t = object.GetTransform();
  // Remembering the pose here keeps the next sync from taking the new body for one that was moved.
  b.cachedPosition = t.Position();
  b.cachedRotation = t.Rotation();
  // Bullet places a body by its centre of mass, so the object's pose is shifted by ComOffset on
  // the way in; ObjectPose is used on the way back.
  const btTransform pose = MakeTransform(b.cachedPosition, b.cachedRotation) * b.ComOffset();
  b.body->setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the gap between this pose and the current one;
  // making both equal starts it at rest.
  b.body->setInterpolationWorldTransform(pose);
  // The kind has to be settled first, because Bullet looks at the body's flags when it is added.
  b.ApplyKind();
  b.ApplyDamping();
  b.ApplyFactors();
  b.ApplyGravity(ToBt(gravity));
  world.addRigidBody(b.body.get(), b.kinematic ? kGroupKinematic : kGroupDynamic,
                     b.kinematic ? (kAll & ~kGroupStatic & ~kGroupKinematic) : kAll);
  // Colliders below it that belonged elsewhere now move with it.
  for (ColliderState* c : colliders)
    if (FindBody(c->owner.Object()) != c->body) {
      // Detach and Attach leave the `colliders` list itself alone, so it can be walked while they
      // run.
      Detach(*c);
      Attach(*c);
    }
  // Attach already refreshes the mass for each solid collider; this covers a body that gained
  // none.
  RefreshBodyMass(b);
}

void WorldState::RemoveBody(BodyState& b) {
  everythingDirty = true;
  // Cars and hinges only lose what was built on this body. They stay listed, so a car can be built
  // again once its object has a body.
  for (VehicleState* v : vehicles)
    if (v->chassis == &b) {
      if (v->vehicle) world.removeAction(v->vehicle.get());
      v->vehicle.reset();
      v->chassis = nullptr;
    }
  for (HingeState* h : hinges)
    if (h->bodyA == &b || h->bodyB == &b) {
      if (h->constraint) world.removeConstraint(h->constraint.get());
      h->constraint.reset();
      h->bodyA = h->bodyB = nullptr;
    }
  world.removeRigidBody(b.body.get());
  EraseOne(bodies, &b);
  // The link lets go of the body before the colliders are attached again, so that their search for
  // a body passes it by.
  if (ObjectLink* link = LinkOf(b.owner.Object())) {
    link->body = nullptr;
    DropLinkIfEmpty(b.owner.Object());
  }
  // Cleared before the Detach calls below, which skip the mass refresh for a body that is no
  // longer in a world.
  b.world = nullptr;
  // Its colliders fall back to an ancestor's body or become static.
  const std::vector<ColliderState*> children = b.children;
  // Walks a copy, because Detach takes entries out of b.children.
  for (ColliderState* c : children) {
    Detach(*c);
    Attach(*c);
  }
  for (ColliderState* c : colliders)
    if (c->body == &b) {  // triggers riding on it
      Detach(*c);
      Attach(*c);
    }
}

// A change between dynamic and kinematic also changes the collision group and mask, which are
// fixed when a body is added, so it is taken out and put back.
void WorldState::ReaddBody(BodyState& b) {
  everythingDirty = true;
  world.removeRigidBody(b.body.get());
  b.ApplyKind();
  b.ApplyGravity(ToBt(gravity));
  world.addRigidBody(b.body.get(), b.kinematic ? kGroupKinematic : kGroupDynamic,
                     b.kinematic ? (kAll & ~kGroupStatic & ~kGroupKinematic) : kAll);
}

// Call after any change to the compound. The box is updated right away, even for a sleeping body,
// and a dynamic body is woken so that it reacts to its new shape.
void WorldState::RefreshBodyMass(BodyState& b) {
  if (!b.kinematic) b.ApplyMassProps();
  world.updateSingleAabb(b.body.get());
  if (!b.kinematic) b.body->activate(true);
}

// Starts at the object itself, so its own body wins over one further up. Null means that a solid
// collider here is static.
BodyState* WorldState::FindBody(const GameObject& object) const {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (BodyState* b = BodyOf(t->Object())) return b;
  return nullptr;
}

WorldState::ObjectLink& WorldState::LinkFor(GameObject& object) {
  ObjectLink& link = links[&object];  // nodes stay put, so the object may point at it
  object.SetPhysicsLink(&link);
  return link;
}

void WorldState::DropLinkIfEmpty(GameObject& object) {
  const ObjectLink* link = LinkOf(object);
  if (!link || link->body || !link->colliders.empty()) return;
  // The object's pointer is cleared before the entry it points to is erased.
  object.SetPhysicsLink(nullptr);
  links.erase(&object);
}

// --- colliders ---

void WorldState::AddCollider(ColliderState& c) {
  everythingDirty = true;
  LinkFor(c.owner.Object()).colliders.push_back(&c);
  c.world = this;
  c.worldAlive = alive;
  c.serial = nextSerial++;
  colliders.push_back(&c);
  // The shape must exist before Attach, which hands it to the compound or the collision object.
  c.BuildShape(c.owner.GetTransform().LossyScale());
  Attach(c);
}

void WorldState::RemoveCollider(ColliderState& c) {
  everythingDirty = true;
  if (ObjectLink* link = LinkOf(c.owner.Object())) {
    EraseOne(link->colliders, &c);
    DropLinkIfEmpty(c.owner.Object());
  }
  Detach(c);
  EraseOne(colliders, &c);
  // Pair records name colliders by serial, so those of the removed collider are found without
  // following a pointer.
  pairs.erase(
      std::remove_if(pairs.begin(), pairs.end(),
                     [&](const PairRecord& p) { return p.serialA == c.serial || p.serialB == c.serial; }),
      pairs.end());
  c.world = nullptr;
}

void WorldState::RebuildCollider(ColliderState& c) {
  everythingDirty = true;
  // The old shape is in use by the compound or collision object until Detach, so it cannot be
  // replaced earlier.
  Detach(c);
  c.BuildShape(c.owner.GetTransform().LossyScale());
  Attach(c);
}

// Expects a collider that is detached and has its shape built. The body is looked up afresh each
// time, so detaching and attaching again is also how a collider follows a change of hierarchy.
void WorldState::Attach(ColliderState& c) {
  GameObject& object = c.owner.Object();
  BodyState* b = FindBody(object);
  c.body = b;
  if (b && !c.owner.IsTrigger()) {
    Vec3 p;
    Quat q;
    RelativePose(object.GetTransform(), b->owner.GetTransform(), c.owner.Center(), p, q);
    c.localInBody = b->ComOffset().inverse() * MakeTransform(p, q);
    // Records the inputs of localInBody, so PushCollider can tell cheaply that nothing has
    // changed.
    c.NoteLocalMadeFrom(p, q, b->centerOfMass);
    // The count before adding is the new child's index, and it matches the place that `children`
    // gives it just below.
    c.child = b->compound.getNumChildShapes();
    b->compound.addChildShape(c.localInBody, c.shape.get());
    b->children.push_back(&c);
    c.handle = {&object, b, nullptr};
    RefreshBodyMass(*b);
    return;
  }
  // PushCollider compares against these to see whether the object has moved.
  c.objectPosition = object.GetTransform().Position();
  c.objectRotation = object.GetTransform().Rotation();
  c.pose = c.PoseFromTransform();
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.shape.get());
  c.object->setWorldTransform(c.pose);
  c.object->setInterpolationWorldTransform(c.pose);
  c.handle = {&object, b, &c};
  c.object->setUserPointer(&c.handle);
  c.layer = object.Layer();
  if (c.owner.IsTrigger()) {
    // A trigger reports overlaps but pushes nothing. It is flagged kinematic so that it can be
    // moved, and it is kept awake.
    c.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
    c.object->forceActivationState(DISABLE_DEACTIVATION);
    // A trigger without a body has no business with statics, as PairAllowed wants a body on one
    // side; the mask keeps such pairs out from the start.
    world.addCollisionObject(c.object.get(), kGroupTrigger, b ? kAll : (kAll & ~kGroupStatic));
  } else {
    c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Static objects count as inactive, so UpdateBox refreshes their boxes itself instead of
    // leaving them to the step.
    c.object->forceActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(c.object.get(), kGroupStatic, kAll & ~kGroupStatic & ~kGroupKinematic);
  }
}

// Undoes either form that Attach makes and clears body and child, so a second call does nothing.
void WorldState::Detach(ColliderState& c) {
  if (c.object) {
    world.removeCollisionObject(c.object.get());
    c.object.reset();
  } else if (c.body && c.child >= 0) {
    BodyState& b = *c.body;
    const size_t i = size_t(c.child);
    b.compound.removeChildShapeByIndex(c.child);  // moves the last child into i
    // Repeats Bullet's swap: removing index 1 from A, B, C, D gives A, D, C, and D's index becomes
    // 1. If the last child goes, nothing moves and the size check skips the fix-up.
    b.children[i] = b.children.back();
    b.children.pop_back();
    if (i < b.children.size()) b.children[i]->child = int(i);
    if (b.InWorld()) RefreshBodyMass(b);
  }
  c.body = nullptr;
  c.child = -1;
}

// --- vehicles and hinges (built in the step) ---

void WorldState::AddVehicle(VehicleState& v) {
  v.world = this;
  v.worldAlive = alive;
  vehicles.push_back(&v);
}

void WorldState::RemoveVehicle(VehicleState& v) {
  if (v.vehicle) world.removeAction(v.vehicle.get());
  v.vehicle.reset();
  if (v.chassis) v.chassis->neverSleep = false;
  v.chassis = nullptr;
  EraseOne(vehicles, &v);
  v.world = nullptr;
}

void WorldState::AddHinge(HingeState& h) {
  h.world = this;
  h.worldAlive = alive;
  hinges.push_back(&h);
}

void WorldState::RemoveHinge(HingeState& h) {
  if (h.constraint) world.removeConstraint(h.constraint.get());
  h.constraint.reset();
  h.bodyA = h.bodyB = nullptr;
  EraseOne(hinges, &h);
  h.world = nullptr;
}

// --- step ---

void WorldState::TeleportBody(BodyState& b, Vec3 position, Quat rotation, bool kinematicTeleport) {
  if (b.neverSleep) RefreshWheelsOf(b);  // a chassis: its wheels follow where the step left it
  const btTransform pose = MakeTransform(position, rotation) * b.ComOffset();
  b.body->SetPose(pose);
  // Leaving a kinematic body's old interpolation pose in place lets Bullet read the move as
  // velocity: 0.1 m in a step of 0.02 s carries things along at 5 m/s. A jump must not do that, so
  // it sets both poses and clears the velocities.
  if (!b.kinematic || kinematicTeleport) b.body->SetInterpolationPose(pose);
  if (b.kinematic) {
    if (kinematicTeleport) {
      b.body->setLinearVelocity(btVector3(0, 0, 0));
      b.body->setAngularVelocity(btVector3(0, 0, 0));
    }
  } else {
    b.body->activate(true);
    // Read by PrepareVehicles, which then resets the suspension if the body is a chassis.
    b.teleported = true;
  }
  UpdateBox(*b.body);
  b.cachedPosition = position;
  b.cachedRotation = rotation;
}

// The step's box pass covers active objects only, so a sleeping or static one that moved has to be
// updated here or it would be found at its old place.
void WorldState::UpdateBox(btCollisionObject& object) {
  if (boxesInStep && object.isActive()) return;  // the step's own box pass does it
  world.updateSingleAabb(&object);
}

void WorldState::PushBody(BodyState& b, const Transform& own) {
  const Vec3 p = own.Position();
  const Quat q = own.Rotation();
  // Exact comparison is enough, because WriteBack caches the values as the transform returns them;
  // a body moved only by the simulation compares equal.
  if (p == b.cachedPosition && q == b.cachedRotation) return;
  TeleportBody(b, p, q, false);
}

void WorldState::PushCollider(ColliderState& c) {
  // A collider with its own object is placed in the world directly, even if it is a trigger riding
  // on a body.
  if (c.object) {
    const Transform& t = c.owner.GetTransform();
    const Vec3 p = t.Position();
    const Quat q = t.Rotation();
    if (p == c.objectPosition && q == c.objectRotation) return;
    c.objectPosition = p;
    c.objectRotation = q;
    c.pose = c.PoseFromTransform();
    c.object->setWorldTransform(c.pose);
    UpdateBox(*c.object);
    return;
  }
  // A collider on the body's own object never moves within the body.
  if (!c.body || &c.owner.Object() == &c.body->owner.Object()) return;
  Vec3 p;
  Quat q;
  RelativePose(c.owner.GetTransform(), c.body->owner.GetTransform(), c.owner.Center(), p, q);
  // Compares the inputs bit for bit before doing any matrix work. The centre of mass is among them
  // because child poses are relative to it.
  if (c.localMadeFromKnown && BitEqual(p, c.localMadeFromPosition) && BitEqual(q, c.localMadeFromRotation) &&
      BitEqual(c.body->centerOfMass, c.localMadeFromCenterOfMass))
    return;  // a body moving carries its children along unchanged
  const btTransform local = c.body->ComOffset().inverse() * MakeTransform(p, q);
  c.NoteLocalMadeFrom(p, q, c.body->centerOfMass);
  if (local == c.localInBody) return;
  c.localInBody = local;
  // The last argument has the compound work out its bounds again, which UpdateBox then needs for
  // the body's box.
  c.body->compound.updateChildTransform(c.child, local, true);
  UpdateBox(*c.body->body);
}

void WorldState::SyncCollider(ColliderState& c) {
  const GameObject& object = c.owner.Object();
  const Vec3 scale = object.GetTransform().LossyScale();
  // A new parent body, a new scale or a changed shape cannot be handled by moving the collider, so
  // it is attached again. The shape is rebuilt only for the latter two, and after Detach, while
  // nothing uses it.
  if (FindBody(object) != c.body || !(scale == c.scale) || c.shapeDirty) {
    Detach(c);
    if (!(scale == c.scale) || c.shapeDirty) c.BuildShape(scale);
    Attach(c);
    return;
  }
  PushCollider(c);
}

void WorldState::SyncAll() {
  for (BodyState* b : bodies) PushBody(*b);
  for (ColliderState* c : colliders) SyncCollider(*c);
}

// A moved transform carries its whole subtree along. One below a transform
// listed before it was carried along already (nothing changes during a sync).
void WorldState::SyncMoved(const Transform& moved) {
  // Subtrees without bodies or colliders are skipped whole.
  if (!moved.HasPhysicsLinks()) return;
  // In the step's sync the order of the pushes does not matter (their boxes
  // wait for the step), so a transform below any listed one is left to that
  // one's walk; before a query boxes are updated in list order, so only one
  // below a transform listed before it is left.
  for (const Transform* t = moved.Parent(); t; t = t->Parent())
    if (t->MovedIndex() >= 0 && (boxesInStep || t->MovedIndex() < moved.MovedIndex())) return;
  // The stack is a member so that its memory is reused from one call to the next.
  syncStack.clear();
  syncStack.push_back(const_cast<Transform*>(&moved));
  while (!syncStack.empty()) {
    Transform* t = syncStack.back();
    syncStack.pop_back();
    if (const ObjectLink* link = LinkOf(t->Object())) {
      // A body is pushed before the colliders on its object and below it, as a parent is taken off
      // the stack before its children are put on it.
      if (link->body) PushBody(*link->body, *t);
      for (ColliderState* c : link->colliders) SyncCollider(*c);
    }
    for (Transform* child : t->Children())
      if (child->HasPhysicsLinks()) syncStack.push_back(child);
  }
}

// Only what moved since the last sync is pushed to the simulation, so a sync
// costs what moved, not what the level holds.
void WorldState::Sync(bool /*full*/) {
  // Without an engine there is no list of moves, and after bodies or colliders were added, removed
  // or rebuilt that list is not enough; both cases go through everything.
  if (!engine || everythingDirty) {
    everythingDirty = false;
    SyncAll();
    // The full pass has covered the listed moves too, so they need not be pushed again.
    if (engine) engine->ClearMovedTransforms();
    return;
  }
  const std::vector<Transform*>& moved = engine->MovedTransforms();
  if (moved.empty()) return;
  for (size_t i = 0; i < moved.size(); ++i) SyncMoved(*moved[i]);
  engine->ClearMovedTransforms();
}

void WorldState::WriteBack() {
  for (BodyState* b : bodies) {
    // Kinematic bodies follow their transforms, not the other way round, and sleeping bodies have
    // not moved.
    if (b->kinematic || !b->body->isActive()) continue;
    const btTransform pose = b->ObjectPose();
    Transform& t = b->owner.GetTransform();
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    // Read back from the transform instead of taken from the pose, because passing through a
    // parent's space may round. Caching the pose itself could make the next sync see a move and
    // teleport the body.
    b->cachedPosition = t.Position();
    b->cachedRotation = t.Rotation();
  }
}

void WorldState::Step(float dt) {
  // During this sync, boxes of active objects are left to the step, which updates them anyway. The
  // flag is lowered again at once so that later updates take effect immediately.
  boxesInStep = true;
  Sync();
  boxesInStep = false;
  // Comes after the sync because PrepareVehicles uses the teleport flags and poses that it sets.
  PrepareHinges();
  PrepareVehicles(dt);
  // The solver overwrites the velocities, so those from before the step are kept here.
  for (BodyState* b : bodies) {
    b->velocityBefore = b->body->getLinearVelocity();
    b->angularVelocityBefore = b->body->getAngularVelocity();
  }
  const auto begin = std::chrono::steady_clock::now();
  // Zero substeps makes Bullet advance by exactly dt in one go, with no time carried over to the
  // next call.
  world.stepSimulation(dt, 0, dt);
  simulationSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  WriteBack();
  AfterStepVehicles();
  // Comes last, when the transforms already hold the result of this step.
  DispatchContacts();
}

}  // namespace detail

// --- PhysicsWorld ---

PhysicsWorld::PhysicsWorld() : m_State(std::make_unique<detail::WorldState>()) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::Gravity() const { return m_State->gravity; }

void PhysicsWorld::SetGravity(Vec3 gravity) {
  m_State->gravity = gravity;
  m_State->world.setGravity(detail::ToBt(gravity));
  // Bullet's own setter passes over sleeping bodies, so each body is also given the value through
  // ApplyGravity.
  for (detail::BodyState* b : m_State->bodies) b->ApplyGravity(detail::ToBt(gravity));
}

// The matrix is kept symmetric: for layers 3 and 5 it changes bit 5 of row 3 and bit 3 of row 5.
// Layer numbers wrap at 32, so 33 means 1. Contacts of a pair that is now forbidden are dropped by
// NearCallback.
void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  const int a = layerA & 31, b = layerB & 31;
  if (collide) {
    m_State->layerMatrix[a] |= 1u << b;
    m_State->layerMatrix[b] |= 1u << a;
  } else {
    m_State->layerMatrix[a] &= ~(1u << b);
    m_State->layerMatrix[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
  return m_State->LayersMeet(layerA, layerB);
}

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const { return m_State->layerMatrix[layer & 31]; }

void PhysicsWorld::SyncTransforms() { m_State->Sync(); }
bool PhysicsWorld::AutoSyncTransforms() const { return m_State->autoSync; }
void PhysicsWorld::SetAutoSyncTransforms(bool sync) { m_State->autoSync = sync; }

void PhysicsWorld::FixedStep(float dt) { m_State->Step(dt); }

// Neither syncs nor writes back, so transforms stay as they are and vehicles keep their last
// inputs.
void PhysicsWorld::StepSimulationOnly(float dt) { m_State->world.stepSimulation(dt, 0, dt); }
double PhysicsWorld::SimulationSeconds() const { return m_State->simulationSeconds; }

void PhysicsWorld::OnObjectDestroying(GameObject& object) {
  // Nothing of a dying object takes part any more, whatever order its
  // components are torn down in.
  for (Collider* c : object.GetComponents<Collider>())
    if (c->PhysicsState().InWorld()) m_State->RemoveCollider(c->PhysicsState());
  for (VehicleController* v : object.GetComponents<VehicleController>())
    if (v->PhysicsState().InWorld()) m_State->RemoveVehicle(v->PhysicsState());
  for (HingeJoint* h : object.GetComponents<HingeJoint>())
    if (h->PhysicsState().InWorld()) m_State->RemoveHinge(h->PhysicsState());
  // The body goes last: with this object's colliders, car and hinges already gone, RemoveBody has
  // only those of other objects to attach elsewhere or let go.
  for (Rigidbody* r : object.GetComponents<Rigidbody>())
    if (r->PhysicsState().InWorld()) m_State->RemoveBody(r->PhysicsState());
}

size_t PhysicsWorld::BodyCount() const { return m_State->bodies.size(); }
size_t PhysicsWorld::ColliderCount() const { return m_State->colliders.size(); }

}  // namespace platform
