#pragma once
// A simulated body. Colliders on its object and on descendants without a body
// of their own make up its shape.
//
// Dynamic bodies are moved by the simulation; their object's transform is
// written after every step. A transform written by game code is taken over
// before the next step as a teleport (velocity kept). Kinematic bodies follow
// their transform; the simulation derives their velocity from the motion.
#include <memory>

#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "platform/physics/types.h"

namespace platform {

namespace detail {
struct BodyState;
}

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float Mass() const;
  void SetMass(float mass);  // kilograms, at least 1e-4
  bool IsKinematic() const;
  void SetIsKinematic(bool kinematic);
  bool UseGravity() const;
  void SetUseGravity(bool useGravity);
  // Share of the velocity lost per second, roughly (0: none).
  float Drag() const;
  void SetDrag(float drag);
  float AngularDrag() const;
  void SetAngularDrag(float drag);
  RigidbodyConstraints Constraints() const;
  void SetConstraints(RigidbodyConstraints constraints);
  // In the object's local space; the default is the object's origin.
  Vec3 CenterOfMass() const;
  void SetCenterOfMass(Vec3 local);
  Vec3 WorldCenterOfMass() const;

  // Metres per second, world axes. Setting does nothing on a kinematic body.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  // Radians per second about the world axes.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 angularVelocity);
  // Velocity of the body at a world point.
  Vec3 GetPointVelocity(Vec3 worldPoint) const;

  Vec3 Position() const;
  Quat Rotation() const;
  // Teleport body and transform at once; a kinematic body gets no velocity.
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  // Kinematic: moved there during the next step, pushing what is in the way.
  // Dynamic: a teleport at the next step.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // A push away from `center`, fading linearly from full strength at the
  // body's nearest collider point to nothing at `radius` (radius 0: no fade,
  // no limit). The direction is taken from a centre moved down by
  // `upwardsModifier`, which lifts the body. Acts at the nearest collider point.
  void AddExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

  // Engine side.
  detail::BodyState& PhysicsState() const { return *m_State; }

 private:
  std::unique_ptr<detail::BodyState> m_State;
};

}  // namespace platform
