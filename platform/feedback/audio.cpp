#include "platform/feedback/audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {
struct AudioState {
  Audio::Player player;
  float volume = 1;
};
AudioState& State() {
  static AudioState state;
  return state;
}
}  // namespace

float Audio::ListenerVolume() { return State().volume; }

void Audio::SetListenerVolume(float volume) {
  State().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void Audio::PlayClip(const std::string& clip) {
  const AudioState& s = State();
  if (clip.empty() || s.volume <= 0 || !s.player) return;
  s.player(clip, s.volume);
}

void Audio::SetPlayer(Player player) { State().player = std::move(player); }
Audio::Player Audio::GetPlayer() { return State().player; }

Audio::ScopedPlayer::ScopedPlayer(Player player)
    : m_Previous(std::move(State().player)), m_PreviousVolume(State().volume) {
  State().player = std::move(player);
}
Audio::ScopedPlayer::~ScopedPlayer() {
  State().player = std::move(m_Previous);
  State().volume = m_PreviousVolume;
}

void AudioSource::Play() const { Audio::PlayClip(m_Clip); }

}  // namespace platform
