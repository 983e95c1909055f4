#pragma once
// One picture of the game: camera pictures into their render targets, the
// world through the main camera into the game's screen area of the window,
// then the interface and the 3D labels on ImGui's background layer (panels
// and adverts go above it). Call inside an ImGui frame, before its Render.
#include <map>
#include <string>

#include "app/window/gl_objects.h"
#include "app/window/scene_renderer.h"
#include "app/window/shop_thumbnails.h"
#include "app/window/ui_painter.h"

namespace platform {
class Engine;
}

namespace app::window {

// The game's screen fitted into the window, centred, aspect kept.
ScreenMap FitScreen(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

class FrameRenderer {
 public:
  bool Init(std::string& error) { return m_Scene.Init(error); }

  // realDt moves the particles on. The picture goes into the framebuffer
  // `output` (0: the window's own).
  void Draw(platform::Engine& engine, int windowWidth, int windowHeight, float realDt, const FontSet& fonts,
            GLuint output = 0);

  const ScreenMap& Map() const { return m_Map; }
  const SceneRenderer& Scene() const { return m_Scene; }
  const ShopThumbnails& Thumbnails() const { return m_Thumbnails; }
  // Whether the last Draw found a main camera.
  bool DrewWorld() const { return m_DrewWorld; }

 private:
  void RenderCameraTargets(platform::Engine& engine, const platform::UiDrawList& ui, GLuint output);

  SceneRenderer m_Scene;
  ShopThumbnails m_Thumbnails;
  std::map<std::string, RenderTarget, std::less<>> m_Targets;
  ScreenMap m_Map;
  bool m_DrewWorld = false;
};

}  // namespace app::window
