#pragma once
// The global audio volume of the game: every sound the game plays is scaled by
// it (0 mutes all sounds at once, 1 is full volume).
namespace platform {

class AudioListener {
 public:
  AudioListener() = delete;

  static float Volume() { return m_Volume; }
  // Clamped to 0..1.
  static void SetVolume(float volume);
  static void ResetForTests() { m_Volume = 1; }

 private:
  static inline float m_Volume = 1;
};

}  // namespace platform
