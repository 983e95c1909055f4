#pragma once
// Traffic: lanes that spawn cars at a start point and drive them to an end
// point, the trigger zones that hold a lane while the player's car is in them,
// cars shuttling between two points, NPC cars thrown aside when hit, and NPC
// lights that blink while the player's car is near.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/callback_list.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"

namespace platform {
class Rigidbody;
}

namespace gameplay {

class ObjectMover;

// Builds one car of a lane's template list under `parent`.
using TrafficCarFactory = std::function<platform::GameObject&(platform::Transform& parent)>;

class StraightTrafficController : public platform::Component {
 public:
  // A wait between spawns never drops below this, whatever period and variance.
  static constexpr float kMinSpawnWait = 0.1f;

  void SetTrafficCars(std::vector<TrafficCarFactory> cars) { _trafficCars = std::move(cars); }
  void SetPoints(platform::Transform& start, platform::Transform& end);
  void SetCarSpawnPeriod(float seconds) { _carSpawnPeriod = seconds; }
  void SetCarSpawnPeriodVariance(float seconds) { _carSpawnPeriodVariance = seconds; }
  void SetCarSpeed(float speed) { _carSpeed = speed; }
  // The transform the lane compares with when the player's car enters; by
  // default the game's current car instance, else the level's PlayerCar.
  void SetPlayerCarSource(std::function<const platform::Transform*()> source) {
    _playerCarSource = std::move(source);
  }

  core::CallbackList<>& OnPlayerCarEntered() { return _onPlayerCarEntered; }
  core::CallbackList<>& OnPlayerCarExited() { return _onPlayerCarExited; }

  void PauseTraffic();
  void ResumeTraffic();
  bool IsTrafficPaused() const { return _isTrafficPaused; }
  bool IsStopped() const { return _stopped; }
  const std::vector<platform::Ref<platform::GameObject>>& ActiveCars() const { return _activeCars; }
  const std::vector<platform::Tween>& ActiveCarTweens() const { return _activeCarTweens; }

  // Squared distance in the ground plane.
  static float SqrDist(platform::Vec3 a, platform::Vec3 b);
  // period + r, r uniform in [-variance, variance], floored at kMinSpawnWait.
  static float SpawnWait(float period, float variance);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Routine SpawnCarsAtInterval();
  void SpawnCar();
  void Forget(const platform::GameObject* car);
  void Stop();
  const platform::Transform* PlayerCarTransform() const;

  std::vector<TrafficCarFactory> _trafficCars;
  platform::Ref<platform::GameObject> _trafficStartPoint, _trafficEndPoint;
  float _carSpawnPeriod = 5;
  float _carSpawnPeriodVariance = 3;
  float _carSpeed = 5;
  bool _isTrafficPaused = false;
  bool _stopped = false;
  std::function<const platform::Transform*()> _playerCarSource;
  std::vector<platform::Ref<platform::GameObject>> _activeCars;
  std::vector<platform::Tween> _activeCarTweens;
  platform::RoutineHandle _carSpawnRoutine;
  core::Subscription _d1;
  core::Subscription _entered, _exited;
  core::CallbackList<> _onPlayerCarEntered, _onPlayerCarExited;
};

class StraightTrafficTrigger : public platform::Component {
 public:
  void SetTrafficController(StraightTrafficController& c) { _trafficController = &c; }
  void SetPlayerCarLayer(uint32_t mask) { _playerCarLayer = mask; }
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  platform::Ref<StraightTrafficController> _trafficController;
  uint32_t _playerCarLayer = 0;
};

// Moves an object from a start point to an end point and jumps back, for ever.
class ObjectMover : public platform::Component {
 public:
  void SetMovingObject(platform::Transform& t) { _movingObject = &t.Object(); }
  void SetPoints(platform::Vec3 start, platform::Vec3 end) {
    _startPoint = start;
    _endPoint = end;
  }
  void SetMoveSpeed(float speed) { _moveSpeed = speed; }
  void KillTween() { _moveTween.Kill(); }
  bool IsMoving() const { return _moveTween.IsActive(); }

  void Start() override;
  void OnDestroy() override { KillTween(); }

 private:
  platform::Ref<platform::GameObject> _movingObject;
  platform::Vec3 _startPoint{}, _endPoint{};
  float _moveSpeed = 5;
  platform::ScopedTween _moveTween;
};

// An NPC car with a kinematic body, thrown aside when the player's car hits it.
class CarBehaviour : public platform::Component {
 public:
  static constexpr float kExplosionRadius = 20;
  static constexpr float kUpwardsModifier = 1;

  float ForceAmount = 50;

  // The lane's drive of this car, stopped when the car is thrown.
  void SetDriveTween(platform::Tween tween) { _driveTween = tween; }
  void Explode(float forceAmount, platform::Vec3 explosionPosition);
  bool HasExploded() const { return _exploded; }

  void Awake() override;
  void OnCollisionEnter(const platform::Collision& collision) override;

 private:
  platform::Ref<platform::Rigidbody> m_Rigidbody;
  platform::Ref<ObjectMover> m_ObjectMover;
  platform::Tween _driveTween;
  bool _exploded = false;
};

class NPCCarBlinkController : public platform::Component {
 public:
  void SetBlinkingEnabled(bool enabled) { _isBlinkingEnabled = enabled; }
  void SetTimes(float on, float off) {
    _blinkDuration = on;
    _pauseBetweenBlinks = off;
  }
  void SetPlayerCarLayerMask(uint32_t mask) { _playerCarLayerMask = mask; }
  void SetLights(platform::GameObject& lights) { _lights = &lights; }
  bool IsBlinking() const { return _blinkSequence.IsActive(); }

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  void SetLightsOn(bool on);

  bool _isBlinkingEnabled = false;
  float _blinkDuration = 0.1f;
  float _pauseBetweenBlinks = 0.5f;
  uint32_t _playerCarLayerMask = 0;
  platform::Ref<platform::GameObject> _lights;
  platform::ScopedTween _blinkSequence;
};

}  // namespace gameplay
