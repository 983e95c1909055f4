/*
 * Turns game moments into haptic pulses through one persistent component. Each named operation
 * ends in Play, which checks the player's setting, while two message subscriptions trigger the
 * level and gear pulses unasked. Instance, Awake and OnDestroy together keep a single registered
 * manager, and the later steps ask IsRegistered before acting.
 */
#include "services/vibration_manager.h"

#include <string>

#include "core/game_events.h"
#include "core/registry.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"

namespace services {

VibrationManager& VibrationManager::Instance() {
  if (!m_instance.IsAlive()) {
    platform::GameObject& object = platform::Engine::Current().CreateObject("VibrationManager");
    object.AddComponent<VibrationManager>();  // registers itself as it wakes
  }
  // The dereference relies on Awake having registered the component during AddComponent.
  return *m_instance;
}

void VibrationManager::ResetForTests() {
  if (VibrationManager* m = m_instance.Get()) m->Object().GetEngine().DestroyImmediate(m->Object());
  m_instance.Reset();
}

void VibrationManager::Awake() {
  platform::Engine& engine = Object().GetEngine();
  if (!m_instance.IsAlive())
    m_instance = this;
  else if (!IsRegistered())
    engine.Destroy(Object());
  engine.DontDestroyOnLoad(Object());
}

void VibrationManager::Start() {
  // Subscribing here too would play two pulses for one message while both objects exist.
  if (!IsRegistered()) return;  // a duplicate on its way out
  m_LevelFinished =
      core::MessageBus::Receive<core::OnLevelFinished>().Subscribe([this](const core::OnLevelFinished& e) {
        if (e.IsSuccess) HapticLevelPass();
      });
  // Gated like every other haptic: a player who switched vibration off feels nothing.
  m_GearChanged = core::MessageBus::Receive<core::OnGearChanged>().Subscribe(
      [this](const core::OnGearChanged&) { HapticGearChange(); });
}

void VibrationManager::OnDestroy() {
  m_LevelFinished.Reset();
  m_GearChanged.Reset();
  // A duplicate being destroyed must leave the reference alone, since it points to the surviving
  // manager.
  if (IsRegistered()) m_instance.Reset();
}

void VibrationManager::Play(platform::HapticPreset preset) const {
  // The setting is read at each pulse, so a change applies from the next one without subscribing
  // again.
  if (!core::Registry::VibrationEnabled()) return;
  if (m_DebugEnabled) platform::Log::Info("haptic " + std::string(platform::HapticPresetName(preset)));
  platform::Haptics::Play(preset);
}

void VibrationManager::HapticLevelPass() { Play(platform::HapticPreset::HeavyImpact); }
void VibrationManager::HapticClaimMultiplier() { Play(platform::HapticPreset::MediumImpact); }
void VibrationManager::HapticCoinCollect() { Play(platform::HapticPreset::SoftImpact); }
void VibrationManager::HapticConfetti() { Play(platform::HapticPreset::Success); }
void VibrationManager::HapticCollect() { Play(platform::HapticPreset::LightImpact); }
void VibrationManager::HapticGearChange() { Play(platform::HapticPreset::SoftImpact); }

}  // namespace services
