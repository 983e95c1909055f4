/*
 * Hands clip names to one process-wide player, together with the listener's volume at the moment
 * of the call.
 */
#include "platform/feedback/audio.h"

#include "platform/system/audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {
struct AudioState {
  Audio::Player player;
};
AudioState& State() {
  static AudioState state;
  return state;
}
}  // namespace

void Audio::PlayClip(const std::string& clip) {
  const AudioState& s = State();
  const float volume = AudioListener::Volume();
  // Written as !(volume > 0) so that a NaN volume is refused too.
  if (clip.empty() || !(volume > 0) || !s.player) return;
  s.player(clip, volume);
}

void Audio::SetPlayer(Player player) { State().player = std::move(player); }
Audio::Player Audio::GetPlayer() { return State().player; }

Audio::ScopedPlayer::ScopedPlayer(Player player)
    : m_Previous(std::move(State().player)) {
  State().player = std::move(player);
}
Audio::ScopedPlayer::~ScopedPlayer() {
  // Scopes must end in reverse order, since each puts back the player it displaced.
  State().player = std::move(m_Previous);
}

void AudioSource::Play() const { Audio::PlayClip(m_Clip); }

}  // namespace platform
