#pragma once
// Sound: named clips played through the front end's player at the listener's
// volume (AudioListener, which the sound setting switches between 0 and 1). A
// clip played at volume 0 is not heard, so it is not handed on.
// With no player (tests, a machine without audio) nothing sounds.
#include <functional>
#include <string>

#include "platform/engine/object.h"

namespace platform {

namespace Audio {
using Player = std::function<void(const std::string& clip, float volume)>;
void PlayClip(const std::string& clip);
void SetPlayer(Player player);
// The player now, so that a new one can pass clips on to it.
Player GetPlayer();

class ScopedPlayer {
 public:
  explicit ScopedPlayer(Player player);
  ~ScopedPlayer();
  ScopedPlayer(const ScopedPlayer&) = delete;
  ScopedPlayer& operator=(const ScopedPlayer&) = delete;

 private:
  Player m_Previous;
};
}  // namespace Audio

// A clip on a scene object.
class AudioSource : public Component {
 public:
  const std::string& Clip() const { return m_Clip; }
  void SetClip(std::string clip) { m_Clip = std::move(clip); }
  void Play() const;

 private:
  std::string m_Clip;
};

}  // namespace platform
