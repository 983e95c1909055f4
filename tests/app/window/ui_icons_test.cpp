// Which interface elements the window dresses as rounded buttons and icons.
#include "app/window/ui_icons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/draw.h"

namespace app::window {
namespace {

using platform::Color;

// Each row is one element and the decoration expected for it. In these rows a button without a
// sprite is rounded, while a button with its own sprite, such as the star or the wheel, is not. A
// text can be hidden because of its parent: "Mark" disappears under "Lock" but stays under
// "Panel". An "Icon" without a sprite is judged by its colour, so the yellow one becomes a coin
// and the grey one gets nothing.
TEST(UiIconTest, ElementsGetTheIconTheirNameOrSpriteCalls) {
  platform::Engine engine;
  struct Case {
    const char* parent;  // "" for none
    const char* name;
    platform::UiDrawKind kind;
    const char* sprite;
    Color colour;
    bool button;
    UiIcon icon;
    bool rounded, hidden;
  } cases[] = {
      {"", "SettingsButton", platform::UiDrawKind::Image, "", Color::White(), true, UiIcon::Gear, true,
       false},
      {"SettingsButton", "Label", platform::UiDrawKind::Text, "", Color::White(), false, UiIcon::None, false,
       true},
      {"Tile", "Lock", platform::UiDrawKind::Image, "", Color::White(), false, UiIcon::Lock, false, false},
      {"Lock", "Mark", platform::UiDrawKind::Text, "", Color::White(), false, UiIcon::None, false, true},
      {"Panel", "Mark", platform::UiDrawKind::Text, "", Color::White(), false, UiIcon::None, false, false},
      {"", "Icon", platform::UiDrawKind::Image, "icon_coin", Color::White(), false, UiIcon::Coin, false,
       false},
      {"", "Icon", platform::UiDrawKind::Image, "", {1, 0.82f, 0.2f, 1}, false, UiIcon::Coin, false, false},
      {"", "Icon", platform::UiDrawKind::Image, "", {0.5f, 0.5f, 0.5f, 1}, false, UiIcon::None, false, false},
      {"", "Icon", platform::UiDrawKind::Image, "icon_ad", Color::White(), false, UiIcon::Video, false,
       false},
      {"", "Star0", platform::UiDrawKind::Image, "star_pressed", Color::White(), true, UiIcon::Star, false,
       false},
      {"Continue", "AdIcon", platform::UiDrawKind::Text, "", Color::White(), false, UiIcon::Ad, false, false},
      {"", "PlateButton", platform::UiDrawKind::Image, "", Color::White(), true, UiIcon::Plate, true, false},
      {"", "StartButton", platform::UiDrawKind::Image, "", Color::White(), true, UiIcon::None, true, false},
      {"", "Wheel", platform::UiDrawKind::Image, "steering_wheel", Color::White(), true, UiIcon::None, false,
       false},
  };
  for (const Case& c : cases) {
    // An empty parent name starts with the terminating zero, which makes the element a root
    // object. All rows share one engine and names such as "Icon" repeat, so the decoration has to
    // come from the object the item points to, not from a search by name.
    platform::GameObject* parent = *c.parent ? &engine.CreateObject(c.parent) : nullptr;
    platform::GameObject& o = engine.CreateObject(c.name, parent ? &parent->GetTransform() : nullptr);
    if (c.button) o.AddComponent<platform::Button>();
    platform::UiDrawItem item;
    item.kind = c.kind;
    item.object = &o;
    item.sprite = c.sprite;
    item.color = c.colour;
    const UiDecoration d = DecorationOf(item);
    const std::string what = std::string(c.parent) + "/" + c.name + " " + c.sprite;
    EXPECT_EQ(d.icon, c.icon) << what;
    EXPECT_EQ(d.roundedButton, c.rounded) << what;
    EXPECT_EQ(d.hideText, c.hidden) << what;
  }
  EXPECT_EQ(DecorationOf(platform::UiDrawItem{}).icon, UiIcon::None) << "an item of no element";
  // The level-passed progress fills a chest, nothing else called Fill does.
  platform::GameObject& progress = engine.CreateObject("Progress");
  // Both objects are called "Fill" and differ only in their parent, so the chest must depend on
  // the parent's name.
  platform::GameObject& fill = engine.CreateObject("Fill", &progress.GetTransform());
  platform::GameObject& bar = engine.CreateObject("Fill", &engine.CreateObject("HealthBar").GetTransform());
  platform::UiDrawItem item;
  item.object = &fill;
  EXPECT_TRUE(DecorationOf(item).chest);
  item.object = &bar;
  EXPECT_FALSE(DecorationOf(item).chest);
}

// The outlines live in a unit square with y up, and the bounds are checked without tolerance, so a
// coordinate even slightly over 1 fails.
TEST(UiIconTest, TheStarAndTheGearStayInsideTheirSquare) {
  const auto inside = [](platform::Vec2 p) { return p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1; };
  const auto star = StarOutline();
  // Ten corners are five tips with five notches between them. The size is asserted first because
  // star[0] is read next.
  ASSERT_EQ(star.size(), 10u);
  EXPECT_NEAR(star[0].y, 1, 1e-5f) << "a point straight up";
  for (const auto& p : star) EXPECT_TRUE(inside(p));
  const auto teeth = GearTeeth(8);
  // Four corners for each tooth: 8 * 4 = 32.
  ASSERT_EQ(teeth.size(), 32u);
  for (const auto& p : teeth) EXPECT_TRUE(inside(p));
}

}  // namespace
}  // namespace app::window
