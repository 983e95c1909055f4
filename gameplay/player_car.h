#pragma once
// Turns the player's controls into the vehicle's inputs: holding the wheel (or
// the up arrow) is the accelerator, the wheel's angle the steering, the gear
// the direction; without input the car brakes. Also chooses the car when the
// level starts, samples its forward speed every 0.1 s into the shared tuning,
// gives a stuck car more drive force and stops the car when the level ends.
#include <memory>
#include <optional>
#include <string>

#include "core/bonus_level_type.h"
#include "core/message_bus.h"
#include "core/gear.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"

namespace platform {
class Rigidbody;
class VehicleController;
class VirtualCamera;
}  // namespace platform

namespace gameplay {

class CarSelectionController;
class CarTemplate;
class DeformableCar;
class GearController;
class PlayerCarConfigSO;

class PlayerCar : public platform::Component {
 public:
  static constexpr float kSteerToWheelAngle = -70;
  static constexpr float kBoostSpeedLimit = 2;  // drive force grows below this speed
  static constexpr float kBrakeSpeed = 0.1f;    // moving against the gear beyond this brakes
  static constexpr float kSamplePeriod = 0.1f;
  static constexpr platform::Vec3 kTruckCameraOffset{0, 18, -27};
  static constexpr const char* kTruckId = "Truck";
  static constexpr const char* kLimoId = "Limo";

  // --- settings (the level's car rig sets them before waking) ---
  void SetGearController(GearController* gear);
  void SetCarConfig(std::shared_ptr<PlayerCarConfigSO> config) { _carConfig = std::move(config); }
  void SetRearMirrorCamera(platform::GameObject* camera) { _rearMirrorCamera = camera; }
  void SetCarSelectionController(CarSelectionController* c);
  // The catalogue's bonus cars.
  void SetBonusCars(std::shared_ptr<const CarTemplate> truck, std::shared_ptr<const CarTemplate> limousine);

  const std::shared_ptr<PlayerCarConfigSO>& CarConfig() const { return _carConfig; }
  GearController* GetGearController() const;
  CarSelectionController* GetCarSelectionController() const;
  platform::VehicleController* VehicleController() const { return _vehicleControl.Get(); }
  platform::GameObject* RearMirrorCamera() const { return _rearMirrorCamera.Get(); }
  EGear CurrentGear() const;
  float Steer() const { return _steer; }
  void SetSteer(float steer) { _steer = steer; }
  float SteeringWheelAngle() const { return _steer * kSteerToWheelAngle; }
  float Distance() const { return _distance; }
  void SetDistance(float d) { _distance = d; }
  float Throttle() const { return _throttle; }
  bool IsInputActive() const { return _isInputActive; }
  std::optional<float> CarInitialMaxDriveForce() const { return _carInitialMaxDriveForce; }
  bool IsSampling() const { return _speedCalculationRoutine.IsRunning(); }

  // The per-frame steps, in their order (Update runs all three).
  void UpdateMovement();
  void HandleSteer();
  void IncreaseDriveForceOnLowSpeed(float dt);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ChooseCar();
  void SelectEquippedCar();
  void OnGearChanged(EGear gear);
  void OnInputStarted();
  void OnInputFinished();
  void OnCarSelected(DeformableCar& car);
  void AbruptStop();
  void EndLevelSubscriptions();
  void DropDuplicateCamera(DeformableCar& car);
  platform::Routine CalculateSpeed();
  platform::VirtualCamera* DrivingCamera();
  bool IsTruck() const;

  platform::Ref<GearController> _gearController;
  std::shared_ptr<PlayerCarConfigSO> _carConfig;
  platform::Ref<platform::GameObject> _rearMirrorCamera;
  platform::Ref<CarSelectionController> _carSelectionController;
  platform::Ref<platform::VehicleController> _vehicleControl;
  float _throttle = 1;
  float _steer = 0;
  std::optional<float> _carInitialMaxDriveForce;
  platform::Ref<platform::Rigidbody> _rigidbody;
  bool _isInputActive = false;
  platform::RoutineHandle _speedCalculationRoutine;
  platform::WaitForSeconds _waitALittle{kSamplePeriod};
  core::Subscription _d1, _d2, _d3, _d4, _d5, _d6, _d7, _d8;
  platform::Ref<platform::VirtualCamera> _transposer;
  float _distance = 0;
  std::shared_ptr<const CarTemplate> _truck, _limousine;
  platform::ScopedTween _stopTween;
};

}  // namespace gameplay
