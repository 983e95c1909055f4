#pragma once
// Listener lists of interface elements (a button's click, a toggle's change).
//
// Two ways to listen, both safe against dead listeners:
// - Connect(handler) returns a UiConnection; the handler stays while it lives.
// - AddListener(owner, handler) ties the handler to a component's (or object's)
//   life: once the owner is gone the handler is dropped, never called.
// RemoveAllListeners() drops both kinds. Handlers run in the order added; one
// added during a call first runs on the next call, one removed during a call
// does not run later in it. The list may die before its connections.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/connection.h"
#include "platform/engine/object.h"

namespace platform {

using UiConnection = Connection;

template <class... Args>
class UiCallbacks {
 public:
  using Handler = std::function<void(Args...)>;

  UiCallbacks() = default;
  UiCallbacks(const UiCallbacks&) = delete;
  UiCallbacks& operator=(const UiCallbacks&) = delete;

  [[nodiscard]] UiConnection Connect(Handler handler) {
    auto alive = std::make_shared<bool>(true);
    m_Slots.push_back(std::make_shared<Slot>(Slot{alive, {}, false, std::move(handler)}));
    return UiConnection(std::move(alive));
  }

  void AddListener(const Component& owner, Handler handler) {
    AddOwned(owner.GetLifeToken(), std::move(handler));
  }
  void AddListener(const GameObject& owner, Handler handler) {
    AddOwned(owner.GetLifeToken(), std::move(handler));
  }

  void RemoveAllListeners() {
    for (auto& s : m_Slots) *s->alive = false;
    m_Slots.clear();
  }

  void Invoke(const Args&... args) {
    Prune();
    const std::vector<std::shared_ptr<Slot>> snapshot = m_Slots;
    for (const auto& s : snapshot)
      if (s->Live()) s->handler(args...);
  }

  size_t Count() const {
    size_t n = 0;
    for (const auto& s : m_Slots) n += s->Live();
    return n;
  }

 private:
  struct Slot {
    std::shared_ptr<bool> alive;
    LifeToken owner;
    bool owned;
    Handler handler;
    bool Live() const { return *alive && (!owned || !owner.expired()); }
  };
  void AddOwned(LifeToken owner, Handler handler) {
    m_Slots.push_back(std::make_shared<Slot>(
        Slot{std::make_shared<bool>(true), std::move(owner), true, std::move(handler)}));
  }
  void Prune() {
    std::erase_if(m_Slots, [](const std::shared_ptr<Slot>& s) { return !s->Live(); });
  }
  std::vector<std::shared_ptr<Slot>> m_Slots;
};

}  // namespace platform
