// Bringing up the analytics service, its ad-impression events and user ids.
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "tests/services/analytics_fixture.h"

namespace services {
namespace {

using platform::DependencyStatus;
using Strings = std::vector<std::string>;

// Follows the analytics service from its dependency check to the events and user ids passed on to
// it. The check finishes some frames after start-up, and until then nothing is forwarded or stored
// for later. Once the service is up, ad impressions with revenue become two logged events and a
// user id goes to both analytics and the crash reporter. The tests set the simulated kits through
// their settings, advance frames and read the recorders, and the last one makes single calls
// throw.
class FirebaseManagerTest : public testing::AnalyticsWorld {};

TEST_F(FirebaseManagerTest, TheDependencyCheckDecidesOnceWhetherTheServiceComesUp) {
  struct Case {
    DependencyStatus status;
    bool up;
    // Null stands for a run that must log no error at all.
    const char* error;
  };
  const std::vector<Case> cases = {
      {DependencyStatus::Available, true, nullptr},
      {DependencyStatus::Missing, false, "Could not resolve all Firebase dependencies: Missing"},
      {DependencyStatus::UpdateRequired, false,
       "Could not resolve all Firebase dependencies: UpdateRequired"},
      {DependencyStatus::Disabled, false, "Could not resolve all Firebase dependencies: Disabled"},
      {DependencyStatus::Other, false, "Could not resolve all Firebase dependencies: Other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::DependencyStatusName(c.status));
    platform::LogCapture log;
    platform::KitsSettings settings;
    settings.mobileAnalytics.dependencies = c.status;
    // Collection starts off, so finding it on afterwards shows that the manager enabled it and did
    // not just inherit the setting.
    settings.mobileAnalytics.collectionEnabled = false;
    StartUp(settings);
    EXPECT_FALSE(FirebaseManager::Instance().IsInitialized());  // the result comes later
    Frames(120);
    // A second Init after the result must not start another check. The single checkDependencies
    // record below would become two.
    FirebaseManager::Instance().Init();

    EXPECT_EQ(FirebaseManager::Instance().IsInitialized(), c.up);
    EXPECT_EQ(kits().Analytics().IsCollectionEnabled(), c.up);
    EXPECT_EQ(kits().Analytics().Recorder().RecordsOf("checkDependencies").size(), 1u);
    if (c.error) {
      // Asserted because the next line reads the first captured entry, which would not exist in an
      // empty log.
      ASSERT_EQ(log.Count(platform::LogLevel::Error), 1u);
      EXPECT_EQ(log.Lines()[0].text, c.error);
    } else {
      EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
    }
  }
}

TEST_F(FirebaseManagerTest, HubEventsBeforeTheCheckCompletesNeverReachTheService) {
  StartUp();
  hub().SendBannerTapped();
  hub().SendRateSubmit(5);
  Frames(60);
  ASSERT_TRUE(FirebaseManager::Instance().IsInitialized());
  // The two early events stay lost even though the service is now up. The publisher received them
  // along with the later one, hence its 3.
  EXPECT_EQ(Service(), Strings{});
  hub().SendRateCancel();
  EXPECT_EQ(Service(), Strings{R"(logEvent {"name":"rate_us_later_tapped","params":[]})"});
  EXPECT_EQ(Publisher("customEvent").size(), 3u);  // the publisher's kit had them all
}

// Both events carry the same seven parameters and differ in name alone. The value 0.0123 is fixed
// in the text, so it has to match the revenue in the test's table.
std::string ImpressionEvent(const std::string& name, const std::string& unit) {
  return R"(logEvent {"name":")" + name +
         R"(","params":[{"name":"ad_platform","type":"string","value":"SimMediation"},)"
         R"({"name":"ad_source","type":"string","value":"SimNetwork"},)"
         R"({"name":"ad_unit_name","type":"string","value":")" +
         unit +
         R"("},{"name":"ad_format","type":"string","value":"Default"},)"
         R"({"name":"value","type":"double","value":0.0123},)"
         R"({"name":"currency","type":"string","value":"USD"},)"
         R"({"name":"precision","type":"string","value":"estimated"}]})";
}

// The mediation network's own impressions, from start-up to a shown interstitial.
TEST_F(FirebaseManagerTest, AnImpressionWithRevenueBecomesTwoEventsWithSevenOrderedParameters) {
  struct Case {
    const char* label;
    // An empty optional is an impression reported without revenue, which must produce no event,
    // not one with a value of 0.
    std::optional<double> revenue;
    Strings events;
  };
  const std::vector<Case> cases = {
      {"with revenue",
       0.0123,
       {ImpressionEvent("ad_impression", "interstitial"),
        ImpressionEvent("custom_ad_impression", "interstitial")}},
      {"without revenue", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    platform::KitsSettings settings;
    // A full fill rate takes chance out of the load, so the interstitial is ready after the four
    // seconds below.
    settings.ads.interstitial.fillRate = 1.0;
    settings.ads.impression.revenue = c.revenue;
    StartUpAndSettle(settings);
    kits().Ads().Init("test-key");
    Frames(4 * kFps);
    ASSERT_TRUE(kits().Ads().IsInterstitialReady());
    kits().Ads().ShowInterstitial();
    Frames(2);
    EXPECT_EQ(Service(), c.events);
  }
}

TEST_F(FirebaseManagerTest, ImpressionsBeforeTheServiceIsUpAreNotForwarded) {
  platform::KitsSettings settings;
  // The run lasts four seconds and two frames, well short of the ten the check takes, so the
  // impression arrives while the result is still pending.
  settings.mobileAnalytics.checkSeconds = 10;
  settings.ads.interstitial.fillRate = 1.0;
  StartUp(settings);
  kits().Ads().Init("test-key");
  Frames(4 * kFps);
  kits().Ads().ShowInterstitial();
  Frames(2);
  EXPECT_FALSE(FirebaseManager::Instance().IsInitialized());
  EXPECT_EQ(Service(), Strings{});
}

TEST_F(FirebaseManagerTest, UserIdsGoToBothServicesOnceUpAndNeverToTheLog) {
  platform::LogCapture log;
  StartUp();
  FirebaseManager::Instance().SetUserID("early-id-41");  // lost, not kept for later
  Frames(60);
  FirebaseManager::Instance().SetUserID("player-id-42");

  EXPECT_EQ(testing::Lines(kits().Crashes().Recorder()), Strings{R"(setUserId {"id":"player-id-42"})"});
  // Filtered by call name because this recorder also holds bring-up calls such as
  // checkDependencies. The crash reporter's list is compared whole, so the id must be its one and
  // only call.
  EXPECT_EQ(testing::Lines(kits().Analytics().Recorder(), "setUserId"),
            Strings{R"(setUserId {"id":"player-id-42"})"});
  EXPECT_FALSE(log.Contains("early-id-41"));
  EXPECT_FALSE(log.Contains("player-id-42"));
}

TEST_F(FirebaseManagerTest, AThrowingServiceLeavesItDownAndTheGameRunning) {
  struct Case {
    const char* call;
    // Failing in the first two calls keeps the service down. Failing to switch collection on does
    // not: the manager still counts as initialized.
    bool up;
  };
  // A throwing event log or user id call is only that call's loss.
  for (const Case c : {Case{"checkDependencies", false}, Case{"defaultApp", false},
                       Case{"setCollectionEnabled", true}, Case{"logEvent", true}, Case{"setUserId", true}}) {
    SCOPED_TRACE(c.call);
    platform::LogCapture log;
    platform::KitsSettings settings;
    settings.mobileAnalytics.throws = {c.call};
    // The crash reporter fails in every case, so each run also shows that its exception stays
    // inside SetUserID.
    settings.crashReporter.throws = {"setUserId"};
    settings.ads.interstitial.fillRate = 1.0;
    EXPECT_NO_THROW({
      StartUpAndSettle(settings);
      FirebaseManager::Instance().SetUserID("player-id-42");
      kits().Ads().Init("test-key");
      Frames(4 * kFps);
      kits().Ads().ShowInterstitial();
      Frames(2);
      hub().SendBannerTapped();
    });
    EXPECT_EQ(FirebaseManager::Instance().IsInitialized(), c.up);
    // The id must not leak through an error line either, such as one written when the call that
    // carries it throws.
    EXPECT_FALSE(log.Contains("player-id-42"));
  }
}

}  // namespace
}  // namespace services
