/*
 * Brings up SDL video, a window and its OpenGL context in that order, stopping at the first step
 * that fails and keeping SDL's message in m_Error. The destructor undoes just the steps that
 * succeeded. The size, DPI and swap methods hand m_Window straight to SDL, so check Ok() before
 * using them.
 */
#include "app/window/sdl_window.h"

#include <SDL2/SDL.h>

namespace app::window {

SdlWindow::SdlWindow(const std::string& title, int width, int height, bool hidden) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    m_Error = std::string("cannot start SDL video: ") + SDL_GetError();
    return;
  }
  m_VideoUp = true;
  // These attributes must be set before the window is created, because SDL picks the window's
  // pixel format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // No high-DPI drawable: ImGui and the game then share one pixel grid.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  if (hidden) flags |= SDL_WINDOW_HIDDEN;
  m_Window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!m_Window) {
    m_Error = std::string("cannot open a window: ") + SDL_GetError();
    return;
  }
  m_Context = SDL_GL_CreateContext(m_Window);
  if (!m_Context) {
    m_Error = std::string("cannot get an OpenGL 3.3 core context: ") + SDL_GetError();
    return;
  }
  SDL_GL_MakeCurrent(m_Window, m_Context);
}

SdlWindow::~SdlWindow() {
  // The reverse of construction: the context goes before its window, and both before the video
  // system.
  if (m_Context) SDL_GL_DeleteContext(m_Context);
  if (m_Window) SDL_DestroyWindow(m_Window);
  if (m_VideoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(m_Window, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(m_Window, &width, &height); }

// Gives the horizontal DPI of the display the window is on, or 0 when SDL cannot tell.
float SdlWindow::Dpi() const {
  float dpi = 0;
  const int display = SDL_GetWindowDisplayIndex(m_Window);
  if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) != 0) return 0;
  return dpi;
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(m_Window); }

}  // namespace app::window
