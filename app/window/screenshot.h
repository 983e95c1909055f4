#pragma once
// Saves what was drawn into the bound framebuffer as a PNG.
#include <string>

namespace app::window {

// Reads width x height pixels from the bottom-left of the read framebuffer.
// False (and sets error) when the file cannot be written.
bool SaveScreenshot(const std::string& file, int width, int height, std::string& error);

}  // namespace app::window
