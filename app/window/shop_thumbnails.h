#pragma once
// Pictures of the shop's items for the interface: the catalogue has no image
// files, so each item's preview model is photographed once, in a stage of its
// own, and its picture stands for the item's tile icon and driving-screen
// sprite names.
#include <map>
#include <string>
#include <string_view>

#include "app/window/gl_objects.h"

namespace ui {
class ShopManager;
}

namespace app::window {

class SceneRenderer;

class ShopThumbnails {
 public:
  static constexpr int kSize = 256;

  // Takes the pictures the first time a started shop is there; later calls do
  // nothing. Needs a current GL context; leaves framebuffer `output` bound.
  void BuildOnce(const ui::ShopManager& shop, SceneRenderer& scene, GLuint output);
  bool Built() const { return m_Built; }
  // The picture for a sprite name; 0 when there is none.
  unsigned Texture(std::string_view name) const;

 private:
  void Photograph(const ui::ShopManager& shop, SceneRenderer& scene);

  std::map<std::string, RenderTarget, std::less<>> m_Pictures;  // by icon name
  std::map<std::string, std::string, std::less<>> m_Aliases;    // sprite name to icon name
  bool m_Built = false;
};

}  // namespace app::window
