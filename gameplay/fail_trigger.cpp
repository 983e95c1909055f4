#include "gameplay/fail_trigger.h"

#include "core/extensions.h"
#include "core/flow/game_manager.h"
#include "gameplay/level.h"
#include "gameplay/player_health_controller.h"
#include "platform/physics/collider.h"
#include "services/analytics.h"

namespace gameplay {

void FailTrigger::OnTriggerEnter(platform::Collider& other) {
  if (!core::Extensions::Contains(_playerCarLayer, other.Object().Layer())) return;
  // The health controller belongs to the level in play, wherever the car's
  // collider sits in the car's hierarchy.
  const core::GameManager* gm = core::GameManager::Instance();
  Level* level = gm ? gm->CurrentLevel() : nullptr;
  auto* health = level ? level->GetComponentInChildren<PlayerHealthController>(true) : nullptr;
  if (!health) return;
  // One report per death: a car already dead drives through unreported.
  if (health->DealLethalDamage()) services::Analytics::Instance().SendParkourFail();
}

}  // namespace gameplay
