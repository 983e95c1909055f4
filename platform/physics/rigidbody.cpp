/*
 * Each component keeps its settings in a BodyState, and the Apply helpers translate those settings
 * into the flags, factors, mass and damping of one Bullet body. Setters store the value first and
 * then call a helper, because the helpers read the stored fields and not arguments. Enabling adds
 * the body to the world of its own object's engine, and disabling removes it. While the body is in
 * a world, poses are read from the simulation; otherwise they come from the transform. Bullet's
 * body frame sits at the centre of mass, so object poses are converted through ComOffset.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/physics/internal.h"

namespace platform {

namespace detail {

namespace {

// Our drag is "share of velocity lost per second" at 60 steps a second; the
// simulation wants a damping factor per second.
float DampingFor(float drag) {
  // Bullet multiplies velocity by (1 - damping)^dt, so the per-step factor is raised to the 60th
  // power to cover one second. Drag 1 gives 60/61 = 0.984 per step, 0.371 per second and a damping
  // of about 0.629. The upper clamp keeps huge drags from reaching full damping.
  if (drag <= 0) return 0;
  const float dt = 1.0f / 60.0f;
  const float perStep = 1.0f / (1.0f + drag * dt);
  return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 0.999f);
}

}  // namespace

// The body holds the addresses of the compound and the handle, so this state must stay where it
// was built. The inertia of 0.1 is provisional until ApplyMassProps computes one from the shape.
BodyState::BodyState(Rigidbody& r) : owner(r) {
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &compound, btVector3(0.1f, 0.1f, 0.1f));
  info.m_friction = 0.6f;
  info.m_linearSleepingThreshold = 0.1f;
  info.m_angularSleepingThreshold = 0.1f;
  body = std::make_unique<SimBody>(info);
  handle.body = this;
  body->setUserPointer(&handle);
}

// Members are destroyed after this runs, so the world drops its pointers while the body still
// exists.
BodyState::~BodyState() {
  if (InWorld()) world->RemoveBody(*this);
}

// Undoes the shift to the centre of mass: the body pose is object pose * ComOffset, so the inverse
// is applied on the right.
btTransform BodyState::ObjectPose() const { return body->getWorldTransform() * ComOffset().inverse(); }

// Bullet reads zero inertia as "cannot turn", so a near-zero result is replaced by a tenth of the
// mass on each axis: 2 kg gives 0.2. setMassProps changes only the local inverse inertia;
// updateInertiaTensor carries it into world space.
void BodyState::ApplyMassProps() {
  btVector3 inertia(0, 0, 0);
  if (compound.getNumChildShapes() > 0) compound.calculateLocalInertia(mass, inertia);
  if (inertia.fuzzyZero()) inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
  body->setMassProps(mass, inertia);
  body->updateInertiaTensor();
}

// Must run after `kinematic` changes. The activation state is forced because setActivationState
// leaves DISABLE_DEACTIVATION in place, which would keep a former kinematic body awake for good.
void BodyState::ApplyKind() {
  int flags = body->getCollisionFlags();
  if (kinematic) {
    body->setMassProps(0, btVector3(0, 0, 0));
    body->updateInertiaTensor();        // or the solver still turns it with the old inertia
    flags = body->getCollisionFlags();  // setMassProps marks a massless body static
    flags &= ~btCollisionObject::CF_STATIC_OBJECT;
    body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // A nonzero mass also clears the static flag in Bullet.
    ApplyMassProps();
    body->forceActivationState(neverSleep ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body->activate(true);
  }
}

void BodyState::ApplyDamping() { body->setDamping(DampingFor(drag), DampingFor(angularDrag)); }

void BodyState::ApplyFactors() {
  using C = RigidbodyConstraints;
  // A factor of 0 cancels motion on that world axis and 1 leaves it free. Freezing rotation on X
  // and Z gives an angular factor of (0, 1, 0), so the body can only turn about Y.
  auto free = [&](C flag) { return HasConstraint(constraints, flag) ? 0.0f : 1.0f; };
  body->setLinearFactor(
      btVector3(free(C::FreezePositionX), free(C::FreezePositionY), free(C::FreezePositionZ)));
  body->setAngularFactor(
      btVector3(free(C::FreezeRotationX), free(C::FreezeRotationY), free(C::FreezeRotationZ)));
}

// The flag stops Bullet from overwriting this body's gravity when it is added to the world or the
// world's gravity changes. Without it, the zero vector set below would not last.
void BodyState::ApplyGravity(const btVector3& worldGravity) {
  if (gravity) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(worldGravity);
  } else {
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
}

WorldState& WorldOf(const Component& c) { return c.Object().GetEngine().Physics().State(); }

}  // namespace detail

using detail::FromBt;
using detail::ToBt;

Rigidbody::Rigidbody() : m_State(std::make_unique<detail::BodyState>(*this)) {}
Rigidbody::~Rigidbody() = default;

// The InWorld check here and in OnDisable keeps a body from being added or removed twice.
void Rigidbody::OnEnable() {
  if (!m_State->InWorld()) detail::WorldOf(*this).AddBody(*m_State);
}

void Rigidbody::OnDisable() {
  if (m_State->InWorld()) m_State->world->RemoveBody(*m_State);
}

float Rigidbody::Mass() const { return m_State->mass; }

void Rigidbody::SetMass(float mass) {
  // Bullet treats zero mass as static, hence the lower limit. A kinematic body only stores the
  // value; ApplyKind applies it when the body becomes dynamic.
  m_State->mass = std::max(mass, 1e-4f);
  if (!m_State->kinematic) m_State->ApplyMassProps();
}

bool Rigidbody::IsKinematic() const { return m_State->kinematic; }

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (m_State->kinematic == kinematic) return;
  m_State->kinematic = kinematic;
  if (m_State->InWorld())
    m_State->world->ReaddBody(*m_State);
  else
    m_State->ApplyKind();
}

bool Rigidbody::UseGravity() const { return m_State->gravity; }

void Rigidbody::SetUseGravity(bool useGravity) {
  m_State->gravity = useGravity;
  // Outside a world there is no gravity vector to read, so -9.81 on Y is used.
  const Vec3 g = m_State->InWorld() ? m_State->world->gravity : Vec3{0, -9.81f, 0};
  m_State->ApplyGravity(ToBt(g));
  // A sleeping body is not integrated, so it would hang in place until something else woke it.
  if (useGravity && !m_State->kinematic) m_State->body->activate(true);
}

float Rigidbody::Drag() const { return m_State->drag; }
void Rigidbody::SetDrag(float drag) {
  m_State->drag = std::max(drag, 0.0f);
  m_State->ApplyDamping();
}
float Rigidbody::AngularDrag() const { return m_State->angularDrag; }
void Rigidbody::SetAngularDrag(float drag) {
  m_State->angularDrag = std::max(drag, 0.0f);
  m_State->ApplyDamping();
}

RigidbodyConstraints Rigidbody::Constraints() const { return m_State->constraints; }
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  m_State->constraints = constraints;
  m_State->ApplyFactors();
}

Vec3 Rigidbody::CenterOfMass() const { return m_State->centerOfMass; }

void Rigidbody::SetCenterOfMass(Vec3 local) {
  detail::BodyState& s = *m_State;
  if (s.centerOfMass == local) return;
  if (!s.InWorld()) {
    s.centerOfMass = local;
    return;
  }
  // Keep the object where it is: the body frame moves, the children move back.
  if (s.InWorld() && s.neverSleep) s.world->RefreshWheelsOf(s);
  // Both transforms depend on centerOfMass and must be read before it is overwritten.
  const btTransform objectPose = s.ObjectPose();
  const btTransform oldCom = s.ComOffset();
  s.centerOfMass = local;
  // Takes a child from the old body frame through object space into the new one. Moving the centre
  // up by 1 lowers each child by 1 in the body frame, so its world position stays the same.
  const btTransform shift = s.ComOffset().inverse() * oldCom;
  for (detail::ColliderState* c : s.children) {
    c->localInBody = shift * c->localInBody;
    c->localMadeFromKnown = false;  // moved by the shift, not made from the hierarchy
    s.compound.updateChildTransform(c->child, c->localInBody, true);
  }
  const btTransform pose = objectPose * s.ComOffset();
  s.body->setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the difference between these two transforms,
  // so setting just one would look like motion.
  s.body->setInterpolationWorldTransform(pose);
  // Comes last, once the children have their new offsets.
  s.world->RefreshBodyMass(s);
}

Vec3 Rigidbody::WorldCenterOfMass() const {
  if (m_State->InWorld()) return FromBt(m_State->body->getCenterOfMassPosition());
  return GetTransform().TransformPoint(m_State->centerOfMass);
}

Vec3 Rigidbody::Velocity() const { return FromBt(m_State->body->getLinearVelocity()); }

void Rigidbody::SetVelocity(Vec3 velocity) {
  if (m_State->kinematic) return;
  m_State->body->setLinearVelocity(ToBt(velocity));
  // Setting zero velocity does not wake a sleeping body.
  if (velocity.SqrLength() > 0) m_State->body->activate(true);
}

Vec3 Rigidbody::AngularVelocity() const { return FromBt(m_State->body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(Vec3 angularVelocity) {
  if (m_State->kinematic) return;
  m_State->body->setAngularVelocity(ToBt(angularVelocity));
  if (angularVelocity.SqrLength() > 0) m_State->body->activate(true);
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
  const btRigidBody& b = *m_State->body;
  // Computes v + w x r, with r in world axes from the centre of mass. Spin (0, 2, 0) at r = (1, 0,
  // 0) adds (0, 0, -2).
  return FromBt(b.getVelocityInLocalPoint(ToBt(worldPoint) - b.getCenterOfMassPosition()));
}

Vec3 Rigidbody::Position() const {
  if (m_State->InWorld()) return FromBt(m_State->ObjectPose().getOrigin());
  return GetTransform().Position();
}

Quat Rigidbody::Rotation() const {
  if (m_State->InWorld()) return FromBt(m_State->ObjectPose().getRotation());
  return GetTransform().Rotation();
}

void Rigidbody::SetPosition(Vec3 position) {
  Transform& t = GetTransform();
  t.SetPosition(position);
  // Position and rotation are read back from the transform, so the one not being set is passed on
  // unchanged.
  if (m_State->InWorld()) m_State->world->TeleportBody(*m_State, t.Position(), t.Rotation(), true);
}

void Rigidbody::SetRotation(Quat rotation) {
  Transform& t = GetTransform();
  t.SetRotation(rotation);
  if (m_State->InWorld()) m_State->world->TeleportBody(*m_State, t.Position(), t.Rotation(), true);
}

// Writes just the transform, so Position() on a body in a world keeps returning the old pose until
// the world takes the change over.
void Rigidbody::MovePosition(Vec3 position) { GetTransform().SetPosition(position); }
void Rigidbody::MoveRotation(Quat rotation) { GetTransform().SetRotation(rotation); }

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (m_State->kinematic) return;
  btRigidBody& b = *m_State->body;
  // Wakes the body first, since Bullet does not integrate forces on a sleeping one.
  b.activate(true);
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      b.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Multiplying by mass cancels Bullet's division by it: 3 m/s² on 4 kg becomes 12 N.
      b.applyCentralForce(f * m_State->mass);
      break;
    case ForceMode::Impulse:
      b.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      b.applyCentralImpulse(f * m_State->mass);
      break;
  }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode) {
  if (m_State->kinematic) return;
  btRigidBody& b = *m_State->body;
  b.activate(true);
  const btVector3 f = ToBt(force);
  // The lever arm runs from the centre of mass in world axes. A force (0, 0, 5) at arm (2, 0, 0)
  // adds torque (0, -10, 0). The mass-ignoring modes scale by mass alone, so the resulting spin
  // still depends on inertia.
  const btVector3 rel = ToBt(worldPosition) - b.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      b.applyForce(f, rel);
      break;
    case ForceMode::Acceleration:
      b.applyForce(f * m_State->mass, rel);
      break;
    case ForceMode::Impulse:
      b.applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      b.applyImpulse(f * m_State->mass, rel);
      break;
  }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (m_State->kinematic) return;
  btRigidBody& b = *m_State->body;
  b.activate(true);
  const btVector3 t = ToBt(torque);
  // Torque that gives angular acceleration t for this body's inertia.
  auto inertiaTimes = [&](const btVector3& v) {
    const btMatrix3x3& inv = b.getInvInertiaTensorWorld();
    // Inverting the world inverse inertia gives the inertia itself. A singular matrix, as on a
    // kinematic body, has no inverse and yields no torque.
    return inv.determinant() != 0 ? inv.inverse() * v : btVector3(0, 0, 0);
  };
  switch (mode) {
    case ForceMode::Force:
      b.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      b.applyTorque(inertiaTimes(t));
      break;
    case ForceMode::Impulse:
      b.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      // setAngularVelocity does not apply the angular factor, so frozen axes are masked here.
      b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
      break;
  }
}

void Rigidbody::AddExplosionForce(float force, Vec3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (m_State->kinematic) return;
  const btVector3 c = ToBt(center);
  const btVector3 com = m_State->body->getCenterOfMassPosition();
  // Where the blast meets the body: its nearest collider point.
  btVector3 at = com;
  // Starting from the centre of mass gives a body without colliders a point to push at.
  float distance = (com - c).length();
  for (const detail::ColliderState* child : m_State->children) {
    const btVector3 p = child->ClosestPoint(c);
    const float d = (p - c).length();
    if (d < distance) {
      distance = d;
      at = p;
    }
  }
  if (distance < 1e-6f) at = com;  // the centre is inside the body: push the whole body
  if (radius > 0 && distance > radius) return;
  // Force 100 with radius 10 at distance 4 gives 60. Distance is measured from the true centre;
  // the lowered one affects direction only.
  const float strength = radius > 0 ? force * (1.0f - distance / radius) : force;
  const btVector3 from = c - btVector3(0, upwardsModifier, 0);
  btVector3 dir = at - from;
  if (dir.fuzzyZero()) return;
  dir.normalize();
  AddForceAtPosition(FromBt(dir * strength), FromBt(at), mode);
}

bool Rigidbody::IsSleeping() const { return m_State->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
  // These bodies hold DISABLE_DEACTIVATION, which setActivationState would not replace, so going
  // on would only wipe their velocities.
  if (m_State->kinematic || m_State->neverSleep) return;
  m_State->body->setLinearVelocity(btVector3(0, 0, 0));
  m_State->body->setAngularVelocity(btVector3(0, 0, 0));
  m_State->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() { m_State->body->activate(true); }

}  // namespace platform
