/*
 * Converts shop enums to their member names and back through tables indexed by the enum's number.
 * Both directions for classes and rarities share a table, so a name that is written also parses.
 */
#include "core/shop/shop_enums.h"

#include <array>

namespace ui {

namespace {

template <class E, size_t N>
std::optional<E> Parse(std::string_view name, const std::array<const char*, N>& names) {
  // The position of the matching name becomes the enum value. The comparison is exact, so "basic"
  // or "Basic " gives nothing.
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return E(int(i));
  return std::nullopt;
}

// Entries must stay in enumerator order, starting at 0 without gaps; swapping two would silently
// change what stored or configured names mean.
constexpr std::array<const char*, 3> kCategoryNames{"Car", "SteeringWheel", "Gear"};
constexpr std::array<const char*, 4> kCarClassNames{"None", "Basic", "Muscle", "Super"};
constexpr std::array<const char*, 4> kRarityNames{"Common", "Rare", "Epic", "Legendary"};

template <size_t N>
const char* NameAt(int value, const std::array<const char*, N>& names) {
  return value >= 0 && size_t(value) < N ? names[size_t(value)] : "";
}

}  // namespace

const char* ShopCarClassName(ShopCarClass carClass) { return NameAt(int(carClass), kCarClassNames); }
const char* ShopItemRarityName(ShopItemRarity rarity) { return NameAt(int(rarity), kRarityNames); }

std::optional<ShopItemCategory> ParseShopItemCategory(std::string_view name) {
  return Parse<ShopItemCategory>(name, kCategoryNames);
}
std::optional<ShopCarClass> ParseShopCarClass(std::string_view name) {
  return Parse<ShopCarClass>(name, kCarClassNames);
}
std::optional<ShopItemRarity> ParseShopItemRarity(std::string_view name) {
  return Parse<ShopItemRarity>(name, kRarityNames);
}

}  // namespace ui
