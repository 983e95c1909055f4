#pragma once
// Keyboard keys the game and its tools use.
#include <optional>
#include <string_view>

namespace platform {

enum class Key {
  Left,
  Right,
  Up,
  Down,
  Space,
  Escape,
  Enter,
  Backspace,
  Tab,
  F1,
  F2,
  F3,
  F4,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Count
};

inline constexpr int kKeyCount = int(Key::Count);

// "Left", "Space", "F1", "7", "Z" and so on; the names scripts use.
std::string_view KeyName(Key key);
// Case-insensitive; "Return" is Enter too, "Esc" is Escape.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace platform
