/*
 * Loads the catalogue, makes its template objects under an inactive holder, then builds the
 * preview stage and a ShopManager wired to it. Order matters: the inventory must exist before the
 * templates, and the stage must be in place before its cameras, which are aimed in world space.
 * Load and template failures are logged and do not stop the build.
 */
#include "ui/shop_scene.h"

#include <memory>

#include "platform/engine/engine.h"
#include "platform/base/log.h"
#include "platform/render/mesh.h"
#include "platform/cameras/virtual_camera.h"
#include "ui/shop_inventory.h"
#include "ui/shop_manager.h"
#include "ui/shop_templates.h"

namespace ui {

namespace {

using platform::GameObject;
using platform::Vec3;

GameObject& Child(GameObject& parent, const std::string& name, Vec3 position = {}) {
  GameObject& o = parent.GetEngine().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(position);
  return o;
}

// The size is given before the turn: x stays the width and z becomes the height. {30, 1, 16}
// centred at y 4 thus spans y -4 to 12.
platform::MeshRenderer& Plane(GameObject& parent, const std::string& name, Vec3 position, Vec3 size,
                              platform::Color colour, const char* material) {
  GameObject& o = Child(parent, name, position);
  o.GetTransform().SetLocalEulerAngles({-90, 0, 0});  // a quad lies flat: stand it up facing the cameras
  auto& r = o.AddComponent<platform::MeshRenderer>();
  r.SetShape(platform::MeshShape::Quad);
  r.SetSize(size);
  r.SetColor(colour);
  r.SetMaterial(material);
  return r;
}

// Both points are offsets from the stage's origin, not from the camera rig.
struct CameraPose {
  Vec3 position;
  Vec3 target;
};

// Child cameras in index order: three car views (by class), the wheel and
// the knob, then spares that repeat the car view.
constexpr CameraPose kCameraPoses[ShopManager::kPreviewCameraCount] = {
    {{0, 2.2f, -7.5f}, {0, 0.8f, 0}},     {{2.5f, 2.0f, -7.0f}, {0, 0.7f, 0}},
    {{-2.5f, 1.6f, -7.5f}, {0, 0.6f, 0}}, {{0, 1.8f, -3.6f}, {0, 1.65f, 0}},
    {{0, 2.9f, -3.2f}, {0, 2.0f, 0}},     {{0, 2.2f, -7.5f}, {0, 0.8f, 0}},
    {{0, 2.2f, -7.5f}, {0, 0.8f, 0}},     {{0, 2.2f, -7.5f}, {0, 0.8f, 0}},
};

}  // namespace

ShopManager& BuildShop(platform::Engine& engine, const std::string& catalogue) {
  std::string error;
  std::shared_ptr<ShopInventory> inventory = ShopInventory::Load(error, catalogue);
  if (!inventory) {
    platform::Log::Error("Shop: " + error);
    // An empty inventory stands in, so the stage and manager are still built for the caller.
    inventory = std::make_shared<ShopInventory>();
  }

  GameObject& templates = engine.CreateObject("ShopTemplates");
  // Switched off before the car objects are put under it, so that they do not wake.
  templates.SetActive(false);
  BuildShopTemplates(*inventory, templates, error);  // failures are logged there

  ShopManager* made = nullptr;
  engine.Instantiate("ShopStage", [&](GameObject& stage) {
    stage.GetTransform().SetPosition({kShopStageX, kShopStageY, kShopStageZ});
    auto& stand = Child(stage, "Stand").AddComponent<platform::MeshRenderer>();
    stand.SetShape(platform::MeshShape::Cylinder);
    stand.SetSize({6, 0.3f, 6});
    stand.SetColor({0.85f, 0.85f, 0.9f, 1});
    stand.SetMaterial("stand_default");
    // The pattern goes 0.1 nearer the cameras than the background, so it lies over it.
    auto& bg = Plane(stage, "BGPlane", {0, 4, 8}, {30, 1, 16}, {0.2f, 0.25f, 0.4f, 1}, "bg_default");
    auto& pattern =
        Plane(stage, "PatternPlane", {0, 4, 7.9f}, {30, 1, 16}, {1, 1, 1, 0.15f}, "pattern_default");

    // 0.15 is the top of the stand, which is 0.3 high and centred on the stage's origin. The
    // accessory spot ends up at 0.15 + 1.5 = 1.65, the height the wheel camera aims at.
    GameObject& turntable = Child(stage, "RotatorParent", {0, 0.15f, 0});
    GameObject& carSpot = Child(turntable, kShopStageAnchors[0]);
    GameObject& accessorySpot = Child(turntable, kShopStageAnchors[1], {0, 1.5f, 0});
    GameObject& adjuster = Child(stage, "RotatorAdjuster");

    GameObject& rig = Child(stage, "ShopMixingCamera", {0, 2, -7});
    auto& mixing = rig.AddComponent<platform::MixingCamera>();
    // Live only when the camera manager makes it so (as its Shop camera).
    mixing.SetPriority(0);
    for (int i = 0; i < ShopManager::kPreviewCameraCount; ++i) {
      GameObject& cam = Child(rig, "PreviewCam" + std::to_string(i));
      const CameraPose& pose = kCameraPoses[i];
      // World positions are used because the rig itself is offset by (0, 2, -7). With the stage at
      // y -500, camera 3 lands at (0, -498.2, -3.6).
      const Vec3 origin = stage.GetTransform().Position();
      cam.GetTransform().SetPosition(origin + pose.position);
      cam.GetTransform().LookAt(origin + pose.target);
      cam.AddComponent<platform::VirtualCamera>();
      // With all the weight on the first camera, the mix starts as that view alone.
      mixing.SetWeight(i, i == 0 ? 1.0f : 0.0f);
    }

    ShopManager& shop = Child(stage, "ShopManager").AddComponent<ShopManager>();
    shop.ShopInventory = inventory;
    shop.Stand = &stand;
    shop.BGPlane = &bg;
    shop.PatternPlane = &pattern;
    shop.RotatorParent = &turntable;
    shop.RotatorAdjuster = &adjuster;
    shop.MixingCamera = &mixing;
    for (const ShopPreviewStyleData& data : inventory->PreviewStyles) {
      PlatformCategoryStyle style;
      style.Category = data.Category;
      style.CarClass = data.CarClass;
      // Any parent name other than the first anchor's goes to the accessory spot.
      style.Parent = data.Parent == kShopStageAnchors[0] ? &carSpot : &accessorySpot;
      style.StandMaterial = data.StandMaterial;
      style.BGMaterial = data.BGMaterial;
      style.PatternMaterial = data.PatternMaterial;
      style.CamIndex = data.CamIndex;
      shop.PlatformCategoryStyles.push_back(style);
    }
    made = &shop;
  });
  // Relies on Instantiate having run the build function before it returned; that is where the
  // pointer is set.
  return *made;
}

}  // namespace ui
