#pragma once
// The selected car's lights: brake lights while the car brakes fully, an
// endless blink of the blink lights after a while without input, and one
// blink on the space key. A finished level leaves the lights as they are.
#include <vector>

#include "core/message_bus.h"
#include "platform/engine/object.h"
#include "platform/engine/timer.h"
#include "platform/tween/tween.h"

namespace platform {
class VehicleController;
}

namespace gameplay {

class DeformableCar;

class CarLightsController : public platform::Component {
 public:
  static constexpr float kBrakeLightInput = 0.95f;  // the standing brake (0.08) stays dark
  static constexpr float kSingleBlink = 0.1f;

  float IdleStateStartDuration() const { return _idleStateStartDuration; }
  void SetIdleStateStartDuration(float s) { _idleStateStartDuration = s; }
  float BlinkDuration() const { return _blinkDuration; }
  void SetBlinkDuration(float s) { _blinkDuration = s; }
  float PauseBetweenBlinks() const { return _pauseBetweenBlinks; }
  void SetPauseBetweenBlinks(float s) { _pauseBetweenBlinks = s; }

  // Takes the car's vehicle and lights (what OnCarSelected does).
  void SelectCar(DeformableCar& car);
  void SetLights(platform::VehicleController* vehicle, platform::GameObject* brakeLights,
                 platform::GameObject* highlights);
  void SubscribeForBlink();
  void BlinkLightsOnce();
  bool IsBlinking() const { return _blinkSequence.Get().IsActive(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StopBlinking();
  void ShowHighlights(bool shown);

  float _idleStateStartDuration = 5;
  float _blinkDuration = 0.1f;
  float _pauseBetweenBlinks = 0.5f;
  platform::Ref<platform::VehicleController> _vehicleController;
  platform::ScopedTween _blinkSequence;
  platform::Ref<platform::GameObject> _brakeLights, _highlights;
  platform::TimerHandle _d1, _singleBlink;
  core::Subscription _d2, _d3, _d4, _d5;
};

// Shows the rear-mirror views (its object's direct children) while reverse
// is engaged.
class RearMirrorController : public platform::Component {
 public:
  const std::vector<platform::Ref<platform::GameObject>>& RearMirrorGOs() const { return _rearMirrorGOs; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowAll(bool shown);

  std::vector<platform::Ref<platform::GameObject>> _rearMirrorGOs;
  core::Subscription _gear, _started, _finished, _restart;
};

}  // namespace gameplay
