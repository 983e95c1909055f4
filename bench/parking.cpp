// One parking pass (the sampler's 100 rays and the delivery of the sample to
// the level and its spots) on a shipped level, beside the same 100 ray casts
// made straight on the physics world.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/message_bus.h"
#include "gameplay/car_template.h"
#include "gameplay/level.h"
#include "gameplay/level_layers.h"
#include "gameplay/level_template.h"
#include "gameplay/parking_percentage_controller.h"
#include "platform/engine/engine.h"
#include "platform/base/log.h"
#include "platform/physics/queries.h"
#include "platform/physics/world.h"
#include "platform/render/mesh.h"

namespace {

using platform::Vec3;

// Level 7: a bay between parked cars, the car standing in it.
struct ParkedScene {
  ParkedScene() {
    platform::Log::SetEcho(false);
    std::string error;
    level = gameplay::LevelTemplate::Load("Levels/Level007", error);
    car = gameplay::CarTemplate::Load("car_basic", error);
    if (!level || !car) throw std::runtime_error(error);
    platform::GameObject& root = level->Instantiate();
    sampler = root.GetComponent<gameplay::ParkingPercentageController>();
    platform::GameObject& instance = car->Instantiate(nullptr);
    instance.GetTransform().SetPosition(level->Data().parkSpots[0].center);
    sampler->SetCarMesh(instance.GetComponentInChildren<platform::SkinnedMeshRenderer>());
    sampler->CalculateBounds();
    sampler->SelectCar(instance.GetTransform());
    engine.Step();
    platform::Physics::SyncTransforms();
  }
  ~ParkedScene() { core::MessageBus::ResetForTests(); }

  platform::Engine engine;
  std::shared_ptr<const gameplay::LevelTemplate> level;
  std::shared_ptr<const gameplay::CarTemplate> car;
  gameplay::ParkingPercentageController* sampler = nullptr;
};

void BM_ParkingPass(benchmark::State& state) {
  ParkedScene scene;
  for (auto _ : state) {
    scene.sampler->CastRays();
    benchmark::DoNotOptimize(scene.sampler->ParkingPercentage());
  }
  state.counters["fraction"] = scene.sampler->ParkingPercentage();
  state.counters["rays"] =
      benchmark::Counter(100.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParkingPass);

// The same rays straight on the physics world; with `sync` off the world does
// not take over transforms before each query (nothing moves here), which shows
// what that costs.
void HundredRaycasts(benchmark::State& state, bool sync) {
  ParkedScene scene;
  platform::Physics::World().SetAutoSyncTransforms(sync);
  const Vec3 spot = scene.level->Data().parkSpots[0].center;
  std::vector<Vec3> origins;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) origins.push_back(spot + Vec3{-0.9f + 0.18f * i, 20, -2.1f + 0.42f * j});
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Vec3& o : origins)
      hits += platform::Physics::Raycast(o, Vec3::Down(), 20, gameplay::LevelLayers::ParkSpotMask) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits;
}
void BM_HundredRaycasts(benchmark::State& state) { HundredRaycasts(state, true); }
void BM_HundredRaycastsWithoutSync(benchmark::State& state) { HundredRaycasts(state, false); }
BENCHMARK(BM_HundredRaycasts);
BENCHMARK(BM_HundredRaycastsWithoutSync);

}  // namespace
