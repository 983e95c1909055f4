#pragma once
// A range of numbers kept with its owner's settings.
#include "platform/base/random.h"

namespace core {

struct MinMaxPair {
  float Min = 0;
  float Max = 0;
  bool IsInt = false;  // whole numbers (made from ints)

  MinMaxPair() = default;
  MinMaxPair(int min, int max) : Min(float(min)), Max(float(max)), IsInt(true) {}
  MinMaxPair(float min, float max) : Min(min), Max(max), IsInt(false) {}

  // Uniform between Min and Max (the engine's random float range).
  float RandomValue() const { return platform::Random::Range(Min, Max); }
  float Clamp(float value) const {
    if (value < Min) return Min;
    if (value > Max) return Max;
    return value;
  }
};

}  // namespace core
