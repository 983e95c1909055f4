// Per-frame cost of the engine loop.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"

namespace {

// Times Engine::Step on an engine filled beforehand, once with components that only update and
// once with components that also run an endless routine.
struct Idle : platform::Component {
  void Update() override { benchmark::DoNotOptimize(this); }
};

// Never returns, so the routine stays alive however many frames are timed.
platform::Routine Pulse() {
  platform::WaitForSeconds wait{0.05f};
  for (;;) co_await wait;
}

void BM_FrameWithIdleComponents(benchmark::State& state) {
  platform::Engine engine;
  for (int i = 0; i < state.range(0); ++i) engine.CreateObject("idle").AddComponent<Idle>();
  engine.RunFrames(2);
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000);

void BM_FrameWithRunningRoutines(benchmark::State& state) {
  platform::Engine engine;
  for (int i = 0; i < state.range(0); ++i) {
    auto& c = engine.CreateObject("busy").AddComponent<Idle>();
    c.StartRoutine(Pulse());
  }
  // First-frame work falls into these two untimed frames.
  engine.RunFrames(2);
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWithRunningRoutines)->Arg(100);

}  // namespace
