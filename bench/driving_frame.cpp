// A steady driving frame on the busiest shipped level (car logic, physics,
// the parking sampler, the cameras, its traffic and pedestrians), beside a
// bare physics step of the same world.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "core/game_events.h"
#include "core/message_bus.h"
#include "gameplay/camera_manager.h"
#include "gameplay/car_selection_controller.h"
#include "gameplay/car_template.h"
#include "gameplay/level.h"
#include "gameplay/level_template.h"
#include "gameplay/player_car.h"
#include "gameplay/player_car_config.h"
#include "gameplay/player_car_rig.h"
#include "gameplay/steering_wheel.h"
#include "platform/cameras/brain.h"
#include "platform/engine/engine.h"
#include "platform/base/log.h"
#include "platform/physics/world.h"
#include "platform/render/camera.h"
#include "platform/store/store.h"
#include "platform/base/time.h"

namespace {

constexpr const char* kBusiestLevel = "Levels/Level020";

struct DrivingScene {
  DrivingScene() {
    platform::Log::SetEcho(false);
    setup->carConfig = std::make_shared<gameplay::PlayerCarConfigSO>();
    std::string error;
    level = gameplay::LevelTemplate::Load(kBusiestLevel, error);
    car = gameplay::CarTemplate::Load("car_basic", error);
    if (!level || !car) throw std::runtime_error(error);
    engine.Instantiate("Cameras", [&](platform::GameObject& root) {
      platform::GameObject& main = engine.CreateObject("Main", &root.GetTransform());
      auto& camera = main.AddComponent<platform::Camera>();
      main.AddComponent<platform::CameraBrain>();
      auto& manager = root.AddComponent<gameplay::CameraManager>();
      manager.MainCamera = &camera;
      for (int i = 0; i < 4; ++i)
        manager.VirtualCameras.emplace_back(
            engine.CreateObject("Cam", &root.GetTransform()).AddComponent<platform::VirtualCamera>());
      manager.VirtualCameras[0]->Body().SetFollowOffset({0, 6, -9});
      engine.CreateObject("Wheel", &root.GetTransform()).AddComponent<gameplay::SteeringWheel>();
    });
    platform::GameObject& levelObject = level->Instantiate(nullptr, gameplay::PlayerCarRig::Hooks(setup));
    engine.Step();
    auto* playerCar = levelObject.GetComponent<gameplay::Level>()->PlayerCar();
    playerCar->GetCarSelectionController()->SelectCar(car, "car_basic");
    core::MessageBus::Publish(core::OnInputStarted{});
    gameplay::SteeringWheel::Instance()->SetAngle(120);
    gameplay::SteeringWheel::Instance()->SetIsEditing(true);
    engine.RunFrames(60);  // under way
  }
  ~DrivingScene() { core::MessageBus::ResetForTests(); }

  platform::Store store;
  platform::Store::ScopedCurrent storeCurrent{store};
  platform::Engine engine;
  std::shared_ptr<gameplay::DrivingSetup> setup = std::make_shared<gameplay::DrivingSetup>();
  std::shared_ptr<const gameplay::LevelTemplate> level;
  std::shared_ptr<const gameplay::CarTemplate> car;
};

void BM_DrivingFrame(benchmark::State& state) {
  DrivingScene scene;
  for (auto _ : state) scene.engine.Step();
}
BENCHMARK(BM_DrivingFrame);

// The slowest of ten seconds of frames, while the level's traffic spawns and
// drives and its pedestrians walk: every frame, not only the average, has to
// stay within the frame goal.
void BM_DrivingWorstFrame(benchmark::State& state) {
  DrivingScene scene;
  double worst = 0;
  for (auto _ : state) {
    for (int i = 0; i < 600; ++i) {
      const auto begin = std::chrono::steady_clock::now();
      scene.engine.Step();
      worst = std::max(
          worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_DrivingWorstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BarePhysicsStep(benchmark::State& state) {
  DrivingScene scene;
  platform::PhysicsWorld& physics = scene.engine.Physics();
  for (auto _ : state) physics.FixedStep(platform::Time::FixedDeltaTime());
}
BENCHMARK(BM_BarePhysicsStep);

}  // namespace
