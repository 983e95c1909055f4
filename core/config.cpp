/*
 * Turns the kit's remote key values into typed fields that the getters serve, with a small parser
 * for each text format. Constructing the instance subscribes to the kit; each load then runs
 * ReadConfigValues, which calls ReadKeys and finally notifies the listeners. Parsers of plain
 * lists log bad text and return null or a partial result, so the read goes on. The JSON parsers
 * and the bonus start parser throw ConfigReadError instead, which ends the read with the earlier
 * keys already stored and the later ones untouched.
 */
#include "core/config.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_set>

#include "core/config_text.h"
#include "platform/base/log.h"

namespace core {

namespace {

using platform::RemoteConfigKit;

// A function-local static is built on first use, so the slot exists even when another static
// initialiser asks for the instance early.
std::unique_ptr<Config>& InstanceSlot() {
  static std::unique_ptr<Config> instance;
  return instance;
}

void LogParse(std::string_view prefix, std::string_view data) {
  platform::Log::Warning(std::string(prefix) + std::string(data));
}

void LogParseException(std::string_view prefix, std::string_view message, std::string_view data) {
  platform::Log::Warning(std::string(prefix) + std::string(message) + " --- data: " + std::string(data));
}

constexpr std::string_view kLevelException = "Config Parse level exception: ";
constexpr std::string_view kMissingText = "the text is missing";

// The set sorts the levels and drops duplicates, so "12, 5, 5" becomes 5, 12. One piece that is
// not a number discards the whole list and returns null, which makes the getters fall back to
// their defaults.
std::shared_ptr<LevelList> ParseSortedLevels(std::string_view data, std::string_view errorPrefix) {
  std::set<int> levels;
  for (const std::string_view piece : SplitText(data, ',', true)) {
    const auto number = ParseWholeNumber(RemoveWhitespaceFrom(piece));
    if (!number) {
      LogParse(errorPrefix, data);
      return nullptr;
    }
    levels.insert(*number);
  }
  return std::make_shared<LevelList>(levels.begin(), levels.end());
}

nlohmann::json ParseJson(std::string_view json, std::string_view key) {
  try {
    return nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception&) {
    // Nesting keeps the JSON library's own message inside the new error; ReadConfigValues unwraps
    // it and logs it as the inner exception.
    std::throw_with_nested(ConfigReadError(std::string(key) + " is not valid JSON"));
  }
}

// A missing or null member reads as unset. Anything else must fit an int: 3000000000, 2.5 and "7"
// all throw, which ends the whole read.
std::optional<int> JsonWholeNumber(const nlohmann::json& item, const char* member,
                                   const std::string& itemName) {
  const auto it = item.find(member);
  if (it == item.end() || it->is_null()) return std::nullopt;
  // The unsigned test has to come first, because is_number_integer is also true for unsigned
  // values. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check. An
  // unsigned value that is too large falls through to the throw.
  if (it->is_number_unsigned()) {
    if (it->get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())) return int(it->get<uint64_t>());
  } else if (it->is_number_integer()) {
    const auto value = it->get<int64_t>();
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
      return int(value);
  }
  throw ConfigReadError("newUnlockRandom item \"" + itemName + "\" member " + member +
                        " is not a whole number or null");
}

}  // namespace

// Returns a reference, so the fallback must be a static. A reference to a real order is good only
// while that list is alive.
const LevelList& LevelData::LevelOrderOrEmpty() const {
  static const LevelList empty;
  return LevelOrder ? *LevelOrder : empty;
}

// The constructor is public so that make_unique can reach it, but it takes the private Key, which
// only Config's own code can name. That keeps this the one place that creates an instance.
Config& Config::Instance() {
  auto& slot = InstanceSlot();
  if (!slot) slot = std::make_unique<Config>(Key{});
  return *slot;
}

// References returned by Instance before this call dangle afterwards. The next Instance call
// starts with unset fields and subscribes to whichever kit is current then.
void Config::ResetForTests() { InstanceSlot().reset(); }

Config::Config(Key) {
  RemoteConfigKit* kit = RemoteConfigKit::Current();
  if (!kit) return;  // nothing will arrive: every getter gives its default
  // The listener captures this, so the subscription is kept as a member. It is declared last and
  // therefore destroyed first, while the fields are still intact.
  m_KitSubscription = kit->AddLoadedListener([this] { OnRemoteConfigLoaded(); });
  // This read happens inside the constructor, before anyone can have added a handler to
  // OnRemoteConfigInited. Code that subscribes later must also check RemoteConfigInited, or it
  // misses this read.
  if (kit->IsUp()) ReadConfigValues();
}

void Config::ReadConfigValues() {
  try {
    const RemoteConfigKit* kit = RemoteConfigKit::Current();
    // The kit is looked up again on each read, since the current one may have changed or gone
    // since construction.
    if (!kit) throw ConfigReadError("no remote configuration kit");
    ReadKeys(*kit);
    // Reached only when ReadKeys did not throw. A later failed read leaves the flag true from the
    // earlier success.
    m_RemoteConfigInited = true;
  } catch (const std::exception& e) {
    std::string inner;
    try {
      // Rethrows the inner error only if there is one; otherwise inner stays empty and the log
      // line ends after its label.
      std::rethrow_if_nested(e);
    } catch (const std::exception& nested) {
      inner = nested.what();
    } catch (...) {
      inner = "unknown error";
    }
    platform::Log::Error("Config ReadConfigValues General with exception: " + std::string(e.what()) +
                         " --- innerexception: " + inner);
  } catch (...) {
    platform::Log::Error(
        "Config ReadConfigValues General with exception: unknown error --- innerexception: ");
  }
  // Stands outside the try block so that a handler's exception is not logged as a read failure. It
  // also runs after a failed read, letting waiting code carry on with defaults.
  m_OnRemoteConfigInited.Invoke();
}

// A key that yields nothing usable leaves its field as it was, so a value from an earlier read
// survives a later one. Keys are read in a fixed order, and a throw from one of the first three
// skips all that follow.
void Config::ReadKeys(const RemoteConfigKit& kit) {
  // The four reading kinds. Text: parse and store (even none) unless the text
  // is empty or "_Invalid_". Numbers: store when 0 or more.
  const auto text = [&](std::string_view key) -> std::optional<std::string> {
    std::string value = kit.GetString(key, InvalidString);
    if (value.empty() || value == InvalidString) return std::nullopt;
    return value;
  };
  // The read default decides what happens when the kit hands it back: -1 leaves the field alone,
  // while 0 or more is stored. Without a value, "interstitialStart" changes nothing but
  // "v1.5_bonusLevelInterval" becomes 8, and the reader's own default no longer applies.
  const auto whole = [&](std::string_view key, int readDefault, std::optional<int>& field) {
    const int value = kit.GetInt(key, readDefault);
    if (value >= 0) field = value;
  };
  const auto decimal = [&](std::string_view key, float readDefault, std::optional<float>& field) {
    const float value = kit.GetFloat(key, readDefault);
    // NaN fails this comparison too, so it is never stored.
    if (value >= 0) field = value;
  };
  // Waits: a huge one would keep a button or an advert away for good.
  const auto cutWait = [](std::string_view key, auto& field) {
    // Works on the stored field, so it must be called after the key is read; a new wait key needs
    // its own call. A wait of 900 becomes 600, and an infinite decimal is cut as well.
    if (field && *field > kMaxRemoteSeconds) {
      platform::Log::Warning("Config: \"" + std::string(key) + "\" is above " +
                             std::to_string(int(kMaxRemoteSeconds)) + " seconds; cut to " +
                             std::to_string(int(kMaxRemoteSeconds)));
      field = kMaxRemoteSeconds;
    }
  };
  // 0 stores false and any positive number true; a negative number, including the read default,
  // keeps the previous state.
  const auto toggle = [&](std::string_view key, std::optional<bool>& field) {
    const int value = kit.GetInt(key, -1);
    if (value >= 0) field = value != 0;
  };

  if (const auto t = text("levelConfig")) m_LevelData = ParseLevelConfig(*t);
  if (const auto t = text("newUnlockRandom")) m_UnlockRandom = ParseUnlockRandom(*t);
  if (const auto t = text("v1.5_bonusLevelStarts")) ParseBonusLevelStarts(*t, m_BonusLevelStarts);
  decimal("watchAndRewardCoinMultiplier", -1.0f, m_WatchAndRewardCoinMultiplier);
  whole("interstitialStart", -1, m_IntersititialLevelStart);
  whole("v1.5_bonusLevelInterval", 8, m_BonusLevelInterval);
  whole("interstitialInterval", -1, m_IntersititialIntervalSeconds);
  cutWait("interstitialInterval", m_IntersititialIntervalSeconds);
  toggle("bannerActive", m_BannerActive);
  whole("initialMoney", 0, m_InitialMoney);
  whole("transactionEventInterval", 5, m_TransactionEventInterval);
  // A text that fails to parse gives null, which overwrites the old list; GetRateUsLevels then
  // builds its default again.
  if (const auto t = text("rateUsLevels")) m_RatingUsLevels = ParseRateusLevels(*t);
  if (const auto t = text("shopLandingLevels")) m_ShopLandingLevels = ParseShopLandingLevels(*t);
  toggle("endInterstitialActive", m_EndInterstitialActive);
  decimal("getButtonDelay", 1.5f, m_GetButtonDelay);
  cutWait("getButtonDelay", m_GetButtonDelay);
  toggle("v1.4_useCollectableMoney", m_UseCollectableMoney);
  toggle("v1.4_isNextCarStronger", m_IsNextCarStronger);
  toggle("v1.4_useMeshDeformation", m_UseMeshDeformation);
  toggle("v1.4_useRepairSystem", m_UseRepairSystem);
  toggle("v1.4_useCarProgress", m_UseCarProgress);
  toggle("v1.4_useHealthBar", m_UseHealthBar);
  whole("v1.4_coinReward", 50, m_RewardPerCoin);
  whole("v1.4_levelBaseReward", 100, m_RewardPerLevel);
  if (const auto t = text("shopInventoryData")) m_ShopInventoryData = ParseShopData(*t);
  if (const auto t = text("chestItemSet")) m_ChestItemSet = ParseItemSet(*t);
  decimal("shopPriceMultiplier", 1.0f, m_ShopPriceMultiplier);
  decimal("shopRewardedMultiplier", 1.0f, m_ShopRewardedMultiplier);
  // The key is a whole number but the field is a float, so it goes through a local that is cut
  // first and converted afterwards.
  std::optional<int> landingDelay;
  whole("shopLandingDelay", 2, landingDelay);
  cutWait("shopLandingDelay", landingDelay);
  if (landingDelay) m_ShopLandingDelay = float(*landingDelay);
  if (const auto t = text("shopLandingSet")) m_ShopLandingSet = ParseItemSet(*t);
  whole("giftBoxFrequency", -1, m_GiftBoxFrequency);
  whole("giftBoxStart", -1, m_GiftBoxStart);
  toggle("v1.interAfterBonusLevel", m_InterAfterBonusLevel);
  whole("skipLevelButtonDelay", 15, m_SkipLevelButtonDelay);
  cutWait("skipLevelButtonDelay", m_SkipLevelButtonDelay);
}

// The default replaces only a missing record. A levelConfig that was read but whose order was
// malformed is returned as it is, with a null LevelOrder, and its CarStarts may be null too.
std::shared_ptr<LevelData> Config::GetLevelData() {
  if (!m_LevelData) {
    auto data = std::make_shared<LevelData>();
    data->LevelOrder = std::make_shared<LevelList>(LevelList{1, 60});
    data->LevelSet = "Levels";
    data->CarStarts = std::make_shared<CarStartMap>(CarStartMap{{"Basic", 1}, {"Muscle", 1}, {"Super", 1}});
    m_LevelData = std::move(data);
  }
  return m_LevelData;
}

// Only null brings the default; an empty list is returned as it is. A later read swaps the
// pointer, so readers holding the old list keep the old contents.
std::shared_ptr<LevelList> Config::GetRateUsLevels() {
  if (!m_RatingUsLevels) m_RatingUsLevels = std::make_shared<LevelList>(LevelList{5, 12, 22});
  return m_RatingUsLevels;
}

std::shared_ptr<LevelList> Config::GetShopLandingLevels() {
  if (!m_ShopLandingLevels) m_ShopLandingLevels = std::make_shared<LevelList>(LevelList{4});
  return m_ShopLandingLevels;
}

std::shared_ptr<NameList> Config::GetShopLandingSet() {
  if (!m_ShopLandingSet) m_ShopLandingSet = std::make_shared<NameList>(NameList{"car_cyber", "car_cheetah"});
  return m_ShopLandingSet;
}

// Accepts single levels and ranges, as in "1,3-7". Missing text gives an empty list, a malformed
// piece gives null, and an exception gives the levels collected before it.
std::shared_ptr<LevelList> Config::ParseLevel(std::optional<std::string_view> data) {
  if (!data) {
    LogParseException(kLevelException, kMissingText, "");
    return std::make_shared<LevelList>();
  }
  const std::string_view text = *data;
  LevelListBuilder list;
  try {
    for (const std::string_view rawPiece : SplitText(text, ',', true)) {
      const std::string piece = RemoveWhitespaceFrom(rawPiece);
      if (piece.find('-') == std::string::npos) {
        const auto number = ParseWholeNumber(piece);
        if (!number) {
          LogParse("Config ParseLevel SingleNumber Parse Error with data: ", text);
          return nullptr;
        }
        list.Add(*number);
        continue;
      }
      // The parts are views into piece, so piece must stay alive until both numbers are parsed.
      const auto parts = SplitText(piece, '-', true);
      if (parts.size() != 2) {
        LogParse("Config ParseLevel MultiNumber Length Error with data: ", text);
        return nullptr;
      }
      const auto first = ParseWholeNumber(parts[0]);
      if (!first) {
        LogParse("Config ParseLevel MultiNumber FirstNumber Parse Error with data: ", text);
        return nullptr;
      }
      const auto second = ParseWholeNumber(parts[1]);
      if (!second) {
        LogParse("Config ParseLevel MultiNumber SecondNumber Parse Error with data: ", text);
        return nullptr;
      }
      // A range far longer than any level list is refused like a malformed one.
      if (!list.AddRange(*first, *second)) {
        LogParse("Config ParseLevel MultiNumber Length Error with data: ", text);
        return nullptr;
      }
    }
  } catch (const std::exception& e) {
    LogParseException(kLevelException, e.what(), text);
  }
  return std::make_shared<LevelList>(list.Take());
}

// Reads pairs such as "Basic-1,Super-20". Pieces without a dash are skipped silently, while a bad
// level number discards the whole map.
std::shared_ptr<CarStartMap> Config::ParseOthers(std::optional<std::string_view> data) {
  auto starts = std::make_shared<CarStartMap>();
  if (!data) {
    LogParseException(kLevelException, kMissingText, "");
    return starts;
  }
  const std::string_view text = *data;
  for (const std::string_view rawPiece : SplitText(text, ',', true)) {
    const std::string piece = RemoveWhitespaceFrom(rawPiece);
    if (piece.find('-') == std::string::npos) continue;
    const auto parts = SplitText(piece, '-', true);
    if (parts.size() != 2) {
      LogParse("Config ParseLevel MultiNumber Length Error with data: ", text);
      return nullptr;
    }
    const auto level = ParseWholeNumber(parts[1]);
    if (!level) {
      LogParse("Config ParseLevel MultiNumber SecondNumber Parse Error with data: ", text);
      return nullptr;
    }
    const std::string name(parts[0]);
    // emplace keeps the first entry, and a repeat stops the parse: "Basic-1,Basic-5,Super-3" gives
    // only Basic at 1.
    if (!starts->emplace(name, *level).second) {
      LogParseException(kLevelException, "the car class \"" + name + "\" is given twice", text);
      return starts;
    }
  }
  return starts;
}

std::shared_ptr<LevelList> Config::ParseRateusLevels(std::string_view data) {
  return ParseSortedLevels(data, "Config ParseRateusLevels SingleNumber Parse Error with data: ");
}

std::shared_ptr<LevelList> Config::ParseShopLandingLevels(std::string_view data) {
  return ParseSortedLevels(data, "Config ParseShopLendingLevels SingleNumber Parse Error with data: ");
}

// Each piece is name-price-videos, so "car_cyber-500-3" stores 500 and 3; parts after the third
// are ignored. Too few parts or a repeated name returns the items read so far, but a bad number
// returns null. A dash inside a name shifts the parts, and the price then fails to parse.
std::shared_ptr<ShopInventoryData> Config::ParseShopData(std::string_view data) {
  constexpr std::string_view kException = "Config Parse Restaurant Prices exception: ";
  auto table = std::make_shared<ShopInventoryData>();
  for (const std::string_view piece : SplitText(data, ',', true)) {
    const auto parts = SplitText(piece, '-', true);
    if (parts.size() < 3) {
      LogParseException(kException, "the piece \"" + std::string(piece) + "\" lacks a price or a video count",
                        data);
      return table;
    }
    const std::string name = RemoveWhitespaceFrom(parts[0]);
    const auto price = ParseWholeNumber(RemoveWhitespaceFrom(parts[1]));
    const auto videos = price ? ParseWholeNumber(RemoveWhitespaceFrom(parts[2])) : std::nullopt;
    if (!price || !videos) {
      LogParse("Config ParseIdleArcadeData SingleNumber Parse Error with data: ", data);
      return nullptr;
    }
    if (!table->emplace(name, std::vector<int>{*price, *videos}).second) {
      LogParseException(kException, "the item \"" + name + "\" is given twice", data);
      return table;
    }
  }
  return table;
}

std::shared_ptr<NameList> Config::ParseItemSet(std::string_view data) {
  // Compared before any trimming, so only the exact text "-1" means none. For the landing set,
  // null makes its getter return the built-in pair.
  if (data == "-1") return nullptr;
  auto names = std::make_shared<NameList>();
  // The vector keeps the order of first appearance and the set only detects repeats: "b, a, b"
  // gives b, a.
  std::unordered_set<std::string_view> seen;
  for (const std::string_view piece : SplitText(data, ',', true)) {
    const std::string_view name = TrimWhitespace(piece);
    if (seen.insert(name).second) names->emplace_back(name);
  }
  return names;
}

std::string Config::RemoveWhitespace(std::string_view text) { return RemoveWhitespaceFrom(text); }

std::shared_ptr<LevelData> Config::ParseLevelConfig(std::string_view json) {
  const nlohmann::json doc = ParseJson(json, "levelConfig");
  if (!doc.is_object()) throw ConfigReadError("levelConfig is not a JSON object");
  const auto member = [&](const char* name) -> std::optional<std::string> {
    const auto it = doc.find(name);
    if (it == doc.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw ConfigReadError(std::string("levelConfig member ") + name + " is not a text");
    return it->get<std::string>();
  };
  // All three members are fetched before any is parsed, so a member of the wrong type throws
  // before a partial record is built.
  const std::optional<std::string> order = member("LevelOrder");
  std::optional<std::string> levelSet = member("LevelSet");
  const std::optional<std::string> carStarts = member("CarStarts");

  auto data = std::make_shared<LevelData>();
  data->LevelOrder = ParseLevel(order ? std::optional<std::string_view>(*order) : std::nullopt);
  data->LevelSet = std::move(levelSet);
  data->CarStarts = ParseOthers(carStarts ? std::optional<std::string_view>(*carStarts) : std::nullopt);
  return data;
}

// The name "default" fills Default and every other name goes into Items. A null value still
// creates an entry, with both numbers unset.
std::shared_ptr<UnlockRandomEconomy> Config::ParseUnlockRandom(std::string_view json) {
  const nlohmann::json doc = ParseJson(json, "newUnlockRandom");
  if (!doc.is_object()) throw ConfigReadError("newUnlockRandom is not a JSON object");
  auto economy = std::make_shared<UnlockRandomEconomy>();
  for (const auto& [name, value] : doc.items()) {
    UnlockRandomEconomyItem item;
    if (value.is_object()) {
      item.Price = JsonWholeNumber(value, "Price", name);
      item.PriceIncrease = JsonWholeNumber(value, "PriceIncrease", name);
    } else if (!value.is_null()) {
      throw ConfigReadError("newUnlockRandom item \"" + name + "\" is not an object");
    }
    if (name == "default")
      economy->Default = item;
    else
      economy->Items[name] = item;
  }
  return economy;
}

void Config::ParseBonusLevelStarts(std::string_view data, std::shared_ptr<LevelList>& target) {
  const auto pieces = SplitText(data, '-', false);
  // Builds a new list rather than editing the old one, so readers holding the previous list are
  // unaffected. With "10-x-30" the target ends as 10, 0, 0 and the throw ends the read.
  target = std::make_shared<LevelList>(pieces.size(), 0);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const auto start = ParseWholeNumberTrimmed(pieces[i]);
    if (!start)
      throw ConfigReadError("v1.5_bonusLevelStarts piece \"" + std::string(pieces[i]) +
                            "\" is not a whole number");
    (*target)[i] = *start;
  }
}

std::optional<ConfigDateTime> Config::ParseTime(std::string_view text) {
  // Exactly dd-MM-yyyy HH:mm.
  constexpr std::string_view pattern = "00-00-0000 00:00";
  if (text.size() != pattern.size()) return std::nullopt;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // A '0' in the pattern stands for any digit; every other character must match itself.
    if (pattern[i] == '0' ? !digit : text[i] != pattern[i]) return std::nullopt;
  }
  // Needs no checks of its own: the loop above has proved these positions are digits, and four
  // digits cannot overflow an int.
  const auto number = [&](size_t at, size_t length) {
    int n = 0;
    for (size_t i = at; i < at + length; ++i) n = n * 10 + (text[i] - '0');
    return n;
  };
  ConfigDateTime t;
  t.Day = number(0, 2);
  t.Month = number(3, 2);
  t.Year = number(6, 4);
  t.Hour = number(11, 2);
  t.Minute = number(14, 2);
  const std::chrono::year_month_day date{std::chrono::year(t.Year), std::chrono::month(unsigned(t.Month)),
                                         std::chrono::day(unsigned(t.Day))};
  // ok() checks the day against the month and leap years: 29-02-2024 passes, 29-02-2023 does not.
  // It accepts year 0, hence the separate year test.
  if (t.Year < 1 || !date.ok() || t.Hour > 23 || t.Minute > 59) return std::nullopt;
  return t;
}

bool Config::TryParseNumber(std::string_view text) { return ParseWholeNumberTrimmed(text).has_value(); }

}  // namespace core
