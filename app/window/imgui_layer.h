#pragma once
// The ImGui context with the game's fonts and the OpenGL 3 backend; the SDL
// backend joins when there is a window (tests and the benchmark draw without
// one). One layer at a time: ImGui keeps a single current context.
#include "app/window/ui_painter.h"

struct SDL_Window;

namespace app::window {

class ImGuiLayer {
 public:
  // window and glContext may be null: no SDL events then, sizes come from
  // NewFrame. Needs a current GL context.
  ImGuiLayer(SDL_Window* window, void* glContext);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  bool Ok() const { return m_Ok; }
  const FontSet& Fonts() const { return m_Fonts; }

  // Starts a frame; without a window the display size and time step are given.
  void NewFrame(float width, float height, float dt);
  // Draws everything queued this frame into the bound framebuffer.
  void Render();

 private:
  FontSet m_Fonts;
  bool m_WithSdl = false;
  bool m_Ok = false;
};

}  // namespace app::window
