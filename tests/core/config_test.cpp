// Reading the remote configuration: the reading kinds, a read that stops at a
// bad key, the life of a Config, and values shared with their readers.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/core/config_fixture.h"

namespace core::testing {
namespace {

using platform::LogCapture;
using platform::LogLevel;

// Runs Config through whole documents and checks what its getters, log lines and announcements
// show afterwards. A test usually hands Load a map from keys to texts; the kit takes it as JSON,
// draining the main thread queue lets Config read it, and the getters then give the outcome. The
// Show helpers turn optional values and lists into text, so that table cases can compare unset,
// missing and real values as strings. Config is one shared instance, so the tests depend on its
// being reset between them.
template <class T>
std::string Show(const std::optional<T>& value) {
  if (!value) return "unset";
  std::ostringstream out;
  out << std::boolalpha << *value;
  return out.str();
}

// Overload resolution picks this one for lists, because a shared pointer does not match the
// optional template. "none" marks a null pointer and "[]" an empty list.
std::string Show(const std::shared_ptr<LevelList>& list) {
  if (!list) return "none";
  std::string out = "[";
  for (size_t i = 0; i < list->size(); ++i) out += (i ? ", " : "") + std::to_string((*list)[i]);
  return out + "]";
}

// Two configurations are needed because many rules concern what a later read does to an earlier
// value: keep it, replace it or clear it.
struct KindCase {
  const char* name;
  Values first;   // an earlier configuration
  Values second;  // the one whose read is observed
  std::function<std::string(Config&)> observe;
  std::string expected;
};

// The fixture already derives from the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time. Every case is a test
// of its own and starts with a fresh Config.
class ConfigKindsTest : public ConfigTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ConfigKindsTest, SecondReadGivesExpectedValue) {
  const KindCase& c = GetParam();
  const LogCapture log;  // parse failures are part of some cases
  config();
  // An empty first configuration is still loaded and read, so an "absent" case with two empty sets
  // observes the second of two real reads.
  Load(c.first);
  Load(c.second);
  EXPECT_EQ(c.observe(config()), c.expected);
}

// Each of these wraps one getter as text, so that a table row can name the value it observes.
// Getters that return an optional can show "unset".
const auto banner = [](Config& c) { return Show(c.GetBannerActive()); };
const auto coinReward = [](Config& c) { return Show(c.GetRewardPerCoin()); };
const auto interstitialStart = [](Config& c) { return std::to_string(c.GetIntersititialLevelStart()); };
const auto landingDelay = [](Config& c) { return Show(c.GetShopLandingDelay()); };
const auto buttonDelay = [](Config& c) { return Show(c.GetGetButtonDelay()); };
// This getter returns a plain number, so it is wrapped in an optional just to share Show and can
// never give "unset".
const auto priceMultiplier = [](Config& c) { return Show(std::optional<float>(c.GetShopPriceMultiplier())); };
const auto transactionInterval = [](Config& c) { return Show(c.GetTransactionEventInterval()); };
const auto endInterstitial = [](Config& c) {
  return Show(std::optional<bool>(c.GetEndInterstitialActive()));
};
const auto rateUs = [](Config& c) { return Show(c.GetRateUsLevels()); };

// Three defaults must be told apart. A read default is stored when the key is absent: the coin
// reward goes from 70 back to 50. A read default of -1 stores nothing, so interstitialStart stays
// 7. A getter default, such as 4, shows only while nothing is stored, which is why a stored 0 is
// returned as 0. In "TextParseFailureClears" the result 5, 12, 22 is likewise the getter's own
// list, seen because 3, 4 was cleared.
INSTANTIATE_TEST_SUITE_P(
    ReadingKinds, ConfigKindsTest,
    ::testing::Values(
        // Switch: 0 is off, any other whole number on, a negative or a
        // non-number leaves the earlier value.
        KindCase{"SwitchZeroIsOff", {}, {{"bannerActive", "0"}}, banner, "false"},
        KindCase{"SwitchTwoIsOn", {}, {{"bannerActive", "2"}}, banner, "true"},
        KindCase{"SwitchNegativeKeeps", {{"bannerActive", "1"}}, {{"bannerActive", "-3"}}, banner, "true"},
        KindCase{"SwitchTextKeeps", {{"bannerActive", "1"}}, {{"bannerActive", "abc"}}, banner, "true"},
        KindCase{"SwitchAbsentKeeps", {{"bannerActive", "0"}}, {}, banner, "false"},
        KindCase{"SwitchAbsentStaysUnset", {}, {}, banner, "unset"},
        // Whole number with a read default of 0 or more: set by every read.
        KindCase{"WholeAbsentTakesReadDefault", {}, {}, coinReward, "50"},
        KindCase{"WholeAbsentResetsToReadDefault", {{"v1.4_coinReward", "70"}}, {}, coinReward, "50"},
        KindCase{
            "WholeNegativeKeeps", {{"v1.4_coinReward", "70"}}, {{"v1.4_coinReward", "-5"}}, coinReward, "70"},
        KindCase{
            "WholeOutOfRangeTakesReadDefault", {}, {{"v1.4_coinReward", "2147483648"}}, coinReward, "50"},
        KindCase{"WholeWithBlanks", {}, {{"v1.4_coinReward", " 75 "}}, coinReward, "75"},
        // Whole number with a read default of -1: an absent key keeps the value.
        KindCase{"WholeAbsentKeepsEarlier", {{"interstitialStart", "7"}}, {}, interstitialStart, "7"},
        KindCase{"GetterDefaultWhileUnset", {}, {}, interstitialStart, "4"},
        KindCase{"ZeroIsStored", {}, {{"interstitialStart", "0"}}, interstitialStart, "0"},
        // "shopLandingDelay" is a whole number stored as a decimal.
        KindCase{"LandingDelayWhole", {}, {{"shopLandingDelay", "7"}}, landingDelay, "7"},
        KindCase{
            "LandingDelayFractionTakesReadDefault", {}, {{"shopLandingDelay", "2.5"}}, landingDelay, "2"},
        // Decimal: invariant notation only.
        KindCase{"DecimalPoint", {}, {{"getButtonDelay", "0.75"}}, buttonDelay, "0.75"},
        KindCase{"DecimalCommaTakesReadDefault", {}, {{"getButtonDelay", "1,5"}}, buttonDelay, "1.5"},
        KindCase{"DecimalInfinityTakesReadDefault", {}, {{"getButtonDelay", "inf"}}, buttonDelay, "1.5"},
        // Waits are held to ten minutes.
        KindCase{"WaitHugeDecimalIsCut", {}, {{"getButtonDelay", "1e30"}}, buttonDelay, "600"},
        KindCase{"WaitHugeWholeIsCut", {}, {{"shopLandingDelay", "2000000000"}}, landingDelay, "600"},
        KindCase{"WaitAtTheCapIsKept", {}, {{"getButtonDelay", "600"}}, buttonDelay, "600"},
        KindCase{"DecimalNegativeKeeps",
                 {{"shopPriceMultiplier", "2"}},
                 {{"shopPriceMultiplier", "-1"}},
                 priceMultiplier,
                 "2"},
        // The transaction interval starts at 5 and a negative value keeps it.
        KindCase{"TransactionIntervalNegativeKeeps",
                 {},
                 {{"transactionEventInterval", "-1"}},
                 transactionInterval,
                 "5"},
        KindCase{"EndInterstitialAbsentIsOn", {}, {}, endInterstitial, "true"},
        KindCase{"EndInterstitialZeroIsOff", {}, {{"endInterstitialActive", "0"}}, endInterstitial, "false"},
        // Text: a parse that gives none clears the earlier list; an empty or
        // "_Invalid_" text keeps it.
        KindCase{"TextParsedSortedUnique", {}, {{"rateUsLevels", "22, 5,12,5"}}, rateUs, "[5, 12, 22]"},
        KindCase{"TextParseFailureClears",
                 {{"rateUsLevels", "3,4"}},
                 {{"rateUsLevels", "5,,12"}},
                 rateUs,
                 "[5, 12, 22]"},
        KindCase{"TextEmptyKeeps", {{"rateUsLevels", "3,4"}}, {{"rateUsLevels", ""}}, rateUs, "[3, 4]"},
        KindCase{"TextInvalidMarkerKeeps",
                 {{"rateUsLevels", "3,4"}},
                 {{"rateUsLevels", "_Invalid_"}},
                 rateUs,
                 "[3, 4]"},
        KindCase{"TextAbsentKeeps", {{"rateUsLevels", "3,4"}}, {}, rateUs, "[3, 4]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, EveryCutWaitIsNamedOnce) {
  LogCapture log;
  config();
  // 99999 and 700 exceed the limit and are logged once each; 3 is below it and adds no line, hence
  // two warnings.
  Load({{"interstitialInterval", "99999"}, {"skipLevelButtonDelay", "700"}, {"getButtonDelay", "3"}});
  EXPECT_EQ(config().GetIntersititialIntervalSeconds(), 600);
  EXPECT_EQ(config().GetSkipLevelButtonDelay(), 600);
  ASSERT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains("Config: \"interstitialInterval\" is above 600 seconds; cut to 600"));
  EXPECT_TRUE(log.Contains("\"skipLevelButtonDelay\""));
}

// Nothing is loaded, so the drain brings no announcement and no read. What the getters return here
// comes from their own defaults or from the values a new Config starts with.
TEST_F(ConfigTest, NoConfigurationEverArrives) {
  int announced = 0;
  const Subscription sub = config().OnRemoteConfigInited().Add([&] { ++announced; });
  platform::DrainMainThreadQueue();

  Config& c = config();
  EXPECT_FALSE(c.RemoteConfigInited());
  EXPECT_EQ(announced, 0);
  const auto level = c.GetLevelData();
  EXPECT_EQ(*level->LevelOrder, (LevelList{1, 60}));
  EXPECT_EQ(level->LevelSet, "Levels");
  EXPECT_EQ(*level->CarStarts, (CarStartMap{{"Basic", 1}, {"Muscle", 1}, {"Super", 1}}));
  EXPECT_EQ(*c.GetRateUsLevels(), (LevelList{5, 12, 22}));
  EXPECT_EQ(*c.GetShopLandingLevels(), (LevelList{4}));
  EXPECT_EQ(*c.GetShopLandingSet(), (NameList{"car_cyber", "car_cheetah"}));
  EXPECT_EQ(c.GetIntersititialLevelStart(), 4);
  EXPECT_EQ(c.GetIntersititialIntervalSeconds(), 30);
  EXPECT_TRUE(c.GetEndInterstitialActive());
  EXPECT_EQ(c.GetGiftBoxFrequency(), 4);
  EXPECT_EQ(c.GetGiftBoxStart(), 4);
  EXPECT_EQ(c.GetShopPriceMultiplier(), 1.0f);
  EXPECT_EQ(c.GetShopRewardedMultiplier(), 1.0f);
  EXPECT_EQ(c.GetTransactionEventInterval(), 5);
  // From here on the getters have no default: they return an empty optional or a null pointer,
  // which a caller has to test before use.
  EXPECT_FALSE(c.GetUseRepairSystem().has_value());
  EXPECT_FALSE(c.GetRewardPerCoin().has_value());
  EXPECT_EQ(c.GetBonusLevelStarts(), nullptr);
  EXPECT_EQ(c.GetChestItemSet(), nullptr);
  EXPECT_EQ(c.GetShopInventoryData(), nullptr);
}

// Handlers stay subscribed after a read, so two loads give "a", "b" twice. The subscriptions are
// held in locals because dropping one would remove its handler.
TEST_F(ConfigTest, EveryAnnouncementIsOneReadAndCallsHandlersInOrder) {
  std::vector<std::string> calls;
  const Subscription a = config().OnRemoteConfigInited().Add([&] { calls.push_back("a"); });
  const Subscription b = config().OnRemoteConfigInited().Add([&] { calls.push_back("b"); });
  Load({{"giftBoxStart", "6"}});
  EXPECT_TRUE(config().RemoteConfigInited());
  EXPECT_EQ(config().GetGiftBoxStart(), 6);
  Load({{"giftBoxStart", "9"}});
  EXPECT_EQ(config().GetGiftBoxStart(), 9);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST_F(ConfigTest, ReadsAtCreationWhenTheKitIsAlreadyUp) {
  // Goes to the kit directly because Load would create the Config first. The announcement is
  // drained before any Config exists, so the value 6 can only come from a read made at creation.
  m_Kit.LoadFromText(Document({{"giftBoxStart", "6"}}), "test");
  platform::DrainMainThreadQueue();
  ASSERT_TRUE(m_Kit.IsUp());
  EXPECT_TRUE(config().RemoteConfigInited());
  EXPECT_EQ(config().GetGiftBoxStart(), 6);
}

TEST_F(ConfigTest, BadBonusStartEndsTheReadButStillAnnounces) {
  int announced = 0;
  const Subscription sub = config().OnRemoteConfigInited().Add([&] { ++announced; });
  LogCapture log;
  // The order of the read is set by Config and not by the document. The map sorts "bannerActive"
  // and the coin reward ahead of the bonus starts, yet neither is read once the bonus starts fail.
  Load({{"levelConfig", R"({"LevelOrder":"1-60","LevelSet":"Levels","CarStarts":"Basic-3"})"},
        {"v1.5_bonusLevelStarts", "4-x"},
        {"v1.4_coinReward", "70"},
        {"bannerActive", "1"}});

  Config& c = config();
  EXPECT_EQ(announced, 1);
  // The flag tells of a completed read, while the announcement only tells that a read has ended. A
  // handler therefore can't take the call itself as proof of success.
  EXPECT_FALSE(c.RemoteConfigInited());
  EXPECT_EQ(c.GetLevelData()->CarStarts->at("Basic"), 3);  // key 1 came before the failure
  // Two pieces make a list of two zeros; 4 is stored before "x" fails, and the second zero
  // remains.
  EXPECT_EQ(Show(c.GetBonusLevelStarts()), "[4, 0]");      // stored before its pieces were parsed
  EXPECT_EQ(Show(c.GetRewardPerCoin()), "unset");          // keys after the failure are not read
  EXPECT_EQ(Show(c.GetBannerActive()), "unset");
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(
      log.Contains("Config ReadConfigValues General with exception: v1.5_bonusLevelStarts piece \"x\" is not "
                   "a whole number"
                   " --- innerexception: "));
}

// A failed read rolls nothing back and clears nothing after the bad key. The flag, once set by a
// completed read, stays set.
TEST_F(ConfigTest, FailedReadKeepsLaterValuesAndTheInitedFlag) {
  Load({{"v1.4_coinReward", "70"}, {"giftBoxStart", "9"}});
  ASSERT_TRUE(config().RemoteConfigInited());
  LogCapture log;
  // The level record is read first and fails, so the valid 80 is never reached and 70 stands.
  Load({{"levelConfig", "{"}, {"v1.4_coinReward", "80"}});
  EXPECT_TRUE(config().RemoteConfigInited());
  EXPECT_EQ(config().GetRewardPerCoin(), 70);
  EXPECT_EQ(config().GetGiftBoxStart(), 9);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// Only the start of the message is given, since some messages go on with details of the failing
// piece or member.
struct StopCase {
  const char* name;
  const char* key;
  const char* text;
  const char* message;  // start of the general message
};

class ConfigStopTest : public ConfigTest, public ::testing::WithParamInterface<StopCase> {};

// The coin reward of 70 is valid and comes later in the read, so its absence shows that the read
// stopped at the bad record. Handlers are called even so, which lets waiting code go on with
// defaults.
TEST_P(ConfigStopTest, RecordThatCannotBeReadStopsTheRead) {
  const StopCase& c = GetParam();
  int announced = 0;
  const Subscription sub = config().OnRemoteConfigInited().Add([&] { ++announced; });
  LogCapture log;
  Load({{c.key, c.text}, {"v1.4_coinReward", "70"}});
  EXPECT_EQ(announced, 1);
  EXPECT_FALSE(config().RemoteConfigInited());
  EXPECT_FALSE(config().GetRewardPerCoin().has_value());
  // On a failure the last captured line is printed, because Contains alone would not show what was
  // logged instead.
  EXPECT_TRUE(log.Contains(std::string("Config ReadConfigValues General with exception: ") + c.message))
      << (log.Lines().empty() ? "" : log.Lines().back().text);
}

// The cases fail at different depths: text that is not JSON or has something after it, valid JSON
// of the wrong kind such as null or an array, a member or item of the wrong type, and a number
// that does not fit. 2.5 is refused as a price and not cut to 2, and 99999999999 is beyond the int
// range.
INSTANTIATE_TEST_SUITE_P(
    FailStop, ConfigStopTest,
    ::testing::Values(StopCase{"LevelConfigNotJson", "levelConfig", "{", "levelConfig is not valid JSON"},
                      StopCase{"LevelConfigNull", "levelConfig", "null", "levelConfig is not a JSON object"},
                      StopCase{"LevelConfigArray", "levelConfig", "[1]", "levelConfig is not a JSON object"},
                      StopCase{"LevelConfigNumberMember", "levelConfig", R"({"LevelOrder":5})",
                               "levelConfig member LevelOrder is not a text"},
                      StopCase{"UnlockRandomTrailingText", "newUnlockRandom", "{} x",
                               "newUnlockRandom is not valid JSON"},
                      StopCase{"UnlockRandomFractionalPrice", "newUnlockRandom", R"({"car":{"Price":2.5}})",
                               "newUnlockRandom item \"car\" member Price"},
                      StopCase{"UnlockRandomItemNotObject", "newUnlockRandom", R"({"car":3})",
                               "newUnlockRandom item \"car\" is not an object"},
                      StopCase{"BonusStartTooLarge", "v1.5_bonusLevelStarts", "4-99999999999",
                               "v1.5_bonusLevelStarts piece"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, JsonErrorIsGivenAsInnerException) {
  LogCapture log;
  Load({{"levelConfig", "{"}});
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& line = log.Lines()[0].text;
  const std::string marker = " --- innerexception: ";
  ASSERT_NE(line.find(marker), std::string::npos);
  // The line has to be longer than the end of the marker, so at least one character of the inner
  // message follows it. The exact words belong to the JSON library and are not compared.
  EXPECT_GT(line.size(), line.find(marker) + marker.size())
      << "the JSON reader's message is missing: " << line;
}

// Uses no fixture, because the fixture would make its own kit current. It therefore has to reset
// the shared Config itself, both before and after.
TEST(ConfigWithoutKitTest, ReadWithoutKitFailsAndAnnounces) {
  Config::ResetForTests();
  // A kit left current would let the read succeed and make the checks below meaningless, so the
  // test stops here in that case.
  ASSERT_EQ(platform::RemoteConfigKit::Current(), nullptr);
  LogCapture log;
  int announced = 0;
  const Subscription sub = Config::Instance().OnRemoteConfigInited().Add([&] { ++announced; });
  // With no kit there is nobody to announce a configuration, so the read is started by hand.
  Config::Instance().ReadConfigValues();
  EXPECT_EQ(announced, 1);
  EXPECT_FALSE(Config::Instance().RemoteConfigInited());
  EXPECT_TRUE(log.Contains("Config ReadConfigValues General with exception: no remote configuration kit"));
  Config::ResetForTests();
}

// The item named "default" is lifted out of the record: three entries go in and two remain in
// Items.
TEST_F(ConfigTest, UnlockRandomSplitsOutTheDefaultItem) {
  Load({{"newUnlockRandom",
         R"({"default":{"Price":100,"PriceIncrease":null},"car_a":{"Price":5},"car_b":null})"}});
  const auto economy = config().UnlockRandom();
  ASSERT_NE(economy, nullptr);
  ASSERT_TRUE(economy->Default.has_value());
  EXPECT_EQ(economy->Default->Price, 100);
  // A JSON null counts as not given, both for a single member and for a whole item: "car_b" keeps
  // its entry but has no price.
  EXPECT_FALSE(economy->Default->PriceIncrease.has_value());
  ASSERT_EQ(economy->Items.size(), 2u);
  EXPECT_EQ(economy->Items.at("car_a").Price, 5);
  EXPECT_FALSE(economy->Items.at("car_b").Price.has_value());
}

// A text inside the record that does not parse costs only its own member. The read goes on and
// completes, unlike the cases where the record itself can't be read.
TEST_F(ConfigTest, LevelOrderThatFailsLeavesTheRestOfTheRecord) {
  LogCapture log;
  Load({{"levelConfig",
         R"({"LevelOrder":"1-3-5","LevelSet":"Levels","CarStarts":"Basic-1, Muscle-5 ,Super-12,Extra"})"}});
  const auto level = config().GetLevelData();
  // A malformed order leaves a null pointer; LevelOrderOrEmpty spares a caller the null check by
  // giving an empty list.
  EXPECT_EQ(level->LevelOrder, nullptr);
  EXPECT_TRUE(level->LevelOrderOrEmpty().empty());
  EXPECT_EQ(level->LevelSet, "Levels");
  EXPECT_EQ(*level->CarStarts, (CarStartMap{{"Basic", 1}, {"Muscle", 5}, {"Super", 12}}));
  EXPECT_TRUE(log.Contains("Config ParseLevel MultiNumber Length Error with data: 1-3-5"));
  EXPECT_TRUE(config().RemoteConfigInited());
}

TEST_F(ConfigTest, MissingLevelConfigMembersGiveEmptyListsAndNoLevelSet) {
  LogCapture log;
  Load({{"levelConfig", R"({"LevelSet":null})"}});
  const auto level = config().GetLevelData();
  // A missing member gives an empty list where a malformed one gives null, so this pointer can be
  // followed without a check.
  ASSERT_NE(level->LevelOrder, nullptr);
  EXPECT_TRUE(level->LevelOrder->empty());
  ASSERT_NE(level->CarStarts, nullptr);
  EXPECT_TRUE(level->CarStarts->empty());
  // LevelSet has no such fallback: null leaves it unset and does not bring back the default
  // "Levels".
  EXPECT_FALSE(level->LevelSet.has_value());
  EXPECT_TRUE(log.Contains("Config Parse level exception: "));
}

// The getter stores the default it builds, so later calls return the same object and a read
// without the key leaves it alone.
TEST_F(ConfigTest, BuiltDefaultListIsKeptUntilAReadReplacesIt) {
  // Keeping this pointer holds the first list alive, so the later inequality can't be upset by a
  // new list at the same address.
  const auto built = config().GetShopLandingSet();
  Load({{"giftBoxStart", "5"}});
  EXPECT_EQ(config().GetShopLandingSet(), built);
  EXPECT_EQ(*built, (NameList{"car_cyber", "car_cheetah"}));
  Load({{"shopLandingSet", "car_a"}});
  EXPECT_NE(config().GetShopLandingSet(), built);
  EXPECT_EQ(*config().GetShopLandingSet(), (NameList{"car_a"}));
}

TEST_F(ConfigTest, ReadersShareTheStoredListsAndRecords) {
  Load({{"chestItemSet", "car_a,car_b,car_c"}});
  const auto chest = config().GetChestItemSet();
  ASSERT_NE(chest, nullptr);
  // The getter hands out the stored list and not a copy, so erasing here changes what every later
  // caller sees.
  chest->erase(chest->begin());  // a gift given away
  EXPECT_EQ(*config().GetChestItemSet(), (NameList{"car_b", "car_c"}));

  const auto level = config().GetLevelData();
  // Compares pointers, not contents: records and the maps inside them are shared in the same way
  // as lists.
  EXPECT_EQ(config().GetLevelData(), level);
  EXPECT_EQ(config().GetLevelData()->CarStarts, level->CarStarts);

  // A read puts a new list in place and does not refill the old one. The stored list is back to
  // three names, while the reader still holds its two.
  Load({{"chestItemSet", "car_a,car_b,car_c"}});
  EXPECT_EQ(config().GetChestItemSet()->size(), 3u);
  EXPECT_EQ(chest->size(), 2u);  // the old list is the reader's own now
}

TEST_F(ConfigTest, ChestItemSetMinusOneIsNone) {
  // Stores a set first, because a null result would otherwise also be what a Config gives when it
  // has never had one.
  Load({{"chestItemSet", "car_a"}});
  Load({{"chestItemSet", "-1"}});
  EXPECT_EQ(config().GetChestItemSet(), nullptr);
}

TEST_F(ConfigTest, ShippedDocumentReadsCleanly) {
  platform::RemoteConfigKit shipped;
  // Makes the second kit the current one for this test, ahead of the fixture's own. The reset that
  // follows matters: a Config made earlier could still be tied to the other kit.
  const platform::RemoteConfigKit::ScopedCurrent current(shipped);
  Config::ResetForTests();
  LogCapture log;
  // Creates the Config before the kit starts, so that it is there for the announcement delivered
  // by the drain.
  config();
  shipped.Start();
  platform::DrainMainThreadQueue();

  // Any captured line counts as a failure and is reported with its text, so the shipped values
  // must parse without a single warning.
  for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
  Config& c = config();
  ASSERT_TRUE(c.RemoteConfigInited());
  EXPECT_EQ(c.GetLevelData()->LevelOrder->size(), 60u);
  EXPECT_EQ(c.GetLevelData()->CarStarts->at("Super"), 25);
  EXPECT_EQ(Show(c.GetBonusLevelStarts()), "[4, 6]");
  // The list holds the price 2500 and then 5 videos.
  EXPECT_EQ(c.GetShopInventoryData()->at("car_cheetah"), (std::vector<int>{2500, 5}));
  EXPECT_EQ(c.GetChestItemSet(), nullptr);
  EXPECT_EQ(c.GetGetButtonDelay(), 1.5f);
  EXPECT_EQ(c.GetBannerActive(), true);
  EXPECT_EQ(c.GetUseRepairSystem(), true);
  EXPECT_EQ(c.GetSkipLevelButtonDelay(), 15);
  // What the game is built to show is switched on.
  EXPECT_EQ(c.GetUseMeshDeformation(), true);
  EXPECT_EQ(c.GetUseHealthBar(), true);
  EXPECT_EQ(c.GetUseCarProgress(), true);
}

// Reading an empty document is a completed read, so the flag is set, unlike when no configuration
// arrives.
TEST_F(ConfigTest, AnEmptyDocumentMeansEveryDefault) {
  Load({});
  Config& c = config();
  ASSERT_TRUE(c.RemoteConfigInited());
  // These switches stay unset and do not become false, so "not configured" remains distinct from
  // "switched off".
  for (const auto& value : {c.GetUseMeshDeformation(), c.GetUseHealthBar(), c.GetUseCarProgress(),
                            c.GetUseRepairSystem(), c.GetUseCollectableMoney(), c.GetBannerActive()})
    EXPECT_FALSE(value.has_value());
  EXPECT_EQ(*c.GetShopLandingLevels(), (LevelList{4}));
  EXPECT_EQ(c.GetGiftBoxStart(), 4);
}

}  // namespace
}  // namespace core::testing
