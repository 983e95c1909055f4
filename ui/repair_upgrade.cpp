/*
 * Works out repair and upgrade prices and applies a purchase to the equipped car. RepairCar and
 * UpgradeCar either charge coins and apply at once, or start a rewarded video whose result arrives
 * in RewardResult and is applied without a charge. Both ways meet in ApplyRepair and ApplyUpgrade,
 * which store the new values, save, refresh the panels and then publish the event.
 */
#include "ui/repair_upgrade.h"

#include <algorithm>
#include <cstdint>

#include "core/flow/game_manager.h"
#include "core/game_events.h"
#include "core/message_bus.h"
#include "core/registry.h"
#include "services/analytics.h"
#include "ui/gui_manager.h"
#include "ui/main_menu_panel.h"
#include "ui/repair_panel.h"

namespace ui {

namespace {

core::GameManager* Manager() { return core::GameManager::Instance(); }

// Callers add in 64 bits and narrow here, so an extreme stored value stops at the int limit
// instead of overflowing.
int Clamped(int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

int RepairRules::RepairPrice(int repairCount, bool tutorial) {
  // A car never repaired pays 200, one repaired twice pays 600.
  return tutorial ? kTutorialRepairPrice : Clamped((int64_t(repairCount) + 1) * kRepairPriceStep);
}

int RepairRules::UpgradePrice(int upgradeCount) {
  // The first upgrade costs 400, the fourth (count 3) 1600.
  return Clamped((int64_t(upgradeCount) + 1) * kUpgradePriceStep);
}

int RepairRules::RepairAmount(int limit, int health) {
  // With a limit of 100, health 95 gives 5, health 50 gives 20 and health 110 gives 0.
  return std::clamp(Clamped(int64_t(limit) - health), 0, kRepairAmount);
}

// Integer division drops the remainder: 105 gives 10, and a limit below 10 gives 0.
int RepairRules::UpgradeAmount(int limit) { return std::max(limit, 0) / kUpgradeDivisor; }

std::string RepairUpgrade::CarId() {
  const core::GameManager* gm = Manager();
  // An empty id means there is no manager or no car id; the operations below do nothing then.
  return gm ? gm->ShopEquippedCarId() : std::string();
}

bool RepairUpgrade::TutorialActive() {
  // Follows the scene from the GUI manager down to the overlay; a gap at any step means no
  // tutorial and so the normal price.
  const GuiManager* gui = GuiManager::Instance();
  const ui::MainMenuPanel* menu = gui ? gui->MainMenuPanel.Get() : nullptr;
  const platform::GameObject* panel = menu ? menu->m_RepairPanel.Get() : nullptr;
  const RepairPanel* repair = panel ? panel->GetComponent<RepairPanel>() : nullptr;
  const platform::GameObject* tutorial = repair ? repair->m_TutorialPanel.Get() : nullptr;
  return tutorial && tutorial->ActiveInHierarchy();
}

int RepairUpgrade::CurrentRepairPrice() {
  return RepairRules::RepairPrice(core::Registry::GetRepairCount(CarId()), TutorialActive());
}

int RepairUpgrade::CurrentUpgradePrice() {
  return RepairRules::UpgradePrice(core::Registry::GetUpgradeCount(CarId()));
}

void RepairUpgrade::RepairCar() {
  const std::string id = CarId();
  core::GameManager* gm = Manager();
  if (id.empty() || !gm) return;
  // Nothing to restore: no charge for nothing.
  if (core::Registry::GetCurrentHealth(id) >= core::Registry::GetHealthLimit(id)) return;
  // Read once, before the tutorial flag and the repair count change, so the coin test, the
  // analytics and the charge use the same number.
  const int price = CurrentRepairPrice();
  if (core::Registry::CoinCount() >= price) {
    services::Analytics::Instance().MoneySpent(services::EconomyCurrencySpent::RepairCar, price);
    core::Registry::SetRepairTutorialCompleted(true);
    gm->UpdateCoinsDiff(-price, true);
    ApplyRepair(id);
  } else if (gm->RewardedReady()) {
    // Nothing is charged or repaired yet; that waits for RewardResult. With no video ready the tap
    // has no effect.
    gm->PlayRewardedVideo(core::RewardReason::BuyRepair);
  }
}

void RepairUpgrade::UpgradeCar() {
  const std::string id = CarId();
  core::GameManager* gm = Manager();
  if (id.empty() || !gm) return;
  const int price = CurrentUpgradePrice();
  if (core::Registry::CoinCount() >= price) {
    services::Analytics::Instance().MoneySpent(services::EconomyCurrencySpent::UpgradeCar, price);
    gm->UpdateCoinsDiff(-price, true);
    ApplyUpgrade(id);
  } else if (gm->RewardedReady()) {
    gm->PlayRewardedVideo(core::RewardReason::BuyUpgrade);
  }
}

void RepairUpgrade::RewardResult(core::RewardReason reason) {
  // The car is looked up again when the video ends, so the reward goes to the one equipped then.
  const std::string id = CarId();
  if (id.empty()) return;
  if (reason == core::RewardReason::BuyRepair) ApplyRepair(id);
  if (reason == core::RewardReason::BuyUpgrade) ApplyUpgrade(id);
}

void RepairUpgrade::ApplyRepair(const std::string& id) {
  // A repair paid by video counts as well, so it also raises the next price by one step.
  core::Registry::SaveRepairCount(id, Clamped(int64_t(core::Registry::GetRepairCount(id)) + 1));
  const int limit = core::Registry::GetHealthLimit(id);
  const int health = core::Registry::GetCurrentHealth(id);
  // Stops at the limit: 90 of 100 becomes 100, not 110.
  core::Registry::SaveCurrentHealth(
      id, Clamped(std::min<int64_t>(int64_t(health) + RepairRules::kRepairAmount, limit)));
  core::Registry::Save();
  core::Registry::AdjustDeformation(id);
  Refresh();
  core::MessageBus::Publish(core::OnRepair{});
  services::Analytics::Instance().SendCarRepair();
}

void RepairUpgrade::ApplyUpgrade(const std::string& id) {
  core::Registry::SaveUpgradeCount(id, Clamped(int64_t(core::Registry::GetUpgradeCount(id)) + 1));
  const int limit = core::Registry::GetHealthLimit(id);
  // Taken from the old limit and added to both limit and health, so the missing health stays the
  // same: 150 of 200 becomes 170 of 220.
  const int bonus = RepairRules::UpgradeAmount(limit);
  core::Registry::SaveHealthLimit(id, Clamped(int64_t(limit) + bonus));
  const int health = Clamped(int64_t(core::Registry::GetCurrentHealth(id)) + bonus);
  core::Registry::SaveCurrentHealth(id, health);
  core::Registry::SavePreviousHealth(id, health);
  core::Registry::Save();
  Refresh();
  core::MessageBus::Publish(core::OnRepair{});
  services::Analytics::Instance().SendCarUpgrade();
}

void RepairUpgrade::Refresh() {
  const GuiManager* gui = GuiManager::Instance();
  if (!gui) return;
  // Either hook may be unset, and the other still runs.
  if (gui->Hooks.updateMenuRepairPanel) gui->Hooks.updateMenuRepairPanel(false);
  if (gui->Hooks.updateGameoverRepairPanel) gui->Hooks.updateGameoverRepairPanel(false);
}

}  // namespace ui
