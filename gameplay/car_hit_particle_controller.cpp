/*
 * Turns collision messages into a spark at the first contact point and a haptic. OnHit filters by
 * layer and cooldown, then MakeSpark uses the given template or builds a plain particle object
 * under the current level.
 */
#include "gameplay/car_hit_particle_controller.h"

#include "core/extensions.h"
#include "core/game_events.h"
#include "core/flow/game_manager.h"
#include "gameplay/level.h"
#include "platform/engine/engine.h"
#include "platform/physics/types.h"
#include "platform/render/components.h"

namespace gameplay {

void CarHitParticleController::Awake() {
  _d1 = core::MessageBus::Receive<core::OnCollision>().Subscribe([this](const core::OnCollision& e) {
    if (e.Collision) OnHit(*e.Collision);
  });
}

void CarHitParticleController::OnDestroy() {
  _d1.Reset();
  _cooldown.Cancel();
}

void CarHitParticleController::MakeSpark(platform::Vec3 point) const {
  if (_sparkleParticle) {
    _sparkleParticle(point);
    return;
  }
  // Sparks stay where they were made; under the level they go with it.
  const core::GameManager* gm = core::GameManager::Instance();
  const Level* level = gm ? gm->CurrentLevel() : nullptr;
  platform::GameObject& spark =
      platform::Engine::Current().CreateObject("Sparkle", level ? &level->GetTransform() : nullptr);
  spark.GetTransform().SetPositionAndRotation(point, platform::Quat::Identity());
  auto& effect = spark.AddComponent<platform::ParticleSystem>();
  effect.SetStartColor({1, 0.8f, 0.3f, 1});
  effect.Play();
}

void CarHitParticleController::OnHit(const platform::Collision& collision) {
  if (!core::Extensions::Contains(_collisionLayers, collision.OtherLayer()) || _isOnCooldown) return;
  // A touch without a contact point has nowhere to spark.
  if (collision.ContactCount() == 0) return;
  MakeSpark(collision.GetContact(0).point);
  if (_haptic) _haptic();
  // The cooldown starts only after a spark, so hits filtered out above do not use it up. After a
  // spark at 3.0 s, a hit at 3.4 is dropped and does not extend the wait, and one at 4.1 sparks
  // again.
  _isOnCooldown = true;
  _cooldown = platform::Timer::After(kCooldown, [this] { _isOnCooldown = false; });
}

}  // namespace gameplay
