/*
 * Plays haptic pulses on a game controller and a synthesized chime on an SDL audio device. Both
 * classes work alike: the constructor starts an SDL subsystem, keeps the player already in place
 * as m_Recorder and installs its own Play through a ScopedPlayer. Play passes the request to
 * m_Recorder first and then drives the device, so recording goes on without hardware. The
 * destructors undo this in reverse.
 */
#include "app/window/feedback_devices.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"

namespace app::window {

namespace {

// Strengths of the low and high frequency motors, 0 to 0xFFFF, and the duration in milliseconds.
struct Rumble {
  Uint16 low, high;
  Uint32 ms;
};

Rumble RumbleOf(platform::HapticPreset preset) {
  switch (preset) {
    case platform::HapticPreset::Success:
      return {0x6000, 0xA000, 120};
    case platform::HapticPreset::LightImpact:
      return {0x2000, 0x4000, 40};
    case platform::HapticPreset::MediumImpact:
      return {0x5000, 0x7000, 60};
    case platform::HapticPreset::HeavyImpact:
      return {0xC000, 0xC000, 90};
    case platform::HapticPreset::SoftImpact:
      return {0x3000, 0x1800, 50};
  }
  return {0, 0, 0};
}

}  // namespace

ControllerRumble::ControllerRumble() {
  // Remembered so that the destructor quits the subsystem only if this start succeeded.
  m_Up = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (m_Up) OpenFirst();
  // The player in place (the session's recorder) still hears every pulse.
  m_Recorder = platform::Haptics::GetPlayer();
  m_Player = std::make_unique<platform::Haptics::ScopedPlayer>([this](platform::HapticPreset p) { Play(p); });
}

ControllerRumble::~ControllerRumble() {
  // Goes first: the installed callback holds `this` and must not reach a closed controller.
  m_Player.reset();
  if (m_Controller) SDL_GameControllerClose(m_Controller);
  if (m_Up) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::OpenFirst() {
  // A controller that fails to open leaves the pointer null, so the search moves on to the next.
  for (int i = 0; i < SDL_NumJoysticks() && !m_Controller; ++i)
    if (SDL_IsGameController(i)) m_Controller = SDL_GameControllerOpen(i);
}

void ControllerRumble::HandleEvent(const SDL_Event& e) {
  if (!m_Up) return;
  if (e.type == SDL_CONTROLLERDEVICEADDED && !m_Controller) OpenFirst();
  // The removal event carries an instance ID, not the device index used for opening, hence the
  // comparison. Once the lost controller is closed, another connected one may take over.
  if (e.type == SDL_CONTROLLERDEVICEREMOVED && m_Controller &&
      SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_Controller)) == e.cdevice.which) {
    SDL_GameControllerClose(m_Controller);
    m_Controller = nullptr;
    OpenFirst();
  }
}

void ControllerRumble::Play(platform::HapticPreset preset) {
  if (m_Recorder) m_Recorder(preset);
  if (!m_Controller) return;
  const Rumble r = RumbleOf(preset);
  SDL_GameControllerRumble(m_Controller, r.low, r.high, r.ms);
}

std::vector<int16_t> ChimeAudio::SynthesizeChime() {
  // Two notes a fifth apart (E6 then B6), each a sine with a soft overtone
  // and an exponential fade.
  constexpr double kPi = 3.14159265358979;
  struct Note {
    double start, frequency, length;
  } const notes[] = {{0.0, 1318.5, 0.45}, {0.12, 1975.5, 0.6}};
  // 0.75 s at 44100 Hz is 33075 samples; the second note ends at 0.12 + 0.6 = 0.72 s, so it fits.
  const size_t total = size_t(0.75 * kRate);
  std::vector<double> mix(total, 0.0);
  for (const Note& n : notes) {
    const size_t from = size_t(n.start * kRate), count = size_t(n.length * kRate);
    for (size_t i = 0; i < count && from + i < total; ++i) {
      const double t = double(i) / kRate;
      // A 5 ms rise from zero avoids a click at the start of the note.
      const double attack = std::min(1.0, t / 0.005);
      const double envelope = attack * std::exp(-t * 6.0);
      mix[from + i] +=
          envelope * (std::sin(2 * kPi * n.frequency * t) + 0.3 * std::sin(4 * kPi * n.frequency * t));
    }
  }
  std::vector<int16_t> samples(total);
  // Each note peaks at 1.3 at most, so two give 2.6 * 0.35 = 0.91 and the clamp is only a guard.
  for (size_t i = 0; i < total; ++i) samples[i] = int16_t(std::clamp(mix[i] * 0.35, -1.0, 1.0) * 32767);
  return samples;
}

ChimeAudio::ChimeAudio() : m_Chime(SynthesizeChime()) {
  m_Up = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (m_Up) {
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    // Allowing no changes (the last 0) makes SDL convert from this format if the hardware differs.
    // The null callback selects queued playback, which Play relies on.
    m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (m_Device) SDL_PauseAudioDevice(m_Device, 0);
  }
  if (!m_Device) platform::Log::Info("no audio device: the game plays silently");
  m_Recorder = platform::Audio::GetPlayer();
  m_Player = std::make_unique<platform::Audio::ScopedPlayer>(
      [this](const std::string& clip, float volume) { Play(clip, volume); });
}

ChimeAudio::~ChimeAudio() {
  m_Player.reset();
  if (m_Device) SDL_CloseAudioDevice(m_Device);
  if (m_Up) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void ChimeAudio::Play(const std::string& clip, float volume) {
  if (m_Recorder) m_Recorder(clip, volume);
  if (!m_Device || clip.empty()) return;
  // One clip so far; a new chime cuts the one still playing.
  std::vector<int16_t> scaled(m_Chime.size());
  for (size_t i = 0; i < scaled.size(); ++i)
    scaled[i] = int16_t(float(m_Chime[i]) * std::clamp(volume, 0.0f, 1.0f));
  // SDL copies queued data, so the local buffer may go when Play returns.
  SDL_ClearQueuedAudio(m_Device);
  SDL_QueueAudio(m_Device, scaled.data(), Uint32(scaled.size() * sizeof(int16_t)));
}

}  // namespace app::window
