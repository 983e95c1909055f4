#pragma once
// The physics layers the game names, and layer masks made from them. A mask
// has bit (layer mod 32) set for each layer it holds.
#include <cstdint>
#include <initializer_list>
#include <span>

namespace core {

enum class Layer { Ground = 8, Car = 9, Chest = 23, ShopPlatform = 24, Pedestrian = 27 };

constexpr uint32_t LayerBit(int layer) { return uint32_t(1) << (layer & 31); }

namespace LayerHelper {
constexpr uint32_t Or(std::span<const Layer> layers) {
  uint32_t mask = 0;
  for (const Layer l : layers) mask |= LayerBit(int(l));
  return mask;
}
constexpr uint32_t Or(std::initializer_list<Layer> layers) {
  return Or(std::span<const Layer>(layers.begin(), layers.size()));
}
}  // namespace LayerHelper

}  // namespace core
