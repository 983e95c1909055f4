#pragma once
// Holds the level-success sound. Instance() is the last manager that woke,
// or null; it is never made on demand.
#include "platform/engine/object.h"
#include "platform/feedback/audio.h"

namespace services {

class AudioManager : public platform::Component {
 public:
  // The clip synthesized by the front end at start.
  static constexpr const char* kSuccessClip = "Success";

  static AudioManager* Instance() { return m_Instance.Get(); }

  platform::AudioSource* SuccessSound() const { return m_SuccessSound.Get(); }
  void SetSuccessSound(platform::AudioSource* source) { m_SuccessSound = source; }
  // Plays the sound when one is set; nothing otherwise.
  void PlaySuccessSound() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline platform::Ref<AudioManager> m_Instance;
  platform::Ref<platform::AudioSource> m_SuccessSound;
};

}  // namespace services
