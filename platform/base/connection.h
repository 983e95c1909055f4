#pragma once
// The handle of a hooked handler (kit notifications, interface listeners): the
// handler stays hooked while its Connection lives, or until Disconnect.
#include <memory>

namespace platform {

class Connection {
 public:
  Connection() = default;
  // Hooked while *alive is true; the list that made it clears the flag too.
  explicit Connection(std::shared_ptr<bool> alive) : m_Alive(std::move(alive)) {}
  Connection(Connection&& o) noexcept : m_Alive(std::move(o.m_Alive)) {}
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      m_Alive = std::move(o.m_Alive);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (m_Alive) *m_Alive = false;
    m_Alive.reset();
  }
  bool IsConnected() const { return m_Alive && *m_Alive; }

 private:
  std::shared_ptr<bool> m_Alive;
};

}  // namespace platform
