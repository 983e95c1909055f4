#include "platform/base/time.h"

#include <algorithm>

namespace platform {

namespace {
struct Clock {
  float delta = 0, unscaledDelta = 0;
  double time = 0, unscaledTime = 0;
  int64_t frames = 0;
  float scale = 1;
  int targetFps = -1;
};
Clock& C() {
  static Clock c;
  return c;
}
}  // namespace

float Time::DeltaTime() { return C().delta; }
float Time::UnscaledDeltaTime() { return C().unscaledDelta; }
float Time::FixedDeltaTime() { return 1.0f / 60.0f; }
double Time::TimeSinceStart() { return C().time; }
double Time::UnscaledTime() { return C().unscaledTime; }
double Time::RealtimeSinceStartup() { return C().unscaledTime; }
int64_t Time::FrameCount() { return C().frames; }
float Time::TimeScale() { return C().scale; }
void Time::SetTimeScale(float scale) { C().scale = std::max(0.0f, scale); }
int Time::TargetFrameRate() { return C().targetFps; }
void Time::SetTargetFrameRate(int fps) { C().targetFps = fps; }

void Time::Advance(float unscaledDt) {
  Clock& c = C();
  c.unscaledDelta = unscaledDt;
  c.delta = unscaledDt * c.scale;
  c.unscaledTime += unscaledDt;
  c.time += c.delta;
}
void Time::BeginFrame() { ++C().frames; }
void Time::Reset() { C() = Clock{}; }

}  // namespace platform
