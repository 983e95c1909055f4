// The hub's own object, the social client's activation, and kits that fail.
#include <string>
#include <vector>

#include "core/bonus_level_type.h"
#include "core/registry.h"
#include "platform/base/log.h"
#include "tests/services/analytics_fixture.h"

namespace services {
namespace {

using core::Registry;
using Strings = std::vector<std::string>;

class AnalyticsLifetimeTest : public testing::AnalyticsWorld {
 protected:
  // Names of the social kit's calls in order, start-up and activation included; the fixture's
  // Social() keeps only the logged events.
  Strings SocialCalls() {
    Strings out;
    for (const auto& r : kits().Social().Recorder().Records()) out.push_back(r.call);
    return out;
  }
};

TEST_F(AnalyticsLifetimeTest, TheHubOwnsOneSurvivingObjectAndReplacesItOnlyWhenGone) {
  StartUpAndSettle();
  platform::Engine& engine = platform::Engine::Current();
  // The scene needs no hub of its own: the one already running must survive the load.
  engine.RegisterScene("Game", [](platform::Engine& e) { e.CreateObject("Ground"); });
  Analytics* first = &hub();
  EXPECT_EQ(first->Object().Name(), "Analytics");
  EXPECT_TRUE(first->Object().IsPersistent());

  // The frame that follows lets the load take effect before the hub is looked up again.
  engine.LoadScene("Game");
  Frames(1);
  EXPECT_EQ(&hub(), first);
  EXPECT_EQ(engine.FindObjectsOfType<Analytics>().size(), 1u);

  // A second hub gives way and takes its object with it.
  platform::GameObject& extra = engine.CreateObject("Extra");
  // Adds a hub behind the back of Instance(). After one frame the newcomer and its object are
  // gone, so the extra reference must not be used after that.
  extra.AddComponent<Analytics>();
  Frames(1);
  EXPECT_EQ(engine.Find("Extra"), nullptr);
  EXPECT_EQ(&hub(), first);
  EXPECT_EQ(SocialCalls(), (Strings{"init", "initComplete", "activateApp"}));  // the first hub's only

  // The object goes away during the next frame, and first dangles from then on. The following
  // hub() call has to build a new hub, which is checked by name and count and not by address.
  engine.Destroy(first->Object());
  Frames(1);
  Analytics& second = hub();
  EXPECT_EQ(second.Object().Name(), "Analytics");
  EXPECT_EQ(engine.FindObjectsOfType<Analytics>().size(), 1u);
}

TEST_F(AnalyticsLifetimeTest, TheSocialClientIsStartedOnceThenActivatedOnEveryResume) {
  struct Case {
    const char* label;
    bool initSucceeds;
    Strings calls;
  };
  // The first three or two calls come from start-up, the rest from the resume. A client that is up
  // is only activated again; one that is down gets a new init, and activateApp is missing because
  // no start succeeded.
  const std::vector<Case> cases = {
      {"client comes up", true, {"init", "initComplete", "activateApp", "activateApp"}},
      // Each resume asks again; the kit answers each start on its own.
      {"client never comes up", false, {"init", "initComplete", "init", "initComplete"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    platform::KitsSettings settings;
    settings.socialAppEvents.initSucceeds = c.initSucceeds;
    // Starts a new run with new kits, so the calls of the previous row are not in the recorder.
    StartUpAndSettle(settings);
    // Calls the hub's handler directly; the next test goes through the engine's pause state
    // instead.
    hub().OnApplicationResumed();
    // Half a second for the simulated client to answer a renewed init before the calls are
    // compared.
    Frames(30);
    EXPECT_EQ(SocialCalls(), c.calls);
  }
}

// A social client whose first start failed comes up when the application
// resumes, and its events flow from then on.
TEST_F(AnalyticsLifetimeTest, AResumeOfTheApplicationStartsAFailedSocialClientAgain) {
  platform::KitsSettings settings;
  // Only the first start fails, so a second init can succeed.
  settings.socialAppEvents.initFailures = 1;
  StartUpAndSettle(settings);
  ASSERT_FALSE(kits().Social().IsInitialized());
  // This event is lost and not queued, but the stored count still rises to 1. That is why the one
  // event logged after the resume is numbered 2.
  hub().SendRewardedGiven(core::RewardReason::CoinRewardX);
  EXPECT_TRUE(Social().empty());

  platform::Engine& engine = platform::Engine::Current();
  // Pausing and resuming are checked apart: after the pause the list still holds only the failed
  // start, so the new init must come from the resume.
  engine.SetApplicationPaused(true);
  Frames(30);
  EXPECT_EQ(SocialCalls(), (Strings{"init", "initComplete"})) << "a pause asks nothing";
  engine.SetApplicationPaused(false);
  Frames(30);
  EXPECT_TRUE(kits().Social().IsInitialized());
  hub().SendRewardedGiven(core::RewardReason::CoinRewardX);
  EXPECT_EQ(Social(), Strings{R"(logAppEvent {"name":"rewarded_watched_2"})"});
}

// Every sender, the batches and the glue against kits that throw on every
// call: nothing escapes, and the stored counters still move.
TEST_F(AnalyticsLifetimeTest, KitsThatThrowOnEveryCallLeaveTheGameRunning) {
  // Capture begins before start-up so that messages logged for the first failing calls are
  // included.
  platform::LogCapture log;
  // Saved before start-up so that the run has 7 minutes to add to.
  Registry::SetTimeSpentInApp(7);
  Registry::Save();
  EXPECT_NO_THROW({
    StartUpAndSettle(testing::AllThrowing());
    Analytics& a = hub();
    a.SendStartLevel();
    a.SendPassLevel();
    a.SendFailLevel();
    a.SendSkipLevel();
    a.SendSkipBonusLevel();
    a.SendRestartLevel(true);
    a.SendRestartBonusLevel(2);
    a.SendInterstitial();
    a.SendNoThanks(core::BonusLevelType::Vip);
    a.SendRewardedShown("CoinRewardX");
    a.SendRewardedGiven(core::RewardReason::CoinRewardX);
    a.SendRewardedFailed(core::RewardReason::Repair);
    a.SendRewardedSkipped(core::RewardReason::Repair);
    a.SendRateSubmit(5);
    a.SendRateCancel();
    a.SendBannerTapped();
    a.SendShopOpen();
    a.SendShopClose();
    a.SendShopItemBuy("Car", "car_cyber", "buy");
    a.SendLoseItem("Car", "car_cyber");
    a.SendCollision(true);
    a.SendParkourFail();
    a.SendCarRepair();
    a.SendCarUpgrade();
    a.SendCoinPickup();
    a.SendRestartTapped();
    a.SendGiftBoxOpen(1);
    a.SendLevelMilestoneEvent(10);
    a.OnApplicationResumed();
    a.MoneyEarned(EconomyCurrencyEarned::CoinPickup, 50);
    a.MoneySpent(EconomyCurrencySpent::RepairCar, 200);
    FirebaseManager::Instance().SetUserID("player-id-42");
    RunUntil(100);
    a.SendStartLevel();
  });
  // Reopens the store before the counters are read, so the checks are about what was stored and
  // not only about values held in memory.
  m_Store.Reopen();
  EXPECT_EQ(Registry::InterWatchedCount(), 2);
  // Of the four rewarded senders called above, only the one for a given reward counts; shown,
  // failed and skipped leave the number alone.
  EXPECT_EQ(Registry::RewardedWatchedCount(), 1);
  // At 100 seconds, 1.67 minutes round to 2, and 7 + 2 = 9.
  EXPECT_EQ(Registry::TimeSpentInApp(), 9);
  // The user ID is passed to kits that throw, and it must not turn up in the log along the way.
  EXPECT_FALSE(log.Contains("player-id-42"));
}

// One failing kit costs only its own events.
TEST_F(AnalyticsLifetimeTest, AThrowingPublisherKitLeavesTheOtherServicesTheirEvents) {
  platform::KitsSettings settings;
  // Takes the call names from the kit's own list, so the whole publisher kit fails while the
  // others keep working.
  for (std::string_view call : platform::PublisherAnalyticsCalls())
    settings.publisherAnalytics.throws.insert(std::string(call));
  // The interstitial raises 3 to 4 before the name is built, hence the _4 in the social event. The
  // service event carries no number.
  Registry::SetInterWatchedCount(3);
  StartUpAndSettle(settings);
  hub().SendInterstitial();
  EXPECT_EQ(Service(), Strings{R"(logEvent {"name":"int_level_complete","params":[]})"});
  EXPECT_EQ(Social(), Strings{R"(logAppEvent {"name":"int_level_complete_4"})"});
}

}  // namespace
}  // namespace services
