#pragma once
// The player's state kept from one run to the next, over platform::Store::Current().
//
// Scalars are read from and written to the store on every call. The four item
// collections (owned, equipped, ad-watch, lost gifts) are loaded from the store
// at the first use of any member and written back only by Save().
//
// Durability: property setters and collection operations do not flush; the
// per-car Save... operations flush at once (everything pending, not only their
// own key); Save() writes the collections and flushes.
//
// The bonus cars "Truck" and "Limo" never store current health, previous
// health or dents: those calls return at once, without a flush.
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/callback_list.h"
#include "core/registry_text.h"

namespace core {

class Registry {
 public:
  Registry() = delete;

  // Global keys.
  static constexpr std::string_view NoAdsKey = "NoAdsKey";
  static constexpr std::string_view RateusGivenKey = "RateusGivenKey";
  static constexpr std::string_view RepairTutorialCompletedKey = "RepairTutorialCompletedKey";
  static constexpr std::string_view TimeSpentInAppKey = "TimeSpentInAppKey";
  static constexpr std::string_view InterWatchedCountKey = "InterWatchedCountKey";
  static constexpr std::string_view RewardedWatchedCountKey = "RewardedWatchedCountKey";
  static constexpr std::string_view VibrationPrefKey = "VibrationPrefKey";
  static constexpr std::string_view SoundPrefKey = "SoundPrefKey";
  static constexpr std::string_view CoinCountKey = "CoinCountKey";
  static constexpr std::string_view PlateTextKey = "PlateTextKey";
  static constexpr std::string_view GiftBoxChoiceKey = "GiftBoxChoiceKey";
  static constexpr std::string_view BestScoreKey = "BestScoreKey";
  static constexpr std::string_view CurrentLevelKey = "CurrentLevelKey";
  static constexpr std::string_view ExtendedLevelLastIndexKey = "ExtendedLevelLastIndexKey";
  static constexpr std::string_view LastBonusLevelIndexKey = "LastBonusLevelIndexKey";
  static constexpr std::string_view OwnedAccessoriesKey = "OwnedAccessoriesKey";
  static constexpr std::string_view EquippedAccessoriesKey = "EquippedAccessoriesKey";
  static constexpr std::string_view AdWatchAccessoriesKey = "AdWatchAccessoriesKey";
  static constexpr std::string_view LoseItAccessoriesKey = "LoseItAccessoriesKey";

  // Per-car key prefixes: the car id follows with nothing between. The blank
  // at the end of PreviousHealthKey belongs to the key.
  static constexpr std::string_view HealthLimitKey = "HealthLimitKey";
  static constexpr std::string_view CurrentHealthKey = "CurrentHealthKey";
  static constexpr std::string_view PreviousHealthKey = "PreviousHealthKey ";
  static constexpr std::string_view RepairCountKey = "RepairCountKey";
  static constexpr std::string_view UpgradeCountKey = "UpgradeCountKey";
  static constexpr std::string_view CarBlendShapeKey = "CarBlendShapeKey_";

  static constexpr int kDefaultHealth = 100;
  static constexpr std::string_view kDefaultPlateText = "PLAYER";
  using BlendWeights = registry_text::BlendWeights;

  // --- properties: getters give the stored value or the default; setters do not flush ---
  static bool NoAds();
  static void SetNoAds(bool value);
  static bool RateusGiven();
  static void SetRateusGiven(bool value);
  static bool RepairTutorialCompleted();
  static void SetRepairTutorialCompleted(bool value);
  static int TimeSpentInApp();  // minutes
  static void SetTimeSpentInApp(int value);
  static int InterWatchedCount();
  static void SetInterWatchedCount(int value);
  static int RewardedWatchedCount();
  static void SetRewardedWatchedCount(int value);
  static bool VibrationEnabled();  // off by default
  static void SetVibrationEnabled(bool value);
  static bool SoundEnabled();  // on by default
  static void SetSoundEnabled(bool value);
  static int CoinCount();
  static void SetCoinCount(int value);
  static std::string PlateText();  // "PLAYER" by default
  static void SetPlateText(std::string_view value);
  static int GiftBoxChoiceCount();
  static void SetGiftBoxChoiceCount(int value);
  static int BestScore();
  static void SetBestScore(int value);
  static int CurrentLevelNo();  // 1-based, 1 by default
  static void SetCurrentLevelNo(int value);
  static int ExtendedLevelLastIndex();
  static void SetExtendedLevelLastIndex(int value);
  static int LastBonusLevelIndex();
  static void SetLastBonusLevelIndex(int value);

  // --- per car ---
  // 100 without reading the store while the repair system is off.
  static int GetHealthLimit(std::string_view id);
  static int GetCurrentHealth(std::string_view id);
  static int GetPreviousHealth(std::string_view id);
  static int GetRepairCount(std::string_view id);
  static int GetUpgradeCount(std::string_view id);
  // Write and flush, for every id.
  static void SaveHealthLimit(std::string_view id, int value);
  static void SaveRepairCount(std::string_view id, int value);
  static void SaveUpgradeCount(std::string_view id, int value);
  // Also sets the previous health to the same value; flushes.
  static void SaveCurrentHealth(std::string_view id, int value);
  static void SavePreviousHealth(std::string_view id, int value);

  // Dents, one weight per body zone. Saving writes every entry given; reading
  // gives eight zeros while the repair system is off.
  static void SaveCarBlendShape(std::string_view id, std::span<const int> values);
  static BlendWeights GetCarBlendShape(std::string_view id);
  // After a repair: zones of a car at full health lose their dents, others
  // keep 60 % (rounded). Zones above 1 play their damage particle first; the
  // result is saved and OnDeformationAdjusted runs last.
  static void AdjustDeformation(std::string_view id);

  // --- item collections (memory only until Save) ---
  static void AddToOwnedAccessories(std::string_view name);
  static void AddToEquippedAccessories(std::string_view name);
  static void AddToLoseItAccessories(std::string_view name);
  static void RemoveFromOwnedAccessories(std::string_view name);
  static void RemoveFromEquippedAccessories(std::string_view name);
  static bool IsOwnedAccessory(std::string_view name);
  static bool IsEquippedAccessory(std::string_view name);
  static bool IsLoseItAccessories(std::string_view name);
  static void ClearOwnedAccessories();
  static void ClearEquippedAccessories();
  static const std::vector<std::string>& OwnedAccessories();
  static const std::vector<std::string>& EquippedAccessories();
  static void UpdateAdWatch(std::string_view name, int count);
  static int GetAdWatch(std::string_view name);
  static bool RemoveAdWatch(std::string_view name);

  // --- store wrappers (no flush) ---
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);

  // Writes the owned, equipped, ad-watch and lost-gift texts, then flushes.
  static void Save();

  // --- wiring ---
  // The remote repair-system switch; off while unset.
  static void SetRepairSystemSource(std::function<bool()> source);
  // The damaged-car view plays the particle of a zone (0..7) ...
  static CallbackList<int>& OnPlayDamageParticle();
  // ... and re-reads the stored dents after AdjustDeformation.
  static CallbackList<>& OnDeformationAdjusted();

  // Drops the loaded collections (the next use loads them again from the
  // current store), the repair-system source and every hook.
  static void ResetForTests();
};

}  // namespace core
