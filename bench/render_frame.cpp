// One rendered frame of the busiest shipped level (the one with the most
// colliders, lanes and walkers: its scenery, parked cars and park spots, plus
// a player car) through the window's
// renderer, into an offscreen target of the default window size, with the
// GPU waited for. On the test machines OpenGL is Mesa's software renderer,
// so the figure is the CPU's. Skipped when no GL context can be had.
#include <benchmark/benchmark.h>

#if KERBSIDE_HAVE_WINDOW

#include <cstdlib>
#include <memory>
#include <string>

#include "app/window/frame_renderer.h"
#include "app/window/gl_objects.h"
#include "app/window/imgui_layer.h"
#include "app/window/sdl_window.h"
#include "gameplay/car_template.h"
#include "gameplay/level_info.h"
#include "gameplay/level_template.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/render/camera.h"
#include "tools/autopilot/replay.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

std::unique_ptr<app::window::SdlWindow> OpenWindow() {
  auto window = std::make_unique<app::window::SdlWindow>("kerbside bench", 64, 64, true);
  if (!window->Ok() && !std::getenv("DISPLAY")) {
    window.reset();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window = std::make_unique<app::window::SdlWindow>("kerbside bench", 64, 64, true);
  }
  return window;
}

void BM_RenderBusiestLevel(benchmark::State& state) {
  platform::Log::SetEcho(false);
  const auto window = OpenWindow();
  if (!window->Ok()) {
    state.SkipWithError(("no GL context: " + window->Error()).c_str());
    return;
  }
  std::string error;
  platform::Engine engine;
  const int busiest = autopilot::BusiestLevel();
  const auto level =
      gameplay::LevelTemplate::Load(gameplay::LevelInfo::TemplatePath("Levels", busiest), error);
  const auto car = gameplay::CarTemplate::Load("car_basic", error);
  if (!level || !car) {
    state.SkipWithError(error.c_str());
    return;
  }
  level->Instantiate();
  car->Instantiate(nullptr).GetTransform().SetPosition(level->Data().start.position);
  platform::GameObject& cameraObject = engine.CreateObject("Main Camera");
  cameraObject.SetTag(platform::Camera::kMainCameraTag);
  cameraObject.AddComponent<platform::Camera>();
  cameraObject.GetTransform().SetPosition(level->Data().start.position + platform::Vec3{0, 12, -14});
  cameraObject.GetTransform().LookAt(level->Data().start.position);
  engine.Step();

  platform::Screen::SetResolution(kWidth, kHeight, false);
  app::window::ImGuiLayer imgui(nullptr, nullptr);
  app::window::FrameRenderer renderer;
  app::window::RenderTarget target;
  if (!renderer.Init(error) || !target.Resize(kWidth, kHeight, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    target.Bind();
    imgui.NewFrame(kWidth, kHeight, 1.0f / 60.0f);
    renderer.Draw(engine, kWidth, kHeight, 1.0f / 60.0f, imgui.Fonts(), target.Framebuffer());
    imgui.Render();
    glFinish();
  }
  state.counters["draw_calls"] = double(renderer.Scene().DrawCalls());
  state.counters["level"] = busiest;
  platform::Screen::ResetForTests();
}
BENCHMARK(BM_RenderBusiestLevel)->Unit(benchmark::kMillisecond);

}  // namespace

#else

namespace {
void BM_RenderBusiestLevel(benchmark::State& state) {
  state.SkipWithError("built without the window (KERBSIDE_WINDOW=OFF)");
  for (auto _ : state) {
  }
}
BENCHMARK(BM_RenderBusiestLevel);
}  // namespace

#endif
