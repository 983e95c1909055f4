/*
 * Holds a coin's settings, its two running tweens and the flag that makes it pay only once. The
 * setters just store values, so the visual, the spin period and the tween choice must be set
 * before Start reads them. The other settings are read at pickup.
 */
#pragma once
// A coin on the road: spinning while it waits, paid once when the player's car
// drives through it, then carried up and away with the car and gone.
#include <cstdint>

#include "platform/engine/object.h"
#include "platform/render/animation.h"
#include "platform/tween/tween.h"

namespace gameplay {

class Collectible : public platform::Component {
 public:
  static constexpr int kDefaultReward = 50;

  void SetPlayerCarLayer(uint32_t mask) { _playerCarLayer = mask; }
  void SetVisual(platform::Transform& visual) { _collectibleVisual = &visual.Object(); }
  void SetCoinVfx(platform::GameObject& vfx) { _coinVFX = &vfx; }
  void SetCoinAnimator(platform::Animator* animator) { _coinAnimator = animator; }
  void SetTweenOverride(bool v) { _tweenOverride = v; }
  void SetMovePeriod(float s) { _collectibleMovePeriod = s; }
  void SetMoveYOffset(float v) { _collectibleMoveYOffset = v; }
  void SetDescendSpeed(float v) { _collectibleDescendSpeed = v; }
  void SetSpinPeriod(float s) { _collectibleSpinPeriod = s; }
  void SetSpinMultiplier(float v) { _collectibleSpinMultiplier = v; }

  // Becomes true on the first accepted contact and is never reset, so a coin cannot be used twice.
  bool IsPickedUp() const { return _isPickedUp; }
  bool IsSpinning() const { return _collectibleSpinTween.IsActive(); }

  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnDestroy() override;

 private:
  platform::Tween Spin(float period);

  uint32_t _playerCarLayer = 0;
  platform::Ref<platform::GameObject> _collectibleVisual;
  platform::Ref<platform::Animator> _coinAnimator;
  platform::Ref<platform::GameObject> _coinVFX;
  // Chooses between the tweened pickup and the Animator one; when false, the coin does not get its
  // waiting spin either.
  bool _tweenOverride = true;
  float _collectibleMovePeriod = 1;
  float _collectibleMoveYOffset = 1;
  // Used negated as the final local height: 3.5 ends at y -3.5.
  float _collectibleDescendSpeed = 3.5f;
  float _collectibleSpinPeriod = 1;
  // Divides the spin period at pickup, so it must not be 0.
  float _collectibleSpinMultiplier = 4;
  platform::ScopedTween _collectibleMoveTween, _collectibleSpinTween;
  bool _isPickedUp = false;
  static int _coinPickupHash;
};

}  // namespace gameplay
