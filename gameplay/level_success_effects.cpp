/*
 * Subscribes to the level-finished message in Awake and, when the level was passed, starts the
 * confetti and the sound; if either manager is absent, its effect is skipped.
 */
#include "gameplay/level_success_effects.h"

#include "core/game_events.h"
#include "gameplay/confetti_manager.h"
#include "services/audio_manager.h"

namespace gameplay {

void LevelSuccessEffects::Awake() {
  _passed = core::MessageBus::Receive<core::OnLevelFinished>().Subscribe([](const core::OnLevelFinished& e) {
    if (!e.IsSuccess) return;
    if (ConfettiManager* confetti = ConfettiManager::Instance()) confetti->StartConfetti();
    if (const services::AudioManager* audio = services::AudioManager::Instance()) audio->PlaySuccessSound();
  });
}

}  // namespace gameplay
