/*
 * Keeps the health of the driven car and turns each change into an event, a wheel state, smoke or
 * fire and, at zero, a delayed game over. Hits, repairs, refills and car changes all pass through
 * SetPlayerHealth, which hands over to OnHealthChanged, so these effects stay in step with the
 * number. Two kinds of timer shape the flow: short windows in which hits are ignored, and a single
 * death countdown. Stored health is read at the start and on a car change, and written when a
 * level is passed.
 */
#include "gameplay/player_health_controller.h"

#include <algorithm>
#include <string>

#include "core/config.h"
#include "core/extensions.h"
#include "core/flow/game_manager.h"
#include "core/game_events.h"
#include "core/registry.h"
#include "gameplay/car_selection_controller.h"
#include "gameplay/checkpoint.h"
#include "gameplay/deformable_car.h"
#include "gameplay/level.h"
#include "gameplay/player_car.h"
#include "gameplay/player_car_config.h"
#include "gameplay/steering_wheel.h"
#include "platform/base/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/types.h"
#include "platform/render/components.h"
#include "services/analytics.h"

namespace gameplay {

namespace {

std::string CurrentCarId() {
  const core::GameManager* gm = core::GameManager::Instance();
  return gm ? gm->CurrentCarId() : std::string();
}

Level* CurrentLevel() {
  const core::GameManager* gm = core::GameManager::Instance();
  return gm ? gm->CurrentLevel() : nullptr;
}

void SetWheelDisabled(bool disabled) {
  if (SteeringWheel* wheel = SteeringWheel::Instance()) wheel->SetIsInputDisabled(disabled);
}

// Switches the effect's whole object, and accepts null because either effect may be unset or gone.
void Show(platform::ParticleSystem* effect, bool shown) {
  if (effect) effect->Object().SetActive(shown);
}

}  // namespace

void PlayerHealthController::SetLayers(uint32_t collisionLayers, uint32_t pavementLayers) {
  _collisionLayers = collisionLayers;
  _pavementLayer = pavementLayers;
}

void PlayerHealthController::SetEffects(platform::ParticleSystem* smoke, platform::ParticleSystem* flame) {
  _hoodSmoke = smoke;
  _hoodFlame = flame;
  if (smoke) _smokeBaseLifetime = smoke->StartLifetimeMultiplier();
}

// The tuning of the current level's car wins over the one set here. The result can still be null,
// so callers check it.
const PlayerCarConfigSO* PlayerHealthController::Config() const {
  if (const Level* level = CurrentLevel())
    if (const PlayerCar* car = level->PlayerCar())
      if (car->CarConfig()) return car->CarConfig().get();
  return _carConfig.get();
}

// Ignores hits for the given time. For example, a 1 s window opened at 0 and a 0.5 s window opened
// at 0.8 both clear the same flag, so hits count again at 1.0, not 1.3. Finished timers are
// dropped first to keep the list short.
void PlayerHealthController::Block(float seconds) {
  _hasAlreadyDamaged = true;
  // Each window keeps its own timer: a change during a window does not
  // stretch it, and whichever timer fires first clears the flag.
  std::erase_if(_blockTimers, [](const platform::TimerHandle& t) { return !t.IsPending(); });
  _blockTimers.push_back(platform::Timer::After(seconds, [this] { _hasAlreadyDamaged = false; }));
}

void PlayerHealthController::Awake() {
  _d4 = core::MessageBus::Receive<core::OnLevelStarted>().Subscribe([this](const core::OnLevelStarted&) {
    // Drops its own subscription, so the opening window is granted once per controller.
    _d4.Reset();
    Block(kStartBlock);
  });
  _d5 = core::MessageBus::Receive<core::OnCarSelected>().Subscribe([this](const core::OnCarSelected& e) {
    if (e.SelectedCar) OnCarSelected(*e.SelectedCar);
  });
  _d6 = core::MessageBus::Receive<core::OnRepair>().Subscribe(
      [this](const core::OnRepair&) { SetPlayerHealth(core::Registry::GetCurrentHealth(CurrentCarId())); });
}

void PlayerHealthController::Start() {
  LoadStoredHealth();
  _d1 = core::MessageBus::Receive<core::OnCollision>().Subscribe([this](const core::OnCollision& e) {
    if (e.Collision) OnHit(*e.Collision);
  });
  _d2 = core::MessageBus::Receive<core::OnRestartAfterFail>().Subscribe(
      [this](const core::OnRestartAfterFail&) { OnContinue(); });
  _d3 = core::MessageBus::Receive<core::OnLevelFinished>().Subscribe([this](const core::OnLevelFinished& e) {
    if (e.IsSuccess) OnLevelPassed();
  });
}

// A restarted level takes the previous health instead of the current one, so the retry does not
// begin with the current stored value.
void PlayerHealthController::LoadStoredHealth() {
  const Level* level = CurrentLevel();
  const std::string id = CurrentCarId();
  SetPlayerHealth(level && level->IsRestartedLevel() ? core::Registry::GetPreviousHealth(id)
                                                     : core::Registry::GetCurrentHealth(id));
}

void PlayerHealthController::SetPlayerHealth(int health) {
  _playerHealth = health;
  OnHealthChanged();
}

// Runs for gains as well as losses, so a repair or refill also opens the hit cooldown. The wheel
// is freed first and frozen again only at zero or below, which lets a refill undo the freeze. The
// published value is not clamped: 10 health less 40 damage goes out as -30.
void PlayerHealthController::OnHealthChanged() {
  Block(kDamageCooldown);
  core::MessageBus::Publish(core::OnPlayerCarDamaged(_playerHealth));
  SetWheelDisabled(false);
  ShowEffects(_playerHealth);
  if (_playerHealth > 0) return;
  SetWheelDisabled(true);
  // One death, one timer: further blows while it runs change nothing.
  if (_deathTimer.IsPending()) return;
  _deathTimer = platform::Timer::After(kDeathDelay, [this] {
    if (core::GameManager* gm = core::GameManager::Instance()) gm->GameOver();
    // Set directly, so no event is published and the effects stay as they are.
    _playerHealth = core::Registry::GetHealthLimit(CurrentCarId());
  });
}

// With the current bands, 41 and up shows nothing, 21 to 40 smoke, 1 to 20 thick smoke, and 0 or
// less fire alone.
void PlayerHealthController::ShowEffects(int h) {
  platform::ParticleSystem* smoke = _hoodSmoke.Get();
  platform::ParticleSystem* flame = _hoodFlame.Get();
  if (h > kSmokeBand) {
    Show(smoke, false);
    Show(flame, false);
  } else if (h > kHeavySmokeBand) {
    Show(smoke, true);
  } else if (h >= 1) {
    Show(smoke, true);
    if (smoke) {
      smoke->SetEmissionRateOverTime(kHeavySmokeRate);
      smoke->SetShapeAngle(kHeavySmokeAngle);
      // From the effect's own value, so repeated changes do not compound.
      smoke->SetStartLifetimeMultiplier(_smokeBaseLifetime * 3);
    }
  } else {
    Show(flame, true);
    Show(smoke, false);
  }
}

void PlayerHealthController::RefillHealth() {
  // Cancelled before the refill, otherwise a countdown already running would still end in GameOver
  // with the health restored.
  _deathTimer.Cancel();
  SetPlayerHealth(core::Registry::GetHealthLimit(CurrentCarId()));
}

// Skips the layer and cooldown checks of OnHit. The state is read before the blow, so a second
// call on a dead car returns false and the running countdown is left alone.
bool PlayerHealthController::DealLethalDamage() {
  const bool wasAlive = _playerHealth > 0;
  SetPlayerHealth(_playerHealth - kLethalDamage);
  return wasAlive;
}

// Pavement hits count only if their layer is also in the collision mask. With the default tuning,
// a speed of 6 gives a factor of 1, so an obstacle costs 20 and pavement 5; from 12 upwards it is
// 40 and 10. The fraction is cut off, so a slow scrape can cost 0, yet it still starts the
// cooldown and publishes the health.
void PlayerHealthController::OnHit(const platform::Collision& collision) {
  const int layer = collision.OtherLayer();
  if (!core::Extensions::Contains(_collisionLayers, layer) || _hasAlreadyDamaged) return;
  const PlayerCarConfigSO* config = Config();
  if (!config) return;
  const bool pavement = core::Extensions::Contains(_pavementLayer, layer);
  const float m = pavement ? config->PavementMultiplier : 1.0f;
  services::Analytics::Instance().SendCollision(pavement);
  const int damage = int(m * config->GetSpeedMultiplier() * float(config->DamagePerHit));
  SetPlayerHealth(_playerHealth - damage);
  platform::Log::Info("Remaining health: " + std::to_string(_playerHealth));
}

// Refilling and resuming play come first and do not depend on finding a place for the car. With no
// checkpoint visited yet, the car returns to the level's start point.
void PlayerHealthController::OnContinue() {
  RefillHealth();
  SetWheelDisabled(false);
  core::GameManager* gm = core::GameManager::Instance();
  if (gm) gm->SetGameState(core::GameState::Playing);
  Level* level = CurrentLevel();
  if (!level) return;
  const CheckpointController* checkpoints = level->GetComponentInChildren<CheckpointController>(true);
  if (!checkpoints) return;
  const platform::Transform* target = nullptr;
  if (const Checkpoint* last = checkpoints->LastVisitedCheckpoint())
    target = &last->GetTransform();
  else
    target = level->StartPoint();
  DeformableCar* car = gm ? gm->CurrentCarInstance().Get() : nullptr;
  if (!target || !car) return;
  car->GetTransform().SetPositionAndRotation(target->Position(), target->Rotation());
  // Put back at rest: a car that fell over a drop must not keep falling.
  if (platform::Rigidbody* body = car->Rigidbody()) {
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
}

// On a level listed in CarUnlockLevels the remaining health is replaced by a fresh value: 100, or
// n + 99 when the config says the next car is stronger, so a listed level 7 would store 106. An
// unset config value counts as false.
void PlayerHealthController::OnLevelPassed() {
  const int n = core::Registry::CurrentLevelNo();
  const auto& unlocks = core::GameManager::CarUnlockLevels;
  int value = _playerHealth;
  if (std::find(unlocks.begin(), unlocks.end(), n) != unlocks.end())
    value = core::Config::Instance().GetIsNextCarStronger().value_or(false) ? n + 99 : 100;
  // A passed level never leaves the car stored without health.
  core::Registry::SaveCurrentHealth(CurrentCarId(), std::max(value, 1));
}

// Moves the effects to the new car's engine position and hides them. Loading the health comes last
// because it shows again whichever effect that health calls for; hiding afterwards would wipe it
// out.
void PlayerHealthController::OnCarSelected(DeformableCar& car) {
  for (platform::ParticleSystem* effect : {_hoodSmoke.Get(), _hoodFlame.Get()}) {
    if (!effect) continue;
    effect->GetTransform().SetParent(car.EnginePositionTransform(), false);
    effect->GetTransform().SetLocalPosition({});
    Show(effect, false);
    if (CarSelectionController* selection = car.GetCarSelectionController())
      selection->AddCarriedObject(effect->Object());
  }
  // The new car brings its own stored health.
  LoadStoredHealth();
}

// The effects may sit under a car by now, so they are hidden explicitly. The subscriptions and the
// death timer call back into this object and must end with it.
void PlayerHealthController::OnDestroy() {
  Show(_hoodSmoke.Get(), false);
  Show(_hoodFlame.Get(), false);
  for (core::Subscription* d : {&_d1, &_d2, &_d3, &_d4, &_d5, &_d6}) d->Reset();
  _blockTimers.clear();
  _deathTimer.Cancel();
}

}  // namespace gameplay
