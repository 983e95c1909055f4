#pragma once
// Small helpers shared across the game: the in-place shuffle, layer tests and
// the recursive layer change, and a fixed vector text.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/layer.h"
#include "platform/base/math.h"
#include "platform/base/random.h"

namespace platform {
class GameObject;
}

namespace core::Extensions {

// Fisher-Yates from the last position down: each item swaps with one drawn
// from 0 up to and including its own position. Fewer than two items draw
// nothing.
template <class T>
void Shuffle(std::vector<T>& list) {
  for (size_t n = list.size(); n > 1; --n) {
    const auto k = size_t(platform::Random::Range(0, int(n)));
    using std::swap;
    swap(list[k], list[n - 1]);
  }
}

// Bit (layer mod 32) of the mask is set.
constexpr bool Contains(uint32_t mask, int layer) { return (mask & LayerBit(layer)) != 0; }
constexpr bool Contains(uint32_t mask, Layer layer) { return Contains(mask, int(layer)); }

// The object and every descendant, each object before its children.
void SetLayerRecursively(platform::GameObject& object, int layer);

// "x -y - z", four decimals each, always with a decimal point.
std::string ToString2(const platform::Vec3& v);

}  // namespace core::Extensions
