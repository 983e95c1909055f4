#pragma once
// A hidden window with a GL 3.3 context and the ImGui layer, shared by a test
// suite, and a frame helper that draws an engine into a render target and
// reads the pixels back. Skips when no display or offscreen GL can be had.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/window/frame_renderer.h"
#include "app/window/gl_objects.h"
#include "app/window/imgui_layer.h"
#include "app/window/sdl_window.h"
#include "platform/engine/engine.h"
#include "platform/engine/screen.h"

namespace app::window::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class GlTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    s_Window = std::make_unique<SdlWindow>("kerbside test", 64, 64, true);
    if (!s_Window->Ok() && !std::getenv("DISPLAY")) {
      // No X server: SDL's offscreen driver still gets GL through EGL.
      s_Window.reset();
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      s_Window = std::make_unique<SdlWindow>("kerbside test", 64, 64, true);
    }
    if (s_Window->Ok()) s_ImGui = std::make_unique<ImGuiLayer>(nullptr, nullptr);
  }
  static void TearDownTestSuite() {
    s_ImGui.reset();
    s_Window.reset();
  }

 protected:
  void SetUp() override {
    if (!s_Window || !s_Window->Ok())
      GTEST_SKIP() << "no GL context: " << (s_Window ? s_Window->Error() : "");
    std::string error;
    ASSERT_TRUE(renderer.Init(error)) << error;
    platform::Screen::SetResolution(kWidth, kHeight, false);
  }
  void TearDown() override { platform::Screen::ResetForTests(); }

  // Draws one frame of the engine and keeps its pixels.
  void Draw() {
    std::string error;
    ASSERT_TRUE(target.Resize(kWidth, kHeight, error)) << error;
    target.Bind();
    s_ImGui->NewFrame(float(kWidth), float(kHeight), 1.0f / 60.0f);
    renderer.Draw(engine, kWidth, kHeight, 1.0f / 60.0f, s_ImGui->Fonts(), target.Framebuffer());
    s_ImGui->Render();
    ReadBack();
  }
  void ReadBack() {
    pixels.assign(size_t(kWidth * kHeight * 4), 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.Framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // Screen pixels, y down.
  Rgb At(int x, int y) const {
    const size_t i = (size_t(kHeight - 1 - y) * size_t(kWidth) + size_t(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  template <class Pred>
  int Count(int x0, int y0, int x1, int y1, Pred pred) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pred(At(x, y)) ? 1 : 0;
    return n;
  }

  static constexpr int kWidth = 216, kHeight = 384;  // a fifth of the reference screen
  static inline std::unique_ptr<SdlWindow> s_Window;
  static inline std::unique_ptr<ImGuiLayer> s_ImGui;

  platform::Engine engine;
  FrameRenderer renderer;
  RenderTarget target;
  std::vector<uint8_t> pixels;
};

}  // namespace app::window::test
