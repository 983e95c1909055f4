// Game flow: process start to the main menu, headless, and a warm level switch
// with the first frame after it.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/scenes/scenes.h"
#include "core/config.h"
#include "core/flow/game_manager.h"
#include "core/flow/intro.h"
#include "core/message_bus.h"
#include "core/registry.h"
#include "gameplay/level.h"
#include "platform/base/log.h"
#include "platform/base/main_thread.h"
#include "platform/engine/engine.h"
#include "platform/kits/kits.h"
#include "platform/kits/remote_config.h"
#include "platform/store/store.h"
#include "services/analytics.h"
#include "services/firebase_manager.h"

namespace {

void ResetProcessState() {
  core::MessageBus::ResetForTests();
  core::Registry::ResetForTests();
  core::Config::ResetForTests();
  services::FirebaseManager::ResetForTests();
  core::Intro::ResetForTests();
  core::GameManager::ResetStaticsForTests();
  core::GameManager::ResetForTests();
  gameplay::Level::ResetGameFlow();
  platform::ClearMainThreadQueue();
}

// One headless process: its store, kits and remote configuration, and an
// engine with the game's scenes.
struct Process {
  platform::Store store;
  platform::Store::ScopedCurrent storeCurrent{store};
  platform::RemoteConfigKit remote;
  platform::RemoteConfigKit::ScopedCurrent remoteCurrent{remote};
  platform::Kits kits;
  platform::ScopedKits kitsCurrent{kits};
  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();

  Process() {
    ResetProcessState();
    core::RegisterGameScenes(*engine);
  }
  ~Process() {
    services::Analytics::ResetForTests();
    engine.reset();
    ResetProcessState();
  }

  // Intro, then "Game", until the first frame of the game manager has run.
  core::GameManager* RunToMainMenu() {
    engine->LoadScene(core::kIntroScene);
    for (int i = 0; i < 10; ++i) {
      engine->Step();
      core::GameManager* manager = core::GameManager::Instance();
      if (manager && !manager->FirstUpdate) return manager;
    }
    return nullptr;
  }
};

void BM_StartToMainMenu(benchmark::State& state) {
  platform::Log::SetEcho(false);
  std::unique_ptr<Process> previous;
  for (auto _ : state) {
    state.PauseTiming();  // the last run's teardown is not start-up
    previous.reset();
    state.ResumeTiming();
    auto process = std::make_unique<Process>();
    core::GameManager* manager = process->RunToMainMenu();
    if (!manager || manager->GameState() != core::GameState::MainMenu) {
      state.SkipWithError("the game did not reach the main menu");
      break;
    }
    benchmark::DoNotOptimize(manager->CurrentLevel());
    previous = std::move(process);
  }
}
BENCHMARK(BM_StartToMainMenu)->Unit(benchmark::kMillisecond);

void BM_WarmLevelSwitch(benchmark::State& state) {
  platform::Log::SetEcho(false);
  Process process;
  core::GameManager* manager = process.RunToMainMenu();
  if (!manager) {
    state.SkipWithError("the game did not reach the main menu");
    return;
  }
  manager->GoTo(2, -1, false);  // both templates are cached from here on
  process.engine->Step();
  int level = 1;
  for (auto _ : state) {
    manager->GoTo(level, -1, false);
    process.engine->Step();  // the first frame on the new level frees the one left behind
    level = 3 - level;
  }
}
BENCHMARK(BM_WarmLevelSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
