/*
 * Translates an SDL key code into the game's key without keeping any state: letters and digits by
 * arithmetic, the other keys by a switch.
 */
#include "app/window/key_map.h"

#include <SDL2/SDL_keycode.h>

namespace app::window {

std::optional<platform::Key> GameKey(int sdlKey) {
  using platform::Key;
  // Counts on Key listing A to Z in a row, as SDL's codes do: SDLK_d is 3 past SDLK_a, so it gives
  // A + 3.
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return Key(int(Key::A) + (sdlKey - SDLK_a));
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return Key(int(Key::Digit0) + (sdlKey - SDLK_0));
  switch (sdlKey) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_F2:
      return Key::F2;
    case SDLK_F3:
      return Key::F3;
    case SDLK_F4:
      return Key::F4;
    default:
      return std::nullopt;
  }
}

}  // namespace app::window
