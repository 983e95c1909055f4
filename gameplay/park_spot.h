#pragma once
// One park spot: its coloured rectangle, its arrow (shown while the car stands
// on no spot) and its collider, which the parking sampler's rays hit.
#include "core/message_bus.h"
#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace platform {
class SpriteRenderer;
class Collider;
}  // namespace platform

namespace gameplay {

class ParkSpot : public platform::Component {
 public:
  static constexpr platform::Color kWhite{1, 1, 1, 1};
  static constexpr platform::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
  static constexpr platform::Color kGreen{0, 1, 0, 1};

  // Set by the builder before the spot wakes.
  void SetRenderer(platform::SpriteRenderer& renderer);
  void SetArrowIndicator(platform::GameObject& arrow) { _arrowIndicator = &arrow; }

  platform::Color RectangleColor() const;
  void SetRectangleColor(platform::Color colour);
  // The collider on the spot's own object, taken when it wakes.
  platform::Collider* Collider() const { return _collider.Get(); }
  platform::GameObject* ArrowIndicator() const { return _arrowIndicator.Get(); }
  // Puts the spot's object on the layer the sampler sees, or takes it off.
  void SetSought(bool sought);
  bool IsSought() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Ref<platform::SpriteRenderer> _renderer;
  platform::Ref<platform::GameObject> _arrowIndicator;
  platform::Ref<platform::Collider> _collider;
  core::Subscription _d1;
};

// Bobs a spot's arrow up and down for ever, when enabled.
class ParkSpotArrowMover : public platform::Component {
 public:
  void SetArrow(platform::Transform& arrow) { _arrow = &arrow.Object(); }
  bool IsArrowMovementEnabled() const { return _isArrowMovementEnabled; }
  void SetArrowMovementEnabled(bool enabled) { _isArrowMovementEnabled = enabled; }
  float ArrowOffset() const { return _arrowOffset; }
  float TweenDuration() const { return _tweenDuration; }

  void Awake() override;

 private:
  platform::Ref<platform::GameObject> _arrow;
  bool _isArrowMovementEnabled = false;
  float _arrowOffset = 2.5f;
  float _tweenDuration = 2.5f;
  platform::ScopedTween _tween;
};

}  // namespace gameplay
