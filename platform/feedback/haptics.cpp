/*
 * Passes presets to one process-wide player, which can be replaced outright or for a scope.
 */
#include "platform/feedback/haptics.h"

#include <utility>

namespace platform {

namespace {
Haptics::Player& CurrentPlayer() {
  static Haptics::Player player;
  return player;
}
}  // namespace

std::string_view HapticPresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Success:
      return "Success";
    case HapticPreset::LightImpact:
      return "LightImpact";
    case HapticPreset::MediumImpact:
      return "MediumImpact";
    case HapticPreset::HeavyImpact:
      return "HeavyImpact";
    case HapticPreset::SoftImpact:
      return "SoftImpact";
  }
  // Reached just by a value outside the enum, such as one cast from an integer.
  return "Unknown";
}

void Haptics::Play(HapticPreset preset) {
  if (const Player& player = CurrentPlayer()) player(preset);
}

void Haptics::SetPlayer(Player player) { CurrentPlayer() = std::move(player); }
Haptics::Player Haptics::GetPlayer() { return CurrentPlayer(); }

Haptics::ScopedPlayer::ScopedPlayer(Player player) : m_Previous(std::move(CurrentPlayer())) {
  CurrentPlayer() = std::move(player);
}
// Restores what was current when this scope began, so nested scopes must end innermost first. A
// player set inside the scope is dropped.
Haptics::ScopedPlayer::~ScopedPlayer() { CurrentPlayer() = std::move(m_Previous); }

}  // namespace platform
