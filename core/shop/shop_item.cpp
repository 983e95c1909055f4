/*
 * Works out what a shop item costs and whether the player's level unlocks it. Price and video
 * count follow the same path: the remote entry replaces the catalogue number, a multiplier scales
 * it, and the first result is cached. Lock rules split by category: cars look up a start level by
 * class name, other items compare with their own unlock level.
 */
#include "core/shop/shop_item.h"

#include <cmath>
#include <limits>

#include "core/config_numbers.h"
#include "core/registry.h"

namespace ui {

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// A remote multiplier may be anything: the product is held to 0..int max, so
// no multiplier can make a negative price (which would pay coins on a buy).
int NonNegative(double value) {
  const int v = core::TruncateToInt(value);
  return v < 0 ? 0 : v;
}

// The pointer refers into the remote table, so it must not outlive that table. Null covers both a
// missing table and a missing item.
const std::vector<int>* RemoteEntry(const ShopRemoteValues& remote, const std::string& name) {
  if (!remote.ConfigData) return nullptr;
  const auto found = remote.ConfigData->find(name);
  return found == remote.ConfigData->end() ? nullptr : &found->second;
}

}  // namespace

int ShopItem::GetPrice(const ShopRemoteValues& remote) const {
  if (const auto* entry = RemoteEntry(remote, UniqueName); entry && !entry->empty()) m_Price = (*entry)[0];
  if (!m_ActualPrice) {
    const float scaled = float(m_Price) * remote.ShopPriceMultiplier;
    // Integer division drops the last digit: 1234 at multiplier 1.5 is 1851, sold at 1850. A
    // result below 10 becomes free.
    m_ActualPrice = NonNegative(double(scaled)) / 10 * 10;
  }
  return *m_ActualPrice;
}

int ShopItem::GetAdCount(const ShopRemoteValues& remote) const {
  if (const auto* entry = RemoteEntry(remote, UniqueName); entry && entry->size() >= 2)
    m_AdCount = (*entry)[1];
  if (!m_ActualAdCount) {
    const float scaled = float(m_AdCount) * remote.ShopRewardedMultiplier;
    // Nearest, ties to the even neighbour (the default rounding mode).
    const double rounded = std::nearbyint(double(scaled));
    // A NaN product counts as 0, and the upper bound is applied before the conversion to int. A
    // plain 5 at multiplier 0.5 gives 2.5, which rounds to 2.
    int count = NonNegative(std::isnan(rounded) ? 0.0 : std::fmin(rounded, double(kIntMax)));
    // A small multiplier cannot remove the video requirement: 1 at 0.3 rounds to 0 and is raised
    // back to 1. A catalogue count of 0 stays 0.
    if (m_AdCount > 0 && count <= 0) count = 1;
    m_ActualAdCount = count;
  }
  return *m_ActualAdCount;
}

bool ShopItem::IsLocked() const { return IsLocked(core::Registry::CurrentLevelNo()); }

bool ShopItem::IsLocked(int currentLevelNo, const core::CarStartMap* carStarts) const {
  if (ItemCategory != ShopItemCategory::Car) return currentLevelNo < UnlockLevel;
  // The car in use is never locked, whatever the start levels say; a class absent from the map is
  // unlocked too.
  if (!carStarts || IsEquipped) return false;
  const auto found = carStarts->find(ShopCarClassName(CarClass));
  return found != carStarts->end() && currentLevelNo < found->second;
}

int ShopItem::GetUnlockLevel(const core::CarStartMap* carStarts) const {
  if (ItemCategory != ShopItemCategory::Car) return UnlockLevel;
  if (!carStarts || IsEquipped) return 1;
  const auto found = carStarts->find(ShopCarClassName(CarClass));
  return found == carStarts->end() ? 1 : found->second;
}

platform::Color ShopItem::GetColor() const {
  return Index % 2 != 0 ? platform::Color{1, 0.92156863f, 0.015686275f, 1} : platform::Color::White();
}

}  // namespace ui
