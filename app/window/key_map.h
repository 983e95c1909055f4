#pragma once
// SDL keys to the game's keys. Arrows and WASD drive; the window keeps F1 for
// its debug panel.
#include <optional>

#include "platform/base/key.h"

namespace app::window {

// sdlKey is an SDL_Keycode; none for keys the game does not know.
std::optional<platform::Key> GameKey(int sdlKey);

}  // namespace app::window
