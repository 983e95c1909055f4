#pragma once
// Work handed from worker threads back to the main thread. The engine drains
// the queue once per frame, before the per-frame update; posting is
// thread-safe, draining happens on the main thread only.
#include <functional>

namespace platform {

void PostToMainThread(std::function<void()> work);
// Runs everything posted so far (work posted while draining waits for the next
// drain). Returns how many items ran.
int DrainMainThreadQueue();
// Drops pending work without running it (tests, engine shutdown).
void ClearMainThreadQueue();

}  // namespace platform
