// One physics step of a level-sized world: a driving car among 200 static
// boxes. The whole step (transform sync, vehicle, messages) beside the bare
// simulation step of the same world, and the parking sampler's 100 rays.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/physics/collider.h"
#include "platform/engine/engine.h"
#include "platform/base/log.h"
#include "platform/physics/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"

namespace {

using namespace platform;

struct Level {
  Level() {
    Log::SetEcho(false);
    StaticBox("ground", {0, -0.5f, 0}, {400, 1, 400}, 8);
    // 200 boxes on a 20 x 10 grid, a lane left free along z for the car.
    for (int i = 0; i < 200; ++i) {
      const float x = float(i % 20 - 10) * 6 + 3;
      const float z = float(i / 20 - 5) * 8 + 4;
      if (x > -4 && x < 4) {
        StaticBox("kerb" + std::to_string(i), {x, 0.1f, z}, {1, 0.2f, 6}, 10);
      } else {
        StaticBox("box" + std::to_string(i), {x, 1, z}, {2, 2, 2}, 0);
      }
    }
    GameObject& car = engine.Instantiate("car", [](GameObject& o) {
      o.SetLayer(9);
      auto& body = o.AddComponent<Rigidbody>();
      body.SetMass(1200);
      body.SetCenterOfMass({0, 0.5f, 0});
      auto& box = o.AddComponent<BoxCollider>();
      box.SetSize({1.8f, 0.8f, 4.4f});
      box.SetCenter({0, 0.8f, 0});
      o.AddComponent<VehicleController>();
    });
    auto& vehicle = *car.GetComponent<VehicleController>();
    vehicle.SetThrottle(0.6f);
    vehicle.SetSteer(0.15f);
    for (int i = 0; i < 120; ++i) world.FixedStep(1.0f / 60);
  }

  void StaticBox(const std::string& name, Vec3 position, Vec3 size, int layer) {
    engine.Instantiate(name, [&](GameObject& o) {
      o.SetLayer(layer);
      o.GetTransform().SetPosition(position);
      o.AddComponent<BoxCollider>().SetSize(size);
    });
  }

  Engine engine;
  PhysicsWorld& world = engine.Physics();
};

void BM_PhysicsStep(benchmark::State& state) {
  Level level;
  for (auto _ : state) level.world.FixedStep(1.0f / 60);
}
BENCHMARK(BM_PhysicsStep);

void BM_SimulationStepOnly(benchmark::State& state) {
  Level level;
  for (auto _ : state) level.world.StepSimulationOnly(1.0f / 60);
}
BENCHMARK(BM_SimulationStepOnly);

// One pass of the parking sampler: a 10 x 10 grid of rays straight down.
void BM_ParkingRays(benchmark::State& state) {
  Level level;
  RaycastHit hit;
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 10; ++j)
        hits += level.world.Raycast({-1 + 0.2f * float(i), 20, -2.25f + 0.45f * float(j)}, {0, -1, 0}, hit,
                                    20, 1u << 8);
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_ParkingRays);

}  // namespace
