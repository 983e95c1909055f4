#pragma once
// The car tuning shared by the driving, damage and parking code, with the
// forward speed sampled while a car is driven. One instance is shared by
// everything that refers to it, so the sampled speed outlives a level.
#include <algorithm>
#include <cmath>

namespace gameplay {

class PlayerCarConfigSO {
 public:
  // Speed (units per second) at and above which the speed factor is full.
  static constexpr float kFullSpeedFactorSpeed = 12;

  float AlwaysBrakeValue = 0.08f;
  float RecoverySpeed = 50;  // degrees per second
  int DamagePerHit = 20;
  int CarDeformPerCollision = 20;
  int DriveForceMultiplier = 1000;
  float AbruptStopDuration = 0.1f;
  float PavementMultiplier = 0.25f;
  float SpeedMultiplier = 2;
  // Run time: signed speed along the car's forward axis in the horizontal
  // plane, written every 0.1 s while a car is driven.
  float ForwardSpeed = 0;

  // 0 at rest, rising linearly to SpeedMultiplier at kFullSpeedFactorSpeed.
  float GetSpeedMultiplier() const {
    return SpeedMultiplier * std::min(std::fabs(ForwardSpeed) / kFullSpeedFactorSpeed, 1.0f);
  }
};

}  // namespace gameplay
