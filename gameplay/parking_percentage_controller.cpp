/*
 * Measures how far the selected car covers the sought spot by casting a square grid of downward
 * rays and publishing the share that hit. A routine repeats the pass; the start timer or a car
 * selection starts it afresh, and a finished level stops it. Passes use the stored width and
 * length, so CalculateBounds has to run after the mesh is set and before the figures mean
 * anything.
 */
#include "gameplay/parking_percentage_controller.h"

#include "core/game_events.h"
#include "gameplay/deformable_car.h"
#include "gameplay/level.h"
#include "platform/engine/engine.h"
#include "platform/physics/queries.h"
#include "platform/render/debug.h"
#include "platform/render/mesh.h"

namespace gameplay {

using platform::Vec3;

namespace {
// Shared by all controllers, and built on first call, so it can be set at any point of start-up.
std::function<std::string()>& CarIdSource() {
  static std::function<std::string()> source;
  return source;
}
ParkingPercentageController::RayCast& RayCaster() {
  static ParkingPercentageController::RayCast cast;
  return cast;
}
}  // namespace

void ParkingPercentageController::SetCurrentCarIdSource(std::function<std::string()> source) {
  CarIdSource() = std::move(source);
}
void ParkingPercentageController::ResetCurrentCarIdSource() { CarIdSource() = nullptr; }
void ParkingPercentageController::SetRayCast(RayCast cast) { RayCaster() = std::move(cast); }
void ParkingPercentageController::ResetRayCast() { RayCaster() = nullptr; }

std::string ParkingPercentageController::CurrentCarId() const {
  return CarIdSource() ? CarIdSource()() : std::string();
}

const Level* ParkingPercentageController::OwnLevel() const {
  const uint64_t shape = Object().GetEngine().StructureVersion();
  // The cached pointer is used only while the version matches. A lookup that found no level is
  // cached too, so it is not repeated on every call.
  if (_levelShape != shape) {
    _level = Object().GetComponentInParent<Level>(true);
    _levelShape = shape;
  }
  return _level;
}

bool ParkingPercentageController::IsBonus() const {
  const Level* level = OwnLevel();
  return level && level->IsBonus();
}

void ParkingPercentageController::SetCarMesh(platform::SkinnedMeshRenderer* mesh) { _carMesh = mesh; }

void ParkingPercentageController::CalculateBounds() {
  const platform::SkinnedMeshRenderer* mesh = _carMesh.Get();
  // Without a mesh the previous width and length stay in force.
  if (!mesh) return;
  const platform::Bounds b = mesh->LocalBounds();
  _carWidth = b.size.x;
  _carLength = b.size.z;
  if (!IsBonus()) return;
  const std::string id = CurrentCarId();
  if (id == "Limo") {
    // The limousine's mesh is modelled a hundred times smaller than it shows.
    _carWidth *= 100;
    // Bounds of 0.02 by 0.05 become 2 by 5.
    _carLength *= 100;
  } else if (id == "Truck") {
    // The body mesh is the cab; the trailer behind it is as long again.
    _carLength *= 2;
  }
}

void ParkingPercentageController::CastRays() {
  platform::GameObject* car = _playerCar.Get();
  if (!car) return;
  const platform::Transform& t = car->GetTransform();
  const Vec3 p = t.Position();
  const Vec3 r = t.Right();
  const Vec3 f = t.Forward();
  const float w = _carWidth, l = _carLength;
  const int n = _resolution;
  Vec3 corner = p - r * (w / 2) - f * (l / 2);  // rear left
  // The truck's length is already doubled here. A cab 6 long gives l = 12: the corner moves from 6
  // to 9 behind the car's position, so the grid runs from 9 behind to 3 ahead, covering trailer
  // and cab.
  if (IsBonus() && CurrentCarId() == "Truck") corner = corner + f * (l * -0.25f);

  const size_t count = size_t(n) * size_t(n);
  _rayOrigins.resize(count);
  _rayHits.resize(count);
  // The steps start on the rear left corner and stop one short of the far edges: with 10 rays a
  // side, the last row lies at 0.9 of the width or length.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      _rayOrigins[size_t(i * n + j)] =
          corner + Vec3::Up() * kRayHeight + r * (w * float(i) / float(n)) + f * (l * float(j) / float(n));

  int hits = 0;
  const RayCast& cast = RayCaster();
  if (cast) {
    for (const Vec3& origin : _rayOrigins)
      if (cast(origin, Vec3::Down(), kRayHeight, _parkSpotLayerMask)) ++hits;
  } else {
    // All rays in one query: park spots are triggers.
    hits = int(platform::Physics::RaycastAll(_rayOrigins, Vec3::Down(), kRayHeight, _parkSpotLayerMask,
                                             platform::QueryTriggerInteraction::Collide, _rayHits));
  }
  if (_debugMode)
    for (const Vec3& origin : _rayOrigins)
      platform::DebugLines::Add(origin, origin + Vec3::Down() * kRayHeight, platform::Color::Red(), 1);
  // 85 hits out of 100 rays give 0.85. The value is stored before publishing, so a subscriber that
  // asks this object gets the new one. Publishing comes last because a subscriber may finish the
  // level, which calls StopRoutine during this very pass.
  _parkingPercentage = float(hits) / float(n * n);
  core::MessageBus::Publish(core::OnCarParking(_parkingPercentage));
}

platform::Routine ParkingPercentageController::CastRaysToParkSpot() {
  for (;;) {
    CastRays();
    co_await _waitALittle;
  }
}

void ParkingPercentageController::RestartRoutine() {
  StopRoutine();
  // The first pass runs inside StartRoutine, before its handle is known; a stop
  // asked for during that pass (the level finishing) is carried out after it.
  _starting = true;
  _stopWhileStarting = false;
  _routine = StartRoutine(CastRaysToParkSpot());
  _starting = false;
  if (_stopWhileStarting) StopRoutine();
}

void ParkingPercentageController::StopRoutine() {
  if (_starting) {
    _stopWhileStarting = true;
    return;
  }
  // The qualified name is needed: this class's own StopRoutine hides the base one that takes a
  // handle.
  if (_routine.IsRunning()) Component::StopRoutine(_routine);
  _routine.Reset();
}

// The car is stored first because the restart runs a pass immediately. The footprint is not
// recalculated here.
void ParkingPercentageController::SelectCar(platform::Transform& car) {
  _playerCar = &car.Object();
  RestartRoutine();
}

void ParkingPercentageController::Awake() {
  _d1 = platform::Timer::After(kStartDelay, [this] { RestartRoutine(); });
  _d2 = core::MessageBus::Receive<core::OnLevelFinished>().Subscribe([this](const core::OnLevelFinished&) {
    // Also from inside a pass (the level completes within a sample): the
    // routine then stops at its next wait.
    StopRoutine();
    // A level that finishes before the start delay is over would otherwise have sampling begin
    // after its end.
    _d1.Cancel();
  });
  _d3 = core::MessageBus::Receive<core::OnRestart>().Subscribe(
      [this](const core::OnRestart&) { DisposeAll(); });
  _d4 = core::MessageBus::Receive<core::OnCarSelected>().Subscribe([this](const core::OnCarSelected& e) {
    if (e.SelectedCar) SelectCar(e.SelectedCar->GetTransform());
  });
}

// Once this has run, neither the timer nor a car selection can start sampling again.
void ParkingPercentageController::DisposeAll() {
  _d1.Cancel();
  _d2.Reset();
  _d3.Reset();
  _d4.Reset();
}

void ParkingPercentageController::OnDestroy() { DisposeAll(); }

}  // namespace gameplay
