/*
 * Runs its own event and draw loop, with its own ImGui layer, to show a list of problems across
 * the whole window. Input is polled first, then one frame is drawn and swapped, until a quit
 * request or the frame limit. With a screenshot file the frames go to an off-screen target, and
 * the last counted one is saved from there.
 */
#include "app/window/error_screen.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <cstdio>

#include "app/window/gl.h"
#include "app/window/gl_objects.h"
#include "app/window/imgui_layer.h"
#include "app/window/screenshot.h"
#include "app/window/sdl_window.h"

namespace app::window {

void DrawErrorScreen(const std::vector<std::string>& lines, float width, float height) {
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(width, height));
  ImGui::Begin("The game cannot start", nullptr,
               ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_NoSavedSettings);
  ImGui::TextWrapped("The game cannot start: its data is damaged or missing.");
  ImGui::Separator();
  // The "%s" keeps a percent sign in a line from being read as a format.
  for (const std::string& line : lines) ImGui::TextWrapped("%s", line.c_str());
  ImGui::Separator();
  ImGui::TextWrapped("Close the window or press Escape to quit.");
  ImGui::End();
}

bool RunErrorScreen(SdlWindow& sdl, const std::vector<std::string>& lines, long long frames,
                    const std::string& screenshotFile) {
  ImGuiLayer imgui(sdl.Handle(), sdl.Context());
  if (!imgui.Ok()) return true;
  const bool capture = !screenshotFile.empty();
  // A hidden window's own buffer may hold nothing: screenshots are drawn off screen.
  RenderTarget offscreen;
  bool quit = false;
  // Negative `frames` means no limit; 0 draws nothing and so saves nothing.
  for (long long frame = 0; !quit && (frames < 0 || frame < frames); ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      ImGui_ImplSDL2_ProcessEvent(&e);
      if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)) quit = true;
    }
    int w = 0, h = 0;
    sdl.DrawableSize(w, h);
    if (capture) {
      std::string error;
      // Repeated each frame to follow the window's size; an unchanged size returns at once.
      if (!offscreen.Resize(w, h, error)) {
        std::fprintf(stderr, "kerbside: %s\n", error.c_str());
        return false;
      }
      offscreen.Bind();
    }
    glViewport(0, 0, w, h);
    glClearColor(0.1f, 0.05f, 0.05f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    imgui.NewFrame(float(w), float(h), 1.0f / 60.0f);
    DrawErrorScreen(lines, float(w), float(h));
    imgui.Render();
    // With `frames` 3 this is true at frame 2, before the target is unbound. An unlimited run
    // never saves.
    if (capture && frames >= 0 && frame + 1 == frames) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, offscreen.Framebuffer());
      std::string error;
      if (!SaveScreenshot(screenshotFile, w, h, error)) {
        std::fprintf(stderr, "kerbside: %s\n", error.c_str());
        return false;
      }
    }
    if (capture) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    sdl.Swap();
    // Only the unlimited run is paced, to about 60 frames a second.
    if (frames < 0) SDL_Delay(16);
  }
  return true;
}

}  // namespace app::window
