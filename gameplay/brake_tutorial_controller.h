#pragma once
// The brake tutorial a level can carry: when play starts a pulsing finger asks
// the player to hold the wheel; when the car reaches the marked zone the game
// freezes (time scale 0) with the brake hint until the player lets go of the
// wheel, then the two barrier arms swing open.
#include <cstdint>
#include <memory>

#include "core/message_bus.h"
#include "gameplay/tutorial_hints.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace gameplay {

class BrakeTutorialController : public platform::Component {
 public:
  static constexpr float kFingerScale = 1.5f;
  static constexpr float kFingerPeriod = 1;
  static constexpr float kBarrierOpenAngle = -45;
  static constexpr float kBarrierOpenSeconds = 1;

  void SetHints(std::shared_ptr<const TutorialHints> hints) { _hints = std::move(hints); }
  void SetBarriers(platform::Transform* left, platform::Transform* right);
  void SetPlayerCarLayer(uint32_t mask) { _playerCarLayer = mask; }
  // The game stands frozen by this tutorial.
  bool IsHoldingFreeze() const { return _freezing; }

  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnDestroy() override;

 private:
  void ShowAccelerateHint();
  void HideAccelerateHint();
  void Unfreeze();
  void ReleaseFreeze();

  std::shared_ptr<const TutorialHints> _hints;
  platform::Ref<platform::GameObject> _barrierLeft, _barrierRight;
  uint32_t _playerCarLayer = 0;
  core::Subscription _d1, _d2, _d3, _d4, _d5;
  platform::ScopedTween _fingerTween;
  bool _freezing = false;
};

}  // namespace gameplay
