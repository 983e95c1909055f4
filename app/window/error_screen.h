#pragma once
// The screen shown in place of the game when data it cannot run without is
// damaged or missing: every problem, one line each, until the window closes.
#include <string>
#include <vector>

namespace app::window {

class SdlWindow;

// Draws the lines (ImGui, in the window's current frame).
void DrawErrorScreen(const std::vector<std::string>& lines, float width, float height);

// Shows the screen until the window is closed or Escape is pressed; with
// `frames` >= 0 (screenshots, tests) only that many frames, then saves
// `screenshotFile` when it is not empty. Returns false when the screenshot
// could not be written.
bool RunErrorScreen(SdlWindow& sdl, const std::vector<std::string>& lines, long long frames,
                    const std::string& screenshotFile);

}  // namespace app::window
