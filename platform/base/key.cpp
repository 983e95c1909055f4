/*
 * Converts between Key values and their names through one table indexed by the enum's integer
 * value.
 */
#include "platform/base/key.h"

#include <array>
#include <cctype>

namespace platform {

namespace {

// The order must match the Key enum entry for entry; a key inserted in one alone shifts the names
// after it.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Left", "Right", "Up", "Down", "Space", "Escape", "Enter", "Backspace", "Tab", "F1", "F2", "F3", "F4",
    "0",    "1",     "2",  "3",    "4",     "5",      "6",     "7",         "8",   "9",  "A",  "B",  "C",
    "D",    "E",     "F",  "G",    "H",     "I",      "J",     "K",         "L",   "M",  "N",  "O",  "P",
    "Q",    "R",     "S",  "T",    "U",     "V",      "W",     "X",         "Y",   "Z"};

// The casts matter because std::tolower is undefined for negative char values.
bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

// Key::Count and other values outside the table give an empty view.
std::string_view KeyName(Key key) {
  const int i = int(key);
  return i >= 0 && i < kKeyCount ? kNames[size_t(i)] : std::string_view{};
}

std::optional<Key> KeyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i)
    if (SameNoCase(name, kNames[size_t(i)])) return Key(i);
  // Aliases work one way: "Return" parses to Key::Enter, whose name is "Enter".
  if (SameNoCase(name, "Return")) return Key::Enter;
  if (SameNoCase(name, "Esc")) return Key::Escape;
  return std::nullopt;
}

}  // namespace platform
