#pragma once
// Timed routines as C++20 coroutines.
//
//   platform::Routine Blink(Light& l) {
//     platform::WaitForSeconds wait{0.5f};   // reusable
//     for (;;) { l.Toggle(); co_await wait; }
//   }
//   handle = StartRoutine(Blink(light));
//
// The first segment runs inside StartRoutine. A suspended routine is resumed in
// the engine's routine stage of a later frame (never the frame it suspended in):
// WaitForSeconds on scaled time (time scale 0 freezes it), WaitForSecondsRealtime
// on unscaled time, NextFrame, WaitUntil(predicate). A routine whose owner is
// destroyed or disabled is dropped without resuming. Stopping a routine from
// inside its own step takes effect at its next suspension.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/object.h"

namespace platform {

namespace detail {
enum class WaitKind { None, Scaled, Unscaled, Frame, Until };
struct RoutineState {
  WaitKind kind = WaitKind::None;
  double resumeAt = 0;
  int64_t suspendedFrame = 0;
  std::function<bool()> until;
  bool stopped = false;
  bool done = false;
  bool running = false;
};
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    std::shared_ptr<detail::RoutineState> state = std::make_shared<detail::RoutineState>();
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      state->done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { throw; }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : m_Handle(o.m_Handle) { o.m_Handle = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      m_Handle = o.m_Handle;
      o.m_Handle = {};
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  std::coroutine_handle<promise_type> Release() {
    auto h = m_Handle;
    m_Handle = {};
    return h;
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : m_Handle(h) {}
  void Destroy() {
    if (m_Handle) m_Handle.destroy();
    m_Handle = {};
  }
  std::coroutine_handle<promise_type> m_Handle;
};

// Tells whether a routine is still scheduled; stopping goes through the owner.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const {
    auto s = m_State.lock();
    return s && !s->done && !s->stopped;
  }
  explicit operator bool() const { return IsRunning(); }
  void Reset() { m_State.reset(); }

 private:
  friend class Engine;
  friend class Component;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : m_State(std::move(s)) {}
  std::weak_ptr<detail::RoutineState> m_State;
};

namespace detail {
// Shared by every awaitable: records the wait in the routine's state.
template <class Setup>
struct WaitAwaiter {
  Setup setup;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) { setup(*h.promise().state); }
  void await_resume() const noexcept {}
};
void SetScaledWait(RoutineState& s, float seconds);
void SetUnscaledWait(RoutineState& s, float seconds);
void SetFrameWait(RoutineState& s);
void SetUntilWait(RoutineState& s, std::function<bool()> predicate);
}  // namespace detail

struct WaitForSeconds {
  float seconds = 0;
  auto operator co_await() const {
    const float s = seconds;
    auto f = [s](detail::RoutineState& st) { detail::SetScaledWait(st, s); };
    return detail::WaitAwaiter<decltype(f)>{f};
  }
};

struct WaitForSecondsRealtime {
  float seconds = 0;
  auto operator co_await() const {
    const float s = seconds;
    auto f = [s](detail::RoutineState& st) { detail::SetUnscaledWait(st, s); };
    return detail::WaitAwaiter<decltype(f)>{f};
  }
};

struct NextFrame {
  auto operator co_await() const {
    auto f = [](detail::RoutineState& st) { detail::SetFrameWait(st); };
    return detail::WaitAwaiter<decltype(f)>{f};
  }
};

struct WaitUntil {
  std::function<bool()> predicate;
  auto operator co_await() const {
    auto p = predicate;
    auto f = [p](detail::RoutineState& st) { detail::SetUntilWait(st, p); };
    return detail::WaitAwaiter<decltype(f)>{f};
  }
};

}  // namespace platform
