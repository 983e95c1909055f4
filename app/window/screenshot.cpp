/*
 * Reads the framebuffer back as RGBA bytes, turns the rows over, makes each pixel opaque and
 * writes the result as a PNG. The stb_image_write implementation is compiled here, so its macro
 * must not be defined in a second source file.
 */
#include "app/window/screenshot.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/window/gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace app::window {

bool SaveScreenshot(const std::string& file, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = file + ": nothing to save (empty window)";
    return false;
  }
  const size_t stride = size_t(width) * 4;
  std::vector<uint8_t> pixels(stride * size_t(height));
  // Rows are packed without padding, which matches stride. The setting stays in force after the
  // call.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom-up; a PNG's run top-down.
  std::vector<uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.begin() + std::ptrdiff_t(stride * size_t(height - 1 - y)), stride,
                flipped.begin() + std::ptrdiff_t(stride * size_t(y)));
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;  // the window has no see-through parts
  if (!stbi_write_png(file.c_str(), width, height, 4, flipped.data(), int(stride))) {
    error = file + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace app::window
