#pragma once
// What the game manager calls in the parts of the game that it does not own
// (cameras, screens, the bonus schedule, debug options, the managers that
// survive scene changes). Each owner sets its entries while the scene "Game" is
// built, so that they are in place when the game manager wakes; an entry left
// empty means its owner is not in the game, and the call is skipped.
#include <functional>
#include <optional>

#include "core/bonus_level_type.h"
#include "core/reward_reason.h"
#include "gameplay/level_builder.h"
#include "platform/base/math.h"

namespace core {

struct GameManagerHooks {
  // --- read while the game manager wakes ---
  // The debug option named "Level" gets the range first..last.
  std::function<void(int first, int last)> setLevelOptionRange;
  // Creates the haptics manager when it does not exist yet.
  std::function<void()> touchVibrationManager;
  // Creates the tutorial manager when it does not exist yet.
  std::function<void()> touchTutorialManager;

  // --- cameras ---
  // Makes the driving camera live (camera type MainCam).
  std::function<void()> changeToMainCamera;

  // --- bonus-level schedule ---
  // The bonus type offered at the current level number, or -1.
  std::function<int()> checkForBonusLevelOffer;
  // The 0-based bonus index of a type at the current level number.
  std::function<int(BonusLevelType)> bonusLevelIndex;

  // --- banner placement (the interface and its camera) ---
  // Shows or hides the banner background.
  std::function<void(bool active)> setBannerBackgroundActive;
  // A screen point in the local space of the interface's screen reference,
  // through the interface camera; none when it cannot be converted.
  std::function<std::optional<platform::Vec2>(platform::Vec2 screenPoint)> screenToBannerLocal;
  // Sets the background's height and y relative to its anchors, keeping its
  // width and x.
  std::function<void(float height, float y)> placeBannerBackground;

  // --- owners of the rewards, called when a video of their reason finished ---
  std::function<void()> coinRewardClaimed;       // CoinRewardX: the level-passed screen moves on
  std::function<void()> giftRewardClaimed;       // GiftReward: the chest keeps its item
  std::function<void()> watchAndGetItemClaimed;  // WatchAndGetItem: the shop gives the item
  std::function<void()> bonusOfferAccepted;      // BonusLevel: the offered bonus level starts
  std::function<void()> repairRewardWatched;     // Repair: the game-over continue
  std::function<void(RewardReason)> repairOrUpgradeResult;  // BuyRepair, BuyUpgrade

  // --- level building ---
  // Fill the car rig, the controllers and the world of every level created.
  gameplay::LevelBuildHooks levelBuild;
};

}  // namespace core
