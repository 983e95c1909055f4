#pragma once
// Sparks and a short haptic at hits, at most one a second.
#include <cstdint>
#include <functional>

#include "core/message_bus.h"
#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "platform/engine/timer.h"

namespace platform {
class Collision;
}

namespace gameplay {

class CarHitParticleController : public platform::Component {
 public:
  static constexpr float kCooldown = 1;
  // Makes one spark effect at a world point (the spark template).
  using SparkTemplate = std::function<void(platform::Vec3 point)>;

  void SetCollisionLayers(uint32_t mask) { _collisionLayers = mask; }
  // A plain spark under the current level when unset.
  void SetSparkleParticle(SparkTemplate spark) { _sparkleParticle = std::move(spark); }
  // The light-impact haptic, played whatever the vibration setting.
  void SetHaptic(std::function<void()> haptic) { _haptic = std::move(haptic); }
  bool IsOnCooldown() const { return _isOnCooldown; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnHit(const platform::Collision& collision);
  void MakeSpark(platform::Vec3 point) const;

  uint32_t _collisionLayers = 0;
  SparkTemplate _sparkleParticle;
  std::function<void()> _haptic;
  core::Subscription _d1;
  bool _isOnCooldown = false;
  platform::TimerHandle _cooldown;
};

}  // namespace gameplay
