#pragma once
// Game time, read by every component. The engine advances it once per frame:
// headless by a fixed 1/60 s with no wall clock, windowed by real time.
// A time scale of 0 freezes scaled time, and with it routines' waits, timers,
// tweens on scaled time and physics.
#include <cstdint>

namespace platform {

namespace Time {
float DeltaTime();              // scaled seconds of this frame
float UnscaledDeltaTime();      // seconds of this frame, ignoring the time scale
float FixedDeltaTime();         // physics step, 1/60 s
double TimeSinceStart();        // scaled seconds since start-up ("time")
double UnscaledTime();          // unscaled seconds since start-up
double RealtimeSinceStartup();  // same clock as UnscaledTime headless
int64_t FrameCount();           // frames begun since start-up
float TimeScale();
void SetTimeScale(float scale);  // clamped to >= 0
int TargetFrameRate();
void SetTargetFrameRate(int fps);

// Engine side: what one frame advanced. Tests may drive it directly.
void Advance(float unscaledDt);
void BeginFrame();  // increments FrameCount
void Reset();       // back to zero, time scale 1 (new engine, tests)

// The whole clock, to put back after something that resets it (an engine
// made for a moment beside the game's).
struct State {
  float delta = 0, unscaledDelta = 0;
  double time = 0, unscaledTime = 0;
  int64_t frames = 0;
  float scale = 1;
  int targetFps = -1;
};
State Save();
void Restore(const State& state);
}  // namespace Time

}  // namespace platform
