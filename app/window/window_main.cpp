#include "app/window/window_main.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/runner/session.h"
#include "app/window/ad_overlay.h"
#include "app/window/app_activity.h"
#include "app/window/debug_panel.h"
#include "app/window/feedback_devices.h"
#include "app/window/error_screen.h"
#include "app/window/frame_renderer.h"
#include "app/window/gl_objects.h"
#include "app/window/imgui_layer.h"
#include "app/window/key_map.h"
#include "app/window/screenshot.h"
#include "app/window/sdl_window.h"
#include "platform/base/time.h"
#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/input/input.h"
#include "platform/kits/kits.h"
#include "platform/engine/screen.h"
#include "platform/base/time.h"
#include "platform/base/log.h"
#include "platform/system/application.h"

namespace app {

namespace {

using platform::Vec2;

// The window stands in for a phone: a 1920-pixel-tall screen has about 420
// dots per inch, so sizes given in density-independent units (the banner)
// take the same share of the height at any window size.
float PhoneDpi(int screenHeight) { return 160.0f * float(screenHeight) / 731.0f; }

// Holds the loop to the game's target frame rate when the display does not
// (no vertical sync under Xvfb or on some drivers).
void PaceFrame(Uint64 frameStart) {
  const int target = platform::Time::TargetFrameRate();
  if (target <= 0) return;
  const double frequency = double(SDL_GetPerformanceFrequency());
  const double spent = double(SDL_GetPerformanceCounter() - frameStart) / frequency;
  const double budget = 1.0 / double(target);
  if (spent < budget - 0.001) SDL_Delay(Uint32((budget - spent) * 1000.0));
}

class WindowRun {
 public:
  WindowRun(const Options& options, window::SdlWindow& sdl, Session& session)
      : m_Options(options), m_Sdl(sdl), m_Session(session), m_Capture(!options.screenshotFile.empty()) {}

  int Run();

 private:
  void MatchScreenToWindow();
  void FollowScreenRequests();
  void HandleEvent(const SDL_Event& e);
  Vec2 ToScreen(int x, int y) const;
  void Pointer(platform::PointerPhase phase, int x, int y);

  const Options& m_Options;
  window::SdlWindow& m_Sdl;
  Session& m_Session;
  bool m_Capture;
  bool m_Quit = false;
  bool m_PointerDown = false;        // a press that went to the game
  int m_ScreenW = 0, m_ScreenH = 0;  // what the window last set on the Screen
  window::FrameRenderer m_Renderer;
  window::DebugPanel m_Panel;
  window::WindowActivity m_Activity;
  std::unique_ptr<platform::Input> m_OwnInput;
  std::unique_ptr<window::ControllerRumble> m_Rumble;
  std::unique_ptr<window::ChimeAudio> m_Audio;
};

void WindowRun::MatchScreenToWindow() {
  int w = 0, h = 0;
  m_Sdl.DrawableSize(w, h);
  if (w < 1 || h < 1) return;
  platform::Screen::SetResolution(w, h, false);
  platform::Screen::SetDpi(PhoneDpi(h));
  m_ScreenW = w;
  m_ScreenH = h;
}

// A screen size set by the game (a debug resolution preset) resizes the
// window to that shape, as large as the desktop allows; the picture is
// scaled to fit meanwhile.
void WindowRun::FollowScreenRequests() {
  const int w = platform::Screen::Width(), h = platform::Screen::Height();
  if (w == m_ScreenW && h == m_ScreenH) return;
  m_ScreenW = w;
  m_ScreenH = h;
  platform::Screen::SetDpi(PhoneDpi(h));
  if (m_Capture) return;
  SDL_Rect usable{0, 0, w, h};
  SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(m_Sdl.Handle())), &usable);
  const float fit = std::min({1.0f, 0.9f * float(usable.w) / float(w), 0.9f * float(usable.h) / float(h)});
  SDL_SetWindowSize(m_Sdl.Handle(), std::max(64, int(float(w) * fit)), std::max(64, int(float(h) * fit)));
}

Vec2 WindowRun::ToScreen(int x, int y) const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  m_Sdl.WindowSize(ww, wh);
  m_Sdl.DrawableSize(dw, dh);
  const Vec2 drawable{float(x) * float(dw) / float(std::max(ww, 1)),
                      float(y) * float(dh) / float(std::max(wh, 1))};
  return m_Renderer.Map().ToScreen(drawable);
}

void WindowRun::Pointer(platform::PointerPhase phase, int x, int y) {
  if (platform::Input* input = platform::Input::Current()) input->QueuePointer(phase, 0, ToScreen(x, y));
}

void WindowRun::HandleEvent(const SDL_Event& e) {
  ImGui_ImplSDL2_ProcessEvent(&e);
  if (m_Rumble) m_Rumble->HandleEvent(e);
  const ImGuiIO& io = ImGui::GetIO();
  platform::Input* input = platform::Input::Current();
  switch (e.type) {
    case SDL_QUIT:
      m_Quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) MatchScreenToWindow();
      // Minimise, restore and the focus are the application's pause and resume.
      if (const auto paused = m_Activity.OnWindowEvent(e.window.event))
        m_Session.Engine().SetApplicationPaused(*paused);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && !io.WantCaptureMouse && !m_PointerDown) {
        m_PointerDown = true;
        Pointer(platform::PointerPhase::Down, e.button.x, e.button.y);
      }
      break;
    case SDL_MOUSEMOTION:
      if (m_PointerDown) Pointer(platform::PointerPhase::Move, e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      // The game always hears the end of a press it saw begin.
      if (e.button.button == SDL_BUTTON_LEFT && m_PointerDown) {
        m_PointerDown = false;
        Pointer(platform::PointerPhase::Up, e.button.x, e.button.y);
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F1) {
        if (!e.key.repeat) m_Panel.Toggle();
        break;
      }
      if (e.key.repeat || io.WantCaptureKeyboard || !input) break;
      if (const auto key = window::GameKey(e.key.keysym.sym)) input->QueueKey(*key, true);
      break;
    case SDL_KEYUP:
      // Released keys always reach the game, so none stays held.
      if (input)
        if (const auto key = window::GameKey(e.key.keysym.sym)) input->QueueKey(*key, false);
      break;
    case SDL_TEXTINPUT:
      if (input && !io.WantTextInput) input->QueueText(e.text.text);
      break;
    default:
      break;
  }
}

int WindowRun::Run() {
  std::string error;
  if (!m_Renderer.Init(error)) {
    std::fprintf(stderr, "kerbside: %s\n", error.c_str());
    return 2;
  }
  window::ImGuiLayer imgui(m_Sdl.Handle(), m_Sdl.Context());
  if (!imgui.Ok()) {
    std::fprintf(stderr, "kerbside: the interface layer did not start\n");
    return 2;
  }
  if (!platform::Input::Current()) m_OwnInput = std::make_unique<platform::Input>(m_Session.Engine());
  SDL_GL_SetSwapInterval(m_Capture ? 0 : 1);
  MatchScreenToWindow();
  // A screenshot run makes no sound and shakes nothing.
  if (!m_Capture) {
    m_Rumble = std::make_unique<window::ControllerRumble>();
    m_Audio = std::make_unique<window::ChimeAudio>();
  }

  // Screenshots are drawn off screen: a hidden window's own buffer may hold nothing.
  window::RenderTarget offscreen;
  Uint64 last = SDL_GetPerformanceCounter();
  float fps = 0;
  int exitCode = 0;
  bool running = true;
  while (running && !m_Quit) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    if (m_Quit) break;

    const Uint64 now = SDL_GetPerformanceCounter();
    const float real = float(double(now - last) / double(SDL_GetPerformanceFrequency()));
    last = now;
    // A stall (a dragged window, a breakpoint) must not make one huge step.
    const float dt = m_Capture ? 1.0f / 60.0f : std::clamp(real, 0.0f, 0.1f);
    fps = fps <= 0 ? 1 / std::max(real, 1e-3f) : fps * 0.95f + 0.05f / std::max(real, 1e-3f);

    running = m_Session.Step(dt);
    // F1 from a script (the keyboard's own F1 goes to the panel directly).
    if (platform::Input::GetKeyDown(platform::Key::F1)) m_Panel.Toggle();
    FollowScreenRequests();

    int dw = 0, dh = 0;
    m_Sdl.DrawableSize(dw, dh);
    if (m_Capture) {
      if (!offscreen.Resize(dw, dh, error)) {
        std::fprintf(stderr, "kerbside: %s\n", error.c_str());
        return 2;
      }
      offscreen.Bind();
    }
    imgui.NewFrame(float(dw), float(dh), dt);
    m_Renderer.Draw(m_Session.Engine(), dw, dh, dt, imgui.Fonts(), m_Capture ? offscreen.Framebuffer() : 0);
    const Vec2 screen{float(platform::Screen::Width()), float(platform::Screen::Height())};
    window::DrawAdOverlay(platform::Kits::Current().Ads(), m_Renderer.Map(), screen, imgui.Fonts());
    m_Panel.Draw({fps, (long long)m_Session.FramesRun(), m_Session.Engine().ActiveSceneName(),
                  platform::Screen::Width(), platform::Screen::Height()});
    imgui.Render();

    if (m_Capture && !running) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, offscreen.Framebuffer());
      if (!window::SaveScreenshot(m_Options.screenshotFile, dw, dh, error)) {
        std::fprintf(stderr, "kerbside: %s\n", error.c_str());
        exitCode = 1;
      } else if (!m_Options.quiet) {
        std::printf("kerbside: screenshot %s (%d x %d, frame %lld)\n", m_Options.screenshotFile.c_str(), dw,
                    dh, (long long)m_Session.FramesRun());
      }
    }
    if (m_Capture) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, offscreen.Framebuffer());
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, dw, dh, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    m_Sdl.Swap();
    if (!m_Capture) PaceFrame(now);
  }
  if (m_Options.summary) std::printf("%s\n", m_Session.Summary().c_str());
  return exitCode ? exitCode : m_Session.ExitCode();
}

}  // namespace

int RunWindow(const Options& given) {
  Options options = given;
  const bool capture = !options.screenshotFile.empty();
  if (capture && !options.frames && !options.seconds) options.frames = 60;
  window::SdlWindow sdl("kerbside", options.width, options.height, capture);
  if (!sdl.Ok()) {
    std::fprintf(stderr, "kerbside: %s; run with --headless to play without a window\n", sdl.Error().c_str());
    return 2;
  }
  Session session(options);
  if (!session.Ok()) {
    std::fprintf(stderr, "kerbside: %s\n", session.Error().c_str());
    return 2;
  }
  // Links open in the system browser; a capture run opens nothing.
  std::optional<platform::Application::ScopedUrlHandler> browser;
  if (!capture)
    browser.emplace([](std::string_view url) {
      platform::Log::Info("Open link: " + std::string(url));
      if (SDL_OpenURL(std::string(url).c_str()) != 0)
        platform::Log::Warning(std::string("Cannot open the link: ") + SDL_GetError());
    });
  if (!session.DataProblems().empty()) {
    for (const std::string& line : session.DataProblems())
      std::fprintf(stderr, "kerbside: %s\n", line.c_str());
    const long long frames = capture || options.frames ? options.frames.value_or(60) : -1;
    window::RunErrorScreen(sdl, session.DataProblems(), frames, options.screenshotFile);
    return Session::kDataProblemExitCode;
  }
  WindowRun run(options, sdl, session);
  return run.Run();
}

}  // namespace app
