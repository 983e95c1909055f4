#pragma once
// Wheel and suspension settings of a car, filled by the car files.
#include <cstdint>
#include <vector>

#include "platform/base/math.h"
#include "platform/physics/types.h"

namespace platform {

struct WheelSettings {
  Vec3 position{};  // wheel centre at rest, in the car object's local space
  bool steer = false;
  bool drive = true;
  bool brake = true;
};

struct VehicleTuning {
  std::vector<WheelSettings> wheels;
  float wheelRadius = 0.35f;
  float suspensionRestLength = 0.3f;   // metres of spring above the wheel centre
  float suspensionTravel = 0.25f;      // metres the spring may compress
  float suspensionStiffness = 60;      // per unit of car mass (1/s^2)
  float suspensionCompression = 4.4f;  // damping while compressing
  float suspensionRelaxation = 2.3f;   // damping while extending
  float maxSuspensionForce = 100000;   // newtons per wheel
  float frictionSlip = 2.5f;           // tyre grip; above 1 grips harder than plain friction
  float rollInfluence = 0.1f;          // 0: side forces do not roll the car
  float maxSteerAngle = 35;            // degrees at steer 1
  float brakeForce = 24000;            // newtons, all wheels together, at brake 1
  float maxDriveForce = 4000;          // newtons, all driven wheels together, at throttle 1
  // Layers the wheels stand on; further narrowed to the layers the car's own
  // layer meets. Triggers never carry a wheel.
  uint32_t groundLayerMask = Physics::kAllLayers;

  // Four wheels for a car of about 2 x 4.5 m whose origin is on the ground:
  // front wheels steer, all wheels drive and brake.
  static VehicleTuning StandardCar();
};

}  // namespace platform
