#pragma once
// The car's health for one level: loaded when the level starts, lowered by
// hits (by speed and surface, with a short cooldown), shown as smoke and then
// fire at the bonnet, and at zero the wheel is frozen and the level ends in
// GameOver 1.5 s later. A continue refills it and puts the car back at the
// last checkpoint; a passed level stores it. Every change is published as
// OnPlayerCarDamaged.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/message_bus.h"
#include "platform/engine/object.h"
#include "platform/engine/timer.h"

namespace platform {
class ParticleSystem;
class Collision;
}  // namespace platform

namespace gameplay {

class DeformableCar;
class PlayerCarConfigSO;

class PlayerHealthController : public platform::Component {
 public:
  static constexpr float kDamageCooldown = 0.5f;
  static constexpr float kStartBlock = 1;
  static constexpr float kDeathDelay = 1.5f;
  static constexpr int kLethalDamage = 99999;
  static constexpr int kSmokeBand = 40;       // smoke at and below
  static constexpr int kHeavySmokeBand = 20;  // thick smoke at and below
  static constexpr float kHeavySmokeRate = 64;
  static constexpr float kHeavySmokeAngle = 45;

  // --- settings ---
  void SetLayers(uint32_t collisionLayers, uint32_t pavementLayers);
  // The effects; the smoke's start-lifetime multiplier as given here is its base.
  void SetEffects(platform::ParticleSystem* smoke, platform::ParticleSystem* flame);
  platform::ParticleSystem* HoodSmoke() const { return _hoodSmoke.Get(); }
  platform::ParticleSystem* HoodFlame() const { return _hoodFlame.Get(); }
  // Used when the current level has no PlayerCar to read the tuning from.
  void SetCarConfig(std::shared_ptr<const PlayerCarConfigSO> config) { _carConfig = std::move(config); }

  int m_PlayerHealth() const { return _playerHealth; }
  // Stores the value, then runs OnHealthChanged.
  void SetPlayerHealth(int health);
  void OnHealthChanged();
  void RefillHealth();
  // True when this blow started a death (the health was above zero).
  bool DealLethalDamage();
  // Hits count (no cooldown running).
  bool HasAlreadyDamaged() const { return _hasAlreadyDamaged; }
  bool IsDeathPending() const { return _deathTimer.IsPending(); }
  // A car without health cannot pass its level.
  bool AllowsLevelPass() const { return _playerHealth > 0; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LoadStoredHealth();
  void OnHit(const platform::Collision& collision);
  void OnContinue();
  void OnLevelPassed();
  void OnCarSelected(DeformableCar& car);
  void ShowEffects(int health);
  const PlayerCarConfigSO* Config() const;
  void Block(float seconds);

  uint32_t _collisionLayers = 0;
  uint32_t _pavementLayer = 0;
  platform::Ref<platform::ParticleSystem> _hoodSmoke;
  platform::Ref<platform::ParticleSystem> _hoodFlame;
  float _smokeBaseLifetime = 1;
  int _playerHealth = 0;
  bool _hasAlreadyDamaged = false;
  core::Subscription _d1, _d2, _d3, _d4, _d5, _d6;
  std::vector<platform::TimerHandle> _blockTimers;  // the windows that clear _hasAlreadyDamaged
  platform::TimerHandle _deathTimer;
  std::shared_ptr<const PlayerCarConfigSO> _carConfig;
};

}  // namespace gameplay
