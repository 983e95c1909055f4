/*
 * Drives lane cars and shuttles with position tweens, throws cars that are hit and blinks lights
 * near the player. A lane's routine spawns cars and keeps each car and its tween at the same index
 * of two lists. Trigger zones invoke the lane's callbacks, which pause or resume those tweens. A
 * hit kills the car's drive tween, and the kill callback takes the car off both lists. Objects are
 * held through Ref and tested before use, as they may be destroyed first.
 */
#include "gameplay/traffic.h"

#include <algorithm>

#include "core/extensions.h"
#include "core/flow/game_manager.h"
#include "core/game_events.h"
#include "core/message_bus.h"
#include "gameplay/deformable_car.h"
#include "gameplay/level.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/types.h"

namespace gameplay {

using platform::GameObject;
using platform::Ref;
using platform::Vec3;

namespace {

// A position tween of an object, ending with it.
platform::Tween MoveTo(GameObject& object, Vec3 end, float speed) {
  // The callbacks run long after this call returns, so they capture a Ref and test it instead of
  // keeping the plain reference. The speed is in units per second: 20 units at speed 5 take 4 s.
  Ref<GameObject> ref(object);
  return platform::Tweens::To([ref] { return ref ? ref->GetTransform().Position() : Vec3{}; },
                              [ref](Vec3 p) {
                                if (GameObject* o = ref.Get()) o->GetTransform().SetPosition(p);
                              },
                              end, speed)
      .SetSpeedBased()
      .SetEase(platform::Ease::Linear)
      .SetLink(object.GetLifeToken());
}

}  // namespace

// --- lane ---

void StraightTrafficController::SetPoints(platform::Transform& start, platform::Transform& end) {
  _trafficStartPoint = &start.Object();
  _trafficEndPoint = &end.Object();
}

// Height is left out, so lane points above the road don't distort the comparison. Squares order
// the same way as distances, which saves the root.
float StraightTrafficController::SqrDist(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// The defaults of 5 and 3 give waits from 2 to 8 s. A period of 1 with a variance of 3 could draw
// -2, which becomes 0.1, so the spawn loop can't run without a pause.
float StraightTrafficController::SpawnWait(float period, float variance) {
  const float r = platform::Random::Range(-variance, variance);
  return std::max(kMinSpawnWait, period + r);
}

void StraightTrafficController::Awake() {
  _entered = _onPlayerCarEntered.Add([this] { PauseTraffic(); });
  _exited = _onPlayerCarExited.Add([this] { ResumeTraffic(); });
  _d1 = core::MessageBus::Receive<core::OnLevelFinished>().Subscribe(
      [this](const core::OnLevelFinished&) { Stop(); });
  // Spawns happen seconds apart: room for a handful of cars on the lane.
  _activeCars.reserve(16);
  _activeCarTweens.reserve(16);
}

// A lane stopped before its start doesn't begin to spawn.
void StraightTrafficController::Start() {
  if (!_stopped) _carSpawnRoutine = StartRoutine(SpawnCarsAtInterval());
}

void StraightTrafficController::OnDestroy() { Stop(); }

// Runs at the end of the level and again on destruction, so it has to bear a second call. Cars
// already on the lane keep driving, and the trigger zones no longer pause or resume them.
void StraightTrafficController::Stop() {
  _stopped = true;
  StopRoutine(_carSpawnRoutine);
  _d1.Dispose();
  _entered.Reset();
  _exited.Reset();
}

platform::Routine StraightTrafficController::SpawnCarsAtInterval() {
  platform::WaitForSeconds wait;
  for (;;) {
    wait.seconds = SpawnWait(_carSpawnPeriod, _carSpawnPeriodVariance);
    co_await wait;
    // The lane may have been stopped during the wait, so the flag is tested again before a spawn.
    if (_stopped) co_return;
    // A spawn due while the player's car holds the lane is dropped, not postponed.
    if (_isTrafficPaused) continue;
    SpawnCar();
  }
}

void StraightTrafficController::SpawnCar() {
  GameObject* startPoint = _trafficStartPoint.Get();
  GameObject* endPoint = _trafficEndPoint.Get();
  if (_trafficCars.empty() || !startPoint || !endPoint) return;
  const int index = platform::Random::Range(0, int(_trafficCars.size()));
  GameObject& car = _trafficCars[size_t(index)](GetTransform());
  platform::Transform& t = car.GetTransform();
  const Vec3 end = endPoint->GetTransform().Position();
  // The position has to be set before LookAt, which takes its direction from it.
  t.SetPosition(startPoint->GetTransform().Position());
  t.SetRotation({});
  t.LookAt(end);
  // Its body was made where the factory built it: move it along at once.
  if (auto* body = car.GetComponent<platform::Rigidbody>()) {
    body->SetPosition(t.Position());
    body->SetRotation(t.Rotation());
  }
  // Lanes drive on the ground, whatever the height of their points.
  platform::Tween tween = MoveTo(car, {end.x, 0, end.z}, _carSpeed);
  // Serves as a key to compare with, not to reach the car, which may be gone when the kill
  // callback runs.
  const GameObject* key = &car;
  Ref<GameObject> ref(car);
  tween.OnComplete([ref] {
    if (GameObject* o = ref.Get()) o->GetEngine().Destroy(*o);
  });
  // Leaves the lists however it ends: at the end point or thrown by a hit.
  tween.OnKill([this, key] { Forget(key); });
  // Hands the drive tween to the car, so that Explode can end it. A template without a
  // CarBehaviour still drives.
  if (auto* behaviour = car.GetComponent<CarBehaviour>()) behaviour->SetDriveTween(tween);
  _activeCars.emplace_back(car);
  _activeCarTweens.push_back(tween);
}

// Erases the same index from both lists; PauseTraffic pairs them by index and would otherwise
// pause the wrong car. A car that isn't listed changes nothing.
void StraightTrafficController::Forget(const GameObject* car) {
  for (size_t i = 0; i < _activeCars.size(); ++i) {
    if (_activeCars[i] == car) {
      _activeCars.erase(_activeCars.begin() + std::ptrdiff_t(i));
      _activeCarTweens.erase(_activeCarTweens.begin() + std::ptrdiff_t(i));
      return;
    }
  }
}

const platform::Transform* StraightTrafficController::PlayerCarTransform() const {
  // A source that was set decides alone: if it returns null, the game manager isn't asked.
  if (_playerCarSource) return _playerCarSource();
  // The car as it is now; the rig keeps the start pose the whole level.
  if (const core::GameManager* gm = core::GameManager::Instance()) {
    if (const DeformableCar* car = gm->CurrentCarInstance().Get()) return &car->GetTransform();
    if (const Level* level = gm->CurrentLevel())
      if (const platform::Component* playerCar = level->PlayerCar<platform::Component>())
        return &playerCar->GetTransform();
  }
  return nullptr;
}

// Holds the cars farther from the end point than the player. With the player 30 units from it, a
// car at 50 waits (900 < 2500), while one at 10 drives on and clears the lane.
void StraightTrafficController::PauseTraffic() {
  const GameObject* endPoint = _trafficEndPoint.Get();
  const platform::Transform* player = PlayerCarTransform();
  if (endPoint && player) {
    const Vec3 end = endPoint->GetTransform().Position();
    const float d = SqrDist(player->Position(), end);
    for (size_t i = 0; i < _activeCars.size(); ++i) {
      const GameObject* car = _activeCars[i].Get();
      // Only cars that have not passed the player's car yet wait.
      if (car && d < SqrDist(car->GetTransform().Position(), end)) _activeCarTweens[i].Pause();
    }
  }
  // Set even when the end point or the player is missing, so spawning is held in that case too.
  _isTrafficPaused = true;
}

void StraightTrafficController::ResumeTraffic() {
  // Play goes to every listed tween, including those that weren't paused.
  for (platform::Tween& t : _activeCarTweens) t.Play();
  _isTrafficPaused = false;
}

// --- lane trigger ---

void StraightTrafficTrigger::OnTriggerEnter(platform::Collider& other) {
  if (!core::Extensions::Contains(_playerCarLayer, other.Object().Layer())) return;
  if (StraightTrafficController* c = _trafficController.Get()) c->OnPlayerCarEntered().Invoke();
}

void StraightTrafficTrigger::OnTriggerExit(platform::Collider& other) {
  if (!core::Extensions::Contains(_playerCarLayer, other.Object().Layer())) return;
  if (StraightTrafficController* c = _trafficController.Get()) c->OnPlayerCarExited().Invoke();
}

// --- shuttle ---

void ObjectMover::Start() {
  GameObject* moving = _movingObject.Get();
  if (!moving) return;
  platform::Transform& t = moving->GetTransform();
  // Placed, turned and shown before the speed test, so an object without a usable speed still
  // stands at its start.
  t.SetPosition(_startPoint);
  t.LookAt(_endPoint);
  moving->SetActive(true);
  if (_moveSpeed <= 0) return;  // the loader refuses these; stay put rather than divide by it
  // -1 loops without end, and Restart jumps back to the start point instead of driving back.
  _moveTween = MoveTo(*moving, _endPoint, _moveSpeed).SetLoops(-1, platform::LoopType::Restart);
}

// --- NPC car ---

void CarBehaviour::Awake() {
  m_Rigidbody = GetComponent<platform::Rigidbody>();
  m_ObjectMover = GetComponent<ObjectMover>();
}

void CarBehaviour::OnCollisionEnter(const platform::Collision& collision) {
  if (collision.OtherLayer() != int(core::Layer::Car)) return;
  platform::Log::Info("Collided with car!");
  // A kinematic body doesn't react to forces, so it has to become dynamic before Explode pushes
  // it.
  if (platform::Rigidbody* body = m_Rigidbody.Get()) {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
  }
  // Without a contact point the blast is centred on the car itself.
  const Vec3 point = collision.ContactCount() > 0 ? collision.GetContact(0).point : GetTransform().Position();
  Explode(ForceAmount, point);
}

// Ends whatever tween moves the car, then pushes the body. It doesn't make the body dynamic;
// OnCollisionEnter does that beforehand, and another caller has to do the same.
void CarBehaviour::Explode(float forceAmount, Vec3 explosionPosition) {
  _exploded = true;
  // A shuttle gets its mover after the car itself is built.
  if (!m_ObjectMover) m_ObjectMover = GetComponent<ObjectMover>();
  if (ObjectMover* mover = m_ObjectMover.Get()) mover->KillTween();
  // A lane car would otherwise be dragged on along its lane.
  _driveTween.Kill();
  // VelocityChange ignores mass, so heavy and light cars are thrown alike.
  if (platform::Rigidbody* body = m_Rigidbody.Get())
    body->AddExplosionForce(forceAmount, explosionPosition, kExplosionRadius, kUpwardsModifier,
                            platform::ForceMode::VelocityChange);
}

// --- NPC lights ---

void NPCCarBlinkController::SetLightsOn(bool on) {
  if (GameObject* lights = _lights.Get()) lights->SetActive(on);
}

void NPCCarBlinkController::OnTriggerEnter(platform::Collider& other) {
  if (!_isBlinkingEnabled || !core::Extensions::Contains(_playerCarLayerMask, other.Object().Layer())) return;
  Ref<NPCCarBlinkController> self(this);
  // Builds the on and off callbacks; each holds a Ref to the controller and does nothing once it
  // is gone.
  auto set = [self](bool on) {
    return [self, on] {
      if (self) self->SetLightsOn(on);
    };
  };
  // With the default times one cycle lasts 0.6 s: lit for 0.1, dark for 0.5.
  platform::Sequence s = platform::Tweens::NewSequence();
  s.AppendCallback(set(true))
      .AppendInterval(_blinkDuration)
      .AppendCallback(set(false))
      .AppendInterval(_pauseBetweenBlinks)
      .SetLoops(-1)
      .SetLink(GetLifeToken());
  _blinkSequence = platform::Tween(s);
}

void NPCCarBlinkController::OnTriggerExit(platform::Collider& other) {
  if (!_isBlinkingEnabled || !core::Extensions::Contains(_playerCarLayerMask, other.Object().Layer())) return;
  // Killed before the lights go off, so no later step of the sequence can light them again.
  _blinkSequence.Kill(true);
  // Stopped blinking leaves the lights off, not caught mid-flash.
  SetLightsOn(false);
}

}  // namespace gameplay
