#pragma once
// Repair and upgrade of the equipped car, paid with coins or, when the player
// is short, with a rewarded video. One price function serves the panels'
// labels, the coin test and the charge.
#include <string>

#include "core/reward_reason.h"

namespace ui {

struct RepairRules {
  static constexpr int kRepairPriceStep = 200;
  static constexpr int kUpgradePriceStep = 400;
  static constexpr int kRepairAmount = 20;
  static constexpr int kTutorialRepairPrice = 10;
  static constexpr int kUpgradeDivisor = 10;

  // (n + 1) x 200, or 10 while the repair tutorial is on screen.
  static int RepairPrice(int repairCount, bool tutorial);
  static int UpgradePrice(int upgradeCount);
  // What a repair restores: the missing health, at most 20.
  static int RepairAmount(int limit, int health);
  static int UpgradeAmount(int limit);
};

// The operations behind the repair and upgrade buttons, on the car the shop
// has equipped. Each ends by refreshing both panels and publishing OnRepair.
class RepairUpgrade {
 public:
  RepairUpgrade() = delete;

  static std::string CarId();
  // The repair tutorial is on screen (the main menu's tutorial panel shows).
  static bool TutorialActive();
  static int CurrentRepairPrice();
  static int CurrentUpgradePrice();

  static void RepairCar();
  static void UpgradeCar();
  // BuyRepair and BuyUpgrade paid by a finished video; other reasons: nothing.
  static void RewardResult(core::RewardReason reason);

 private:
  static void ApplyRepair(const std::string& id);
  static void ApplyUpgrade(const std::string& id);
  static void Refresh();
};

}  // namespace ui
