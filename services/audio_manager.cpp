#include "services/audio_manager.h"

#include "core/registry.h"

namespace services {

void AudioManager::PlaySuccessSound() const {
  if (const platform::AudioSource* sound = m_SuccessSound.Get()) sound->Play();
}

void AudioManager::Awake() {
  m_Instance = this;
  // The stored sound setting holds from the start; the settings toggle sets it again.
  platform::Audio::SetListenerVolume(core::Registry::SoundEnabled() ? 1.0f : 0.0f);
}

void AudioManager::OnDestroy() {
  if (m_Instance.Get() == this) m_Instance.Reset();
}

}  // namespace services
