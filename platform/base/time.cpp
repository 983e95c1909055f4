/*
 * Keeps the game clock in one process-wide State that the getters read and Advance moves forward.
 * Counting a frame is a separate call, BeginFrame, so adding time alone leaves FrameCount as it
 * was.
 */
#include "platform/base/time.h"

#include <algorithm>

namespace platform {

namespace {
using Clock = Time::State;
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
// With 0 as the first argument, std::max also turns a NaN scale into 0.
void Time::SetTimeScale(float scale) { C().scale = std::max(0.0f, scale); }
int Time::TargetFrameRate() { return C().targetFps; }
void Time::SetTargetFrameRate(int fps) { C().targetFps = fps; }

void Time::Advance(float unscaledDt) {
  Clock& c = C();
  c.unscaledDelta = unscaledDt;
  // A step of 0.02 at scale 0.5 gives delta 0.01; a scale set afterwards first counts at the next
  // Advance.
  c.delta = unscaledDt * c.scale;
  c.unscaledTime += unscaledDt;
  c.time += c.delta;
}
void Time::BeginFrame() { ++C().frames; }
void Time::Reset() { C() = Clock{}; }
Time::State Time::Save() { return C(); }
void Time::Restore(const State& state) { C() = state; }

}  // namespace platform
