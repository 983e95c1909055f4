#pragma once
// The window's haptics and sound: a game controller's rumble when one is
// connected (else the pulse is only recorded as headless), and SDL audio
// playing a chime synthesized at start (the game ships no sound files).
// Each puts itself as the platform's player for as long as it lives.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/feedback/audio.h"
#include "platform/feedback/haptics.h"

namespace app::window {

class ControllerRumble {
 public:
  ControllerRumble();
  ~ControllerRumble();
  ControllerRumble(const ControllerRumble&) = delete;
  ControllerRumble& operator=(const ControllerRumble&) = delete;

  // A controller plugged in or out (SDL_CONTROLLERDEVICEADDED / REMOVED).
  void HandleEvent(const SDL_Event& e);
  bool HasController() const { return m_Controller != nullptr; }

 private:
  void Play(platform::HapticPreset preset);
  void OpenFirst();

  bool m_Up = false;
  SDL_GameController* m_Controller = nullptr;
  platform::Haptics::Player m_Recorder;  // what played before: it still records
  std::unique_ptr<platform::Haptics::ScopedPlayer> m_Player;
};

class ChimeAudio {
 public:
  static constexpr int kRate = 44100;

  ChimeAudio();
  ~ChimeAudio();
  ChimeAudio(const ChimeAudio&) = delete;
  ChimeAudio& operator=(const ChimeAudio&) = delete;

  bool IsOpen() const { return m_Device != 0; }
  // The success chime: two bell-like notes, about 0.7 s.
  static std::vector<int16_t> SynthesizeChime();

 private:
  void Play(const std::string& clip, float volume);

  bool m_Up = false;
  SDL_AudioDeviceID m_Device = 0;
  std::vector<int16_t> m_Chime;
  platform::Audio::Player m_Recorder;
  std::unique_ptr<platform::Audio::ScopedPlayer> m_Player;
};

}  // namespace app::window
