/*
 * Gathers problem lines from the data folder, the level catalogue and the shop. A missing or empty
 * folder ends the check with that one line; otherwise the level lines come first, then the shop
 * lines, and repeats are dropped.
 */
#include "core/flow/data_check.h"

#include <filesystem>
#include <set>

#include "gameplay/car_template.h"
#include "gameplay/level_info.h"
#include "platform/base/resources.h"
#include "ui/shop_inventory.h"

namespace core {

namespace {

void CheckShop(std::vector<std::string>& problems) {
  std::string error;
  const auto inventory = ui::ShopInventory::Load(error);
  if (!inventory) {
    problems.push_back(error);
    return;
  }
  // Without an owned item of each kind there is nothing to equip.
  for (const ui::ShopItemCategory category :
       {ui::ShopItemCategory::Car, ui::ShopItemCategory::SteeringWheel, ui::ShopItemCategory::Gear}) {
    bool owned = false;
    for (const auto& item : inventory->Items)
      owned = owned || (item->Category() == category && item->InitiallyOwned);
    if (!owned)
      problems.push_back(inventory->File + ": field \"items\": no " + ui::ShopItemCategoryName(category) +
                         " has \"initiallyOwned\": true");
  }
  for (const auto& item : inventory->Items) {
    if (item->Category() != ui::ShopItemCategory::Car) continue;
    // A car that fails to load adds its line and the loop goes on, so several bad cars show in one
    // run.
    if (!gameplay::CarTemplate::Load(item->CarFile, error)) problems.push_back(error);
  }
}

}  // namespace

std::vector<std::string> CheckGameData() {
  const std::string& root = platform::Resources::DataRoot();
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec))
    return {root + ": the data folder is missing (give one with --data DIR)"};
  // On a read error is_empty returns false, so the checks below still run.
  if (std::filesystem::is_empty(root, ec)) return {root + ": the data folder is empty"};

  std::vector<std::string> problems = gameplay::ValidateLevelCatalogue();
  CheckShop(problems);

  // The same car may be named by a level check and by the shop: say it once.
  std::set<std::string> seen;
  // The set sorts its lines; this vector keeps the order of first appearance.
  std::vector<std::string> unique;
  for (std::string& line : problems)
    if (seen.insert(line).second) unique.push_back(std::move(line));
  return unique;
}

}  // namespace core
