#pragma once
// Calls into the analytics and advertising kits are fire-and-forget: whatever a
// kit throws stays here, so a broken service never stops the game.
#include <utility>

namespace services {

// Runs `call`; false when it threw.
template <class F>
bool GuardKitCall(F&& call) noexcept {
  try {
    std::forward<F>(call)();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace services
