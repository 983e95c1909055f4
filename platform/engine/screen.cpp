/*
 * Keeps one process-wide record of the screen that the static methods read and write. Sizes are
 * refused and safe areas clipped as they come in, while the dpi is stored raw and judged when
 * read. The safe area is held only once set, so without one SafeArea follows the current size.
 */
#include "platform/engine/screen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/base/log.h"

namespace platform {
namespace {

struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  bool fullScreen = true;
  float dpi = 0;  // unknown
  std::optional<ScreenRect> safeArea;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

ScreenRect WholeScreen() {
  return {0, 0, static_cast<float>(State().width), static_cast<float>(State().height)};
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
bool Screen::FullScreen() { return State().fullScreen; }

float Screen::Dpi() {
  const float dpi = State().dpi;
  // SetDpi stores zero, negative or NaN unchanged; here they turn into the fallback.
  return std::isfinite(dpi) && dpi > 0 ? dpi : kFallbackDpi;
}

ScreenRect Screen::SafeArea() { return State().safeArea.value_or(WholeScreen()); }

void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (width < 1 || height < 1) {
    Log::Warning("Ignored screen resolution " + std::to_string(width) + " x " + std::to_string(height));
    return;
  }
  ScreenState& state = State();
  state.width = width;
  state.height = height;
  state.fullScreen = fullScreen;
  // An inset measured on the old size would be wrong on the new one.
  state.safeArea.reset();
}

void Screen::SetDpi(float dpi) { State().dpi = dpi; }

void Screen::SetSafeArea(const ScreenRect& area) {
  if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
      !std::isfinite(area.height)) {
    Log::Warning("Ignored a safe area that is not a number; using the whole screen");
    State().safeArea.reset();
    return;
  }
  const float w = static_cast<float>(State().width);
  const float h = static_cast<float>(State().height);
  const float left = std::clamp(area.x, 0.0f, w);
  const float bottom = std::clamp(area.y, 0.0f, h);
  // The lower bounds are left and bottom, so a negative or wholly off-screen extent collapses to
  // zero size. On a 1080 wide screen, x = -20 with width 1200 gives left 0, right 1080 and width
  // 1080.
  const float right = std::clamp(area.x + area.width, left, w);
  const float top = std::clamp(area.y + area.height, bottom, h);
  State().safeArea = ScreenRect{left, bottom, right - left, top - bottom};
}

void Screen::ResetForTests() { State() = ScreenState{}; }

}  // namespace platform
