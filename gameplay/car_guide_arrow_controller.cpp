/*
 * Shows a guide arrow at the car once the player has been idle for a while, and hides it on the
 * next input. OnInputFinished starts the idle timer through SubscribeForGuidance, and ShowArrow
 * runs when it expires; OnInputStarted cancels the wait. A finished level or a good enough parking
 * sample leads to EndGuidance, which sets _ended and so blocks later waits.
 */
#include "gameplay/car_guide_arrow_controller.h"

#include "core/flow/game_manager.h"
#include "core/game_events.h"
#include "gameplay/deformable_car.h"
#include "gameplay/level.h"
#include "gameplay/park_spot.h"

namespace gameplay {

platform::Transform* CarGuideArrowController::GuideArrow() const {
  platform::GameObject* o = _guideArrow.Get();
  return o ? &o->GetTransform() : nullptr;
}

platform::Transform* CarGuideArrowController::TargetParkSpot() const {
  platform::GameObject* o = _targetParkSpot.Get();
  return o ? &o->GetTransform() : nullptr;
}

platform::Transform* CarGuideArrowController::Car() const {
  // A source that is set has the last word: if it returns null, the game manager is not asked and
  // no arrow is shown.
  if (_carSource) return _carSource();
  const core::GameManager* gm = core::GameManager::Instance();
  DeformableCar* car = gm ? gm->CurrentCarInstance().Get() : nullptr;
  return car ? &car->GetTransform() : nullptr;
}

void CarGuideArrowController::HideArrow() {
  if (platform::GameObject* arrow = _guideArrow.Get()) arrow->SetActive(false);
}

void CarGuideArrowController::ShowArrow() {
  platform::GameObject* arrow = _guideArrow.Get();
  platform::Transform* car = Car();
  platform::Transform* target = TargetParkSpot();
  // Without a car or a spot there is nothing to point from or at.
  if (!arrow || !car || !target) return;
  // The arrow is moved while hidden, so it is not seen at its old place. LookAt comes after the
  // move because the direction depends on the position, and it is not updated while the arrow is
  // shown.
  arrow->SetActive(false);
  arrow->GetTransform().SetPosition(car->Position());
  arrow->SetActive(true);
  arrow->GetTransform().LookAt(target->Position());
}

void CarGuideArrowController::SubscribeForGuidance() {
  if (_ended) return;
  // Each call restarts the wait. With 0.5 s, calls at 2.0 and 2.3 show the arrow at 2.8, not at
  // 2.5.
  _d1.Cancel();
  _d1 = platform::Timer::After(_idleStateStartDuration, [this] { ShowArrow(); });
}

void CarGuideArrowController::EndGuidance() {
  _ended = true;
  _d1.Cancel();
  _parkingDelay.Cancel();
  _d2.Reset();
  _d3.Reset();
  _d5.Reset();
  HideArrow();
}

void CarGuideArrowController::Awake() {
  HideArrow();
  _d2 = core::MessageBus::Receive<core::OnInputFinished>().Subscribe(
      [this](const core::OnInputFinished&) { SubscribeForGuidance(); });
  _d3 = core::MessageBus::Receive<core::OnInputStarted>().Subscribe([this](const core::OnInputStarted&) {
    _d1.Cancel();
    HideArrow();
  });
  _d4 = core::MessageBus::Receive<core::OnLevelFinished>().Subscribe(
      [this](const core::OnLevelFinished&) { EndGuidance(); });
  // Parking samples from the first second are not heard. After that a share of 0.5 still keeps the
  // guidance, while 0.51 ends it.
  _parkingDelay = platform::Timer::After(kParkingSubscribeDelay, [this] {
    _d5 = core::MessageBus::Receive<core::OnCarParking>().Subscribe([this](const core::OnCarParking& e) {
      if (e.ParkingPercentage > kEndShare) EndGuidance();
    });
  });
}

void CarGuideArrowController::Start() {
  // The first spot, taken once: the arrow keeps pointing at it.
  if (const Level* level = GetComponentInParent<Level>(true)) {
    const auto& spots = level->ParkSpots();
    // A negative index becomes a huge size_t and fails the range check below, which leaves the
    // arrow without a target.
    const size_t index = size_t(level->TargetParkSpotIndex());
    if (index < spots.size())
      if (ParkSpot* spot = spots[index].Get()) _targetParkSpot = &spot->Object();
  }
  SubscribeForGuidance();
}

void CarGuideArrowController::OnDestroy() {
  _d1.Cancel();
  _parkingDelay.Cancel();
  _d2.Reset();
  _d3.Reset();
  _d4.Reset();
  _d5.Reset();
  HideArrow();
}

}  // namespace gameplay
