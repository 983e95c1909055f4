// The whole game's driving frame (game logic, physics, parking sampler,
// cameras, interface layout, kits) on a route through a shipped level, held
// against Bullet's own step of the same world in the same frames. Each
// repetition starts a fresh headless session; on the busiest shipped level it
// plays that level's replay and times the first frames under way, among its
// traffic, walkers and obstacles; on level 1 with spare props it waits until
// the banner has been seen, then drives a curve through the open part of the
// lot. Only the driving frames are timed. The route is the same in every
// repetition, so each frame counts with its best time over the repetitions:
// what is left is the game's own cost, not the machine's other work.
//
//   avg_x_bullet    average frame / average Bullet step   (goal <= 1.5)
//   worst_x_bullet  worst frame / average Bullet step     (goal <= 3)
//   realtime_x      1/60 s / average frame                (goal >= 100)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/runner/process_reset.h"
#include "app/runner/session.h"
#include "core/flow/game_manager.h"
#include "gameplay/level.h"
#include "gameplay/player_car.h"
#include "platform/base/log.h"
#include "platform/base/resources.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/world.h"
#include "tools/autopilot/replay.h"

namespace {

constexpr int kWarmFrames = 420;   // level 1: menu, start, standing, then under way
constexpr int kTimedFrames = 100;  // clear of walls and parked cars

struct Figures {
  std::vector<double> frame = std::vector<double>(kTimedFrames, 1e9);  // best per frame index
  std::vector<double> bullet = std::vector<double>(kTimedFrames, 1e9);
  double timedSeconds = 0;  // of the last repetition
  size_t colliders = 0;
};

// Spare props on a free stretch of level 1, off the route (the left half,
// beyond the start): static boxes in a grid, so that the level holds `total`
// colliders.
void AddProps(platform::Engine& engine, size_t total) {
  const size_t have = engine.Physics().ColliderCount();
  for (size_t i = have; i < total; ++i) {
    const size_t k = i - have;
    const float x = -11.5f + 0.5f * float(k % 20);
    const float z = 15.0f + 0.5f * float(k / 20);
    engine.Instantiate("Prop", [&](platform::GameObject& o) {
      o.GetTransform().SetPosition({x, 0.3f, z});
      o.AddComponent<platform::BoxCollider>().SetSize({0.3f, 0.6f, 0.3f});
    });
  }
}

// The busiest shipped level and its replay.
struct Busiest {
  int level = 0;
  std::string replay;
  Busiest() {
    const std::string data = platform::Resources::DataRoot();
    level = autopilot::BusiestLevel();
    replay = autopilot::ReadText(autopilot::ReplayPath(data + "/..", "Levels", level)).value_or("");
  }
};
const Busiest& TheBusiest() {
  static const Busiest busiest;
  return busiest;
}

// Level 1's drive: a curve through the open part of the lot.
const char* const kCurve =
    "wait 30\nclick MainMenuPanel/StartButton\nwait 300\n"
    "key down Up\nkey down Right\nwait 60\nkey up Right\nwait 100000\n";

bool Playing() {
  const core::GameManager* gm = core::GameManager::Instance();
  return gm && gm->GameState() == core::GameState::Playing;
}

// The car in play rolls faster than a walk.
bool Rolling() {
  const core::GameManager* gm = core::GameManager::Instance();
  const gameplay::Level* level = gm ? gm->CurrentLevel() : nullptr;
  const gameplay::PlayerCar* car = level ? level->PlayerCar() : nullptr;
  const platform::VehicleController* v = car ? car->VehicleController() : nullptr;
  return v && std::fabs(v->ForwardSpeed()) > 1.0f;
}

// Runs `body` on a session that is under way on `level` (after the warm-up):
// the busiest level plays its replay, level 1 the curve.
template <class Body>
bool UnderWay(int level, size_t colliders, const Body& body) {
  const bool replay = level == TheBusiest().level;
  if (replay && TheBusiest().replay.empty()) return false;
  // Its own folder per process, so that two runs at once do not share a save.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kerbside-bench-driving-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  std::ofstream(dir / "save.json") << R"({"version":1,"ints":{"CurrentLevelKey":)" << level
                                   << R"(},"strings":{}})";
  std::ofstream(dir / "drive.txt") << (replay ? TheBusiest().replay : std::string(kCurve));
  app::ResetGameStatics();
  app::Options o;
  o.headless = true;
  o.quiet = true;
  o.saveFile = (dir / "save.json").string();
  o.scriptFile = (dir / "drive.txt").string();
  o.frames = 100000;  // the run goes on after the script
  bool ok = false;
  {
    app::Session session(o);
    if (session.Ok()) {
      if (replay) {
        for (int i = 0; i < 3000 && !Playing(); ++i) session.Step();
        for (int i = 0; i < 3000 && Playing() && !Rolling(); ++i) session.Step();
      } else {
        for (int i = 0; i < 20; ++i) session.Step();  // the level is in, the menu shows
        if (colliders) AddProps(session.Engine(), colliders);
        for (int i = 20; i < kWarmFrames; ++i) session.Step();
      }
      ok = Playing();
      if (ok) body(session);
    }
  }
  app::ResetGameStatics();
  std::filesystem::remove_all(dir);
  return ok;
}

bool DriveOnce(int level, size_t colliders, Figures& out) {
  return UnderWay(level, colliders, [&](app::Session& session) {
    platform::PhysicsWorld& physics = session.Engine().Physics();
    out.colliders = physics.ColliderCount();
    out.timedSeconds = 0;
    for (size_t i = 0; i < size_t(kTimedFrames); ++i) {
      const double bulletBefore = physics.SimulationSeconds();
      const auto begin = std::chrono::steady_clock::now();
      session.Step();
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      out.timedSeconds += s;
      out.frame[i] = std::min(out.frame[i], s);
      out.bullet[i] = std::min(out.bullet[i], physics.SimulationSeconds() - bulletBefore);
    }
  });
}

void Report(benchmark::State& state, const Figures& f) {
  double sum = 0, worst = 0, bulletSum = 0;
  for (size_t i = 0; i < f.frame.size(); ++i) {
    sum += f.frame[i];
    worst = std::max(worst, f.frame[i]);
    bulletSum += f.bullet[i];
  }
  const double avg = sum / double(f.frame.size());
  const double bullet = bulletSum / double(f.frame.size());
  state.counters["frame_us"] = avg * 1e6;
  state.counters["worst_us"] = worst * 1e6;
  state.counters["bullet_us"] = bullet * 1e6;
  state.counters["avg_x_bullet"] = avg / bullet;
  state.counters["worst_x_bullet"] = worst / bullet;
  state.counters["realtime_x"] = (1.0 / 60.0) / avg;
  state.counters["colliders"] = double(f.colliders);
  state.counters["game_layer_us"] = (avg - bullet) * 1e6;
  state.SetLabel("goals: avg_x_bullet <= 1.5, worst_x_bullet <= 3, realtime_x >= 100");
}

// The busiest shipped level as it ships.
void BM_DrivingFrame(benchmark::State& state) {
  platform::Log::SetEcho(false);
  Figures f;
  for (auto _ : state) {
    if (!DriveOnce(TheBusiest().level, 0, f)) {
      state.SkipWithError("the busiest level's replay did not get under way");
      return;
    }
    state.SetIterationTime(f.timedSeconds);
  }
  Report(state, f);
  state.counters["level"] = TheBusiest().level;
}
BENCHMARK(BM_DrivingFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

// Bullet's own step of the same world, on its own.
void BM_BarePhysicsStep(benchmark::State& state) {
  platform::Log::SetEcho(false);
  const bool ok = UnderWay(TheBusiest().level, 0, [&](app::Session& session) {
    platform::PhysicsWorld& physics = session.Engine().Physics();
    for (auto _ : state) physics.StepSimulationOnly(1.0f / 60.0f);
  });
  if (!ok) state.SkipWithError("the session did not start");
}
BENCHMARK(BM_BarePhysicsStep)->Unit(benchmark::kMicrosecond);

// Frame cost against the level's collider count: level 1 as it ships (7
// colliders), then with spare props. The game's layer should grow no faster
// than Bullet's step.
void BM_DrivingFrameColliders(benchmark::State& state) {
  platform::Log::SetEcho(false);
  Figures f;
  for (auto _ : state) {
    if (!DriveOnce(1, size_t(state.range(0)), f)) {
      state.SkipWithError("the session did not start");
      return;
    }
    state.SetIterationTime(f.timedSeconds);
  }
  Report(state, f);
}
BENCHMARK(BM_DrivingFrameColliders)
    ->Arg(7)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
