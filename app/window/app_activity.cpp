/*
 * Folds window events into two flags, minimised and focused, and reports a change only when the
 * pause derived from both flips.
 */
#include "app/window/app_activity.h"

#include <SDL2/SDL_video.h>

namespace app::window {

std::optional<bool> WindowActivity::OnWindowEvent(uint8_t event) {
  const bool was = Paused();
  switch (event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      m_Minimised = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      m_Minimised = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      m_Focused = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      m_Focused = true;
      break;
    default:
      return std::nullopt;
  }
  // Minimising a window that has already lost focus changes a flag but not the pause, so nothing
  // is reported.
  if (Paused() == was) return std::nullopt;
  return Paused();
}

}  // namespace app::window
