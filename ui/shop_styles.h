#pragma once
// How the shop shows rarities (banner colour) and how its preview stage looks
// for each kind of item.
#include <optional>
#include <string>

#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "core/shop/shop_enums.h"
#include "core/shop/shop_item_category.h"

namespace ui {

struct ShopRarityStyle {
  bool IsVisible = true;  // the banner is shown for this rarity
  ShopItemRarity Rarity = ShopItemRarity::Common;
  platform::Color Color = platform::Color::White();
};

// The stage for one (category, car class) pair. Absent materials leave the
// stage's renderer as it is.
struct PlatformCategoryStyle {
  ShopItemCategory Category = ShopItemCategory::Car;
  ShopCarClass CarClass = ShopCarClass::None;
  platform::Ref<platform::GameObject> Parent;  // the preview model goes under it
  std::optional<std::string> StandMaterial;
  std::optional<std::string> BGMaterial;
  std::optional<std::string> PatternMaterial;
  int CamIndex = 0;  // the child camera of the preview's mixing camera
};

}  // namespace ui
