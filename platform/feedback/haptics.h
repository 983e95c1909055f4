#pragma once
// Haptic feedback: five preset patterns played at once and forgotten. The
// front end puts a player (a controller's rumble, a recorder); with none the
// call does nothing. Tests put their own.
#include <functional>
#include <string_view>

namespace platform {

enum class HapticPreset { Success, LightImpact, MediumImpact, HeavyImpact, SoftImpact };

std::string_view HapticPresetName(HapticPreset preset);

namespace Haptics {
using Player = std::function<void(HapticPreset)>;
void Play(HapticPreset preset);
// The player of this process; an empty one plays nothing.
void SetPlayer(Player player);
// The player now, so that a new one can pass pulses on to it.
Player GetPlayer();

// Puts a player for a scope and puts the previous one back after it.
class ScopedPlayer {
 public:
  explicit ScopedPlayer(Player player);
  ~ScopedPlayer();
  ScopedPlayer(const ScopedPlayer&) = delete;
  ScopedPlayer& operator=(const ScopedPlayer&) = delete;

 private:
  Player m_Previous;
};
}  // namespace Haptics

}  // namespace platform
