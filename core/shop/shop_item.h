#pragma once
// One entry of the shop catalogue: what it is, what it costs, how it looks,
// and the run-time state the shop model keeps in step with the store (owned,
// equipped, videos watched).
//
// The effective price and video count combine the catalogue numbers with the
// shop model's remote values (per-item table and multipliers). Both are fixed
// at their first use and never change afterwards in this run, so a remote
// configuration that arrives later still replaces the catalogue numbers but
// not the cached results.
//
// The shop belongs to the screens (namespace ui); its record sits low in
// core/shop/ because the car and the analytics read it too.
#include <memory>
#include <optional>
#include <string>

#include "core/config.h"
#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "core/shop/shop_enums.h"
#include "core/shop/shop_item_category.h"
#include "core/shop/shop_model_template.h"

namespace ui {

// The remote shop values an item's price and video count read.
struct ShopRemoteValues {
  std::shared_ptr<const core::ShopInventoryData> ConfigData;  // none: no remote table
  float ShopPriceMultiplier = 1;
  float ShopRewardedMultiplier = 1;
};

class ShopItem {
 public:
  // --- catalogue ---
  int Index = 0;
  std::string UniqueName;
  std::string Title;
  int BonusPercentage = 0;
  std::string Icon;  // sprite name of the tile picture
  ShopItemCategory ItemCategory = ShopItemCategory::Car;
  ShopCarClass CarClass = ShopCarClass::None;
  int Tier = 0;
  bool InitiallyOwned = false;
  bool IsVisible = true;
  ShopItemRarity Rarity = ShopItemRarity::Common;
  int UnlockLevel = 0;  // steering wheels and gear knobs only
  std::shared_ptr<const ShopModelTemplate> PreviewTemplate;
  platform::Vec3 PreviewScale{1, 1, 1};  // the preview model's size on the stage
  // Cars: an object carrying the DeformableCar that becomes the game's car.
  platform::Ref<platform::GameObject> ItemTemplate;
  // Steering wheels and gear knobs: the driving screen's picture when equipped.
  std::string Sprite;
  // How the front end draws the pictures and models: a colour and a shape word.
  platform::Color Colour = platform::Color::White();
  std::string Shape;
  // Cars: the car file (data/cars/<CarFile>.json) behind ItemTemplate.
  std::string CarFile;

  // --- run time, written by the shop model only ---
  bool IsOwned = false;
  bool IsEquipped = false;
  int AdWatchCount = 0;

  ShopItemCategory Category() const { return ItemCategory; }

  // The catalogue numbers before the remote table and multipliers.
  int CataloguePrice() const { return m_Price; }
  int CatalogueAdCount() const { return m_AdCount; }
  void SetCatalogueNumbers(int price, int adCount) {
    m_Price = price;
    m_AdCount = adCount;
  }

  // Effective coin price and number of rewarded videos, read through the shop
  // model's instance (multipliers 1 and no table while there is none).
  int GetPrice() const;
  int GetAdCount() const;
  int GetPrice(const ShopRemoteValues& remote) const;
  int GetAdCount(const ShopRemoteValues& remote) const;
  // At least one video and no coins.
  bool IsOnlyAds() const { return GetAdCount() >= 1 && GetPrice() == 0; }

  // Locked at the stored level number, or at the given one. The car rules read
  // the game manager's car-class start levels (none without a game manager).
  bool IsLocked() const;
  bool IsLocked(int currentLevelNo) const;
  bool IsLocked(int currentLevelNo, const core::CarStartMap* carStarts) const;
  // The level shown as the unlock level.
  int GetUnlockLevel() const;
  int GetUnlockLevel(const core::CarStartMap* carStarts) const;

  static bool IsCar(ShopItemCategory category) { return category == ShopItemCategory::Car; }
  static bool IsSprite(ShopItemCategory category) {
    return category == ShopItemCategory::SteeringWheel || category == ShopItemCategory::Gear;
  }
  // Yellow for odd positions, white for even ones.
  platform::Color GetColor() const;

 private:
  // The remote entry replaces these on every ask; the results are cached once.
  mutable int m_Price = 0;
  mutable int m_AdCount = 1;
  mutable std::optional<int> m_ActualPrice;
  mutable std::optional<int> m_ActualAdCount;
};

}  // namespace ui
