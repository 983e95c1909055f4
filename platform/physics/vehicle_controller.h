#pragma once
// A car driven by throttle, brake and steering on the Rigidbody of its object.
// Wheels are rays from the car's body down to the ground (see VehicleTuning).
// The inputs are read at every physics step. The car's body never sleeps, and
// a teleport of the car settles its suspension afresh.
//
// Throttle pushes along the car's forward axis (negative: backwards) with at
// most MaxDriveForce; brake 1 holds all wheels with the tuning's brake force,
// and a brake below 1 with a fraction of it, so a light brake rolls the car
// out slowly. Throttle and brake together add up.
#include <memory>

#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "platform/physics/vehicle_tuning.h"

namespace platform {

namespace detail {
struct VehicleState;
struct WorldState;
}  // namespace detail

class VehicleController final : public Component {
 public:
  VehicleController();
  ~VehicleController() override;

  float Throttle() const { return m_Throttle; }
  void SetThrottle(float throttle);  // -1..1
  float Brake() const { return m_Brake; }
  void SetBrake(float brake);  // 0..1
  float Steer() const { return m_Steer; }
  void SetSteer(float steer);  // -1..1, positive turns right
  float MaxDriveForce() const { return m_MaxDriveForce; }
  void SetMaxDriveForce(float force);  // newtons, at least 0

  const VehicleTuning& Tuning() const { return m_Tuning; }
  // Rebuilds the wheels and takes the tuning's maxDriveForce.
  void SetTuning(VehicleTuning tuning);

  // The car's forward axis in the world.
  Vec3 Forward() const;
  // Signed speed along Forward(), metres per second.
  float ForwardSpeed() const;

  int WheelCount() const;
  bool IsWheelGrounded(int wheel) const;
  // Wheel centre in the world (steering and suspension applied).
  Vec3 WheelPosition(int wheel) const;
  // Total drive force of the last step, newtons (signed along Forward()).
  float AppliedDriveForce() const { return m_AppliedDriveForce; }

  void OnEnable() override;
  void OnDisable() override;

  detail::VehicleState& PhysicsState() const { return *m_State; }

 private:
  friend struct detail::WorldState;
  float m_Throttle = 0;
  float m_Brake = 0;
  float m_Steer = 0;
  float m_MaxDriveForce = 0;
  float m_AppliedDriveForce = 0;
  VehicleTuning m_Tuning;
  std::unique_ptr<detail::VehicleState> m_State;
};

}  // namespace platform
