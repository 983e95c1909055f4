#pragma once
// The 3D guide arrow: shown at the car half a second after the player lets go
// of the wheel, pointing at the level's first park spot, until the car is
// more than half on a spot. It never shows again in that level.
#include <functional>

#include "core/message_bus.h"
#include "platform/engine/object.h"
#include "platform/engine/timer.h"

namespace gameplay {

class CarGuideArrowController : public platform::Component {
 public:
  static constexpr float kParkingSubscribeDelay = 1;
  static constexpr float kEndShare = 0.5f;  // a sample above this ends the guidance

  void SetGuideArrow(platform::Transform* arrow) { _guideArrow = arrow ? &arrow->Object() : nullptr; }
  platform::Transform* GuideArrow() const;
  float IdleStateStartDuration() const { return _idleStateStartDuration; }
  void SetIdleStateStartDuration(float seconds) { _idleStateStartDuration = seconds; }
  // Where the car is; the game manager's current car instance when unset.
  void SetCarSource(std::function<platform::Transform*()> source) { _carSource = std::move(source); }
  platform::Transform* TargetParkSpot() const;
  bool IsGuidanceEnded() const { return _ended; }

  void SubscribeForGuidance();
  void SFG() { SubscribeForGuidance(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Transform* Car() const;
  void ShowArrow();
  void HideArrow();
  void EndGuidance();

  platform::Ref<platform::GameObject> _guideArrow;
  float _idleStateStartDuration = 0.5f;
  platform::Ref<platform::GameObject> _targetParkSpot;
  std::function<platform::Transform*()> _carSource;
  bool _ended = false;
  platform::TimerHandle _d1, _parkingDelay;
  core::Subscription _d2, _d3, _d4, _d5;
};

}  // namespace gameplay
