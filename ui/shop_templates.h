#pragma once
// The objects a catalogue points at, made from its car files and shape words:
// for every car item and the two bonus cars an object carrying a DeformableCar
// of that car file (the template the driving code copies), and for every item
// its preview model template.
//
// The car objects go under `holder`, which should be inactive: they are
// templates, never woken, never driven.
#include <string>

#include "platform/engine/object.h"
#include "ui/shop_inventory.h"

namespace ui {

// Fills ItemTemplate and PreviewTemplate of the items and the inventory's
// Limousine and Truck. A car file that fails to load leaves its item without
// templates (equipping it keeps the game's car); the messages of all failures
// are logged and the first is returned in `error`. True when all went well.
bool BuildShopTemplates(ShopInventory& inventory, platform::GameObject& holder, std::string& error);

}  // namespace ui
