// The window's minimise, restore and focus as the application's pause.
#include "app/window/app_activity.h"

#include <SDL2/SDL_video.h>
#include <gtest/gtest.h>

#include <optional>

namespace app::window {
namespace {

// Lost focus and minimising are separate reasons to pause. OnWindowEvent answers only when the
// combined state changes: true for paused, false for running, and nothing when the other reason
// still holds or the event alters nothing.
TEST(WindowActivityTest, MinimiseAndFocusLossPauseUntilBothAreUndone) {
  struct Step {
    const char* what;
    uint8_t event;
    std::optional<bool> change;
  } steps[] = {
      {"moved", SDL_WINDOWEVENT_MOVED, std::nullopt},
      {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, true},
      {"minimised too", SDL_WINDOWEVENT_MINIMIZED, std::nullopt},
      {"focus back, still minimised", SDL_WINDOWEVENT_FOCUS_GAINED, std::nullopt},
      {"restored", SDL_WINDOWEVENT_RESTORED, false},
      {"restored again", SDL_WINDOWEVENT_RESTORED, std::nullopt},
      {"minimised", SDL_WINDOWEVENT_MINIMIZED, true},
      {"maximised from the task bar", SDL_WINDOWEVENT_MAXIMIZED, false},
  };
  // One object goes through all the steps, so each expectation depends on the rows before it and
  // their order matters.
  WindowActivity activity;
  EXPECT_FALSE(activity.Paused()) << "a window opens running";
  for (const Step& s : steps) {
    EXPECT_EQ(activity.OnWindowEvent(s.event), s.change) << s.what;
    if (s.change) {
      EXPECT_EQ(activity.Paused(), *s.change) << s.what;
    }
  }
}

}  // namespace
}  // namespace app::window
