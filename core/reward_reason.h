#pragma once
// Why a rewarded video was asked for; the member names go into analytics
// event names.
namespace core {

enum class RewardReason {
  None = 0,
  CoinRewardX = 1,
  WatchAndGetCoin = 2,
  GiftReward = 3,
  WatchAndGetItem = 4,
  BonusLevel = 5,
  Repair = 6,
  BuyRepair = 7,
  BuyUpgrade = 8,
  PlateChange = 9,
  SkipLevel = 10,
};

const char* RewardReasonName(RewardReason reason);

}  // namespace core
