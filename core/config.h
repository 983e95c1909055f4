#pragma once
// The remote configuration as typed values. Every value stays unset until a
// configuration supplies it; a getter either supplies its own default or hands
// back the optional value and its reader applies the default.
//
// Lists, maps and records are shared with their readers (a reader may shrink
// a list and the change shows here); null means none.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/callback_list.h"
#include "platform/kits/remote_config.h"

namespace core {

using LevelList = std::vector<int>;
using NameList = std::vector<std::string>;
// Car class name -> first level at which cars of that class unlock.
using CarStartMap = std::map<std::string, int>;
// Item name -> [price, video count].
using ShopInventoryData = std::map<std::string, std::vector<int>>;

// The parsed "levelConfig".
struct LevelData {
  std::shared_ptr<LevelList> LevelOrder;  // none when its text did not parse
  std::optional<std::string> LevelSet;
  std::shared_ptr<CarStartMap> CarStarts;

  // The play order; an order of none reads as empty.
  const LevelList& LevelOrderOrEmpty() const;
};

struct UnlockRandomEconomyItem {
  std::optional<int> Price;
  std::optional<int> PriceIncrease;
};

// The parsed "newUnlockRandom".
struct UnlockRandomEconomy {
  std::optional<UnlockRandomEconomyItem> Default;
  std::map<std::string, UnlockRandomEconomyItem> Items;
};

struct ConfigDateTime {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  int Hour = 0;
  int Minute = 0;
  bool operator==(const ConfigDateTime&) const = default;
};

// The longest wait a remote value may ask for, in seconds; longer ones are cut.
inline constexpr int kMaxRemoteSeconds = 600;

class Config {
  struct Key {
    explicit Key() = default;
  };

 public:
  // The read default of text keys: the key has no value.
  static constexpr std::string_view InvalidString = "_Invalid_";

  // Created on first use: subscribes to the current kit's loaded notification
  // and reads at once when the kit is already up. Without a current kit at
  // that moment no configuration ever reaches it (the getters' defaults hold).
  static Config& Instance();
  static void ResetForTests();

  explicit Config(Key);
  Config(const Config&) = delete;
  Config& operator=(const Config&) = delete;

  // Does nothing; calling it makes sure the instance exists.
  void Init() {}

  // True after the first read that ended without an exception; never false
  // again.
  bool RemoteConfigInited() const { return m_RemoteConfigInited; }
  // Invoked after every read, failed or not.
  CallbackList<>& OnRemoteConfigInited() { return m_OnRemoteConfigInited; }

  // One full read of every key, in order. Exceptions from the handlers of
  // OnRemoteConfigInited reach the caller.
  void ReadConfigValues();
  void OnRemoteConfigLoaded() { ReadConfigValues(); }

  // Getters that supply their own default. The list and record getters store
  // the default they build, so later calls return the same object until a
  // read replaces it.
  std::shared_ptr<LevelData> GetLevelData();
  std::shared_ptr<LevelList> GetRateUsLevels();
  std::shared_ptr<LevelList> GetShopLandingLevels();
  std::shared_ptr<NameList> GetShopLandingSet();
  int GetIntersititialLevelStart() const { return m_IntersititialLevelStart.value_or(4); }
  int GetIntersititialIntervalSeconds() const { return m_IntersititialIntervalSeconds.value_or(30); }
  bool GetEndInterstitialActive() const { return m_EndInterstitialActive.value_or(true); }
  int GetGiftBoxFrequency() const { return m_GiftBoxFrequency.value_or(4); }
  int GetGiftBoxStart() const { return m_GiftBoxStart.value_or(4); }
  float GetShopPriceMultiplier() const { return m_ShopPriceMultiplier.value_or(1.0f); }
  float GetShopRewardedMultiplier() const { return m_ShopRewardedMultiplier.value_or(1.0f); }

  // Getters that hand back the stored value unchanged; the reader applies its
  // default.
  std::optional<bool> GetBannerActive() const { return m_BannerActive; }
  std::optional<int> GetInitialMoney() const { return m_InitialMoney; }
  std::optional<bool> GetIsNextCarStronger() const { return m_IsNextCarStronger; }
  std::optional<bool> GetUseMeshDeformation() const { return m_UseMeshDeformation; }
  std::optional<bool> GetUseRepairSystem() const { return m_UseRepairSystem; }
  std::optional<bool> GetUseCarProgress() const { return m_UseCarProgress; }
  std::optional<bool> GetUseHealthBar() const { return m_UseHealthBar; }
  std::optional<bool> GetUseCollectableMoney() const { return m_UseCollectableMoney; }
  std::optional<int> GetRewardPerCoin() const { return m_RewardPerCoin; }
  std::optional<int> GetRewardPerLevel() const { return m_RewardPerLevel; }
  std::shared_ptr<LevelList> GetBonusLevelStarts() const { return m_BonusLevelStarts; }
  std::optional<int> GetBonusLevelInterval() const { return m_BonusLevelInterval; }
  std::optional<float> GetGetButtonDelay() const { return m_GetButtonDelay; }
  std::shared_ptr<NameList> GetChestItemSet() const { return m_ChestItemSet; }
  std::shared_ptr<ShopInventoryData> GetShopInventoryData() const { return m_ShopInventoryData; }
  std::optional<float> GetShopLandingDelay() const { return m_ShopLandingDelay; }
  std::optional<bool> GetInterAfterBonusLevel() const { return m_InterAfterBonusLevel; }
  std::optional<int> GetSkipLevelButtonDelay() const { return m_SkipLevelButtonDelay; }
  std::optional<int> GetTransactionEventInterval() const { return m_TransactionEventInterval; }

  // Read but used by nothing in the game; exposed for tools and tests.
  std::shared_ptr<UnlockRandomEconomy> UnlockRandom() const { return m_UnlockRandom; }
  std::optional<float> WatchAndRewardCoinMultiplier() const { return m_WatchAndRewardCoinMultiplier; }

  // Parse operations. Parse failures are logged with fixed texts and give
  // none (or the part built so far, where that is the rule).
  static std::shared_ptr<LevelList> ParseLevel(std::optional<std::string_view> data);
  static std::shared_ptr<CarStartMap> ParseOthers(std::optional<std::string_view> data);
  static std::shared_ptr<LevelList> ParseRateusLevels(std::string_view data);
  static std::shared_ptr<LevelList> ParseShopLandingLevels(std::string_view data);
  static std::shared_ptr<ShopInventoryData> ParseShopData(std::string_view data);
  static std::shared_ptr<NameList> ParseItemSet(std::string_view data);
  static std::string RemoveWhitespace(std::string_view text);

  // The steps of keys 1 to 3. These throw ConfigReadError on a text that
  // cannot become its record, which ends the read.
  static std::shared_ptr<LevelData> ParseLevelConfig(std::string_view json);
  static std::shared_ptr<UnlockRandomEconomy> ParseUnlockRandom(std::string_view json);
  // Stores the new array in target before parsing its pieces, so a failure at
  // piece k leaves zeros from k on.
  static void ParseBonusLevelStarts(std::string_view data, std::shared_ptr<LevelList>& target);

  // Not used by the game.
  static std::optional<ConfigDateTime> ParseTime(std::string_view text);  // "dd-MM-yyyy HH:mm"
  static bool TryParseNumber(std::string_view text);
  static bool CheckInvalidInt(int n) { return n >= 0; }
  static bool CheckInvalidFloat(float x) { return x >= 0; }

 private:
  void ReadKeys(const platform::RemoteConfigKit& kit);

  bool m_RemoteConfigInited = false;
  CallbackList<> m_OnRemoteConfigInited;
  std::shared_ptr<LevelData> m_LevelData;
  std::shared_ptr<UnlockRandomEconomy> m_UnlockRandom;
  std::optional<float> m_WatchAndRewardCoinMultiplier;
  std::optional<int> m_IntersititialLevelStart;
  std::optional<int> m_IntersititialIntervalSeconds;
  std::optional<bool> m_BannerActive;
  std::optional<bool> m_IsNextCarStronger;
  std::optional<bool> m_UseMeshDeformation;
  std::optional<bool> m_UseRepairSystem;
  std::optional<bool> m_UseCarProgress;
  std::optional<bool> m_UseHealthBar;
  std::optional<bool> m_UseCollectableMoney;
  std::optional<int> m_RewardPerCoin;
  std::optional<int> m_RewardPerLevel;
  std::shared_ptr<LevelList> m_BonusLevelStarts;
  std::optional<int> m_BonusLevelInterval;
  std::optional<int> m_GiftBoxFrequency;
  std::optional<int> m_GiftBoxStart;
  std::optional<float> m_GetButtonDelay;
  std::optional<int> m_InitialMoney;
  [[maybe_unused]] std::optional<int> m_ShopLandingLevel;  // nothing sets or reads it
  std::shared_ptr<LevelList> m_RatingUsLevels;
  std::shared_ptr<LevelList> m_ShopLandingLevels;
  std::optional<float> m_ShopLandingDelay;
  std::shared_ptr<NameList> m_ShopLandingSet;
  std::shared_ptr<ShopInventoryData> m_ShopInventoryData;
  std::shared_ptr<NameList> m_ChestItemSet;
  std::optional<float> m_ShopRewardedMultiplier;
  std::optional<float> m_ShopPriceMultiplier;
  std::optional<int> m_TransactionEventInterval = 5;
  std::optional<bool> m_EndInterstitialActive;
  std::optional<bool> m_InterAfterBonusLevel;
  std::optional<int> m_SkipLevelButtonDelay;

  platform::RemoteConfigSubscription m_KitSubscription;
};

// An error that ends a read (a record that cannot be deserialised, a bonus
// start level that is not a number, no kit).
class ConfigReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace core
