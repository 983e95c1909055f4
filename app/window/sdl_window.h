#pragma once
// SDL's video system, one resizable window and its OpenGL 3.3 core context.
#include <string>

struct SDL_Window;

namespace app::window {

class SdlWindow {
 public:
  // hidden: for screenshots and tests, nothing shows on the desktop.
  SdlWindow(const std::string& title, int width, int height, bool hidden);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool Ok() const { return m_Context != nullptr; }
  const std::string& Error() const { return m_Error; }
  SDL_Window* Handle() const { return m_Window; }
  void* Context() const { return m_Context; }
  // Pixels to draw into (may differ from the window's size on dense screens).
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  float Dpi() const;
  void Swap();

 private:
  SDL_Window* m_Window = nullptr;
  void* m_Context = nullptr;
  bool m_VideoUp = false;
  std::string m_Error;
};

}  // namespace app::window
