#pragma once
// The window's share in the application's pause: a minimised window, or one
// without the keyboard focus, is a paused application; restored and focused
// again, it resumes.
#include <cstdint>
#include <optional>

namespace app::window {

class WindowActivity {
 public:
  // Takes one SDL window event (an SDL_WINDOWEVENT_* value); gives the new
  // paused state when the event changes it, none otherwise.
  std::optional<bool> OnWindowEvent(uint8_t event);
  bool Paused() const { return m_Minimised || !m_Focused; }

 private:
  bool m_Minimised = false;
  bool m_Focused = true;  // a window opens with the focus
};

}  // namespace app::window
