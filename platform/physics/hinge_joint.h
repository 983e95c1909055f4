#pragma once
// A hinge between this object's Rigidbody and a connected body (or the world
// when none): the two turn about one axis through the anchor and stay joined.
// It joins once both bodies are in the simulation and lets go when either
// leaves it.
#include <memory>

#include "platform/base/math.h"
#include "platform/engine/object.h"

namespace platform {

class Rigidbody;
namespace detail {
struct HingeState;
struct WorldState;
}  // namespace detail

struct JointLimits {
  float min = 0;  // degrees
  float max = 0;
};

// Pulls the hinge angle towards targetPosition (degrees).
struct JointSpring {
  float spring = 0;  // newton metres per radian
  float damper = 0;  // newton metre seconds per radian
  float targetPosition = 0;
};

class HingeJoint final : public Component {
 public:
  HingeJoint();
  ~HingeJoint() override;

  Rigidbody* ConnectedBody() const { return m_ConnectedBody.Get(); }
  void SetConnectedBody(Rigidbody* body);
  // In this object's local space, taken when the joint joins.
  Vec3 Anchor() const { return m_Anchor; }
  void SetAnchor(Vec3 anchor);
  Vec3 Axis() const { return m_Axis; }
  void SetAxis(Vec3 axis);
  bool UseLimits() const { return m_UseLimits; }
  void SetUseLimits(bool use);
  JointLimits Limits() const { return m_Limits; }
  void SetLimits(JointLimits limits);
  bool UseSpring() const { return m_UseSpring; }
  void SetUseSpring(bool use);
  JointSpring Spring() const { return m_Spring; }
  void SetSpring(JointSpring spring);

  // Degrees turned since the joint joined; 0 while not joined.
  float Angle() const;
  bool IsJoined() const;

  void OnEnable() override;
  void OnDisable() override;

  detail::HingeState& PhysicsState() const { return *m_State; }

 private:
  friend struct detail::WorldState;
  void Rejoin();

  Ref<Rigidbody> m_ConnectedBody;
  Vec3 m_Anchor{};
  Vec3 m_Axis{1, 0, 0};
  bool m_UseLimits = false;
  JointLimits m_Limits{};
  bool m_UseSpring = false;
  JointSpring m_Spring{};
  std::unique_ptr<detail::HingeState> m_State;
};

}  // namespace platform
