/*
 * Assembles the scene's cameras and the driving setup that levels are built from. BuildCameras
 * makes the main camera, then one virtual camera per row of kCameras under a CameraManager, and
 * adds a follower that aims the menu camera at newly selected cars. BuildDriving needs that
 * manager: it creates the audio and success objects, fills a shared DrivingSetup and installs two
 * hooks on the game manager, one for building levels and one for switching to the driving camera.
 */
#include "gameplay/driving_scene.h"

#include "core/flow/game_manager.h"
#include "core/game_events.h"
#include "core/message_bus.h"
#include "gameplay/camera_manager.h"
#include "gameplay/car_template.h"
#include "gameplay/deformable_car.h"
#include "gameplay/main_menu_cam_controller.h"
#include "gameplay/player_car_config.h"
#include "gameplay/player_car_rig.h"
#include "platform/base/log.h"
#include "platform/cameras/brain.h"
#include "platform/cameras/virtual_camera.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "gameplay/level_success_effects.h"
#include "platform/feedback/audio.h"
#include "platform/feedback/haptics.h"
#include "services/audio_manager.h"

namespace gameplay {

namespace {

// Keeps the menu camera on the car that was placed last: the menu shows the
// car from its front quarter whatever level it stands in.
class MenuCameraFollow : public platform::Component {
 public:
  explicit MenuCameraFollow(CameraManager& cameras) : m_Cameras(&cameras) {}
  void Awake() override {
    m_Selected =
        core::MessageBus::Receive<core::OnCarSelected>().Subscribe([this](const core::OnCarSelected& e) {
          CameraManager* cameras = m_Cameras.Get();
          // The message can come without a car, and the manager may be gone by then; either way
          // the view is left alone.
          if (!cameras || !e.SelectedCar) return;
          // Retargeting happens in every game state, so the menu camera is already on the right
          // car when the menu opens. Only the switch further down depends on the state.
          if (platform::VirtualCamera* menu = cameras->GetCamera(CameraManager::CameraType::MainMenuCam)) {
            menu->SetFollow(&e.SelectedCar->GetTransform());
            menu->SetLookAt(&e.SelectedCar->GetTransform());
          }
          // A car placed in the menu is shown through the menu camera, unless the
          // shop is on screen (a car equipped there must not pull the view away)
          // or a bonus offer holds the view.
          const core::GameManager* gm = core::GameManager::Instance();
          const platform::VirtualCamera* live = cameras->CurrentVirtualCamera();
          // With no live camera nothing holds the view, and the menu camera may take it.
          const bool heldElsewhere = live && (live == cameras->GetCamera(CameraManager::CameraType::Shop) ||
                                              live == cameras->GetCamera(CameraManager::CameraType::BonusLevelCam));
          if (gm && gm->GameState() == core::GameState::MainMenu && !heldElsewhere)
            cameras->ChangeCamera(CameraManager::CameraType::MainMenuCam);
        });
  }
  // The handler captures this component, so it must not stay subscribed after it.
  void OnDestroy() override { m_Selected.Reset(); }

 private:
  platform::Ref<CameraManager> m_Cameras;
  core::Subscription m_Selected;
};

struct CameraSpec {
  const char* name;
  // Serves twice: as the follow offset from the target and as the camera's starting position. The
  // driving camera thus begins at 7 up and 9 back from the origin.
  platform::Vec3 offset;
  float fov;
};

// In camera-type order: driving, menu, shop, bonus.
constexpr CameraSpec kCameras[] = {
    {"DrivingCamera", {0, 7, -9}, 60},
    {"MainMenuCamera", {7.0f, 4.0f, 10.0f}, 45},
    {"ShopCamera", {3.5f, 2.0f, 5.5f}, 45},
    {"BonusLevelCamera", {0, 9, -11}, 60},
};

}  // namespace

CameraManager& BuildCameras(platform::Engine& engine) {
  platform::GameObject& main = engine.CreateObject("MainCamera");
  main.SetTag(platform::Camera::kMainCameraTag);
  platform::Camera& mainCamera = main.AddComponent<platform::Camera>();
  main.AddComponent<platform::CameraBrain>().SetDefaultBlend(
      platform::CameraBlendDefinition::EaseInOut(1.0f));

  platform::GameObject& root = engine.CreateObject("Cameras");
  // Added before the follower below, which takes a reference to it.
  CameraManager& manager = root.AddComponent<CameraManager>();
  manager.MainCamera = &mainCamera;
  manager.UICamera = &mainCamera;  // the interface is a screen overlay over the main view
  for (const CameraSpec& spec : kCameras) {
    platform::GameObject& o = engine.CreateObject(spec.name, &root.GetTransform());
    platform::VirtualCamera& cam = o.AddComponent<platform::VirtualCamera>();
    cam.Body().SetFollowOffset(spec.offset);
    cam.SetFieldOfView(spec.fov);
    o.GetTransform().SetPosition(spec.offset);
    // Appending in table order is what gives the manager its cameras in camera-type order: index 0
    // is driving and index 3 the bonus camera. A new row must keep to that order.
    manager.VirtualCameras.emplace_back(cam);
  }
  root.AddComponent<MainMenuCamController>();
  root.AddComponent<MenuCameraFollow>(manager);
  return manager;
}

std::shared_ptr<DrivingSetup> BuildDriving(platform::Engine& engine, core::GameManager& manager,
                                           CameraManager& cameras) {
  auto setup = std::make_shared<DrivingSetup>();
  // Played whatever the vibration setting, as hits always were.
  setup->hitHaptic = [] { platform::Haptics::Play(platform::HapticPreset::LightImpact); };
  platform::GameObject& audio = engine.CreateObject("AudioManager");
  auto& success = audio.AddComponent<platform::AudioSource>();
  success.SetClip(services::AudioManager::kSuccessClip);
  // The source sits on the same object as the audio manager, so both live equally long.
  audio.AddComponent<services::AudioManager>().SetSuccessSound(&success);
  engine.CreateObject("LevelSuccessEffects").AddComponent<LevelSuccessEffects>();
  setup->carConfig = std::make_shared<PlayerCarConfigSO>();
  std::string error;
  setup->truck = CarTemplate::Load("Truck", error);
  // A failed load is logged and leaves this pointer null, but the build goes on, so users of the
  // setup must check the pointer. Logging at once also frees the string for the next load.
  if (!setup->truck) platform::Log::Error(error);
  setup->limousine = CarTemplate::Load("Limo", error);
  if (!setup->limousine) platform::Log::Error(error);

  // Installed once the setup holds its haptic, tuning and cars, so the hooks start from a filled
  // one.
  manager.Hooks().levelBuild = PlayerCarRig::Hooks(setup);
  // The hook can outlive the cameras, so it holds a Ref and does nothing once the manager is gone.
  platform::Ref<CameraManager> camerasRef = &cameras;
  manager.Hooks().changeToMainCamera = [camerasRef] {
    if (CameraManager* c = camerasRef.Get()) c->ChangeCamera(CameraManager::CameraType::MainCam);
  };
  return setup;
}

}  // namespace gameplay
