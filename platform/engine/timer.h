#pragma once
// One-shot timers on scaled (default) or unscaled time. A timer fires once, in
// the engine's timer stage of the first frame whose time has reached it (never
// the frame it was made in), unless its handle was cancelled or destroyed first:
// the handle owns the timer.
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class TimerHandle {
 public:
  TimerHandle() = default;
  TimerHandle(TimerHandle&& o) noexcept = default;
  TimerHandle& operator=(TimerHandle&& o) noexcept {
    if (this != &o) {
      Cancel();
      m_Alive = std::move(o.m_Alive);
    }
    return *this;
  }
  TimerHandle(const TimerHandle&) = delete;
  TimerHandle& operator=(const TimerHandle&) = delete;
  ~TimerHandle() { Cancel(); }

  void Cancel() {
    if (m_Alive) *m_Alive = false;
    m_Alive.reset();
  }
  // Pending: neither fired nor cancelled.
  bool IsPending() const { return m_Alive && *m_Alive; }

 private:
  friend class Engine;
  explicit TimerHandle(std::shared_ptr<bool> alive) : m_Alive(std::move(alive)) {}
  std::shared_ptr<bool> m_Alive;
};

namespace Timer {
// Runs `call` after `seconds` on the current engine.
[[nodiscard]] TimerHandle After(float seconds, std::function<void()> call, bool unscaled = false);
}  // namespace Timer

}  // namespace platform
