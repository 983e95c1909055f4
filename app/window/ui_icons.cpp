/*
 * Chooses the icon, button face, hidden caption or chest shape for a draw item from its names,
 * sprite, colour and components, and builds the star and gear outlines. DecorationOf just reads
 * the item and paints nothing; text and image items take separate branches, and other kinds get an
 * empty decoration.
 */
#include "app/window/ui_icons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/draw.h"

namespace app::window {

using platform::Vec2;

namespace {

// Only text is lowered, so word must be given in lower case.
bool Has(std::string_view text, std::string_view word) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return lower.find(word) != std::string::npos;
}

// A band for coin yellow: (1, 0.78, 0.1) passes, while white fails on green and blue.
bool Golden(platform::Color c) { return c.r > 0.85f && c.g > 0.6f && c.g < 0.95f && c.b < 0.4f; }

}  // namespace

UiDecoration DecorationOf(const platform::UiDrawItem& item) {
  UiDecoration d;
  if (!item.object) return d;
  const std::string& name = item.object->Name();
  const platform::Transform* parent = item.object->GetTransform().Parent();
  const std::string parentName = parent ? parent->Object().Name() : std::string();
  if (item.kind == platform::UiDrawKind::Text) {
    if (name == "AdIcon") d.icon = UiIcon::Ad;  // a badge behind the caption
    // The parent's name is checked too, so a "Mark" or "Label" elsewhere keeps its text.
    d.hideText = (name == "Mark" && (parentName == "Lock" || parentName == "LockImage")) ||
                 (name == "Label" && parentName == "SettingsButton");
    return d;
  }
  if (item.kind != platform::UiDrawKind::Image) return d;
  // Without a sprite the element's name, parent or colour has to tell what it is. The rules below
  // run in order and the first match wins, so a star or coin sprite beats a name such as "Lock".
  const bool plain = item.sprite.empty();
  d.roundedButton = plain && item.object->GetComponent<platform::Button>() != nullptr;
  d.chest = plain && parentName == "Progress" && (name == "Back" || name == "Fill");
  if (Has(item.sprite, "star"))
    d.icon = UiIcon::Star;
  else if (Has(item.sprite, "coin") ||
           (plain && (name == "CoinIcon" || (name == "Icon" && Golden(item.color)))))
    d.icon = UiIcon::Coin;
  else if (name == "AdIcon")
    d.icon = UiIcon::Ad;
  else if (Has(item.sprite, "icon_ad"))
    d.icon = UiIcon::Video;
  else if (name == "Lock" || name == "LockImage")
    d.icon = UiIcon::Lock;
  else if (name == "SettingsButton")
    d.icon = UiIcon::Gear;
  else if (name == "PlateButton")
    d.icon = UiIcon::Plate;
  return d;
}

std::vector<Vec2> StarOutline() {
  std::vector<Vec2> p;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, starting straight up at (0.5, 1) and running anticlockwise.
    // Even ones lie at radius 0.5, odd ones at 0.2.
    const float a = platform::kPi / 2 + platform::kPi * float(i) / 5;
    const float r = i % 2 == 0 ? 0.5f : 0.2f;
    p.push_back(Vec2{0.5f, 0.5f} + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return p;
}

std::vector<Vec2> GearTeeth(int teeth) {
  std::vector<Vec2> quads;
  // A tooth's root takes 45% of its share of the circle: with 8 teeth, about 20 of 45 degrees. The
  // lower bound on teeth avoids dividing by zero, and zero teeth give an empty list.
  const float inner = 0.3f, outer = 0.48f, half = platform::kPi / float(std::max(teeth, 1)) * 0.45f;
  for (int i = 0; i < teeth; ++i) {
    const float a = 2 * platform::kPi * float(i) / float(teeth);
    const auto at = [&](float r, float da) {
      return Vec2{0.5f, 0.5f} + Vec2{std::cos(a + da), std::sin(a + da)} * r;
    };
    // Slightly narrower at the tip, like a cut tooth.
    for (const Vec2 corner :
         {at(inner, -half), at(outer, -half * 0.7f), at(outer, half * 0.7f), at(inner, half)})
      quads.push_back(corner);
  }
  return quads;
}

}  // namespace app::window
