#pragma once
// The three kinds of shop item. The member names are sent as text in the shop
// analytics events.
namespace ui {

enum class ShopItemCategory { Car = 0, SteeringWheel = 1, Gear = 2 };

constexpr const char* ShopItemCategoryName(ShopItemCategory category) {
  switch (category) {
    case ShopItemCategory::Car:
      return "Car";
    case ShopItemCategory::SteeringWheel:
      return "SteeringWheel";
    case ShopItemCategory::Gear:
      return "Gear";
  }
  return "";
}

}  // namespace ui
