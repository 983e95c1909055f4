#pragma once
// The shop of the scene "Game": the catalogue (data/shop/catalogue.json), its
// template objects, the preview stage (stand, background and pattern planes,
// turntable, a mixing camera with eight child cameras) far from the levels,
// and the ShopManager with all of it set.
//
// Call while the scene is built; the manager wakes with the rest of the scene
// and equips the stored (or initial) items when it starts, at the beginning of
// the first frame, before the first level's car is placed.
#include <string>

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace ui {

class ShopManager;

// Where the stage stands in the world.
inline constexpr float kShopStageX = 0;
inline constexpr float kShopStageY = -500;
inline constexpr float kShopStageZ = 0;

// A catalogue that fails to load is logged and the shop starts empty.
ShopManager& BuildShop(platform::Engine& engine, const std::string& catalogue = "shop/catalogue");

}  // namespace ui
