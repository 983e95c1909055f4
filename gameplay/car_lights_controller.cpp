/*
 * Drives the lights of the selected car and the rear-mirror views. CarLightsController polls the
 * brake on every Update, while its idle blink is steered by messages: input finished or a new car
 * starts the wait, input started ends both wait and blink. RearMirrorController switches its child
 * objects by gear and hides them when a level starts, finishes or restarts.
 */
#include "gameplay/car_lights_controller.h"

#include "core/game_events.h"
#include "gameplay/deformable_car.h"
#include "platform/input/input.h"
#include "platform/physics/vehicle_controller.h"

namespace gameplay {

void CarLightsController::ShowHighlights(bool shown) {
  if (platform::GameObject* h = _highlights.Get()) h->SetActive(shown);
}

void CarLightsController::StopBlinking() {
  // Killed where it stands: the lights keep their state.
  _blinkSequence = platform::Tween{};
}

void CarLightsController::SubscribeForBlink() {
  StopBlinking();
  _d1.Cancel();
  // With the default values the blink begins 5 s after the last call and then repeats every 0.6 s:
  // 0.1 lit, 0.5 dark. The durations are read when the timer fires, so a later change waits for
  // the next sequence.
  _d1 = platform::Timer::After(_idleStateStartDuration, [this] {
    platform::Sequence s = platform::Tweens::NewSequence();
    s.AppendCallback([this] { ShowHighlights(true); })
        .AppendInterval(_blinkDuration)
        .AppendCallback([this] { ShowHighlights(false); })
        .AppendInterval(_pauseBetweenBlinks)
        .SetLoops(-1)
        .SetLink(GetLifeToken());
    _blinkSequence = s;
  });
}

void CarLightsController::BlinkLightsOnce() {
  ShowHighlights(true);
  _singleBlink = platform::Timer::After(kSingleBlink, [this] { ShowHighlights(false); });
}

void CarLightsController::SetLights(platform::VehicleController* vehicle, platform::GameObject* brakeLights,
                                    platform::GameObject* highlights) {
  _vehicleController = vehicle;
  _brakeLights = brakeLights;
  _highlights = highlights;
}

void CarLightsController::SelectCar(DeformableCar& car) {
  SetLights(car.VehicleController(), car.BrakeLights(), car.Highlights());
  SubscribeForBlink();
}

void CarLightsController::Awake() {
  _d2 = core::MessageBus::Receive<core::OnInputFinished>().Subscribe(
      [this](const core::OnInputFinished&) { SubscribeForBlink(); });
  _d3 = core::MessageBus::Receive<core::OnInputStarted>().Subscribe([this](const core::OnInputStarted&) {
    _d1.Cancel();
    StopBlinking();
    // Stopping may cut the blink in its lit phase, so the lights have to be put out here.
    ShowHighlights(false);
  });
  _d4 = core::MessageBus::Receive<core::OnLevelFinished>().Subscribe([this](const core::OnLevelFinished&) {
    _d1.Cancel();
    // Without these two subscriptions, input after the end of the level no longer starts the blink
    // or puts the lights out.
    _d2.Reset();
    _d3.Reset();
    StopBlinking();
  });
  _d5 = core::MessageBus::Receive<core::OnCarSelected>().Subscribe([this](const core::OnCarSelected& e) {
    if (e.SelectedCar) SelectCar(*e.SelectedCar);
  });
}

void CarLightsController::Start() { SubscribeForBlink(); }

void CarLightsController::Update() {
  if (const platform::VehicleController* vehicle = _vehicleController.Get())
    if (platform::GameObject* brake = _brakeLights.Get()) {
      // A brake of exactly 0.95 stays dark and 1 lights up. The object is touched only when the
      // state changes, not on every frame.
      const bool on = vehicle->Brake() > kBrakeLightInput;
      if (brake->ActiveSelf() != on) brake->SetActive(on);
    }
  if (platform::Input::GetKeyDown(platform::Key::Space) && _highlights.IsAlive()) BlinkLightsOnce();
}

void CarLightsController::OnDestroy() {
  _d1.Cancel();
  _singleBlink.Cancel();
  _d2.Reset();
  _d3.Reset();
  _d4.Reset();
  _d5.Reset();
  StopBlinking();
}

void RearMirrorController::ShowAll(bool shown) {
  for (const auto& o : _rearMirrorGOs)
    if (platform::GameObject* g = o.Get()) g->SetActive(shown);
}

void RearMirrorController::Awake() {
  // The views are collected once, so a child added after this point is not switched.
  for (platform::Transform* child : GetTransform().Children()) {
    child->Object().SetActive(false);
    _rearMirrorGOs.emplace_back(&child->Object());
  }
  _gear = core::MessageBus::Receive<core::OnGearChanged>().Subscribe([this](const core::OnGearChanged& e) {
    // Gears other than R and D leave the views as they are.
    if (e.NewGear == EGear::R) ShowAll(true);
    if (e.NewGear == EGear::D) ShowAll(false);
  });
  _started = core::MessageBus::Receive<core::OnLevelStarted>().Subscribe(
      [this](const core::OnLevelStarted&) { ShowAll(false); });
  _finished = core::MessageBus::Receive<core::OnLevelFinished>().Subscribe(
      [this](const core::OnLevelFinished&) { ShowAll(false); });
  _restart = core::MessageBus::Receive<core::OnRestart>().Subscribe(
      [this](const core::OnRestart&) { ShowAll(false); });
}

void RearMirrorController::OnDestroy() {
  _gear.Reset();
  _started.Reset();
  _finished.Reset();
  _restart.Reset();
}

}  // namespace gameplay
