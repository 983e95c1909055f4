/*
 * Drives the selected car by turning input, gear and steering wheel into throttle, brake and steer
 * on its vehicle controller. Awake subscribes to OnCarSelected before Start asks for a car, so a
 * selection announced at once is heard; that event supplies the body and controller, and until
 * then Update does nothing. A routine writes the measured forward speed into the car config, where
 * the braking and boost rules read it. Subscriptions end in stages: some at level finish or
 * restart, the rest on destruction.
 */
#include "gameplay/player_car.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/flow/game_manager.h"
#include "core/game_events.h"
#include "core/shop/shop_item.h"
#include "core/shop/shop_item_category.h"
#include "gameplay/camera_manager.h"
#include "gameplay/car_selection_controller.h"
#include "gameplay/deformable_car.h"
#include "gameplay/gear_controller.h"
#include "gameplay/level.h"
#include "gameplay/player_car_config.h"
#include "gameplay/steering_wheel.h"
#include "platform/base/time.h"
#include "platform/cameras/virtual_camera.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/camera.h"

namespace gameplay {

namespace {

bool IsCarItem(const ui::ShopItem* item) { return item && item->Category() == ui::ShopItemCategory::Car; }

// With no game manager the state counts as Playing, so the normal driving and braking rules still
// work.
core::GameState CurrentState() {
  const core::GameManager* gm = core::GameManager::Instance();
  return gm ? gm->GameState() : core::GameState::Playing;
}

// The car file of the equipped car.
std::shared_ptr<const CarTemplate> EquippedTemplate(const core::GameManager& gm) {
  const DeformableCar* car = gm.CurrentCar().Get();
  return car ? car->SourceTemplate() : nullptr;
}

}  // namespace

void PlayerCar::SetGearController(GearController* gear) { _gearController = gear; }
GearController* PlayerCar::GetGearController() const { return _gearController.Get(); }
void PlayerCar::SetCarSelectionController(CarSelectionController* c) { _carSelectionController = c; }
CarSelectionController* PlayerCar::GetCarSelectionController() const { return _carSelectionController.Get(); }

void PlayerCar::SetBonusCars(std::shared_ptr<const CarTemplate> truck,
                             std::shared_ptr<const CarTemplate> limousine) {
  _truck = std::move(truck);
  _limousine = std::move(limousine);
}

// None equals neither R nor D, so without a gear controller the wrong-direction brake in
// UpdateMovement does not trigger.
EGear PlayerCar::CurrentGear() const {
  const GearController* gear = _gearController.Get();
  return gear ? gear->CurrentGear() : EGear::None;
}

bool PlayerCar::IsTruck() const {
  const core::GameManager* gm = core::GameManager::Instance();
  return gm && gm->CurrentCarId() == kTruckId;
}

platform::VirtualCamera* PlayerCar::DrivingCamera() {
  // Looked up on first use and again after the camera has died. The first camera in the manager's
  // list is taken as the driving one; the result is null while there is none.
  if (!_transposer.IsAlive())
    if (CameraManager* manager = CameraManager::Instance())
      if (!manager->VirtualCameras.empty()) _transposer = manager->VirtualCameras[0].Get();
  return _transposer.Get();
}

void PlayerCar::Awake() {
  _d1 = core::MessageBus::Receive<core::OnGearChanged>().Subscribe(
      [this](const core::OnGearChanged& e) { OnGearChanged(e.NewGear); });
  _d2 = core::MessageBus::Receive<core::OnInputStarted>().Subscribe(
      [this](const core::OnInputStarted&) { OnInputStarted(); });
  _d3 = core::MessageBus::Receive<core::OnInputFinished>().Subscribe(
      [this](const core::OnInputFinished&) { OnInputFinished(); });
  _d4 = core::MessageBus::Receive<core::OnLevelFinished>().Subscribe(
      [this](const core::OnLevelFinished&) { AbruptStop(); });
  _d5 = core::MessageBus::Receive<core::OnCarSelected>().Subscribe([this](const core::OnCarSelected& e) {
    if (e.SelectedCar) OnCarSelected(*e.SelectedCar);
  });
}

void PlayerCar::Start() {
  ChooseCar();
  // Subscribed after the first choice, so only later purchases or swaps in the shop reach
  // SelectEquippedCar.
  _d6 = core::MessageBus::Receive<core::OnEquipShopItem>().Subscribe([this](const core::OnEquipShopItem& e) {
    if (IsCarItem(e.ShopItem)) SelectEquippedCar();
  });
  _d7 = core::MessageBus::Receive<core::OnLevelFinished>().Subscribe(
      [this](const core::OnLevelFinished&) { EndLevelSubscriptions(); });
  _d8 = core::MessageBus::Receive<core::OnRestart>().Subscribe(
      [this](const core::OnRestart&) { EndLevelSubscriptions(); });
}

void PlayerCar::ChooseCar() {
  core::GameManager* gm = core::GameManager::Instance();
  if (!gm || !gm->CurrentCar().IsAlive()) return;
  std::shared_ptr<const CarTemplate> chosen;
  const Level* level = gm->CurrentLevel();
  if (level && level->IsBonus()) {
    // Every bonus type other than Truck gets the limousine.
    const bool truck = level->BonusLevelType() == core::BonusLevelType::Truck;
    // The id has to be set before the steps below: SelectCar is given it, and IsTruck reads it to
    // pick the camera offset.
    gm->SetCurrentCarId(truck ? kTruckId : kLimoId);
    chosen = truck ? _truck : _limousine;
  } else {
    gm->SetCurrentCarId(gm->ShopEquippedCarId());
    chosen = EquippedTemplate(*gm);
  }
  if (CarSelectionController* selection = _carSelectionController.Get(); selection && chosen)
    selection->SelectCar(chosen, gm->CurrentCarId());
  // Runs even when no template was found. An ordinary car gets the main offset written back, which
  // undoes a truck offset left on the camera; without a manager the present offset is kept.
  if (platform::VirtualCamera* driving = DrivingCamera()) {
    const CameraManager* manager = CameraManager::Instance();
    driving->Body().SetFollowOffset(
        IsTruck() ? kTruckCameraOffset
                  : (manager ? manager->MainCamOffset() : driving->Body().FollowOffset()));
  }
}

void PlayerCar::SelectEquippedCar() {
  core::GameManager* gm = core::GameManager::Instance();
  CarSelectionController* selection = _carSelectionController.Get();
  if (!gm || !selection) return;
  if (auto chosen = EquippedTemplate(*gm)) selection->SelectCar(chosen, gm->CurrentCarId());
}

void PlayerCar::OnGearChanged(EGear gear) {
  // The throttle keeps its size and takes its sign from the gear: 0.8 becomes -0.8 in R and 0.8
  // again in D, and other gears leave it alone. The vehicle receives the new value at the next
  // OnInputStarted.
  if (gear == EGear::R) _throttle = -std::fabs(_throttle);
  if (gear == EGear::D) _throttle = std::fabs(_throttle);
  if (!IsTruck()) return;
  if (platform::VirtualCamera* driving = DrivingCamera()) {
    platform::Vec3 offset = driving->Body().FollowOffset();
    // In D the truck's camera sits at negative z, in any other gear at positive z: -12 turns into
    // 12 and back. Working from the absolute value makes a repeated gear event harmless.
    offset.z = gear == EGear::D ? -std::fabs(offset.z) : std::fabs(offset.z);
    driving->Body().SetFollowOffset(offset);
  }
}

void PlayerCar::OnInputStarted() {
  if (platform::VehicleController* v = _vehicleControl.Get()) v->SetThrottle(_throttle);
  _isInputActive = true;
}

void PlayerCar::OnInputFinished() {
  if (platform::VehicleController* v = _vehicleControl.Get()) v->SetThrottle(0);
  _isInputActive = false;
}

void PlayerCar::UpdateMovement() {
  platform::VehicleController* v = _vehicleControl.Get();
  if (!v || !_carConfig) return;
  // The config's value is the resting brake; the cases below replace it with full brake where
  // needed, and the main menu keeps it.
  float brake = _carConfig->AlwaysBrakeValue;
  switch (CurrentState()) {
    case core::GameState::Loading:
    case core::GameState::LevelPassed:
    case core::GameState::GameOver:
      brake = 1;
      break;
    case core::GameState::Playing: {
      const float speed = _carConfig->ForwardSpeed;
      const EGear gear = CurrentGear();
      // Full brake while the car still rolls against the chosen gear, for example forwards in R.
      // Once the speed is within kBrakeSpeed of zero the brake is let go and the throttle can turn
      // the motion round.
      if ((speed > kBrakeSpeed && gear == EGear::R) || (speed < -kBrakeSpeed && gear == EGear::D)) brake = 1;
      // There is no coasting: letting go of the input brakes fully.
      if (!_isInputActive) brake = 1;
      break;
    }
    case core::GameState::MainMenu:
      break;
  }
  v->SetBrake(brake);
}

void PlayerCar::HandleSteer() {
  platform::VehicleController* v = _vehicleControl.Get();
  if (!v) return;
  const SteeringWheel* wheel = SteeringWheel::Instance();
  // Without a steering wheel the car steers straight ahead.
  _steer = std::clamp(wheel ? wheel->AngleNormalized() : 0.0f, -1.0f, 1.0f);
  v->SetSteer(_steer);
}

void PlayerCar::IncreaseDriveForceOnLowSpeed(float dt) {
  platform::VehicleController* v = _vehicleControl.Get();
  if (!v || !_carConfig) return;
  // The force grows by time, not by frame: a multiplier of 100 adds 2 over a 0.02 second frame.
  // Above the speed limit it stops growing but keeps what it gained until the input ends.
  if (_isInputActive) {
    // No upper bound: a car held against a wall keeps pushing harder.
    if (std::fabs(_carConfig->ForwardSpeed) < kBoostSpeedLimit)
      v->SetMaxDriveForce(v->MaxDriveForce() + dt * float(_carConfig->DriveForceMultiplier));
  } else if (_carInitialMaxDriveForce) {
    // Drops the whole boost in one step, back to the force recorded when the car was selected.
    v->SetMaxDriveForce(*_carInitialMaxDriveForce);
  }
}

void PlayerCar::Update() {
  if (!_vehicleControl.IsAlive()) return;
  UpdateMovement();
  HandleSteer();
  IncreaseDriveForceOnLowSpeed(platform::Time::DeltaTime());
}

platform::Routine PlayerCar::CalculateSpeed() {
  for (;;) {
    while (!_rigidbody.IsAlive() || !_vehicleControl.IsAlive()) co_await platform::NextFrame{};
    // Nothing suspends between the check above and these reads, so both objects are still alive
    // here.
    const platform::Vec3 v = _rigidbody->Velocity();
    const platform::Vec3 f = _vehicleControl->Forward();
    // Velocity along the car's heading, on the ground plane only, so falling does not count.
    // Moving at z -3 while facing z 1 gives -3: negative means reversing.
    if (_carConfig) _carConfig->ForwardSpeed = v.x * f.x + v.z * f.z;
    co_await _waitALittle;
  }
}

void PlayerCar::OnCarSelected(DeformableCar& car) {
  _rigidbody = car.Rigidbody();
  _vehicleControl = car.VehicleController();
  // Recorded before Update can boost this car, because it is the value the force returns to when
  // input ends.
  if (platform::VehicleController* v = _vehicleControl.Get()) _carInitialMaxDriveForce = v->MaxDriveForce();
  if (platform::GameObject* mirror = _rearMirrorCamera.Get()) {
    mirror->GetTransform().SetParent(&car.GetTransform(), true);
    if (auto* camera = mirror->GetComponent<platform::Camera>()) camera->SetEnabled(true);
    if (CarSelectionController* selection = _carSelectionController.Get())
      selection->AddCarriedObject(*mirror);
  }
  // The old routine is stopped first so that just one writes the speed. The body and controller
  // are set above because a routine's first pass runs inside StartRoutine.
  StopRoutine(_speedCalculationRoutine);
  _speedCalculationRoutine = StartRoutine(CalculateSpeed());
  // Has to follow the parenting above, so that the mirror's camera is among the car's children
  // when they are searched.
  DropDuplicateCamera(car);
}

void PlayerCar::DropDuplicateCamera(DeformableCar& car) {
  const std::vector<platform::Camera*> cameras = car.Object().GetComponentsInChildren<platform::Camera>(true);
  if (cameras.size() < 2) return;
  platform::Camera* first = cameras[0];
  platform::Camera* second = cameras[1];
  // Of the first two cameras found, the lower goes: heights 1.2 and 0.9 pick the second. At equal
  // heights the first is picked.
  platform::Camera* lower =
      second->GetTransform().Position().y < first->GetTransform().Position().y ? second : first;
  // The rear mirror is reused for every car: the other one goes instead.
  const platform::GameObject* mirror = _rearMirrorCamera.Get();
  // Also true for a camera whose object is an ancestor of the mirror, since destroying that object
  // would take the mirror with it.
  const auto holdsMirror = [&](const platform::Camera* c) {
    return mirror && (&c->Object() == mirror || mirror->GetTransform().IsChildOf(c->GetTransform()));
  };
  if (holdsMirror(lower)) lower = lower == first ? second : first;
  // Gives up when the other camera holds the mirror too, or when the camera sits on the car's root
  // object, whose destruction would remove the whole car.
  if (holdsMirror(lower) || &lower->Object() == &car.Object()) return;
  platform::Engine::Current().Destroy(lower->Object());
}

void PlayerCar::AbruptStop() {
  // Ends its own subscription, so a second OnLevelFinished does not start another stop.
  _d4.Reset();
  platform::Rigidbody* body = _rigidbody.Get();
  if (!body || !_carConfig) return;
  // The tween is linked to this component's life, not the car's, so its callbacks hold a Ref and
  // check it on each step in case the body goes first.
  platform::Ref<platform::Rigidbody> ref = body;
  _stopTween = platform::Tweens::To([ref] { return ref ? ref->Velocity() : platform::Vec3{}; },
                                    [ref](platform::Vec3 v) {
                                      if (ref) ref->SetVelocity(v);
                                    },
                                    platform::Vec3{}, _carConfig->AbruptStopDuration)
                   .SetLink(GetLifeToken());
}

// Gear and input subscriptions are kept, so those events are still handled until destruction.
// After this a newly selected or equipped car is ignored.
void PlayerCar::EndLevelSubscriptions() {
  _d5.Reset();
  _d6.Reset();
  _d7.Reset();
  _d8.Reset();
}

void PlayerCar::OnDestroy() {
  // The config is shared and can outlive this component; a speed left in it would be read as the
  // car still moving.
  if (_carConfig) _carConfig->ForwardSpeed = 0;
  StopRoutine(_speedCalculationRoutine);
  _stopTween.Kill();
  for (core::Subscription* d : {&_d1, &_d2, &_d3, &_d4, &_d5, &_d6, &_d7, &_d8}) d->Reset();
}

}  // namespace gameplay
