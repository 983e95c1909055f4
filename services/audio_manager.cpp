/*
 * Waking publishes this manager as the shared instance, and destruction withdraws it only if no
 * newer one replaced it.
 */
#include "services/audio_manager.h"

#include "core/registry.h"

namespace services {

void AudioManager::PlaySuccessSound() const {
  if (const platform::AudioSource* sound = m_SuccessSound.Get()) sound->Play();
}

void AudioManager::Awake() {
  m_Instance = this;
}

void AudioManager::OnDestroy() {
  if (m_Instance.Get() == this) m_Instance.Reset();
}

}  // namespace services
