/*
 * Turns reward reasons and bonus level types into fixed text through one switch per enum. The
 * results are string literals, so they stay valid for the whole run and the caller must not free
 * them.
 */
#include "core/bonus_level_type.h"
#include "core/reward_reason.h"

namespace core {

const char* RewardReasonName(RewardReason reason) {
  switch (reason) {
    case RewardReason::None: return "None";
    case RewardReason::CoinRewardX: return "CoinRewardX";
    case RewardReason::WatchAndGetCoin: return "WatchAndGetCoin";
    case RewardReason::GiftReward: return "GiftReward";
    case RewardReason::WatchAndGetItem: return "WatchAndGetItem";
    case RewardReason::BonusLevel: return "BonusLevel";
    case RewardReason::Repair: return "Repair";
    case RewardReason::BuyRepair: return "BuyRepair";
    case RewardReason::BuyUpgrade: return "BuyUpgrade";
    case RewardReason::PlateChange: return "PlateChange";
    case RewardReason::SkipLevel: return "SkipLevel";
  }
  // Reached by a value outside the cases above; callers get empty text, not null.
  return "";
}

const char* BonusLevelTypeName(BonusLevelType type) {
  switch (type) {
    case BonusLevelType::Vip: return "Vip";
    case BonusLevelType::Truck: return "Truck";
  }
  return "";
}

}  // namespace core
