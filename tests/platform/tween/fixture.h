#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/time.h"
#include "platform/tween/tween.h"

namespace platform {

// A standalone runner, current for the test, advanced by hand.
class TweenTest : public ::testing::Test {
 protected:
  void TearDown() override { Time::Reset(); }

  // Advances both clocks by dt, `steps` times.
  void Step(float dt, int steps = 1) {
    for (int i = 0; i < steps; ++i) runner.Update(dt, dt);
  }
  // A float tween on `value`, linear unless told otherwise.
  Tween FloatTo(float& value, float end, float duration) {
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }

  TweenRunner runner;
  TweenRunner::ScopedCurrent scope{runner};
  std::vector<std::string> events;
};

}  // namespace platform
