// Which services each sender reaches, under which names, with which
// parameters and types, in which order.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/bonus_level_type.h"
#include "core/registry.h"
#include "platform/base/log.h"
#include "tests/services/analytics_fixture.h"

namespace services {
namespace {

using core::Registry;
using core::RewardReason;
using Strings = std::vector<std::string>;

// Drives the analytics hub's senders and compares the text of every recorded call with what three
// services should have received: the publisher, the analytics service and the social app events.
// SetUp stores level 5 and the repair and upgrade counts of car_cyber, and the expected lines are
// built from those numbers by small text helpers. A table covers the plain senders one after
// another on a single hub. The later tests look at what outlives a call: the saved ad counters,
// their upper limit, and the clocks behind the level and shop durations.
class AnalyticsSendersTest : public testing::AnalyticsWorld {
 protected:
  void SetUp() override {
    Registry::SetCurrentLevelNo(5);
    Registry::SaveRepairCount("car_cyber", 2);
    Registry::SaveUpgradeCount("car_cyber", 1);
    ResetCounters();
  }
  // The expected event names carry the count after the sender has raised it, so these values are
  // one below them: 3 becomes int_level_complete_4 and 6 becomes rewarded_watched_7. Change a
  // number here and those names must change too.
  void ResetCounters() {
    Registry::SetInterWatchedCount(3);
    Registry::SetRewardedWatchedCount(6);
    Registry::Save();
  }
};

// One row of the table. The three lists are compared whole, so an empty list demands that the
// service got nothing, and the order inside a list is checked. Order between two services is not,
// as each has its own list.
struct SenderCase {
  const char* label;
  std::function<void(Analytics&)> send;
  Strings publisher;
  Strings service;
  Strings social;
};

// Params is pasted in as ready JSON. When it is empty the key is left out altogether, so
// Custom("skipLevel", 5) gives customEvent {"name":"skipLevel","level":5}, which differs from an
// event sent with an empty object.
std::string Custom(const std::string& name, int level, const std::string& params = "") {
  std::string out = R"(customEvent {"name":")" + name + R"(","level":)" + std::to_string(level);
  if (!params.empty()) out += R"(,"params":)" + params;
  return out + "}";
}
// Unlike the publisher's line, this one has a params key even without parameters, written as [].
// Parameters form an array, so their order is part of the comparison.
std::string Logged(const std::string& name, const std::string& params = "[]") {
  return R"(logEvent {"name":")" + name + R"(","params":)" + params + "}";
}
std::string App(const std::string& name) { return R"(logAppEvent {"name":")" + name + R"("})"; }
// The value goes in without escaping, so pass text that has no quotes or backslashes.
std::string Str(const std::string& name, const std::string& value) {
  return R"({"name":")" + name + R"(","type":"string","value":")" + value + R"("})";
}
// The type name is part of the compared text: a sender that passes the same number as a string or
// a double fails the row.
std::string Int(const std::string& name, int value) {
  return R"({"name":")" + name + R"(","type":"int64","value":)" + std::to_string(value) + "}";
}

TEST_F(AnalyticsSendersTest, EachSenderReachesItsServicesWithItsNamesAndParameters) {
  StartUpAndSettle();
  // Stops here if a service is down, since every row that expects lines from it would then fail
  // and hide the real cause.
  ASSERT_TRUE(FirebaseManager::Instance().IsInitialized());
  ASSERT_TRUE(kits().Social().IsInitialized());
  // The repair and upgrade rows look up their counts under this id. It has to be the id SetUp
  // stored them for, or the expected 2 and 1 do not come out.
  hub().SetEquippedCarIdSource([] { return std::string("car_cyber"); });

  // Rows run in order in one frame, so no time passes between them.
  const std::vector<SenderCase> cases = {
      {"level started", [](Analytics& a) { a.SendStartLevel(); }, {R"(levelStarted {"level":5})"}, {}, {}},
      {"level completed",
       [](Analytics& a) { a.SendPassLevel(); },
       {R"(levelCompleted {"level":5,"params":{"Duration":0.0}})"},
       {},
       {}},
      {"level failed", [](Analytics& a) { a.SendFailLevel(); }, {R"(levelFailed {"level":5})"}, {}, {}},
      {"skip", [](Analytics& a) { a.SendSkipLevel(); }, {Custom("skipLevel", 5)}, {}, {}},
      {"skip bonus", [](Analytics& a) { a.SendSkipBonusLevel(); }, {Custom("skipBonusLevel", 5)}, {}, {}},
      {"replay from the end",
       [](Analytics& a) { a.SendRestartLevel(true); },
       {Custom("restart_level", 5, R"({"at_end":1})")},
       {},
       {}},
      {"restart after a failure",
       [](Analytics& a) { a.SendRestartLevel(false); },
       {Custom("restart_level", 5, R"({"at_end":0})")},
       {},
       {}},
      {"restart bonus: the index stands for the level",
       [](Analytics& a) { a.SendRestartBonusLevel(3); },
       {Custom("restart_bonus_level", 3)},
       {},
       {}},
      {"interstitial",
       [](Analytics& a) { a.SendInterstitial(); },
       {Custom("int_level_complete", 5), Custom("int_level_complete_4", 5)},
       {Logged("int_level_complete")},
       {App("int_level_complete_4")}},
      {"bonus offer declined",
       [](Analytics& a) { a.SendNoThanks(core::BonusLevelType::Truck); },
       {Custom("bonus_level_rejected", 5, R"({"key":"Truck"})"), Custom("bonus_level_rejected", 5)},
       {Logged("bonus_level_rejected")},
       {App("bonus_level_rejected")}},
      {"rewarded shown",
       [](Analytics& a) { a.SendRewardedShown("CoinRewardX"); },
       {Custom("rw_CoinRewardX_impression", 5), Custom("rw_ad_impression", 5, R"({"source":"CoinRewardX"})")},
       {Logged("rw_CoinRewardX_impression"),
        Logged("rw_ad_impression", "[" + Str("source", "CoinRewardX") + "]")},
       {}},
      {"rewarded finished",
       [](Analytics& a) { a.SendRewardedGiven(RewardReason::SkipLevel); },
       {Custom("rw_SkipLevel_ad_completed", 5), Custom("rw_ad_completed", 5, R"({"source":"SkipLevel"})"),
        Custom("rewarded_watched_7", 5, R"({"source":"SkipLevel"})")},
       {Logged("rw_SkipLevel_ad_completed"),
        Logged("rw_ad_completed", "[" + Str("source", "SkipLevel") + "]")},
       {App("rewarded_watched_7")}},
      {"rewarded failed",
       [](Analytics& a) { a.SendRewardedFailed(RewardReason::Repair); },
       {Custom("rw_Repair_ad_failed", 5), Custom("rw_ad_failed", 5, R"({"source":"Repair"})")},
       {Logged("rw_Repair_ad_failed"), Logged("rw_ad_failed", "[" + Str("source", "Repair") + "]")},
       {}},
      {"rewarded skipped",
       [](Analytics& a) { a.SendRewardedSkipped(RewardReason::PlateChange); },
       {Custom("rw_PlateChange_ad_skipped", 5), Custom("rw_ad_skipped", 5, R"({"source":"PlateChange"})")},
       {Logged("rw_PlateChange_ad_skipped"),
        Logged("rw_ad_skipped", "[" + Str("source", "PlateChange") + "]")},
       {}},
      {"rating: a 32-bit star to the publisher, 64-bit to the service",
       [](Analytics& a) { a.SendRateSubmit(4); },
       {Custom("rate_us_submitted", 5, R"({"star":4})")},
       {Logged("rate_us_submitted", "[" + Int("star", 4) + "]")},
       {}},
      {"rating later",
       [](Analytics& a) { a.SendRateCancel(); },
       {Custom("rate_us_later_tapped", 5)},
       {Logged("rate_us_later_tapped")},
       {}},
      {"banner tapped",
       [](Analytics& a) { a.SendBannerTapped(); },
       {Custom("banner_ad_tapped", 5)},
       {Logged("banner_ad_tapped")},
       {}},
      {"shop open", [](Analytics& a) { a.SendShopOpen(); }, {Custom("shopOpen", 5)}, {}, {}},
      {"shop close",
       [](Analytics& a) { a.SendShopClose(); },
       {Custom("shopClose", 5, R"({"duration":0.0})")},
       {},
       {}},
      {"shop purchase",
       [](Analytics& a) { a.SendShopItemBuy("Car", "car_cyber", "buy"); },
       {Custom("shopBuyItem", 5, R"({"item":"car_cyber","category":"Car"})")},
       {Logged("shopBuyItem", "[" + Int("level", 5) + "," + Str("item", "car_cyber") + "," +
                                  Str("category", "Car") + "," + Str("method", "buy") + "]")},
       {}},
      {"gift let go",
       [](Analytics& a) { a.SendLoseItem("Gear", "gear_gold"); },
       {Custom("loseItem", 5, R"({"item":"gear_gold","category":"Gear"})")},
       {Logged("loseItem",
               "[" + Int("level", 5) + "," + Str("item", "gear_gold") + "," + Str("category", "Gear") + "]")},
       {}},
      {"pavement collision",
       [](Analytics& a) { a.SendCollision(true); },
       {Custom("pavement_collision", 5, R"({"source_pavement":1})")},
       {},
       {}},
      {"other collision",
       [](Analytics& a) { a.SendCollision(false); },
       {Custom("other_collision", 5, R"({"source_pavement":0})")},
       {},
       {}},
      {"fail trigger", [](Analytics& a) { a.SendParkourFail(); }, {Custom("parkour_fail", 5)}, {}, {}},
      {"repair: the equipped car's stored count",
       [](Analytics& a) { a.SendCarRepair(); },
       {Custom("car_repair", 5, R"({"car_repair_no":2})")},
       {},
       {}},
      {"upgrade",
       [](Analytics& a) { a.SendCarUpgrade(); },
       {Custom("car_upgrade", 5, R"({"car_upgrade_no":1})")},
       {},
       {}},
      {"coin pickup", [](Analytics& a) { a.SendCoinPickup(); }, {Custom("coin_pickup", 5)}, {}, {}},
      {"restart tapped",
       [](Analytics& a) { a.SendRestartTapped(); },
       {Custom("ingame_restart_tapped", 5)},
       {Logged("ingame_restart_tapped")},
       {}},
      {"gift box",
       [](Analytics& a) { a.SendGiftBoxOpen(3); },
       {Custom("giftBoxOpen", 5, R"({"counter":3})")},
       {Logged("giftBoxOpen", "[" + Int("counter", 3) + "]")},
       {}},
      {"stage and retry senders send nothing",
       [](Analytics& a) {
         // Four senders share one row. The records are cleared before the row runs, so a single
         // line from any of them makes an empty list differ.
         a.SendStartStage();
         a.SendPassStage(2);
         a.SendFailStage();
         a.SendRetryLevelEvent(3);
       },
       {},
       {},
       {}},
  };

  // Two rows lean on earlier ones: "level completed" measures from "level started" and "shop
  // close" from "shop open". Both expect 0.0, so keep those pairs in order and advance no frames
  // inside this loop.
  for (const SenderCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Without this the counts would carry over: the interstitial row leaves 4 behind, and later
    // counted names would depend on the rows above them.
    ResetCounters();
    // Drops the start-up calls and the previous row's lines, which the whole-list comparison would
    // otherwise include.
    ClearRecords();
    c.send(hub());
    EXPECT_EQ(Publisher(), c.publisher);
    EXPECT_EQ(Service(), c.service);
    EXPECT_EQ(Social(), c.social);
  }
}

// Both ways the services can be missing: never up, or up for everything.
TEST_F(AnalyticsSendersTest, CountersChangeAndAreSavedWhetherOrNotTheServicesAreUp) {
  struct Case {
    const char* label;
    bool up;
  };
  for (const Case c : {Case{"services up", true}, Case{"services down", false}}) {
    SCOPED_TRACE(c.label);
    platform::LogCapture log;  // the failed check's error line
    platform::KitsSettings settings;
    if (!c.up) {
      // The two services are brought down by separate switches, a missing dependency for one and a
      // failed init for the other. The publisher has none here, so it records in both passes.
      settings.mobileAnalytics.dependencies = platform::DependencyStatus::Missing;
      settings.socialAppEvents.initSucceeds = false;
    }
    // The first pass leaves 5 and 7 in the store, so the second has to be put back to 3 and 6
    // before it starts.
    ResetCounters();
    StartUpAndSettle(settings);
    ClearRecords();

    hub().SendInterstitial();
    hub().SendNoThanks(core::BonusLevelType::Vip);
    hub().SendRewardedGiven(RewardReason::CoinRewardX);

    m_Store.Reopen();  // what the next run finds
    // The interstitial takes 3 to 4 and the declined bonus offer takes it to 5, so both senders
    // raise the same counter. The finished video takes the other from 6 to 7.
    EXPECT_EQ(Registry::InterWatchedCount(), 5);
    EXPECT_EQ(Registry::RewardedWatchedCount(), 7);
    const Strings publisher = Publisher();
    // The social step's own publisher events go with the social client...
    EXPECT_EQ(std::count(publisher.begin(), publisher.end(), Custom("int_level_complete_4", 5)),
              c.up ? 1 : 0);
    // Matches the bare event alone. The declined offer's other publisher line has the same name
    // but carries a key parameter, so its text differs and it is not counted.
    EXPECT_EQ(std::count(publisher.begin(), publisher.end(), Custom("bonus_level_rejected", 5)),
              c.up ? 1 : 0);
    // ...but the finished-video count reaches the publisher either way.
    EXPECT_EQ(publisher.back(), Custom("rewarded_watched_7", 5, R"({"source":"CoinRewardX"})"));
    EXPECT_EQ(Service().empty(), !c.up);
    EXPECT_EQ(Social().empty(), !c.up);
    // Drops both singletons at the end of a pass, so the services-down pass does not begin with
    // managers that are already up.
    Analytics::ResetForTests();
    FirebaseManager::ResetForTests();
  }
}

// A save that has counted for years stays at the top of the store's range.
TEST_F(AnalyticsSendersTest, CountersAtTheTopOfTheirRangeStayThere) {
  StartUpAndSettle();
  // This is the largest 32-bit signed int. Adding one would be signed overflow, which is undefined
  // in C++, so the senders have to hold the count where it is.
  Registry::SetInterWatchedCount(2147483647);
  Registry::SetRewardedWatchedCount(2147483647);
  Registry::Save();
  ClearRecords();
  hub().SendInterstitial();
  hub().SendRewardedGiven(RewardReason::BonusLevel);
  EXPECT_EQ(Registry::InterWatchedCount(), 2147483647);
  EXPECT_EQ(Registry::RewardedWatchedCount(), 2147483647);
  // Reaching the limit does not silence the events: both still go out, with the unchanged count in
  // their names.
  EXPECT_EQ(Social(), (Strings{App("int_level_complete_2147483647"), App("rewarded_watched_2147483647")}));
}

// At 60 frames a second the level lasts 1.5 s and the shop visits 0.5 s and 1.0 s. A shop clock
// that kept running from the first opening would report 1.5 for the second visit.
TEST_F(AnalyticsSendersTest, LevelTimesAndShopVisitsCountFromTheirOwnStart) {
  StartUpAndSettle();
  ClearRecords();
  hub().SendStartLevel();
  Frames(90);  // 1.5 s
  hub().SendPassLevel();
  hub().SendShopOpen();
  Frames(30);
  hub().SendShopClose();
  hub().SendShopOpen();
  Frames(60);
  hub().SendShopClose();

  const auto& records = kits().Publisher().Recorder().Records();
  // The publisher gets one record per sender call: start, pass, open, close, open, close. The
  // durations therefore sit at indexes 1, 3 and 5, and the assertion guards those reads.
  ASSERT_EQ(records.size(), 6u);
  // The level event spells its key "Duration" and the shop event "duration". The tolerance is
  // there because summed frame steps are not exact.
  EXPECT_NEAR(records[1].args["params"]["Duration"].get<double>(), 1.5, 1e-4);
  EXPECT_NEAR(records[3].args["params"]["duration"].get<double>(), 0.5, 1e-4);
  EXPECT_NEAR(records[5].args["params"]["duration"].get<double>(), 1.0, 1e-4);
}

TEST_F(AnalyticsSendersTest, ShopCategoriesMapToTheirSpendingSinks) {
  using ui::ShopItemCategory;
  EXPECT_EQ(Analytics::CategoryToEconomy(ShopItemCategory::Car), EconomyCurrencySpent::CarUnlock);
  EXPECT_EQ(Analytics::CategoryToEconomy(ShopItemCategory::SteeringWheel),
            EconomyCurrencySpent::SteeringWheelUnlock);
  EXPECT_EQ(Analytics::CategoryToEconomy(ShopItemCategory::Gear), EconomyCurrencySpent::GearUnlock);
  // A category outside the three mapped above must throw and not fall through to some default
  // sink.
  EXPECT_THROW(Analytics::CategoryToEconomy(ShopItemCategory(3)), std::out_of_range);
}

}  // namespace
}  // namespace services
