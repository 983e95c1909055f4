#include "app/window/shop_thumbnails.h"

#include "app/window/scene_renderer.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "ui/shop_manager.h"

namespace app::window {

namespace {

struct Pose {
  platform::Vec3 position;
  platform::Vec3 target;
};

// From the front quarter for cars; straight on for wheels and knobs.
Pose PoseFor(ui::ShopItemCategory category) {
  switch (category) {
    case ui::ShopItemCategory::Car:
      return {{3.6f, 2.2f, -5.6f}, {0, 0.6f, 0}};
    case ui::ShopItemCategory::SteeringWheel:
      return {{0, 0.15f, -2.6f}, {0, 0.15f, 0}};
    case ui::ShopItemCategory::Gear:
      return {{1.2f, 1.6f, -2.6f}, {0, 0.55f, 0}};
  }
  return {{0, 2, -6}, {0, 0, 0}};
}

constexpr platform::Color kBackdrop{0.26f, 0.31f, 0.45f, 1};

}  // namespace

void ShopThumbnails::BuildOnce(const ui::ShopManager& shop, SceneRenderer& scene, GLuint output) {
  if (m_Built || !shop.IsInitialized()) return;
  m_Built = true;
  // A stage of its own: the game's world is neither seen nor touched, and the
  // game's clock, which a new engine starts afresh, is put back afterwards.
  const platform::Time::State clock = platform::Time::Save();
  Photograph(shop, scene);
  platform::Time::Restore(clock);
  glBindFramebuffer(GL_FRAMEBUFFER, output);
}

void ShopThumbnails::Photograph(const ui::ShopManager& shop, SceneRenderer& scene) {
  platform::Engine booth;
  platform::GameObject& eye = booth.CreateObject("ThumbnailCamera");
  platform::Camera& camera = eye.AddComponent<platform::Camera>();
  camera.SetBackgroundColor(kBackdrop);
  camera.SetFieldOfView(35);
  for (const auto& item : shop.Items()) {
    if (!item || !item->PreviewTemplate) continue;
    platform::GameObject& model = item->PreviewTemplate->Instantiate(nullptr);
    model.GetTransform().SetLocalScale(item->PreviewTemplate->WorldScale());
    const Pose pose = PoseFor(item->ItemCategory);
    eye.GetTransform().SetPosition(pose.position);
    eye.GetTransform().LookAt(pose.target);

    RenderTarget& picture = m_Pictures[item->Icon];
    std::string error;
    if (!picture.Resize(kSize, kSize, error)) {
      platform::Log::Warning("window: no picture for " + item->UniqueName + ": " + error);
      m_Pictures.erase(item->Icon);
    } else {
      picture.Bind();
      scene.Render(booth, camera, Viewport{0, 0, kSize, kSize}, nullptr);
    }
    booth.DestroyImmediate(model);
  }
  // The driving screen names wheels and knobs by their sprite: the same picture.
  for (const auto& item : shop.Items())
    if (item && !item->Sprite.empty() && item->Sprite != item->Icon) m_Aliases[item->Sprite] = item->Icon;
}

unsigned ShopThumbnails::Texture(std::string_view name) const {
  if (const auto alias = m_Aliases.find(name); alias != m_Aliases.end()) name = alias->second;
  const auto it = m_Pictures.find(name);
  return it == m_Pictures.end() ? 0u : it->second.Texture();
}

}  // namespace app::window
