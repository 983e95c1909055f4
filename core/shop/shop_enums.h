#pragma once
// Car classes and rarities of shop items. Their member names are used as text:
// the class names key the car-unlock levels, the rarity names are shown.
#include <optional>
#include <string_view>

#include "core/shop/shop_item_category.h"

namespace ui {

enum class ShopCarClass { None = 0, Basic = 1, Muscle = 2, Super = 3 };
enum class ShopItemRarity { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

// The member name ("Basic", "Legendary"); "" for a value outside the enumeration.
const char* ShopCarClassName(ShopCarClass carClass);
const char* ShopItemRarityName(ShopItemRarity rarity);

// From the member name, exactly as written; none for anything else.
std::optional<ShopItemCategory> ParseShopItemCategory(std::string_view name);
std::optional<ShopCarClass> ParseShopCarClass(std::string_view name);
std::optional<ShopItemRarity> ParseShopItemRarity(std::string_view name);

}  // namespace ui
