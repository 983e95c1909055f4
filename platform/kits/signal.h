#pragma once
// Notifications of the platform kits. A handler stays hooked while the
// KitConnection returned for it lives; handlers may connect or disconnect
// others (or themselves) while a notification is being delivered.
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/connection.h"

namespace platform {

using KitConnection = Connection;

template <class... Args>
class KitSignal {
 public:
  [[nodiscard]] KitConnection Connect(std::function<void(Args...)> handler) {
    auto alive = std::make_shared<bool>(true);
    m_Slots.push_back({alive, std::move(handler)});
    return KitConnection(std::move(alive));
  }

  // Calls every handler connected before the call and still connected when its
  // turn comes. `each` wraps every call, so a kit can contain a throwing handler.
  template <class Wrap>
  void Emit(const Wrap& each, const Args&... args) {
    std::erase_if(m_Slots, [](const Slot& s) { return !*s.alive; });
    const std::vector<Slot> snapshot = m_Slots;
    for (const Slot& s : snapshot)
      if (*s.alive) each([&] { s.handler(args...); });
  }

  size_t ConnectedCount() const {
    size_t n = 0;
    for (const Slot& s : m_Slots) n += *s.alive;
    return n;
  }

 private:
  struct Slot {
    std::shared_ptr<bool> alive;
    std::function<void(Args...)> handler;
  };
  std::vector<Slot> m_Slots;
};

}  // namespace platform
