/*
 * Owns the ImGui context, its fonts and its backends for one window or for a run without one. A
 * frame is NewFrame, then the widgets, then Render, which draws into the framebuffer bound at that
 * moment. With a window the SDL backend supplies size and time; otherwise NewFrame's arguments do.
 */
#include "app/window/imgui_layer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>

#include "platform/base/log.h"

namespace app::window {

namespace {

// Interface text is baked once at this size and scaled when drawn.
constexpr float kBakedSize = 48;
constexpr float kPanelSize = 16;

// Returns null when the file is missing, leaving the fallback to the caller.
ImFont* LoadFont(const char* path, float size) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    platform::Log::Warning(std::string("window: font ") + path +
                           " not found (package fonts-dejavu-core); using the built-in font");
    return nullptr;
  }
  ImFontConfig config;
  config.OversampleH = 2;
  return ImGui::GetIO().Fonts->AddFontFromFileTTF(path, size, &config);
}

}  // namespace

ImGuiLayer::ImGuiLayer(SDL_Window* window, void* glContext) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini beside the game
  ImGui::StyleColorsDark();

  // The first font is the panels' default.
  if (!LoadFont(KERBSIDE_FONT_REGULAR, kPanelSize)) io.Fonts->AddFontDefault();
  m_Fonts.regular = LoadFont(KERBSIDE_FONT_REGULAR, kBakedSize);
  m_Fonts.bold = LoadFont(KERBSIDE_FONT_BOLD, kBakedSize);
  // If the regular font is missing as well, both stay null.
  if (!m_Fonts.bold) m_Fonts.bold = m_Fonts.regular;

  if (window) {
    m_WithSdl = ImGui_ImplSDL2_InitForOpenGL(window, glContext);
  }
  // Without a window the OpenGL backend alone decides.
  m_Ok = ImGui_ImplOpenGL3_Init("#version 330") && (m_WithSdl || !window);
}

ImGuiLayer::~ImGuiLayer() {
  // The backends go before the context that holds their state.
  ImGui_ImplOpenGL3_Shutdown();
  if (m_WithSdl) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::NewFrame(float width, float height, float dt) {
  ImGui_ImplOpenGL3_NewFrame();
  if (m_WithSdl) {
    ImGui_ImplSDL2_NewFrame();
  } else {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(width, height);
    // ImGui needs a positive time step, so zero or less becomes 1/60 s.
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
  }
  ImGui::NewFrame();
}

void ImGuiLayer::Render() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace app::window
