/*
 * Runs tweens under the engine's frame loop and then on a bare runner. The first test follows a
 * component's linked tween through normal frames, a zero time scale and the destruction of its
 * owner, beside an unscaled tween that must outlast all three. The second test warms up a mixed
 * load of tweens and sequences, then counts allocations over many updates.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/base/time.h"
#include "platform/tween/tween.h"
#include "platform/engine/tween_system.h"
#include "support/alloc_counter.h"

namespace platform {
namespace {

// Moves its own object up by a tween linked to itself.
struct Riser : Component {
  // Kept so that the test can copy the handle out before the component is destroyed, then ask it
  // whether the tween ended.
  Tween tween;
  void Start() override {
    tween = Tweens::To([this] { return GetTransform().LocalPosition().y; },
                       [this](float y) {
                         GetTransform().SetLocalPosition({0, y, 0});
                       },
                       6.0f, 1.0f)
                .SetEase(Ease::Linear)
                .SetLink(GetLifeToken());
  }
};

TEST(TweenEngine, EngineRunsTweensOnItsTimeAndLinkedTweensDieWithTheirOwner) {
  Engine engine;
  GameObject& o = engine.CreateObject("riser");
  Riser& riser = o.AddComponent<Riser>();
  float unscaled = 0;
  Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  engine.RunFrames(15);  // a quarter second; started in the first frame, so 15 steps
  // 15 of 60 frames is a quarter of the 1 s tween, and a quarter of 6 is 1.5.
  EXPECT_NEAR(o.GetTransform().LocalPosition().y, 1.5f, 1e-4f);

  Time::SetTimeScale(0);
  engine.RunFrames(15);
  EXPECT_NEAR(o.GetTransform().LocalPosition().y, 1.5f, 1e-4f);
  // The unscaled tween has run through both batches: 30 frames, or 0.5 s.
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
  // The time scale is static state, so it goes back to 1 before the remaining frames and later
  // tests.
  Time::SetTimeScale(1);

  // Destroyed at the end of this frame; its setter would touch freed memory.
  const Tween tween = riser.tween;
  engine.Destroy(o);
  engine.RunFrames(2);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(engine.Tweens().Runner().ActiveCount(), 1u) << "only the unscaled one";
}

TEST(TweenEngine, ASteadyTweenStageAllocatesNothing) {
  if (!testsupport::AllocCountingAvailable()) GTEST_SKIP() << "sanitizer build keeps its own allocator";
  TweenRunner runner;
  TweenRunner::ScopedCurrent scope(runner);
  auto owner = std::make_shared<int>(0);
  float values[100] = {};
  for (int i = 0; i < 90; ++i)
    Tweens::To([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1.0f, 0.5f)
        .SetLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart)
        .SetLink(owner)
        .OnUpdate([] {});
  bool on = false;
  for (int i = 0; i < 10; ++i) {
    Sequence s = Tweens::NewSequence();
    s.AppendCallback([&on] { on = !on; })
        .Append(Tweens::To([&values, i] { return values[90 + i]; },
                           [&values, i](float v) { values[90 + i] = v; }, 2.0f, 0.3f))
        .AppendInterval(0.2f)
        .SetLoops(-1, LoopType::Yoyo);
  }
  // Starting the tweens may allocate, so one update runs before the counter exists.
  runner.Update(1.0f / 60, 1.0f / 60);
  testsupport::AllocCounter counter;
  // 240 frames are 4 s. Both the 0.5 s tweens and the 0.3 + 0.2 s sequences turn over about eight
  // times, so loop ends are counted too.
  for (int frame = 0; frame < 240; ++frame) runner.Update(1.0f / 60, 1.0f / 60);
  EXPECT_EQ(counter.Count(), 0u);
  // 90 loose tweens plus 10 sequences; a tween inside a sequence isn't counted on its own.
  EXPECT_EQ(runner.ActiveCount(), 100u);
}

}  // namespace
}  // namespace platform
