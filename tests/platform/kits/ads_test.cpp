/*
 * Runs AdsKit frame by frame through initialisation, loading, showing and closing, with time
 * advanced only by Tick. The fixture builds a kit from settings, connects to its notifications and
 * writes each one as a string into a list, which the tests take and compare for both content and
 * order. Shows, closes and clicks report on a later Tick and not inside the call, so many tests
 * look at the list before and after a single frame. Other tests cover the random generator,
 * repeatable fills, calls set to throw, failing handlers, dropped connections and keeping the key
 * out of the output.
 */
#include "platform/kits/ads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/kits/random.h"

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kKey = "0123456ab";  // any key of the right form

// Settings where nothing happens by chance and every step takes whole seconds.
AdsSettings Quiet() {
  // Later tests count on these times: mediation is up after 1 s and the first ads are loaded 1 s
  // after that. A rewarded video then runs 10 s, or 600 frames, and an interstitial 5 s, or 300
  // frames.
  AdsSettings s;
  s.initDelaySeconds = 1.0;
  s.banner = {1.0, 1.0, -1.0};
  s.interstitial = {1.0, 1.0, 5.0};
  s.rewarded = {1.0, 1.0, 10.0, RewardedVideoResult::Finished};
  return s;
}

// An ads kit with every notification written into one list, in delivery order.
class AdsKitTest : public ::testing::Test {
 protected:
  void Make(const AdsSettings& settings, uint64_t seed = 1) {
    // Connections to the previous kit are let go while that kit still exists. m_Seen is not
    // cleared here, so a test that makes several kits has to Take between them.
    m_Connections.clear();
    m_Kit = std::make_unique<AdsKit>(settings, seed);
    m_Connections.push_back(m_Kit->OnInitialized([this] { m_Seen.push_back("ready"); }));
    m_Connections.push_back(m_Kit->OnRewardedVideoResult([this](RewardedVideoResult r) {
      m_Seen.push_back("rewarded:" + std::string(RewardedVideoResultName(r)));
    }));
    m_Connections.push_back(m_Kit->OnInterstitialClosed([this] { m_Seen.push_back("interstitialClosed"); }));
    m_Connections.push_back(m_Kit->OnBannerLoaded([this] { m_Seen.push_back("bannerLoaded"); }));
    m_Connections.push_back(m_Kit->OnBannerClicked([this] { m_Seen.push_back("bannerClicked"); }));
    m_Connections.push_back(
        m_Kit->OnImpression([this](const AdImpression& i) { m_Seen.push_back("impression:" + i.adUnit); }));
  }
  // Ticks until `seconds` have run, in 1/60 s frames.
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 1.0 - kFrame gives 59 even if the product comes out
    // just under it, where plain truncation could give 58.
    for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) m_Kit->Tick(kFrame);
  }
  // Returns the number of ticks up to and including the one that made `done` true, or -1 once the
  // limit of ten minutes of frames is reached. `done` is not asked before the first tick.
  int FramesUntil(const std::function<bool()>& done, int limit = 60 * 600) {
    for (int i = 1; i <= limit; ++i) {
      m_Kit->Tick(kFrame);
      if (done()) return i;
    }
    return -1;
  }
  // Leaves the list empty, so the next call returns only what arrived in between.
  std::vector<std::string> Take() { return std::exchange(m_Seen, {}); }
  // Initialised, with an interstitial and a rewarded video loaded.
  void MakeReady(const AdsSettings& settings) {
    Make(settings);
    m_Kit->Init(kKey);
    Run(settings.initDelaySeconds + 1.0);
    ASSERT_TRUE(m_Kit->IsRewardedVideoAvailable());
    ASSERT_TRUE(m_Kit->IsInterstitialReady());
    // Throws away the "ready" entry so that tests start from an empty list.
    Take();
  }

  std::unique_ptr<AdsKit> m_Kit;
  // Declared after m_Kit and therefore destroyed before it.
  std::vector<KitConnection> m_Connections;
  std::vector<std::string> m_Seen;
};

TEST(Pcg32, MatchesTheReferenceSequence) {
  // Pins the first outputs for one fixed pair of arguments, so a change in the arithmetic, which
  // would alter every seeded sequence, shows up here.
  Pcg32 rng(42, 54);
  EXPECT_EQ(rng.Next(), 0xa15c02b7u);
  EXPECT_EQ(rng.Next(), 0x7b47f409u);
  EXPECT_EQ(rng.Next(), 0xba1d3330u);
}

TEST_F(AdsKitTest, MediationComesUpAfterItsDelayOnce) {
  Make(Quiet());
  m_Kit->Init(kKey);
  // 59 frames, one short of the delay; the single Tick below is the 60th.
  Run(1.0 - kFrame);
  EXPECT_FALSE(m_Kit->IsMediationInitialized());
  EXPECT_TRUE(Take().empty());
  m_Kit->Tick(kFrame);
  EXPECT_TRUE(m_Kit->IsMediationInitialized());
  EXPECT_EQ(Take(), std::vector<std::string>{"ready"});

  LogCapture log;
  // A repeated Init is warned about and neither restarts the delay nor announces readiness again.
  m_Kit->Init(kKey);
  Run(2.0);
  EXPECT_EQ(Take(), std::vector<std::string>{});
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(AdsKitTest, MediationStaysDownWithoutKeyOrWhenInitFails) {
  AdsSettings failing = Quiet();
  failing.initSucceeds = false;
  const std::pair<AdsSettings, std::string> cases[] = {{Quiet(), ""}, {failing, kKey}};
  for (const auto& [settings, key] : cases) {
    LogCapture log;
    Make(settings);
    m_Kit->Init(key);
    Run(10);
    EXPECT_FALSE(m_Kit->IsMediationInitialized());
    EXPECT_FALSE(m_Kit->IsRewardedVideoAvailable());
    EXPECT_TRUE(Take().empty());
    // 600 frames pass and still there is one line, so the problem is reported once and not on
    // every tick.
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

TEST_F(AdsKitTest, NothingLoadsBeforeTheMediationIsUp) {
  Make(Quiet());
  Run(5);  // no Init
  EXPECT_FALSE(m_Kit->IsRewardedVideoAvailable());
  EXPECT_FALSE(m_Kit->IsInterstitialReady());
  // Capturing starts after the reads above, so the one warning counted belongs to LoadBanner. The
  // request is refused and not kept for later.
  LogCapture log;
  m_Kit->LoadBanner();
  Run(5);
  EXPECT_FALSE(m_Kit->IsBannerLoaded());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// How a shown rewarded video ends: its configured result after its duration,
// skipped when the player closes it, the result at once with FinishNow.
TEST_F(AdsKitTest, RewardedVideoReportsItsResult) {
  enum class Act { Wait, CloseEarly, FinishNow };
  struct Case {
    RewardedVideoResult configured;
    Act act;
    const char* expected;
    int framesToResult;  // after the first frame on screen (Wait) or after the act
  };
  // The video lasts 600 frames and the tick that delivers the impression is the first of them,
  // which leaves 599. Closing or finishing is reported on the very next tick, hence 1.
  const Case cases[] = {
      {RewardedVideoResult::Finished, Act::Wait, "rewarded:finished", 599},
      {RewardedVideoResult::Failed, Act::Wait, "rewarded:failed", 599},
      {RewardedVideoResult::Skipped, Act::Wait, "rewarded:skipped", 599},
      {RewardedVideoResult::Finished, Act::CloseEarly, "rewarded:skipped", 1},
      {RewardedVideoResult::Failed, Act::CloseEarly, "rewarded:skipped", 1},
      {RewardedVideoResult::Finished, Act::FinishNow, "rewarded:finished", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    AdsSettings s = Quiet();
    s.rewarded.result = c.configured;
    MakeReady(s);
    m_Kit->ShowRewardedVideo();
    EXPECT_TRUE(m_Kit->IsShowingRewarded());
    EXPECT_FALSE(m_Kit->IsRewardedVideoAvailable());  // used up
    EXPECT_TRUE(Take().empty());                      // nothing inside the call
    m_Kit->Tick(kFrame);
    EXPECT_EQ(Take(), std::vector<std::string>{"impression:rewarded_video"});
    EXPECT_NEAR(m_Kit->RewardedRemainingSeconds(), 10.0 - kFrame, 1e-4);
    if (c.act != Act::Wait) {
      Run(2.0);
      // Closing early wins over the configured result: a video set to fail is still reported as
      // skipped.
      c.act == Act::CloseEarly ? m_Kit->CloseRewardedEarly() : m_Kit->FinishNow();
      EXPECT_TRUE(m_Kit->IsShowingRewarded());  // until the next frame
    }
    EXPECT_EQ(FramesUntil([&] { return !m_Seen.empty(); }), c.framesToResult);
    EXPECT_EQ(Take(), std::vector<std::string>{c.expected});
    EXPECT_FALSE(m_Kit->IsShowingRewarded());
    // Loading the next video starts when this one ends and takes 1 s.
    Run(1.0);  // the next one loads
    EXPECT_TRUE(m_Kit->IsRewardedVideoAvailable());
  }
}

TEST_F(AdsKitTest, RewardedVideoShownWhileUnavailableFailsOnTheNextTick) {
  AdsSettings never = Quiet();
  // No load attempt succeeds, so five seconds of trying still leave nothing to show.
  never.rewarded.fillRate = 0;
  Make(never);
  m_Kit->Init(kKey);
  Run(5);
  EXPECT_EQ(Take(), std::vector<std::string>{"ready"});
  m_Kit->ShowRewardedVideo();
  EXPECT_TRUE(Take().empty());
  m_Kit->Tick(kFrame);
  // The caller gets a result even though nothing was shown, and there is no impression before it.
  EXPECT_EQ(Take(), std::vector<std::string>{"rewarded:failed"});
  EXPECT_FALSE(m_Kit->IsShowingRewarded());
}

TEST_F(AdsKitTest, SecondShowWhileOneIsOnScreenIsIgnored) {
  MakeReady(Quiet());
  m_Kit->ShowRewardedVideo();
  // Made after the first show, so just the two refused calls are counted. Rewarded videos and
  // interstitials share the screen: either kind blocks the other.
  LogCapture log;
  m_Kit->ShowRewardedVideo();
  m_Kit->ShowInterstitial();
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  // Outlasts the 10 s video; a refused show that had been queued would add entries to the list.
  Run(11);
  EXPECT_EQ(Take(), (std::vector<std::string>{"impression:rewarded_video", "rewarded:finished"}));
}

TEST_F(AdsKitTest, InterstitialClosesAfterItsDurationOrWhenClosed) {
  MakeReady(Quiet());
  m_Kit->ShowInterstitial();
  EXPECT_TRUE(m_Kit->IsShowingInterstitial());
  // No tick has passed since the show, so the full 5 s * 60 = 300 frames are counted, unlike the
  // 599 for the rewarded video.
  EXPECT_EQ(FramesUntil([&] { return !m_Kit->IsShowingInterstitial(); }), 300);
  EXPECT_EQ(Take(), (std::vector<std::string>{"impression:interstitial", "interstitialClosed"}));

  Run(1.0);
  ASSERT_TRUE(m_Kit->IsInterstitialReady());
  m_Kit->ShowInterstitial();
  Run(1.0);
  m_Kit->CloseInterstitial();
  m_Kit->Tick(kFrame);
  EXPECT_FALSE(m_Kit->IsShowingInterstitial());
  EXPECT_EQ(Take(), (std::vector<std::string>{"impression:interstitial", "interstitialClosed"}));
  // The notification is the same for both ways of closing; only the recorded event tells them
  // apart.
  EXPECT_EQ(m_Kit->Recorder().RecordsOf("interstitialClosed").back().args["early"], true);

  // Not ready (still reloading): nothing shows and nothing closes.
  m_Kit->ShowInterstitial();
  EXPECT_FALSE(m_Kit->IsShowingInterstitial());
  // Long enough for the reload to finish, so a show remembered from before would appear as an
  // impression.
  Run(10);
  EXPECT_TRUE(Take().empty());
}

TEST_F(AdsKitTest, BannerLoadsShowsAndTakesClicks) {
  AdsSettings s = Quiet();
  s.banner.autoClickSeconds = 3.0;
  Make(s);
  m_Kit->Init(kKey);
  // What the game does: ask for the banner from the ready notification and
  // show it once it has loaded.
  auto c1 = m_Kit->OnInitialized([this] { m_Kit->LoadBanner(); });
  // The handle has to be kept in a variable, since dropping it disconnects the handler.
  auto c2 = m_Kit->OnBannerLoaded([this] { m_Kit->ShowBanner(); });
  Run(1.0);
  EXPECT_EQ(Take(), std::vector<std::string>{"ready"});
  // The load was requested from the ready handler at frame 60, so it ends at frame 120, where the
  // second handler shows the banner.
  Run(1.0);
  EXPECT_TRUE(m_Kit->IsBannerLoaded());
  EXPECT_TRUE(m_Kit->IsBannerVisible());
  // The banner was shown from inside a notification; this further frame gives its impression time
  // to arrive.
  m_Kit->Tick(kFrame);
  EXPECT_EQ(Take(), (std::vector<std::string>{"bannerLoaded", "impression:banner"}));

  m_Kit->ClickBanner();
  m_Kit->Tick(kFrame);
  EXPECT_EQ(Take(), std::vector<std::string>{"bannerClicked"});
  Run(3.0);
  EXPECT_EQ(Take(), std::vector<std::string>{"bannerClicked"});  // the automatic one, once
  // A click that repeated every 3 s would be caught in these five seconds.
  Run(5.0);
  EXPECT_TRUE(Take().empty());

  m_Kit->HideBanner();
  EXPECT_FALSE(m_Kit->IsBannerVisible());
  // A click on a hidden banner is ignored, not saved until it shows again.
  m_Kit->ClickBanner();
  m_Kit->Tick(kFrame);
  EXPECT_TRUE(Take().empty());
}

TEST_F(AdsKitTest, ImpressionCarriesTheNetworksData) {
  AdsSettings s = Quiet();
  s.impression = {"NetA", "Inst7", 0.25, "exact"};
  MakeReady(s);
  std::vector<AdImpression> seen;
  auto c = m_Kit->OnImpression([&](const AdImpression& i) { seen.push_back(i); });
  m_Kit->ShowRewardedVideo();
  m_Kit->Tick(kFrame);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].adNetwork, "NetA");
  EXPECT_EQ(seen[0].adUnit, "rewarded_video");
  EXPECT_EQ(seen[0].instanceName, "Inst7");
  EXPECT_EQ(seen[0].revenue, 0.25);
  EXPECT_EQ(seen[0].precision, "exact");

  s.impression.revenue.reset();
  MakeReady(s);
  // MakeReady has built a new kit, so the handler must be connected again. Both handlers add to
  // the same list, which is why two entries are expected.
  auto c2 = m_Kit->OnImpression([&](const AdImpression& i) { seen.push_back(i); });
  m_Kit->ShowInterstitial();
  m_Kit->Tick(kFrame);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[1].revenue.has_value());
  // Unknown revenue is recorded as null and not as 0, which would read as an ad that earned
  // nothing.
  EXPECT_TRUE(m_Kit->Recorder().RecordsOf("impression").back().args["revenue"].is_null());
}

// When each load attempt fills: the same under the same seed, different under
// another, and about as often as the fill rate says.
TEST_F(AdsKitTest, FillIsDeterministicUnderTheSeed) {
  AdsSettings s = Quiet();
  s.rewarded = {0.5, 0.5, 0.0, RewardedVideoResult::Finished};
  // Each call builds a new kit, so runs with different seeds all start from frame 0 and their
  // frame lists can be compared directly.
  const auto availability = [&](uint64_t seed) {
    Make(s, seed);
    m_Kit->Init(kKey);
    std::vector<int> frames;  // frames at which a video became available
    // One minute of frames; at half a second per attempt that is room for about 120 attempts.
    for (int f = 0; f < 60 * 60; ++f) {
      m_Kit->Tick(kFrame);
      if (m_Kit->IsRewardedVideoAvailable()) {
        frames.push_back(f);
        m_Kit->ShowRewardedVideo();  // use it up; the next load starts when it ends
      }
    }
    return frames;
  };
  const std::vector<int> a = availability(11);
  EXPECT_EQ(availability(11), a);
  EXPECT_NE(availability(12), a);
  // ~120 attempts at a rate of one half: about a half of the time apart is filled.
  EXPECT_GT(a.size(), 40u);
  // Around 60 fills are expected. The seed is fixed, so the count is the same on every run and the
  // bounds cannot fail by luck.
  EXPECT_LT(a.size(), 80u);

  // The lambda captures `s` by reference, so the next call already uses this rate.
  s.rewarded.fillRate = 0.0;
  EXPECT_TRUE(availability(11).empty());
}

TEST_F(AdsKitTest, ThrowingSwitchMakesExactlyThatCallThrow) {
  // The keys must match the names that AdsKitCalls lists and that the `throws` setting takes. The
  // size check below makes a call added to the kit fail here until it gets an entry.
  const std::map<std::string, std::function<void(AdsKit&)>> calls = {
      {"init", [](AdsKit& k) { k.Init(kKey); }},
      {"isRewardedVideoAvailable", [](AdsKit& k) { (void)k.IsRewardedVideoAvailable(); }},
      {"showRewardedVideo", [](AdsKit& k) { k.ShowRewardedVideo(); }},
      {"isInterstitialReady", [](AdsKit& k) { (void)k.IsInterstitialReady(); }},
      {"showInterstitial", [](AdsKit& k) { k.ShowInterstitial(); }},
      {"loadBanner", [](AdsKit& k) { k.LoadBanner(); }},
      {"showBanner", [](AdsKit& k) { k.ShowBanner(); }},
      {"hideBanner", [](AdsKit& k) { k.HideBanner(); }},
      {"hookInitialized", [](AdsKit& k) { (void)k.OnInitialized([] {}); }},
      {"hookRewardedVideoResult",
       [](AdsKit& k) { (void)k.OnRewardedVideoResult([](RewardedVideoResult) {}); }},
      {"hookInterstitialClosed", [](AdsKit& k) { (void)k.OnInterstitialClosed([] {}); }},
      {"hookBannerLoaded", [](AdsKit& k) { (void)k.OnBannerLoaded([] {}); }},
      {"hookBannerClicked", [](AdsKit& k) { (void)k.OnBannerClicked([] {}); }},
      {"hookImpression", [](AdsKit& k) { (void)k.OnImpression([](const AdImpression&) {}); }},
  };
  ASSERT_EQ(calls.size(), AdsKitCalls().size());
  // Most calls come without a finished Init and may warn; this keeps those lines out of the test
  // output.
  LogCapture quiet;
  for (const std::string_view name : AdsKitCalls()) {
    SCOPED_TRACE(name);
    AdsSettings s = Quiet();
    s.throws.emplace(name);
    AdsKit kit(s, 1);
    // Every call runs against every setting, 14 * 14 = 196 pairs, so a switch that also affected a
    // neighbouring call would be noticed.
    for (const auto& [call, invoke] : calls) {
      ASSERT_TRUE(calls.contains(std::string(name)));
      if (call == name)
        EXPECT_THROW(invoke(kit), KitError);
      else
        EXPECT_NO_THROW(invoke(kit)) << call;
    }
  }
}

TEST_F(AdsKitTest, ThrowingHandlerIsLoggedAndOthersStillRun) {
  Make(Quiet());
  auto bad = m_Kit->OnInitialized([] { throw std::runtime_error("boom"); });
  int later = 0;
  // Connected after the throwing handler, so it counts only if delivery goes on past the
  // exception.
  auto good = m_Kit->OnInitialized([&] { ++later; });
  LogCapture log;
  m_Kit->Init(kKey);
  EXPECT_NO_THROW(Run(1.0));
  EXPECT_EQ(later, 1);
  EXPECT_EQ(Take(), std::vector<std::string>{"ready"});
  EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(AdsKitTest, DroppedConnectionHearsNothing) {
  MakeReady(Quiet());
  int heard = 0;
  {
    // Dropped at the end of this block, while the interstitial is still on screen and its close
    // has yet to come. The fixture's own connection stays and shows that the notification was
    // really sent.
    auto c = m_Kit->OnInterstitialClosed([&] { ++heard; });
    m_Kit->ShowInterstitial();
  }
  Run(6);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"impression:interstitial", "interstitialClosed"}));
}

TEST_F(AdsKitTest, KeyAppearsInNoLogLineNorEventLine) {
  const std::string key = "c0ffee123";
  const auto file = std::filesystem::temp_directory_path() / "kerbside_ads_kit_key_test.jsonl";
  LogCapture log;
  {
    // The block ends the kit's life, along with the sink handed to it, before the file is read
    // back.
    AdsSettings s = Quiet();
    s.appKey = key;
    AdsKit kit(s, 1, std::make_shared<KitSink>(file));
    auto c = kit.OnInitialized([&] { kit.LoadBanner(); });
    kit.Init(key);
    kit.Init(key);  // a second request is warned about
    // Five seconds cover the start and the first loads, so the shows below have ads to work with.
    for (int i = 0; i < 60 * 5; ++i) kit.Tick(kFrame);
    kit.ShowBanner();
    kit.ShowRewardedVideo();
    kit.CloseRewardedEarly();
    // Comes while the rewarded video is still on screen, so the refusal path is searched for the
    // key as well.
    kit.ShowInterstitial();
    for (int i = 0; i < 60 * 20; ++i) kit.Tick(kFrame);
    ASSERT_FALSE(kit.Recorder().Records().empty());
  }
  // Without lines to search, the loop below would pass while proving nothing; the line count after
  // the file loop guards against the same.
  ASSERT_FALSE(log.Lines().empty());
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
  std::ifstream in(file);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    EXPECT_EQ(line.find(key), std::string::npos) << line;
  }
  EXPECT_GT(lines, 5);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace platform
