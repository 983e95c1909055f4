/*
 * Reads and writes the game's saved values through the current store and keeps four accessory
 * collections in memory. Single values go to the store on each call, while the collections are
 * parsed once and their changes reach the store only in Registry::Save. Values kept per car use a
 * key made of a prefix and the car's id, and saving one flushes the store at once; the plain
 * setters do not flush. An injected switch decides whether stored health and dents are read at
 * all.
 */
#include "core/registry.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/store/store.h"

namespace core {
namespace {

namespace text = registry_text;

// Working copies of the lists. After a change the store's text is out of date until Registry::Save
// formats them again.
struct Collections {
  std::vector<std::string> equipped;
  std::vector<std::string> owned;
  text::AdWatchEntries adWatch;
  std::vector<std::string> loseIt;
};

struct RegistryState {
  // Empty means not loaded yet, which differs from loaded lists that happen to be empty.
  std::optional<Collections> collections;
  std::function<bool()> repairSystem;
  CallbackList<int> playDamageParticle;
  CallbackList<> deformationAdjusted;
};

RegistryState& State() {
  static RegistryState state;
  return state;
}

platform::Store& Store() { return platform::Store::Current(); }

// Loaded once, from the store current at the first use of any member.
Collections& Loaded() {
  auto& collections = State().collections;
  if (!collections) {
    const platform::Store& store = Store();
    // Filled as a local and moved in at the end, so if a read throws, nothing half loaded is kept
    // and the next call tries again.
    Collections loaded;
    loaded.owned = text::ParseNameList(store.GetString(Registry::OwnedAccessoriesKey));
    loaded.equipped = text::ParseNameList(store.GetString(Registry::EquippedAccessoriesKey));
    loaded.loseIt = text::ParseNameList(store.GetString(Registry::LoseItAccessoriesKey));
    loaded.adWatch = text::ParseAdWatch(store.GetString(Registry::AdWatchAccessoriesKey));
    collections = std::move(loaded);
  }
  return *collections;
}

// With no source set the repair system counts as off.
bool UseRepairSystem() {
  const auto& source = State().repairSystem;
  return source && source();
}

// Current health, previous health and dents are never saved for these ids; health limit and the
// repair and upgrade counts still are.
bool IsBonusCar(std::string_view id) { return id == "Truck" || id == "Limo"; }

std::string CarKey(std::string_view prefix, std::string_view id) {
  std::string key(prefix);
  key += id;
  return key;
}

int GetInt(std::string_view key, int fallback) {
  // The result is not needed here; the call makes sure the collections come from the store that is
  // current at the first use, even if that use is only a plain number.
  Loaded();
  return Store().GetInt(key, fallback);
}

void SetInt(std::string_view key, int value) {
  Loaded();
  Store().SetInt(key, value);
}

// A stored count or level below its floor (a hand-edited or damaged save) reads as the floor.
int AtLeast(int floor, int value) { return value < floor ? floor : value; }

// Flags are stored as numbers, and a value above 0 is true, so 0 and negatives read as false.
bool GetFlag(std::string_view key, bool fallback) { return GetInt(key, fallback ? 1 : 0) > 0; }

void SetFlag(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

int GetHealth(std::string_view prefix, std::string_view id) {
  Loaded();
  // While the switch is off, limit, current and previous health all read as the default, whatever
  // is stored; the stored numbers stay and count again once it is on.
  if (!UseRepairSystem()) return Registry::kDefaultHealth;
  return Store().GetInt(CarKey(prefix, id), Registry::kDefaultHealth);
}

void WriteAndFlush(std::string_view prefix, std::string_view id, int value) {
  Loaded();
  Store().SetInt(CarKey(prefix, id), value);
  // Flushes the store only. Unsaved changes to the accessory collections are not part of it.
  Store().Save();
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

void AddOnce(std::vector<std::string>& list, std::string_view name) {
  if (!Contains(list, name)) list.emplace_back(name);
}

void RemoveAll(std::vector<std::string>& list, std::string_view name) { std::erase(list, name); }

// Gives the first entry of that name, or end(), which callers must test before using it.
text::AdWatchEntries::iterator FindAdWatch(text::AdWatchEntries& entries, std::string_view name) {
  return std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == name; });
}

}  // namespace

bool Registry::NoAds() { return GetFlag(NoAdsKey, false); }
void Registry::SetNoAds(bool value) { SetFlag(NoAdsKey, value); }
bool Registry::RateusGiven() { return GetFlag(RateusGivenKey, false); }
void Registry::SetRateusGiven(bool value) { SetFlag(RateusGivenKey, value); }
bool Registry::RepairTutorialCompleted() { return GetFlag(RepairTutorialCompletedKey, false); }
void Registry::SetRepairTutorialCompleted(bool value) { SetFlag(RepairTutorialCompletedKey, value); }
// The floor applies on reading only; the setter stores the number as given. A stored -5 reads as
// 0.
int Registry::TimeSpentInApp() { return AtLeast(0, GetInt(TimeSpentInAppKey, 0)); }
void Registry::SetTimeSpentInApp(int value) { SetInt(TimeSpentInAppKey, value); }
int Registry::InterWatchedCount() { return AtLeast(0, GetInt(InterWatchedCountKey, 0)); }
void Registry::SetInterWatchedCount(int value) { SetInt(InterWatchedCountKey, value); }
int Registry::RewardedWatchedCount() { return AtLeast(0, GetInt(RewardedWatchedCountKey, 0)); }
void Registry::SetRewardedWatchedCount(int value) { SetInt(RewardedWatchedCountKey, value); }
bool Registry::VibrationEnabled() { return GetFlag(VibrationPrefKey, false); }
void Registry::SetVibrationEnabled(bool value) { SetFlag(VibrationPrefKey, value); }
bool Registry::SoundEnabled() { return GetFlag(SoundPrefKey, true); }
void Registry::SetSoundEnabled(bool value) { SetFlag(SoundPrefKey, value); }
int Registry::CoinCount() { return AtLeast(0, GetInt(CoinCountKey, 0)); }
void Registry::SetCoinCount(int value) { SetInt(CoinCountKey, value); }
int Registry::GiftBoxChoiceCount() { return AtLeast(0, GetInt(GiftBoxChoiceKey, 0)); }
void Registry::SetGiftBoxChoiceCount(int value) { SetInt(GiftBoxChoiceKey, value); }
// Read without a floor, like the two level indices below, so a negative value comes back as
// stored.
int Registry::BestScore() { return GetInt(BestScoreKey, 0); }
void Registry::SetBestScore(int value) { SetInt(BestScoreKey, value); }
// Levels count from 1, so a missing, zero or negative entry gives level 1.
int Registry::CurrentLevelNo() { return AtLeast(1, GetInt(CurrentLevelKey, 1)); }
void Registry::SetCurrentLevelNo(int value) { SetInt(CurrentLevelKey, value); }
int Registry::ExtendedLevelLastIndex() { return GetInt(ExtendedLevelLastIndexKey, 0); }
void Registry::SetExtendedLevelLastIndex(int value) { SetInt(ExtendedLevelLastIndexKey, value); }
int Registry::LastBonusLevelIndex() { return GetInt(LastBonusLevelIndexKey, 0); }
void Registry::SetLastBonusLevelIndex(int value) { SetInt(LastBonusLevelIndexKey, value); }

std::string Registry::PlateText() {
  Loaded();
  return Store().GetString(PlateTextKey, kDefaultPlateText);
}

void Registry::SetPlateText(std::string_view value) {
  Loaded();
  Store().SetString(PlateTextKey, value);
}

int Registry::GetHealthLimit(std::string_view id) { return GetHealth(HealthLimitKey, id); }
int Registry::GetCurrentHealth(std::string_view id) { return GetHealth(CurrentHealthKey, id); }
int Registry::GetPreviousHealth(std::string_view id) { return GetHealth(PreviousHealthKey, id); }
// Repair and upgrade counts do not depend on the repair switch, unlike the health values above.
int Registry::GetRepairCount(std::string_view id) {
  return AtLeast(0, GetInt(CarKey(RepairCountKey, id), 0));
}
int Registry::GetUpgradeCount(std::string_view id) {
  return AtLeast(0, GetInt(CarKey(UpgradeCountKey, id), 0));
}

void Registry::SaveHealthLimit(std::string_view id, int value) { WriteAndFlush(HealthLimitKey, id, value); }
void Registry::SaveRepairCount(std::string_view id, int value) { WriteAndFlush(RepairCountKey, id, value); }
void Registry::SaveUpgradeCount(std::string_view id, int value) { WriteAndFlush(UpgradeCountKey, id, value); }

// Also overwrites the previous health with the same value, so a caller that wants to compare old
// and new must read the old one before this call.
void Registry::SaveCurrentHealth(std::string_view id, int value) {
  Loaded();
  if (IsBonusCar(id)) return;
  Store().SetInt(CarKey(CurrentHealthKey, id), value);
  SavePreviousHealth(id, value);
  Store().Save();
}

void Registry::SavePreviousHealth(std::string_view id, int value) {
  Loaded();
  if (IsBonusCar(id)) return;
  WriteAndFlush(PreviousHealthKey, id, value);
}

void Registry::SaveCarBlendShape(std::string_view id, std::span<const int> values) {
  Loaded();
  if (IsBonusCar(id)) return;
  Store().SetString(CarKey(CarBlendShapeKey, id), text::FormatBlend(values));
  Store().Save();
}

Registry::BlendWeights Registry::GetCarBlendShape(std::string_view id) {
  Loaded();
  // With the repair system off a car shows no dents, though its stored weights are kept.
  if (!UseRepairSystem()) return {};
  return text::ParseBlend(Store().GetString(CarKey(CarBlendShapeKey, id)));
}

// Eases a car's dents, or removes them all at full health, then saves and announces the result.
// For a bonus car the save does nothing, but both callbacks still run.
void Registry::AdjustDeformation(std::string_view id) {
  Loaded();
  // The stored text, whatever the repair switch says: the switch only gates
  // the health test below (100 of 100 while off, so every dent goes).
  const BlendWeights old = text::ParseBlend(Store().GetString(CarKey(CarBlendShapeKey, id)));
  // A car with neither value stored reads the default for both and so counts as fully healthy.
  const bool fullHealth = GetCurrentHealth(id) == GetHealthLimit(id);
  BlendWeights relieved{};
  for (size_t zone = 0; zone < old.size(); ++zone) {
    const int weight = old[zone];
    // Runs before the new weights are saved, so a handler that reads the store still finds the old
    // ones. Zones of weight 1 or less play nothing.
    if (weight > 1) State().playDamageParticle.Invoke(static_cast<int>(zone));
    // At full health the zones keep their initial 0. Otherwise 50 becomes 30 and 2 becomes 1 (1.2
    // rounded), while 1 stays 1 (0.6 rounded), so repeated calls alone do not clear a dent.
    if (!fullHealth) {
      // 60 % of a whole number never ends in .5, so rounding is unambiguous.
      relieved[zone] = text::SaturateToInt32(std::llround(weight * 0.6));
    }
  }
  // Saved before the callback, so its handlers can read the new weights.
  SaveCarBlendShape(id, relieved);
  State().deformationAdjusted.Invoke();
}

// This and the other accessory edits below change memory only; they last beyond the session only
// after Registry::Save. Adding a name already present changes nothing and keeps its place.
void Registry::AddToOwnedAccessories(std::string_view name) { AddOnce(Loaded().owned, name); }
void Registry::AddToEquippedAccessories(std::string_view name) { AddOnce(Loaded().equipped, name); }
void Registry::AddToLoseItAccessories(std::string_view name) { AddOnce(Loaded().loseIt, name); }
void Registry::RemoveFromOwnedAccessories(std::string_view name) { RemoveAll(Loaded().owned, name); }
void Registry::RemoveFromEquippedAccessories(std::string_view name) { RemoveAll(Loaded().equipped, name); }
bool Registry::IsOwnedAccessory(std::string_view name) { return Contains(Loaded().owned, name); }
bool Registry::IsEquippedAccessory(std::string_view name) { return Contains(Loaded().equipped, name); }
bool Registry::IsLoseItAccessories(std::string_view name) { return Contains(Loaded().loseIt, name); }
void Registry::ClearOwnedAccessories() { Loaded().owned.clear(); }
void Registry::ClearEquippedAccessories() { Loaded().equipped.clear(); }
// Refers to the live list, not a copy: later adds and removes show through it and can invalidate
// iterators, so do not edit the list while looping over it.
const std::vector<std::string>& Registry::OwnedAccessories() { return Loaded().owned; }
const std::vector<std::string>& Registry::EquippedAccessories() { return Loaded().equipped; }

void Registry::UpdateAdWatch(std::string_view name, int count) {
  auto& entries = Loaded().adWatch;
  const auto found = FindAdWatch(entries, name);
  if (found != entries.end()) {
    found->second = count;
  } else {
    entries.emplace_back(std::string(name), count);
  }
}

int Registry::GetAdWatch(std::string_view name) {
  auto& entries = Loaded().adWatch;
  const auto found = FindAdWatch(entries, name);
  // An unknown name and a stored count of 0 give the same answer.
  return found != entries.end() ? found->second : 0;
}

bool Registry::RemoveAdWatch(std::string_view name) {
  auto& entries = Loaded().adWatch;
  const auto found = FindAdWatch(entries, name);
  if (found == entries.end()) return false;
  entries.erase(found);
  return true;
}

// Does not touch the loaded collections: text written under one of their four keys is replaced at
// the next Save.
void Registry::SetString(std::string_view key, std::string_view value) {
  Loaded();
  Store().SetString(key, value);
}

bool Registry::HasKey(std::string_view key) {
  Loaded();
  // Asks the store, so a collection changed only in memory does not show up here.
  return Store().HasKey(key);
}

void Registry::Save() {
  // Loading comes first, so a Save before any other use writes back the lists just read instead of
  // empty ones.
  const Collections& collections = Loaded();
  platform::Store& store = Store();
  store.SetString(OwnedAccessoriesKey, text::FormatNameList(collections.owned));
  store.SetString(EquippedAccessoriesKey, text::FormatNameList(collections.equipped));
  store.SetString(AdWatchAccessoriesKey, text::FormatAdWatch(collections.adWatch));
  store.SetString(LoseItAccessoriesKey, text::FormatNameList(collections.loseIt));
  // One flush after all four texts are set, which also covers values left by the plain setters.
  store.Save();
}

// The function is kept and asked again at each health or dent read, so its answer may change
// during play; whatever it captures must live as long as it is set.
void Registry::SetRepairSystemSource(std::function<bool()> source) {
  State().repairSystem = std::move(source);
}

CallbackList<int>& Registry::OnPlayDamageParticle() { return State().playDamageParticle; }

CallbackList<>& Registry::OnDeformationAdjusted() { return State().deformationAdjusted; }

// Drops unsaved collection changes and leaves the store alone; the next use loads again from the
// store current by then.
void Registry::ResetForTests() {
  RegistryState& state = State();
  state.collections.reset();
  state.repairSystem = nullptr;
  state.playDamageParticle.Clear();
  state.deformationAdjusted.Clear();
}

}  // namespace core
