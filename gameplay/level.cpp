#include "gameplay/level.h"

#include <cmath>

#include "core/game_events.h"
#include "gameplay/park_spot.h"
#include "platform/base/log.h"

namespace gameplay {

namespace {
struct GameFlow {
  std::function<core::GameState()> gameState;
  std::function<bool()> progressGame;
};
GameFlow& Flow() {
  static GameFlow flow;
  return flow;
}
}  // namespace

void Level::SetGameStateSource(std::function<core::GameState()> source) {
  Flow().gameState = std::move(source);
}
void Level::SetProgressGame(std::function<bool()> progress) { Flow().progressGame = std::move(progress); }
void Level::ResetGameFlow() { Flow() = {}; }

void Level::SetPlayerCar(platform::Component& car, std::function<float()> forwardSpeed) {
  _playerCar = &car;
  _forwardSpeed = std::move(forwardSpeed);
}

platform::Transform* Level::CarRig() const {
  platform::Component* car = _playerCar.Get();
  return car ? car->GetTransform().Parent() : nullptr;
}

platform::Transform* Level::StartPoint() const {
  platform::GameObject* o = _startPoint.Get();
  return o ? &o->GetTransform() : nullptr;
}

void Level::AddParkSpot(ParkSpot& spot) { _parkSpots.emplace_back(spot); }

ParkSpot* Level::TargetParkSpot() const { return _targetParkSpot.Get(); }

void Level::SetTarget(int index) {
  if (ParkSpot* old = _targetParkSpot.Get()) old->SetSought(false);
  _targetParkSpotIndex = index;
  _targetParkSpot = index >= 0 && size_t(index) < _parkSpots.size() ? _parkSpots[size_t(index)] : nullptr;
  if (ParkSpot* spot = _targetParkSpot.Get()) spot->SetSought(true);
}

void Level::Awake() {
  successTimer = 0;
  _d1 = core::MessageBus::Receive<core::OnCarParking>().Subscribe(
      [this](const core::OnCarParking& e) { OnSample(e.ParkingPercentage); });
}

void Level::Start() {
  if (_parkSpots.empty()) {
    // The loader rejects such files; a level built by hand may still lack spots.
    platform::Log::Error("Level '" + Name() + "' has no park spot");
    return;
  }
  // Only the target stands where the sampler looks.
  for (const auto& spot : _parkSpots)
    if (spot) spot->SetSought(false);
  _targetParkSpot = nullptr;
  SetTarget(_targetParkSpotIndex);
  _isCompleted = false;
  if (platform::Transform* rig = CarRig(); rig && StartPoint()) {
    rig->SetPosition(StartPoint()->Position());
    rig->SetRotation(StartPoint()->Rotation());
  }
  if (ParkSpot* target = TargetParkSpot()) target->SetRectangleColor(ParkSpot::kYellow);
  if (IsTruckBonus()) _successThreshold = kTruckSuccessThreshold;
}

void Level::OnDestroy() { _d1.Reset(); }

void Level::OnSample(float fraction) {
  ParkSpot* target = TargetParkSpot();
  if (!target) return;
  if (Flow().gameState && Flow().gameState() != core::GameState::Playing) {
    // A run of good samples must happen in play; one begun before a pause or a
    // game over does not carry on afterwards.
    successTimer = 0;
    return;
  }
  const float speed = _forwardSpeed ? _forwardSpeed() : 0.0f;
  const bool good = fraction >= _successThreshold && std::abs(speed) < kStillSpeed;
  if (!good && !_isCompleted) {
    successTimer = 0;
    target->SetRectangleColor(ParkSpot::kYellow);
    return;
  }
  target->SetRectangleColor(ParkSpot::kGreen);
  if (_isCompleted) return;
  ++successTimer;
  if (float(successTimer) >= _successDuration) ProceedToNext();
}

void Level::ProceedToNext() {
  if (_targetParkSpotIndex + 1 < int(_parkSpots.size())) {
    // Each spot needs its own run of good samples, begun once it is the target.
    SetTarget(_targetParkSpotIndex + 1);
    successTimer = 0;
    return;
  }
  if (_isCompleted) return;
  // Latched before the call, so a pass taken cannot be reported twice.
  _isCompleted = true;
  if (!Flow().progressGame || Flow().progressGame()) return;
  // Refused (a dying car): the spot must be reached afresh once the game allows it.
  _isCompleted = false;
  successTimer = 0;
}

}  // namespace gameplay
