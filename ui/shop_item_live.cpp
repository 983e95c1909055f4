// The forms of the shop record that read the live shop and game manager: they
// sit with the shop so that the record itself stays below the car and the
// analytics that read it.
#include "core/flow/game_manager.h"
#include "core/shop/shop_item.h"
#include "ui/shop_manager.h"

namespace ui {

namespace {

ShopRemoteValues CurrentRemoteValues() {
  if (const ShopManager* shop = ShopManager::Instance()) return shop->RemoteValues();
  return {};
}

const core::CarStartMap* CurrentCarStarts() {
  if (const core::GameManager* gm = core::GameManager::Instance()) return &gm->CarStarts;
  return nullptr;
}

}  // namespace

int ShopItem::GetPrice() const { return GetPrice(CurrentRemoteValues()); }
int ShopItem::GetAdCount() const { return GetAdCount(CurrentRemoteValues()); }

bool ShopItem::IsLocked(int currentLevelNo) const { return IsLocked(currentLevelNo, CurrentCarStarts()); }

int ShopItem::GetUnlockLevel() const { return GetUnlockLevel(CurrentCarStarts()); }

}  // namespace ui
