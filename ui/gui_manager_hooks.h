#pragma once
// What the interface controller and its screens call in parts that join the
// game later (shop screen, settings, rate-us, bonus schedule and offers,
// repair and upgrade, the damaged-car turntable, haptics). Each owner sets its
// entries when it is built; an empty entry is skipped.
#include <functional>
#include <vector>

#include "core/bonus_level_type.h"
#include "core/reward_reason.h"

namespace ui {

// The bonus-level schedule as the level-passed screen counts towards it.
struct BonusSchedule {
  std::vector<int> startLevels;  // one per bonus type, in type order
  int interval = 0;
};

struct GuiManagerHooks {
  // --- shop screen ---
  std::function<void()> openShopPanel;
  std::function<void()> closeShopPanel;
  // --- settings dialog ---
  std::function<void()> initSettingsPanel;
  std::function<void()> showSettingsPanel;
  std::function<void()> closeSettingsPanel;
  // --- main-menu entry ---
  std::function<void()> checkRateus;
  // The bonus schedule's menu entry (it may open an offer).
  std::function<void()> bonusLevelsOnMenuEntry;
  // The schedule's start levels and interval; unset: the built-in schedule
  // with the remote values over it.
  std::function<BonusSchedule()> bonusSchedule;
  // --- bonus offers ---
  std::function<void(core::BonusLevelType)> openOfferText;
  std::function<void(core::BonusLevelType)> startBonusLevel;
  // --- repair and upgrade (set by the repair screen: its buttons show then) ---
  std::function<void()> repairCar;
  std::function<void()> upgradeCar;
  std::function<void(core::RewardReason)> repairRewardResult;
  std::function<void()> deformationAdjusted;
  // The repair-and-upgrade panels of the main menu and the game-over screen.
  std::function<void(bool direct)> updateMenuRepairPanel;
  std::function<void(bool direct)> updateGameoverRepairPanel;
  // --- damaged-car turntable ---
  std::function<void()> stopCarRotation;
  std::function<void(float)> rotateCar;
  std::function<void()> startCarRotationWithDelay;
  // --- gift chest: the chest sub-panel's opening sequence ---
  std::function<void()> updateChestPanel;
  // --- haptics: the multiplier under the arrow changed ---
  std::function<void()> hapticClaimMultiplier;
};

}  // namespace ui
