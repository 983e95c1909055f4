/*
 * Drives the simulated analytics, crash, attribution, social and ads kits the way the game does,
 * then checks three outlets: the sink's JSON lines, the in-memory recorder, and the count of
 * dropped calls. Time moves only by hand, through Time::BeginFrame for frame numbers and Tick for
 * delays, so the timed cases need no real waiting. The dependency check takes one more step: its
 * result sits in the main-thread queue until a test drains it. Because clock, queue and current
 * kits are shared across the process, the fixture resets them around each test.
 */
#include "platform/kits/analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/main_thread.h"
#include "platform/base/time.h"
#include "platform/kits/kits.h"

namespace platform {
namespace {

// Gives each test a folder under its own name and deletes what an earlier run left there. The
// folder itself is not created, and a second call in the same test would wipe files already
// written, so keep the returned path. It must run inside a test, because current_test_info() is
// null elsewhere.
std::filesystem::path TempDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto dir = std::filesystem::temp_directory_path() / "kerbside_kits_test" / info->name();
  std::filesystem::remove_all(dir);
  return dir;
}

// A file that cannot be opened gives an empty vector, the same as an empty file, so existence has
// to be checked separately where it matters.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class AnalyticsKitsTest : public ::testing::Test {
 protected:
  // Starts from frame zero and an empty queue, so the frame numbers and drain counts expected
  // below are absolute.
  void SetUp() override {
    Time::Reset();
    ClearMainThreadQueue();
  }
  void TearDown() override {
    ClearMainThreadQueue();
    Time::Reset();
    // The fallback that Kits::Current() hands out outlives a single test, so it is reset here to
    // keep one test's calls from the next.
    Kits::ResetFallback();
  }
};

// The game's calls across all kits, as lines of the one shared file: in call
// order, with their arguments' types and the frame they came in.
TEST_F(AnalyticsKitsTest, SharedSinkWritesEveryCallInOrder) {
  const auto file = TempDir() / "events.jsonl";
  KitsSettings settings;
  settings.mobileAnalytics.checkSeconds = 0;
  {
    // The kits live in this inner block so that they and their sink are gone before the file is
    // read back; the check then does not depend on when lines are flushed.
    Kits kits(settings, KitSinks::Shared(file));
    Time::BeginFrame();
    kits.Publisher().LevelStarted(3);
    kits.Publisher().LevelCompleted(3, PublisherParams{{"Duration", 12.5}});
    kits.Publisher().CustomEvent("rw_ad_impression", 3,
                                 PublisherParams{{"source", "CoinRewardX"}, {"star", 4}});
    Time::BeginFrame();
    kits.Publisher().Transaction("money", 4, -200, 1100, "RepairCar");
    // Event parameters are a list whose entries carry their type, unlike the plain object of
    // PublisherParams. The explicit int64_t picks the type, and the expected line shows it as
    // "int64" beside "string" and "double".
    kits.Analytics().LogEvent("money_earned",
                              {{"count", int64_t{100}}, {"source", "CoinPickup"}, {"value", 0.5}});
    kits.Crashes().SetUserId("u1");
    kits.Attribution().TrackEvent("q4tnw2");
  }
  // Whole lines are compared, so key order, number formatting and the omission of types for
  // publisher parameters are all pinned. Changing the writer's layout means changing these
  // strings.
  EXPECT_EQ(
      Lines(file),
      (std::vector<std::string>{
          R"({"kit":"publisherAnalytics","call":"levelStarted","args":{"level":3},"frame":1})",
          R"({"kit":"publisherAnalytics","call":"levelCompleted","args":{"level":3,"params":{"Duration":12.5}},"frame":1})",
          R"({"kit":"publisherAnalytics","call":"customEvent","args":{"name":"rw_ad_impression","level":3,"params":{"source":"CoinRewardX","star":4}},"frame":1})",
          R"({"kit":"publisherAnalytics","call":"transaction","args":{"type":"money","level":4,"amount":-200,"finalAmount":1100,"source":"RepairCar"},"frame":2})",
          R"({"kit":"mobileAnalytics","call":"logEvent","args":{"name":"money_earned","params":[{"name":"count","type":"int64","value":100},{"name":"source","type":"string","value":"CoinPickup"},{"name":"value","type":"double","value":0.5}]},"frame":2})",
          R"({"kit":"crashReporter","call":"setUserId","args":{"id":"u1"},"frame":2})",
          R"({"kit":"attribution","call":"trackEvent","args":{"token":"q4tnw2"},"frame":2})",
      }));
}

TEST_F(AnalyticsKitsTest, PerKitSinksGetOnlyTheirOwnLines) {
  const auto dir = TempDir();
  {
    Kits kits({}, KitSinks::PerKit(dir));
    kits.Publisher().LevelFailed(2);
    kits.Attribution().TrackEvent("h8dcya");
    kits.Publisher().LevelStarted(2);
  }
  const auto publisher = Lines(dir / "kits_publisherAnalytics.jsonl");
  ASSERT_EQ(publisher.size(), 2u);
  EXPECT_NE(publisher[0].find("\"levelFailed\""), std::string::npos);
  EXPECT_NE(publisher[1].find("\"levelStarted\""), std::string::npos);
  EXPECT_EQ(Lines(dir / "kits_attribution.jsonl").size(), 1u);
  // This holds for a missing file as well as an empty one; the existence check on the ads file is
  // what shows that a kit without calls still gets its file.
  EXPECT_TRUE(Lines(dir / "kits_socialAppEvents.jsonl").empty());
  EXPECT_TRUE(std::filesystem::exists(dir / "kits_ads.jsonl"));
}

TEST_F(AnalyticsKitsTest, UnopenableSinkIsNamedOnceAndCallsGoOn) {
  const auto dir = TempDir();
  // A folder standing at the sink's path makes opening fail whatever rights the user has, which a
  // read-only file would not do for root.
  std::filesystem::create_directories(dir / "taken");
  LogCapture log;
  auto sink = std::make_shared<KitSink>(dir / "taken");  // a folder, not a file
  PublisherAnalyticsKit kit({}, sink);
  kit.LevelStarted(1);
  // Counted after both the construction and a call, so the failure may be reported at either point
  // but not at both.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains((dir / "taken").string()));
  // Recording in memory does not depend on the sink: the call is kept although no file could take
  // it.
  EXPECT_EQ(kit.Recorder().Records().size(), 1u);
}

TEST_F(AnalyticsKitsTest, LongPlayKeepsAWindowInMemoryAndEveryCallInTheFile) {
  const auto dir = TempDir();
  // With a window of W this is 3W + 7 calls, numbered 0 to 3W + 6. The newest W stay, so the front
  // is number 2W + 7, which is also how many were dropped.
  const size_t calls = KitRecorder::kWindow * 3 + 7;
  {
    auto sink = std::make_shared<KitSink>(dir / "calls.jsonl");
    KitRecorder recorder("publisherAnalytics", sink);
    for (size_t i = 0; i < calls; ++i) recorder.Record("levelStarted", {{"level", i}});
    ASSERT_EQ(recorder.Records().size(), KitRecorder::kWindow);
    EXPECT_EQ(recorder.Records().back().args["level"], calls - 1);
    EXPECT_EQ(recorder.Records().front().args["level"], calls - KitRecorder::kWindow);
    EXPECT_EQ(recorder.Dropped(), calls - KitRecorder::kWindow);

    // An explicit capture keeps everything until it is switched off again.
    recorder.SetCaptureAll(true);
    for (size_t i = 0; i < 10; ++i) recorder.Record("levelCompleted");
    EXPECT_EQ(recorder.Records().size(), KitRecorder::kWindow + 10);
    // Switching capture off trims at once, back from W + 10 to W records, without waiting for
    // another call.
    recorder.SetCaptureAll(false);
    EXPECT_EQ(recorder.Records().size(), KitRecorder::kWindow);
  }
  // Trimming touches memory only, so the file holds the first run and the ten captured calls as
  // well.
  EXPECT_EQ(Lines(dir / "calls.jsonl").size(), calls + 10);
}

TEST_F(AnalyticsKitsTest, PublisherKitThatIsDownDropsEverything) {
  PublisherAnalyticsSettings down;
  down.up = false;
  PublisherAnalyticsKit kit(down);
  EXPECT_FALSE(kit.IsInitialized());
  EXPECT_EQ(kit.UserId(), "");
  kit.LevelStarted(1);
  kit.CustomEvent("shopOpen", 1);
  kit.Transaction("money", 1, 5, 5, "CoinPickup");
  EXPECT_TRUE(kit.Recorder().Records().empty());
  // Only the three event calls count as dropped; asking a kit that is down for its state or user
  // id does not.
  EXPECT_EQ(kit.DroppedCount(), 3);

  PublisherAnalyticsKit up({});
  EXPECT_TRUE(up.IsInitialized());
  EXPECT_EQ(up.UserId(), "sim-user-0001");
}

// The result of the dependency check reaches the game only when the main
// thread drains its queue: never inside the call, never inside a Tick.
TEST_F(AnalyticsKitsTest, DependencyCheckIsDeliveredThroughTheMainThreadQueue) {
  struct Case {
    DependencyStatus status;
    double checkSeconds;
    // Number of 1/60 s ticks that use up checkSeconds: 0.5 s takes 30, and 0 s takes none because
    // the result is queued by the call itself.
    int ticksBeforePosted;
  };
  const Case cases[] = {
      {DependencyStatus::Available, 0.0, 0},
      {DependencyStatus::Available, 0.5, 30},
      {DependencyStatus::Missing, 0.5, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DependencyStatusName(c.status));
    ClearMainThreadQueue();
    MobileAnalyticsSettings s;
    s.dependencies = c.status;
    s.checkSeconds = c.checkSeconds;
    MobileAnalytics kit(s);
    std::vector<DependencyStatus> results;
    kit.CheckAndFixDependencies([&](DependencyStatus r) { results.push_back(r); });
    // Draining comes before each tick, so the last drain in the loop sees 29 ticks and must find
    // nothing. The 30th tick posts the result, which the checks below still see as undelivered.
    for (int i = 0; i < c.ticksBeforePosted; ++i) {
      EXPECT_EQ(DrainMainThreadQueue(), 0) << "tick " << i;
      kit.Tick(1.0f / 60.0f);
    }
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(kit.DefaultApp(), nullptr);
    EXPECT_EQ(DrainMainThreadQueue(), 1);
    EXPECT_EQ(results, std::vector<DependencyStatus>{c.status});
    // The app exists only after an Available result has been delivered; Missing is delivered too
    // but leaves it null.
    EXPECT_EQ(kit.DefaultApp() != nullptr, c.status == DependencyStatus::Available);
  }
}

TEST_F(AnalyticsKitsTest, DependencyResultOutlivingItsKitIsDropped) {
  bool called = false;
  {
    MobileAnalyticsSettings s;
    s.checkSeconds = 0;
    MobileAnalytics kit(s);
    kit.CheckAndFixDependencies([&](DependencyStatus) { called = true; });
  }
  // The queued task still runs and is counted, but it must notice that its kit is gone and leave
  // the callback alone.
  EXPECT_EQ(DrainMainThreadQueue(), 1);
  EXPECT_FALSE(called);
}

TEST_F(AnalyticsKitsTest, MobileEventsWithCollectionOffAreDropped) {
  MobileAnalyticsSettings off;
  off.collectionEnabled = false;
  MobileAnalytics kit(off);
  kit.LogEvent("early");
  EXPECT_EQ(kit.DroppedCount(), 1);
  kit.SetAnalyticsCollectionEnabled(true);
  kit.LogEvent("later");
  // Turning collection on does not bring back the event dropped earlier; only the later one is
  // recorded.
  const auto events = kit.Recorder().RecordsOf("logEvent");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].args["name"], "later");
  EXPECT_TRUE(events[0].args["params"].empty());
}

TEST_F(AnalyticsKitsTest, SocialClientTakesEventsOnlyOnceInitialised) {
  struct Case {
    bool succeeds;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.succeeds);
    LogCapture log;
    SocialAppEventsSettings s;
    s.initSucceeds = c.succeeds;
    s.initDelaySeconds = 0.5;
    SocialAppEvents kit(s);
    int completions = 0;
    kit.Init([&] { ++completions; });
    kit.LogAppEvent("time_spent_3");
    // 29 ticks stay just short of the 0.5 s delay; the next one completes it. The completion runs
    // inside that Tick, with no drain of the main-thread queue.
    for (int i = 0; i < 29; ++i) kit.Tick(1.0f / 60.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(kit.IsInitialized());
    kit.Tick(1.0f / 60.0f);
    EXPECT_EQ(completions, 1);  // the completion runs whether or not it worked
    EXPECT_EQ(kit.IsInitialized(), c.succeeds);
    kit.ActivateApp();
    kit.LogAppEvent("rewarded_watched_2", 1.5, {{"source", "Repair"}});
    if (c.succeeds) {
      const auto events = kit.Recorder().RecordsOf("logAppEvent");
      ASSERT_EQ(events.size(), 1u);
      EXPECT_EQ(events[0].args.dump(),
                R"({"name":"rewarded_watched_2","value":1.5,"params":{"source":"Repair"}})");
      EXPECT_EQ(kit.Recorder().RecordsOf("activateApp").size(), 1u);
      EXPECT_EQ(kit.DroppedCount(), 1);
    } else {
      EXPECT_TRUE(kit.Recorder().RecordsOf("logAppEvent").empty());
      // All three calls are lost when initialisation fails: the event before it, the activation
      // and the event after it. On success only the first is lost.
      EXPECT_EQ(kit.DroppedCount(), 3);
    }
  }
}

TEST_F(AnalyticsKitsTest, ThrowingSwitchMakesExactlyThatCallThrow) {
  using Call = std::function<void(Kits&)>;
  // Ties a kit's own list of call names to its throw switches and to a way of making each call.
  struct KitCalls {
    std::span<const std::string_view> names;
    std::function<ThrowSwitches&(KitsSettings&)> switches;
    std::map<std::string, Call> calls;
  };
  const std::vector<KitCalls> kits = {
      {PublisherAnalyticsCalls(),
       [](KitsSettings& s) -> ThrowSwitches& { return s.publisherAnalytics.throws; },
       {{"isInitialized", [](Kits& k) { (void)k.Publisher().IsInitialized(); }},
        {"userId", [](Kits& k) { (void)k.Publisher().UserId(); }},
        {"levelStarted", [](Kits& k) { k.Publisher().LevelStarted(1); }},
        {"levelCompleted", [](Kits& k) { k.Publisher().LevelCompleted(1); }},
        {"levelFailed", [](Kits& k) { k.Publisher().LevelFailed(1); }},
        {"customEvent", [](Kits& k) { k.Publisher().CustomEvent("e", 1); }},
        {"transaction", [](Kits& k) { k.Publisher().Transaction("money", 1, 1, 1, "CoinPickup"); }}}},
      {MobileAnalyticsCalls(),
       [](KitsSettings& s) -> ThrowSwitches& { return s.mobileAnalytics.throws; },
       {{"checkDependencies", [](Kits& k) { k.Analytics().CheckAndFixDependencies({}); }},
        {"defaultApp", [](Kits& k) { (void)k.Analytics().DefaultApp(); }},
        {"logEvent", [](Kits& k) { k.Analytics().LogEvent("e"); }},
        {"setUserId", [](Kits& k) { k.Analytics().SetUserId("u"); }},
        {"setCollectionEnabled", [](Kits& k) { k.Analytics().SetAnalyticsCollectionEnabled(true); }}}},
      {CrashReporterCalls(),
       [](KitsSettings& s) -> ThrowSwitches& { return s.crashReporter.throws; },
       {{"setUserId", [](Kits& k) { k.Crashes().SetUserId("u"); }}}},
      {SocialAppEventsCalls(),
       [](KitsSettings& s) -> ThrowSwitches& { return s.socialAppEvents.throws; },
       {{"isInitialized", [](Kits& k) { (void)k.Social().IsInitialized(); }},
        {"init", [](Kits& k) { k.Social().Init({}); }},
        {"activateApp", [](Kits& k) { k.Social().ActivateApp(); }},
        {"logAppEvent", [](Kits& k) { k.Social().LogAppEvent("e"); }}}},
      {AttributionCalls(),
       [](KitsSettings& s) -> ThrowSwitches& { return s.attribution.throws; },
       {{"trackEvent", [](Kits& k) { k.Attribution().TrackEvent("t"); }}}},
  };
  LogCapture quiet;
  for (const KitCalls& kit : kits) {
    // Equal sizes plus the lookup of each name keep this table in step with the kit's list, so a
    // call added to the kit without an entry here fails the test.
    ASSERT_EQ(kit.calls.size(), kit.names.size());
    for (const std::string_view name : kit.names) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(kit.calls.contains(std::string(name)));
      // Fresh settings and kits for each name, so exactly one switch is on while all of that kit's
      // calls are tried.
      KitsSettings s;
      kit.switches(s).emplace(name);
      Kits under(s);
      for (const auto& [call, invoke] : kit.calls) {
        if (call == name)
          EXPECT_THROW(invoke(under), KitError);
        else
          EXPECT_NO_THROW(invoke(under)) << call;
      }
    }
  }
}

TEST_F(AnalyticsKitsTest, ScopedKitsNestAndFallBack) {
  Kits& fallback = Kits::Current();
  EXPECT_EQ(&Kits::Current(), &fallback);
  Kits outer, inner;
  {
    ScopedKits a(outer);
    EXPECT_EQ(&Kits::Current(), &outer);
    {
      ScopedKits b(inner);
      EXPECT_EQ(&Kits::Current(), &inner);
    }
    // Leaving a scope restores the kits that were current before it, not the fallback; that
    // returns only when the outermost scope ends.
    EXPECT_EQ(&Kits::Current(), &outer);
  }
  EXPECT_EQ(&Kits::Current(), &fallback);
}

TEST_F(AnalyticsKitsTest, KitsTickDrivesEveryTimedKit) {
  KitsSettings s;
  s.ads.appKey = "0123456ab";
  s.ads.initDelaySeconds = 0.5;
  s.socialAppEvents.initDelaySeconds = 0.5;
  s.mobileAnalytics.checkSeconds = 0.5;
  Kits kits(s);
  kits.Ads().Init(kits.Settings().ads.appKey);
  kits.Social().Init({});
  kits.Analytics().CheckAndFixDependencies({});
  // 30 ticks of 1/60 s cover the 0.5 s given to all three kits.
  for (int i = 0; i < 30; ++i) kits.Tick(1.0f / 60.0f);
  // The dependency result is only queued by the last tick, so DefaultApp() would still be null
  // without this drain.
  DrainMainThreadQueue();
  EXPECT_TRUE(kits.Ads().IsMediationInitialized());
  EXPECT_TRUE(kits.Social().IsInitialized());
  EXPECT_NE(kits.Analytics().DefaultApp(), nullptr);
}

}  // namespace
}  // namespace platform
