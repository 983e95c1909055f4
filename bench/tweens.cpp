// One tween stage with 100 running tweens, and a check that a steady stage
// allocates nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/base/math.h"
#include "platform/tween/tween.h"

// Counting replacements of the global allocator; GCC cannot tell that they
// pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Counts heap allocations while a benchmark drives 100 looping tweens on its own runner. The
// replaced operator new adds to this counter; the benchmark reads it before and after the timed
// loop and reports an error if it moved.
std::atomic<long> g_Allocations{0};
}

// malloc(0) may return null, which would look like a failed allocation here, so an empty request
// asks for one byte.
void* operator new(std::size_t size) {
  g_Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using platform::Ease;
using platform::LoopType;
namespace Tweens = platform::Tweens;

void BM_HundredTweens(benchmark::State& state) {
  platform::TweenRunner runner;
  platform::TweenRunner::ScopedCurrent scope(runner);
  std::vector<float> floats(50);
  std::vector<platform::Vec3> points(40);
  platform::Quat rotation{};
  // Endless loops keep the stage full: 50 floats, 40 points, 8 rotations and 2 sequences make up
  // the 100. Durations run from 1.00 to 1.49 s, so the floats turn round on different frames.
  for (size_t i = 0; i < floats.size(); ++i)
    Tweens::To([&floats, i] { return floats[i]; }, [&floats, i](float v) { floats[i] = v; }, 10.0f,
               1.0f + 0.01f * float(i))
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutCubic);
  for (size_t i = 0; i < points.size(); ++i)
    Tweens::To([&points, i] { return points[i]; }, [&points, i](platform::Vec3 v) { points[i] = v; },
               platform::Vec3{1, 2, 3}, 2.0f)
        .SetLoops(-1);
  for (int i = 0; i < 8; ++i)
    Tweens::Rotation([&] { return rotation; }, [&](platform::Quat q) { rotation = q; }, {0, 360, 0}, 1.0f,
                     platform::RotateMode::FastBeyond360)
        .SetLoops(-1)
        .SetEase(Ease::Linear);
  bool lights = false;
  for (int i = 0; i < 2; ++i) {
    platform::Sequence s = Tweens::NewSequence();
    // One round lasts 0.1 + 0.5 = 0.6 s, with the flag true for the first 0.1 s.
    s.AppendCallback([&] { lights = true; })
        .AppendInterval(0.1f)
        .AppendCallback([&] { lights = false; })
        .AppendInterval(0.5f)
        .SetLoops(-1);
  }
  runner.Update(1.0f / 60, 1.0f / 60);  // start-up step: start values taken
  // Read after the start-up step, so that allocations from building and starting the tweens are
  // not counted.
  const long before = g_Allocations.load();
  for (auto _ : state) {
    runner.Update(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(floats.data());
  }
  const long allocations = g_Allocations.load() - before;
  state.counters["allocations"] = double(allocations);
  state.counters["tweens"] = double(runner.ActiveCount());
  if (allocations != 0) state.SkipWithError("a steady tween stage allocated on the heap");
}
BENCHMARK(BM_HundredTweens);

}  // namespace
