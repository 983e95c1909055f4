#pragma once
// Plain callback lists for state and data changes (game state, coins, remote
// values). A handler stays registered while its Subscription lives.
//
// Handlers run in the order they were added. Adding or removing handlers from
// inside a handler is safe: a handler added during a call first runs on the
// next call, and one removed during a call does not run later in that call.
// The list may die before its subscriptions and the other way round.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace core {

// Owns one registration; dropping it removes the handler.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> remove) : m_Remove(std::move(remove)) {}
  ~Subscription() { Reset(); }
  Subscription(Subscription&& other) noexcept : m_Remove(std::exchange(other.m_Remove, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      m_Remove = std::exchange(other.m_Remove, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  // Removes the handler now (no effect when already removed).
  void Reset() {
    if (auto remove = std::exchange(m_Remove, nullptr)) remove();
  }
  // The bus's word for the same thing.
  void Dispose() { Reset(); }
  // Holds a registration (the list itself may be gone by now).
  bool IsActive() const { return m_Remove != nullptr; }

 private:
  std::function<void()> m_Remove;
};

template <class... Args>
class CallbackList {
 public:
  using Handler = std::function<void(Args...)>;

  CallbackList() = default;
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;

  [[nodiscard]] Subscription Add(Handler handler) {
    auto entry = std::make_shared<Entry>(Entry{m_State->nextId++, std::move(handler), true});
    m_State->entries.push_back(entry);
    std::weak_ptr<State> weakState = m_State;
    const uint64_t id = entry->id;
    return Subscription([weakState, id] {
      if (auto state = weakState.lock()) state->Remove(id);
    });
  }

  // Exceptions from a handler propagate to the caller; later handlers of that
  // call are then skipped.
  void Invoke(Args... args) const {
    // Hold the state and a snapshot so handlers may add, remove, or drop the
    // list's owner while we iterate.
    const std::shared_ptr<State> state = m_State;
    const std::vector<std::shared_ptr<Entry>> snapshot = state->entries;
    for (const auto& entry : snapshot) {
      if (entry->active) entry->handler(args...);
    }
  }

  size_t Count() const { return m_State->entries.size(); }
  bool Empty() const { return m_State->entries.empty(); }

  // Drops every handler; their subscriptions become no-ops.
  void Clear() {
    for (auto& entry : m_State->entries) entry->active = false;
    m_State->entries.clear();
  }

 private:
  struct Entry {
    uint64_t id;
    Handler handler;
    bool active;
  };
  struct State {
    std::vector<std::shared_ptr<Entry>> entries;
    uint64_t nextId = 1;
    void Remove(uint64_t id) {
      for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->id == id) {
          (*it)->active = false;
          entries.erase(it);
          return;
        }
      }
    }
  };
  std::shared_ptr<State> m_State = std::make_shared<State>();
};

}  // namespace core
