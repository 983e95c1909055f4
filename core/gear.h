/*
 * Defines the lever positions and their texts; a value outside the enumerators gives "?".
 */
#pragma once
// The gear lever's positions.
#include <string_view>

namespace gameplay {

enum class EGear { None = 0, R = 10, D = 20 };

constexpr std::string_view ToString(EGear gear) {
  switch (gear) {
    case EGear::None:
      return "None";
    case EGear::R:
      return "R";
    case EGear::D:
      return "D";
  }
  return "?";
}

}  // namespace gameplay
