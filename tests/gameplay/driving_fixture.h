/*
 * Lets a test drive the gameplay code frame by frame. A test calls Remote first if it needs
 * switches, then Boot to build the scene, then Play, and steps the engine from there. Boot fills
 * the raw pointers that the accessors dereference, so none of them may be used earlier. The rig
 * and the wheel share one config object, through which a test reads the car's speed. Process-wide
 * state is reset before and after each test, so that one does not inherit another's. Seen stands
 * apart and records bus events.
 */
#pragma once
// The driving parts in a small scene "Game": a game manager over the shipped
// levels (its level hooks are the driving rig), the main camera with its
// brain and four virtual cameras under a camera manager, a steering wheel,
// and the basic car equipped. Stores and kits are in memory.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/config.h"
#include "core/game_events.h"
#include "core/flow/game_manager.h"
#include "core/flow/intro.h"
#include "core/message_bus.h"
#include "core/registry.h"
#include "gameplay/camera_manager.h"
#include "gameplay/car_template.h"
#include "gameplay/deformable_car.h"
#include "gameplay/level.h"
#include "gameplay/player_car.h"
#include "gameplay/player_car_config.h"
#include "gameplay/player_car_rig.h"
#include "gameplay/player_health_controller.h"
#include "gameplay/steering_wheel.h"
#include "platform/cameras/brain.h"
#include "platform/engine/engine.h"
#include "platform/kits/kits.h"
#include "platform/base/log.h"
#include "platform/base/main_thread.h"
#include "platform/base/random.h"
#include "platform/kits/remote_config.h"
#include "platform/render/camera.h"
#include "platform/physics/rigidbody.h"
#include "platform/engine/screen.h"
#include "platform/store/store.h"
#include "platform/base/time.h"
#include "platform/physics/vehicle_controller.h"
#include "services/analytics.h"
#include "services/firebase_manager.h"

namespace gameplay::testing {

// Runs at both ends of a DrivingTest. This state outlives the fixture, so a level number or a
// subscription left by one test would otherwise reach the next.
inline void ResetDrivingGlobals() {
  core::MessageBus::ResetForTests();
  core::Registry::ResetForTests();
  core::Config::ResetForTests();
  services::FirebaseManager::ResetForTests();
  core::Intro::ResetForTests();
  core::GameManager::ResetStaticsForTests();
  core::GameManager::ResetForTests();
  SteeringWheel::ResetForTests();
  CameraManager::ResetForTests();
  Level::ResetGameFlow();
  platform::Random::ResetForTests();
  platform::Screen::ResetForTests();
  platform::ClearMainThreadQueue();
  platform::Time::Reset();
}

// Passes each frame's dt from the engine on to the kits. With kits null it does nothing.
class KitsTicker final : public platform::EngineSystem {
 public:
  void FrameStart(float dt) override {
    if (kits) kits->Tick(dt);
  }
  platform::Kits* kits = nullptr;
};

// Members are destroyed in reverse order of declaration, so the engine goes before the ticker, the
// kits, the remote configuration and the store, which its objects may still use. Keep new services
// above the engine.
class DrivingTest : public ::testing::Test {
 protected:
  DrivingTest() {
    ResetDrivingGlobals();
    platform::KitsSettings settings;
    settings.ads.initDelaySeconds = 0;
    settings.mobileAnalytics.checkSeconds = 0;
    kits = std::make_unique<platform::Kits>(settings);
    scopedKits = std::make_unique<platform::ScopedKits>(*kits);
    ticker.kits = kits.get();
    engine.AddSystem(ticker);
    // Boot gives the same object to the wheel, so the rig, the wheel and the test all see one
    // state.
    setup->carConfig = config;
  }
  ~DrivingTest() override {
    // No scene when the test skipped or failed before Boot.
    if (scene) engine.DestroyImmediate(*scene);
    services::Analytics::ResetForTests();
    engine.RemoveSystem(ticker);
    ResetDrivingGlobals();
  }

  // Remote switches, as the remote configuration would deliver them.
  void Remote(const std::map<std::string, std::string>& values) {
    // The drain below runs at once whatever the load posted to the main thread, so the switches do
    // not have to wait for a frame.
    core::Config::Instance().Init();
    remote.LoadFromText(nlohmann::json(values).dump(), "test");
    platform::DrainMainThreadQueue();
  }

  // Builds the scene and runs until level `levelNo` stands in the menu with
  // the car placed.
  void Boot(int levelNo = 1, const std::string& carId = "car_basic") {
    core::Registry::SetCurrentLevelNo(levelNo);
    std::string error;
    carTemplate = CarTemplate::Load(carId, error);
    // ASSERT leaves only Boot, not the test that called it. After a failed load on a first Boot,
    // scene and the other pointers are still null.
    ASSERT_TRUE(carTemplate) << error;
    scene = &engine.Instantiate("Game", [&](platform::GameObject& root) {
      platform::GameObject& main = engine.CreateObject("MainCamera", &root.GetTransform());
      main.SetTag(platform::Camera::kMainCameraTag);
      auto& mainCamera = main.AddComponent<platform::Camera>();
      brain = &main.AddComponent<platform::CameraBrain>();
      brain->SetDefaultBlend(platform::CameraBlendDefinition::EaseInOut(1));

      platform::GameObject& cams = engine.CreateObject("Cameras", &root.GetTransform());
      manager = &cams.AddComponent<CameraManager>();
      manager->MainCamera = &mainCamera;
      // The order counts: index 0 is the driving camera, which gets mainOffset below and is what
      // drivingCam() returns.
      for (const char* name : {"Driving", "MainMenu", "Shop", "Bonus"}) {
        auto& cam = engine.CreateObject(name, &cams.GetTransform()).AddComponent<platform::VirtualCamera>();
        manager->VirtualCameras.emplace_back(cam);
      }
      manager->VirtualCameras[0]->Body().SetFollowOffset(mainOffset);

      wheel = &engine.CreateObject("SteeringWheel", &root.GetTransform()).AddComponent<SteeringWheel>();
      wheel->SetCarConfig(config);

      platform::GameObject& equipped = engine.CreateObject("Equipped", &root.GetTransform());
      // Switched off before the car component is added. This car is only the source handed to the
      // game manager; car() returns the manager's current instance.
      equipped.SetActive(false);
      auto& templateCar = equipped.AddComponent<DeformableCar>();
      templateCar.SetSourceTemplate(carTemplate);

      platform::GameObject& flow = engine.CreateObject("GameManager", &root.GetTransform());
      gm = &flow.AddComponent<core::GameManager>();
      gm->LevelInfo.LevelCount = 20;
      gm->LevelInfo.VipLevelCount = 3;
      gm->LevelInfo.TruckLevelCount = 3;
      gm->Hooks().levelBuild = PlayerCarRig::Hooks(setup);
      gm->Hooks().changeToMainCamera = [this] { manager->ChangeCamera(CameraManager::CameraType::MainCam); };
      gm->SetCurrentCar(&templateCar);
      gm->SetShopEquippedCarId(carId);
    });
    engine.RunFrames(2);  // level loaded, then its components started
  }

  // Menu to Playing, as the start button does.
  void Play() {
    gm->ProgressGame();
    engine.Step();
  }

  Level& level() { return *gm->CurrentLevel(); }
  PlayerCar& playerCar() { return *level().PlayerCar(); }
  DeformableCar& car() { return *gm->CurrentCarInstance(); }
  platform::VehicleController& vehicle() { return *car().VehicleController(); }
  platform::Rigidbody& body() { return *car().Rigidbody(); }
  PlayerHealthController& health() { return *level().GetComponentInChildren<PlayerHealthController>(true); }
  platform::VirtualCamera& drivingCam() { return *manager->VirtualCameras[0]; }

  platform::LogCapture quiet;
  platform::Store store;
  platform::Store::ScopedCurrent storeCurrent{store};
  platform::RemoteConfigKit remote;
  platform::RemoteConfigKit::ScopedCurrent remoteCurrent{remote};
  std::unique_ptr<platform::Kits> kits;
  std::unique_ptr<platform::ScopedKits> scopedKits;
  KitsTicker ticker;
  platform::Engine engine;

  std::shared_ptr<PlayerCarConfigSO> config = std::make_shared<PlayerCarConfigSO>();
  std::shared_ptr<DrivingSetup> setup = std::make_shared<DrivingSetup>();
  std::shared_ptr<const CarTemplate> carTemplate;
  platform::Vec3 mainOffset{0, 6, -9};
  // Not owned: the engine holds these objects. A test that destroys the scene itself must set
  // scene to null, or the destructor destroys it again.
  platform::GameObject* scene = nullptr;
  platform::CameraBrain* brain = nullptr;
  CameraManager* manager = nullptr;
  SteeringWheel* wheel = nullptr;
  core::GameManager* gm = nullptr;
};

// Counts the game events of one kind and keeps the last.
template <class Event>
class Seen {
 public:
  // The handler captures this, so a Seen must stay where it was made. m_Sub is declared last so
  // that count and last are ready before an event can arrive. After two events count is 2 and last
  // holds a copy of the second.
  Seen()
      : m_Sub(core::MessageBus::Receive<Event>().Subscribe([this](const Event& e) {
          ++count;
          last = std::make_unique<Event>(e);
        })) {}
  int count = 0;
  std::unique_ptr<Event> last;

 private:
  core::Subscription m_Sub;
};

}  // namespace gameplay::testing
