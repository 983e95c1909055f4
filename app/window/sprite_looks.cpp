/*
 * Turns a sprite's name into a shape, an optional base colour and a corner rounding by searching
 * the lowered name for the table's words in order. A name that is empty or matches nothing gets
 * the default SpriteLook. Tint then combines the look's base with the element's colour.
 */
#include "app/window/sprite_looks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace app::window {

namespace {

struct Entry {
  // Must be lower case, since it is searched for in a lowered name.
  const char* word;
  SpriteLook look;
};

// First match wins, so the more specific words come first.
const std::array<Entry, 20> kTable{{
    {"background", {SpriteShape::Rectangle, std::nullopt, 0}},
    {"chest", {SpriteShape::Chest, std::nullopt, 0}},
    {"bonus_vip", {SpriteShape::Limo, std::nullopt, 0}},
    {"bonus_truck", {SpriteShape::Truck, std::nullopt, 0}},
    {"steering", {SpriteShape::Wheel, std::nullopt, 0}},
    {"wheel", {SpriteShape::Wheel, std::nullopt, 0}},
    {"coin", {SpriteShape::Ellipse, platform::Color{1.0f, 0.78f, 0.1f, 1}, 0}},
    {"ring", {SpriteShape::Ring, std::nullopt, 0}},
    {"circle", {SpriteShape::Ellipse, std::nullopt, 0}},
    {"round", {SpriteShape::Ellipse, std::nullopt, 0}},
    {"dot", {SpriteShape::Ellipse, std::nullopt, 0}},
    {"knob", {SpriteShape::Ellipse, std::nullopt, 0}},
    {"arrow", {SpriteShape::Triangle, std::nullopt, 0}},
    {"triangle", {SpriteShape::Triangle, std::nullopt, 0}},
    {"heart", {SpriteShape::Ellipse, platform::Color{0.9f, 0.2f, 0.25f, 1}, 0}},
    {"star", {SpriteShape::Triangle, platform::Color{1.0f, 0.85f, 0.2f, 1}, 0}},
    {"button", {SpriteShape::RoundedRectangle, std::nullopt, 0.25f}},
    {"btn", {SpriteShape::RoundedRectangle, std::nullopt, 0.25f}},
    {"panel", {SpriteShape::RoundedRectangle, std::nullopt, 0.08f}},
    {"frame", {SpriteShape::RoundedRectangle, std::nullopt, 0.08f}},
}};

}  // namespace

// Order matters because words hide in others: "background" contains "round" and "steering"
// contains "ring", so both stand earlier. "BtnRound" becomes an ellipse, as "round" comes before
// "btn".
SpriteLook LookUpSprite(std::string_view sprite) {
  std::string lower(sprite);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (lower.empty()) return {};
  for (const Entry& e : kTable)
    if (lower.find(e.word) != std::string::npos) return e.look;
  return {};
}

// Channels multiply, alpha included: a base green of 0.78 under an element green of 0.5 gives
// 0.39. Without a base the colour passes through unchanged.
platform::Color Tint(const SpriteLook& look, platform::Color colour) {
  if (!look.base) return colour;
  const platform::Color& b = *look.base;
  return {b.r * colour.r, b.g * colour.g, b.b * colour.b, b.a * colour.a};
}

}  // namespace app::window
