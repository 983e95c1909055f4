#include "platform/physics/hinge_joint.h"

#include "platform/physics/internal.h"

namespace platform {

namespace detail {

HingeState::~HingeState() {
  if (InWorld()) world->RemoveHinge(*this);
}

namespace {

constexpr int kHingeAxis = 3;  // first angular axis of the six

void ApplySettings(btGeneric6DofSpring2Constraint& c, const HingeJoint& h) {
  c.setLinearLowerLimit(btVector3(0, 0, 0));
  c.setLinearUpperLimit(btVector3(0, 0, 0));
  if (h.UseLimits())
    c.setLimit(kHingeAxis, h.Limits().min * kDeg2Rad, h.Limits().max * kDeg2Rad);
  else
    c.setLimit(kHingeAxis, 1, -1);  // lower above upper: free
  c.setLimit(kHingeAxis + 1, 0, 0);
  c.setLimit(kHingeAxis + 2, 0, 0);
  // Locked axes pull back hard: a soft hinge sags under a heavy door.
  for (int axis = 0; axis < 6; ++axis) c.setParam(BT_CONSTRAINT_STOP_ERP, 0.9f, axis);
}

// The spring is a torque of our own each step, in plain units (newton metres
// per radian, newton metre seconds per radian).
void ApplySpring(HingeState& h) {
  const HingeJoint& joint = h.owner;
  if (!joint.UseSpring() || !h.constraint) return;
  btGeneric6DofSpring2Constraint& c = *h.constraint;
  c.calculateTransforms();
  const btVector3 axis = c.getCalculatedTransformA().getBasis().getColumn(0);
  const float angle = c.getAngle(0);
  btRigidBody& own = c.getRigidBodyB();
  btRigidBody& other = c.getRigidBodyA();
  // The constraint's angle grows as the second body turns backwards about the axis.
  const float speed = (other.getAngularVelocity() - own.getAngularVelocity()).dot(axis);
  const JointSpring s = joint.Spring();
  const float torque = s.spring * (angle - s.targetPosition * kDeg2Rad) + s.damper * speed;
  own.activate(true);
  own.applyTorque(axis * torque);
  if (other.getInvMass() > 0) {
    other.activate(true);
    other.applyTorque(axis * -torque);
  }
}

}  // namespace

void WorldState::PrepareHinges() {
  for (HingeState* h : hinges) {
    const HingeJoint& joint = h->owner;
    BodyState* a = BodyOf(joint.Object());
    Rigidbody* connected = joint.ConnectedBody();
    BodyState* b = connected && connected->PhysicsState().InWorld() ? &connected->PhysicsState() : nullptr;
    const bool wantsOther = !(joint.m_ConnectedBody == static_cast<const Rigidbody*>(nullptr));
    const bool ready = a && (!wantsOther || b) && a != b;
    if (h->constraint && (!ready || h->bodyA != a || h->bodyB != b)) {
      world.removeConstraint(h->constraint.get());
      h->constraint.reset();
      h->bodyA = h->bodyB = nullptr;
    }
    if (h->constraint) ApplySpring(*h);
    if (h->constraint || !ready) continue;
    const Transform& t = joint.GetTransform();
    const Vec3 axis = t.TransformDirection(joint.Axis()).Normalized();
    const btQuaternion turn =
        shortestArcQuat(btVector3(1, 0, 0), ToBt(axis.SqrLength() > 0 ? axis : Vec3::Right()));
    const btTransform frame(turn, ToBt(t.TransformPoint(joint.Anchor())));
    // The joint's own body is the constraint's second one in both forms, so
    // that its angle reads the same way with or without a connected body.
    const btTransform mine = a->body->getWorldTransform().inverse() * frame;
    if (b) {
      const btTransform other = b->body->getWorldTransform().inverse() * frame;
      h->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*b->body, *a->body, other, mine);
    } else {
      h->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, mine);
    }
    ApplySettings(*h->constraint, joint);
    world.addConstraint(h->constraint.get(), true);
    h->bodyA = a;
    h->bodyB = b;
    ApplySpring(*h);
  }
}

}  // namespace detail

HingeJoint::HingeJoint() : m_State(std::make_unique<detail::HingeState>(*this)) {}
HingeJoint::~HingeJoint() = default;

void HingeJoint::OnEnable() {
  if (!m_State->InWorld()) detail::WorldOf(*this).AddHinge(*m_State);
}

void HingeJoint::OnDisable() {
  if (m_State->InWorld()) m_State->world->RemoveHinge(*m_State);
}

void HingeJoint::Rejoin() {
  // Joins again at the next step with the new frame.
  if (m_State->InWorld() && m_State->constraint) {
    m_State->world->world.removeConstraint(m_State->constraint.get());
    m_State->constraint.reset();
    m_State->bodyA = m_State->bodyB = nullptr;
  }
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
  m_ConnectedBody = body;
  Rejoin();
}

void HingeJoint::SetAnchor(Vec3 anchor) {
  m_Anchor = anchor;
  Rejoin();
}

void HingeJoint::SetAxis(Vec3 axis) {
  m_Axis = axis;
  Rejoin();
}

void HingeJoint::SetUseLimits(bool use) {
  m_UseLimits = use;
  if (m_State->constraint) detail::ApplySettings(*m_State->constraint, *this);
}

void HingeJoint::SetLimits(JointLimits limits) {
  m_Limits = limits;
  if (m_State->constraint) detail::ApplySettings(*m_State->constraint, *this);
}

void HingeJoint::SetUseSpring(bool use) {
  m_UseSpring = use;
  if (m_State->constraint) detail::ApplySettings(*m_State->constraint, *this);
}

void HingeJoint::SetSpring(JointSpring spring) {
  m_Spring = spring;
  if (m_State->constraint) detail::ApplySettings(*m_State->constraint, *this);
}

float HingeJoint::Angle() const {
  if (!m_State->constraint) return 0;
  m_State->constraint->calculateTransforms();
  return m_State->constraint->getAngle(0) * kRad2Deg;
}

bool HingeJoint::IsJoined() const { return m_State->constraint != nullptr; }

}  // namespace platform
