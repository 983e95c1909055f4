#pragma once
// Interface sprites drawn without their pictures: each name maps to a simple
// shape and, for a few well-known kinds, a base colour that the element's
// colour tints. A sprite not in the table draws as a plain rectangle of the
// element's colour.
#include <optional>
#include <string_view>

#include "platform/base/math.h"

namespace app::window {

// Limo and Truck are side-on silhouettes made of several convex pieces.
enum class SpriteShape { Rectangle, RoundedRectangle, Ellipse, Ring, Triangle, Wheel, Chest, Limo, Truck };

struct SpriteLook {
  SpriteShape shape = SpriteShape::Rectangle;
  std::optional<platform::Color> base;  // multiplied by the element's colour
  // Rounded rectangles: corner radius as a fraction of the shorter side.
  float rounding = 0.2f;
};

// Matched on words in the name, case-insensitively ("icon_coin", "BtnRound").
SpriteLook LookUpSprite(std::string_view sprite);

platform::Color Tint(const SpriteLook& look, platform::Color colour);

}  // namespace app::window
