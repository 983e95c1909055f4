/*
 * Assembles a small scene from primitive shapes and connects it to the level-passed interface.
 * BuildGiftChestStage creates the floor, light, stands and camera at once, but only hands over
 * functions for the chest and the sparks; those objects come into being when a panel calls the
 * functions with a parent. BuildChest stores its timelines in the Chest component, and ChestPose
 * reads them back each frame to move the model and lid, so starting or stopping a timeline is all
 * it takes to animate the chest.
 */
#include "ui/gift_chest_stage.h"

#include <cmath>
#include <string>

#include "gameplay/camera_manager.h"
#include "platform/engine/engine.h"
#include "platform/render/animation.h"
#include "platform/render/camera.h"
#include "platform/render/components.h"
#include "platform/render/mesh.h"
#include "ui/chest.h"
#include "ui/chest_open_level_passed_panel.h"
#include "ui/gui_manager.h"
#include "ui/level_passed_panel.h"
#include "ui/model_parts.h"

namespace ui {

namespace {

using platform::Color;
using platform::GameObject;
using platform::MeshShape;
using platform::Vec3;

constexpr Vec3 kStagePlace{5000, 0, 0};  // beyond every camera's far plane from the levels
// BuildChest works in large units; under this scale a chest 7 wide and 5 high becomes 0.56 by 0.4.
constexpr float kChestParentScale = 0.08f;
constexpr Color kWood{0.55f, 0.3f, 0.12f, 1};
constexpr Color kGold{0.98f, 0.78f, 0.2f, 1};

using model::Empty;
using model::Part;

platform::Timeline& AddTimeline(GameObject& owner, double seconds, platform::TimelineWrap wrap) {
  platform::Timeline& t = owner.AddComponent<platform::Timeline>();
  t.SetDuration(seconds);
  t.SetWrap(wrap);
  return t;
}

// Poses the chest model from its timelines: the shake rocks it, the opening
// swings the lid back, the progress timeline makes it bounce once.
class ChestPose : public platform::Component {
 public:
  platform::Ref<Chest> Owner;
  platform::Ref<GameObject> Model, Lid;

  // Each angle and offset is computed afresh from a timeline's current time instead of being added
  // to the last pose, so the model returns to rest as soon as the shake or bounce stops. Only the
  // lid angle is remembered between frames.
  void LateUpdate() override {
    const Chest* chest = Owner.Get();
    GameObject* model = Model.Get();
    GameObject* lid = Lid.Get();
    if (!chest || !model || !lid) return;
    const platform::Timeline* shake = chest->ShakeAnimation.Get();
    const platform::Timeline* open = chest->OpenAnimation.Get();
    const platform::Timeline* bounce = chest->ProgressAnimation.Get();
    // Swings up to 6 degrees either way; at 40 radians per second one full swing takes about 0.16
    // s.
    const float rock = shake && shake->IsPlaying() ? 6.0f * float(std::sin(shake->Time() * 40.0)) : 0.0f;
    model->GetTransform().SetLocalEulerAngles({0, 0, rock});
    // Half a sine wave over the 1 s timeline: 0 at the start, 0.6 chest units up at 0.5 s, and
    // back to about 0 at the end.
    const float hop = bounce && bounce->IsPlaying() ? 0.6f * float(std::sin(bounce->Time() * 3.14159)) : 0.0f;
    model->GetTransform().SetLocalPosition({0, hop, 0});
    // Stopped timelines rewind; an opened lid stays open until the chest goes.
    if (open && open->IsPlaying()) m_LidOpen = std::min(1.0f, float(open->Time() / 0.6));
    lid->GetTransform().SetLocalEulerAngles({-110.0f * m_LidOpen, 0, 0});
  }

 private:
  float m_LidOpen = 0;
};

// The chest in its own units: about 7 wide, 5 high.
GameObject& BuildChest(platform::Transform& parent) {
  return parent.Object().GetEngine().Instantiate(
      "Chest",
      [](GameObject& root) {
        Chest& chest = root.AddComponent<Chest>();
        GameObject& model = Empty(root, "Model");
        Part(model, "Body", MeshShape::Box, {7, 3.6f, 4.4f}, kWood, {0, 1.8f, 0});
        Part(model, "Band", MeshShape::Box, {7.1f, 0.4f, 4.5f}, kGold, {0, 3.2f, 0});
        Part(model, "StrapL", MeshShape::Box, {0.5f, 3.7f, 4.5f}, kGold, {-2.3f, 1.85f, 0});
        Part(model, "StrapR", MeshShape::Box, {0.5f, 3.7f, 4.5f}, kGold, {2.3f, 1.85f, 0});
        Part(model, "Glow", MeshShape::Box, {6.4f, 0.1f, 3.8f}, {1, 0.95f, 0.6f, 1}, {0, 3.56f, 0});
        // The hinge sits on the body's top edge at z -2.2, and the lid is offset by 2.2 from it.
        // Closed, the lid is therefore centred over the body, and turning the hinge swings it
        // about that edge instead of about its own middle.
        GameObject& hinge = Empty(model, "LidHinge", {0, 3.6f, -2.2f});
        Part(hinge, "Lid", MeshShape::Box, {7, 1.4f, 4.4f}, kWood, {0, 0.7f, 2.2f});
        Part(hinge, "LidBand", MeshShape::Box, {7.1f, 0.3f, 4.5f}, kGold, {0, 1.2f, 2.2f});
        Part(hinge, "Lock", MeshShape::Box, {0.9f, 1.1f, 0.3f}, kGold, {0, 0.2f, 4.5f});
        GameObject& timelines = Empty(root, "Timelines");
        chest.ShakeAnimation = AddTimeline(timelines, 1.5, platform::TimelineWrap::Loop);
        chest.ProgressAnimation = AddTimeline(timelines, 1.0, platform::TimelineWrap::None);
        chest.OpenAnimation = AddTimeline(timelines, 1.5, platform::TimelineWrap::Hold);
        // Attached to the root and not to the model, so a reward neither rocks nor hops with the
        // chest.
        chest.RewardParent = Empty(root, "RewardParent", {0, 0.56f, 0});
        ChestPose& pose = root.AddComponent<ChestPose>();
        pose.Owner = chest;
        pose.Model = model;
        pose.Lid = hinge;
      },
      &parent);
}

// Gold sparks rising around a won item.
GameObject& BuildSparkle(platform::Transform& parent) {
  GameObject& o = parent.Object().GetEngine().CreateObject("CarParticle", &parent);
  auto& sparks = o.AddComponent<platform::ParticleSystem>();
  sparks.SetStartColor(kGold);
  sparks.SetEmissionRateOverTime(30);
  sparks.SetShapeAngle(60);
  sparks.Play();
  return o;
}

}  // namespace

void BuildGiftChestStage(platform::Engine& engine, GuiManager& gui) {
  GameObject& stage = engine.CreateObject("GiftChestStage");
  stage.GetTransform().SetPosition(kStagePlace);
  Part(stage, "Floor", MeshShape::Cylinder, {7, 0.2f, 7}, {0.32f, 0.2f, 0.5f, 1}, {0, -0.1f, 0});
  Part(stage, "Back", MeshShape::Box, {40, 20, 0.5f}, {0.2f, 0.12f, 0.34f, 1}, {0, 6, 8});
  GameObject& light = Empty(stage, "Light", {2, 6, -4});
  light.AddComponent<platform::Light>().SetType(platform::LightType::Directional);
  light.GetTransform().LookAt(stage.GetTransform().Position());

  GameObject& chestParent = Empty(stage, "ChestParent");
  chestParent.GetTransform().SetLocalScale({kChestParentScale, kChestParentScale, kChestParentScale});
  GameObject& carParent = Empty(stage, "CarParent");
  GameObject& wheelParent = Empty(stage, "SWheelParent", {0, 1.3f, 0});
  wheelParent.GetTransform().SetLocalEulerAngles({0, 180, 0});
  GameObject& gearParent = Empty(stage, "GearParent", {0, 0.6f, 0});

  GameObject& cameraObject = Empty(stage, "ChestCamera", {0, 2.4f, -7});
  // LookAt takes a world position, hence the stage's place plus a local offset. From 2.4 high and
  // 7 away to a point 0.9 high, the camera looks down by about 12 degrees.
  cameraObject.GetTransform().LookAt(stage.GetTransform().Position() + Vec3{0, 0.9f, 0});
  platform::Camera& camera = cameraObject.AddComponent<platform::Camera>();
  camera.SetFieldOfView(45);
  // The back wall is only 15 units from the camera along z, so 60 covers the whole stage while the
  // distant levels stay out of the picture.
  camera.SetFarClipPlane(60);
  camera.SetTargetTexture(std::string(kChestTexture));
  camera.SetBackgroundColor({0.2f, 0.12f, 0.34f, 1});
  cameraObject.SetActive(false);  // the level-passed screen switches it on
  if (gameplay::CameraManager* cameras = engine.FindObjectOfType<gameplay::CameraManager>(true))
    cameras->ChestCamera = camera;

  LevelPassedPanel* passed = gui.LevelPassedPanel.Get();
  if (!passed) return;
  passed->ChestItem.ChestTemplate = [](platform::Transform& parent) -> GameObject& {
    return BuildChest(parent);
  };
  // The chest sub-panel is expected at index 2. With fewer than three panels, an unset entry or
  // one without the component, the result is null and the stands stay unassigned, though the chest
  // template above is already set.
  ChestOpenLevelPassedPanel* chest = passed->m_Panels.size() > 2 && passed->m_Panels[2]
                                         ? passed->m_Panels[2]->GetComponent<ChestOpenLevelPassedPanel>()
                                         : nullptr;
  if (!chest) return;
  chest->ChestParent = chestParent;
  chest->CarParent = carParent;
  chest->SWheelParent = wheelParent;
  chest->GearParent = gearParent;
  // Captures nothing, so the panel can keep and call it long after this function has returned.
  chest->CarParticleTemplate = [](platform::Transform& parent) -> GameObject& {
    return BuildSparkle(parent);
  };
}

}  // namespace ui
