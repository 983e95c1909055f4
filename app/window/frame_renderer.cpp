/*
 * Composes one frame: it fits the game's screen into the window, draws camera pictures, then the
 * world, then labels and interface. FitScreen's result is stored in m_Map first, because the later
 * steps scale by it. The interface's draw list is built before the camera pictures since it tells
 * which are needed, and painted last, when their textures exist. The camera pictures, the
 * thumbnails and the world share m_Scene, so the order of its renders matters.
 */
#include "app/window/frame_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/draw.h"
#include "ui/shop_manager.h"

namespace app::window {

namespace {
constexpr platform::Color kNoCamera{0.12f, 0.13f, 0.16f, 1};
}

// A 1080x1920 screen in a 1000x960 window gets scale min(0.93, 0.5) = 0.5 and covers 540x960, so
// the offset is (230, 0). A size of zero or less gives the default map.
ScreenMap FitScreen(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
  ScreenMap map;
  if (screenWidth <= 0 || screenHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return map;
  map.scale = std::min(float(windowWidth) / float(screenWidth), float(windowHeight) / float(screenHeight));
  map.offset = {std::floor((float(windowWidth) - float(screenWidth) * map.scale) * 0.5f),
                std::floor((float(windowHeight) - float(screenHeight) * map.scale) * 0.5f)};
  return map;
}

void FrameRenderer::RenderCameraTargets(platform::Engine& engine, const platform::UiDrawList& ui,
                                        GLuint output) {
  // Only pictures that some RawImage shows are drawn, at about its size.
  std::map<std::string, platform::Vec2, std::less<>> wanted;
  // Sizes are in window pixels. If several items show the same texture, the last one decides its
  // size.
  for (const platform::UiCanvasDraw& canvas : ui.canvases)
    for (const platform::UiDrawItem& item : canvas.items)
      if (item.kind == platform::UiDrawKind::RawImage && !item.texture.empty())
        wanted[std::string(item.texture)] = item.bounds.Size() * m_Map.scale;
  if (wanted.empty()) return;
  for (platform::Camera* camera : engine.FindObjectsOfType<platform::Camera>()) {
    if (!camera->Enabled() || camera->TargetTexture().empty()) continue;
    const auto it = wanted.find(camera->TargetTexture());
    if (it == wanted.end()) continue;
    // The limits keep the target valid when an item has shrunk to nothing, and bound its cost when
    // it is huge.
    const int w = std::clamp(int(it->second.x), 16, 1024), h = std::clamp(int(it->second.y), 16, 1024);
    // Targets stay in the map between frames, so one is rebuilt only when its size changes.
    RenderTarget& target = m_Targets[camera->TargetTexture()];
    std::string error;
    if (!target.Resize(w, h, error)) {
      platform::Log::Warning("window: " + error);
      continue;
    }
    target.Bind();
    m_Scene.Render(engine, *camera, Viewport{0, 0, w, h}, nullptr);
  }
  // Resize and Bind changed the framebuffer; the world pass that follows needs `output` again. The
  // early return above has changed nothing.
  glBindFramebuffer(GL_FRAMEBUFFER, output);
}

void FrameRenderer::Draw(platform::Engine& engine, int windowWidth, int windowHeight, float realDt,
                         const FontSet& fonts, GLuint output) {
  const int screenW = platform::Screen::Width(), screenH = platform::Screen::Height();
  m_Map = FitScreen(screenW, screenH, windowWidth, windowHeight);
  m_Scene.Advance(engine, realDt);

  glBindFramebuffer(GL_FRAMEBUFFER, output);
  glViewport(0, 0, windowWidth, windowHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (const ui::ShopManager* shop = ui::ShopManager::Instance())
    m_Thumbnails.BuildOnce(*shop, m_Scene, output);
  const platform::UiDrawList ui = platform::BuildDrawList(engine);
  RenderCameraTargets(engine, ui, output);

  // GL's window origin is the bottom-left.
  const int vw = int(std::lround(float(screenW) * m_Map.scale)),
            vh = int(std::lround(float(screenH) * m_Map.scale));
  // The map measures y from the top: with a window 960 high, an offset of 100 and a height of 700,
  // GL's y is 960 - 100 - 700 = 160.
  const Viewport viewport{int(m_Map.offset.x), windowHeight - int(m_Map.offset.y) - vh, std::max(vw, 1),
                          std::max(vh, 1)};
  glViewport(0, 0, windowWidth, windowHeight);
  std::vector<ScreenLabel> labels;
  const platform::Camera* main = platform::Camera::Main();
  m_DrewWorld = main != nullptr;
  if (main) {
    m_Scene.Render(engine, *main, viewport, &labels);
    // Labels are placed in viewport pixels; the painter wants screen pixels.
    for (ScreenLabel& l : labels) {
      // At scale 0.5 a label 200 pixels into the viewport lies at 400 on the game's screen.
      l.centre = l.centre / m_Map.scale;
      l.pixelHeight /= m_Map.scale;
    }
  } else {
    // glClear ignores the viewport, so the scissor is what keeps this colour out of the margins.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glClearColor(kNoCamera.r, kNoCamera.g, kNoCamera.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  glViewport(0, 0, windowWidth, windowHeight);

  // The interface stays on the screen's area: what lies beyond its edges
  // (a button waiting to slide in) never shows in the margins around it.
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  const platform::Vec2 screenMin = m_Map.ToWindow({0, 0});
  const platform::Vec2 screenMax = m_Map.ToWindow({float(screenW), float(screenH)});
  list.PushClipRect(ImVec2(screenMin.x, screenMin.y), ImVec2(screenMax.x, screenMax.y), true);
  UiPainter painter(list, fonts, m_Map);
  // World-space canvases go through the main camera's view, in screen pixels.
  CameraView worldView = m_Scene.LastView();
  // The view was copied after the main camera's render, as camera pictures go through m_Scene too.
  // Only the copy gets the screen's size.
  worldView.width = screenW;
  worldView.height = screenH;
  // Without a main camera the last view may belong to a camera picture, so none is passed.
  painter.SetWorldView(main ? &worldView : nullptr);
  // A name with no target gives texture 0.
  painter.SetTextures([this](std::string_view name) -> unsigned {
    const auto it = m_Targets.find(name);
    return it == m_Targets.end() ? 0u : it->second.Texture();
  });
  painter.SetPictures([this](std::string_view name) { return m_Thumbnails.Texture(name); });
  painter.PaintLabels(labels);
  painter.Paint(ui);
  list.PopClipRect();
}

}  // namespace app::window
