#pragma once
// Small builders shared by the interface's panel layouts.
#include <string>

#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace platform {
class Button;
class Graphic;
class Image;
class RectTransform;
}  // namespace platform

namespace platform {
class Engine;
}

namespace ui {

class GuiManager;
class RepairPanel;
class ShopManager;
class ShopPanel;

namespace build {

// The palette of the interface.
namespace Colors {
inline constexpr platform::Color Dim{0.05f, 0.07f, 0.12f, 0.78f};
inline constexpr platform::Color Panel{0.13f, 0.16f, 0.24f, 0.95f};
inline constexpr platform::Color Green{0.22f, 0.74f, 0.36f, 1};
inline constexpr platform::Color Orange{0.98f, 0.58f, 0.16f, 1};
inline constexpr platform::Color Blue{0.2f, 0.5f, 0.95f, 1};
inline constexpr platform::Color Red{0.9f, 0.25f, 0.25f, 1};
inline constexpr platform::Color Gold{1, 0.82f, 0.2f, 1};
inline constexpr platform::Color Grey{0.45f, 0.48f, 0.55f, 1};
inline constexpr platform::Color Text{1, 1, 1, 1};
inline constexpr platform::Color Shadow{0, 0, 0, 0.35f};
}  // namespace Colors

// Anchor points of the parent's rectangle.
namespace Anchor {
inline constexpr platform::Vec2 Center{0.5f, 0.5f};
inline constexpr platform::Vec2 Top{0.5f, 1};
inline constexpr platform::Vec2 Bottom{0.5f, 0};
inline constexpr platform::Vec2 TopLeft{0, 1};
inline constexpr platform::Vec2 TopRight{1, 1};
inline constexpr platform::Vec2 BottomLeft{0, 0};
inline constexpr platform::Vec2 BottomRight{1, 0};
}  // namespace Anchor

// An element of `size` whose centre sits at `position` from `anchor`.
platform::RectTransform& Element(platform::RectTransform& parent, const std::string& name,
                                 platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size);
// Makes the element's anchored x count from a point half the reference
// canvas width (1080) inside its parent's left (`side` -1) or right (+1)
// edge, whatever the parent's width. A slide between a shown x and a hidden
// one beyond the reference edge then hides beyond the real edge at any
// window shape; in the portrait reference nothing moves.
void HugEdge(platform::RectTransform& rect, int side);
// An element covering its parent.
platform::RectTransform& Stretched(platform::RectTransform& parent, const std::string& name);
// A coloured rectangle; `touch` makes it take pointers.
platform::Image& Box(platform::RectTransform& parent, const std::string& name, platform::Vec2 anchor,
                     platform::Vec2 position, platform::Vec2 size, platform::Color color, bool touch = false);
// A label that lets pointers through.
platform::Text& Label(platform::RectTransform& parent, const std::string& name, const std::string& text,
                      int fontSize, platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size,
                      platform::TextAlignment alignment = platform::TextAlignment::MiddleCenter);
// A coloured button with a caption child named "Label".
platform::Button& TextButton(platform::RectTransform& parent, const std::string& name,
                             const std::string& caption, int fontSize, platform::Vec2 anchor,
                             platform::Vec2 position, platform::Vec2 size, platform::Color color);
// An invisible touch area.
platform::Graphic& TouchArea(platform::RectTransform& parent);

// The rectangle of an element's object.
platform::RectTransform& RectOf(platform::Component& c);

// A click that calls `call(owner)`, for as long as the owner lives.
template <class Owner, class F>
void OnClick(platform::Button& button, Owner& owner, F call) {
  platform::Ref<Owner> ref = owner;
  button.OnClick().AddListener(owner, [ref, call] {
    if (Owner* o = ref.Get()) call(*o);
  });
}

// The panel layouts; each fills the controller's fields for its panel.
void BuildMainMenuPanel(platform::RectTransform& canvas, GuiManager& gui);
void BuildPlayPanel(platform::RectTransform& canvas, GuiManager& gui);
// The play screen's parking display and tutorial hints.
void BuildGuidance(platform::RectTransform& playPanel, GuiManager& gui);
void BuildGameoverPanel(platform::RectTransform& canvas, GuiManager& gui);
void BuildLevelPassedPanel(platform::RectTransform& canvas, GuiManager& gui);
// The shop screen, its tabs made from the shop's catalogue.
ShopPanel& BuildShopPanel(platform::RectTransform& canvas, GuiManager& gui, ShopManager& shop);

// The repair-and-upgrade content of a panel's "RepairPanel" element: the two
// buttons centred at `buttonsAt` and the health bar at `barAt`.
RepairPanel& BuildRepairContent(platform::RectTransform& repair, GuiManager& gui, platform::Vec2 buttonsAt,
                                platform::Vec2 barAt);
// The game-over screen's picture of the damaged car, with its touch area.
void BuildGameoverCarView(platform::RectTransform& repair, platform::Vec2 at);
// The dialogs over the state panels.
void BuildPlatePanel(platform::RectTransform& canvas, GuiManager& gui);
void BuildSettingsPanel(platform::RectTransform& canvas, GuiManager& gui);
void BuildRateusPanel(platform::RectTransform& canvas, GuiManager& gui);
// The turntable with the damaged car, its camera and particles, away from the levels.
void BuildDamagedCarStage(platform::Engine& engine, GuiManager& gui);
// The controller's hooks into the dialogs, repair and the turntable.
void WireDialogs(GuiManager& gui);
// The offer panel of each bonus type, hidden until an offer opens it.
void BuildOfferPanels(platform::RectTransform& canvas, GuiManager& gui);
// Fills the level-passed screen's chest sub-panel (after BuildLevelPassedPanel).
void BuildChestPanel(GuiManager& gui);

}  // namespace build
}  // namespace ui
