#pragma once
// A small world for the analytics hub: a real engine stepping 1/60 s frames,
// simulated kits ticked once per frame as the runner does, a memory store and
// a remote-configuration kit of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/config.h"
#include "core/registry.h"
#include "platform/engine/engine.h"
#include "platform/kits/kits.h"
#include "platform/base/main_thread.h"
#include "platform/kits/remote_config.h"
#include "platform/store/store.h"
#include "platform/base/time.h"
#include "services/analytics.h"
#include "services/firebase_manager.h"

namespace services::testing {

// "call {args}" per record, oldest first; only `call` records when given.
inline std::vector<std::string> Lines(const platform::KitRecorder& recorder, std::string_view call = {}) {
  std::vector<std::string> out;
  for (const platform::KitRecord& r : recorder.Records())
    if (call.empty() || r.call == call) out.push_back(r.call + " " + r.args.dump());
  return out;
}

// Every call of every analytics kit throws.
inline platform::KitsSettings AllThrowing() {
  platform::KitsSettings s;
  auto fill = [](platform::ThrowSwitches& out, auto calls) {
    for (std::string_view c : calls) out.insert(std::string(c));
  };
  fill(s.publisherAnalytics.throws, platform::PublisherAnalyticsCalls());
  fill(s.mobileAnalytics.throws, platform::MobileAnalyticsCalls());
  fill(s.crashReporter.throws, platform::CrashReporterCalls());
  fill(s.socialAppEvents.throws, platform::SocialAppEventsCalls());
  fill(s.attribution.throws, platform::AttributionCalls());
  fill(s.ads.throws, platform::AdsKitCalls());
  return s;
}

class AnalyticsWorld : public ::testing::Test {
 protected:
  static constexpr int kFps = 60;

  AnalyticsWorld() { Reset(); }
  ~AnalyticsWorld() override { ShutDown(); }

  // The start-up order of the game: the hub first, then the configuration,
  // then the analytics-service glue. A second call starts a new run.
  void StartUp(platform::KitsSettings settings = {}) {
    ShutDown();
    m_Remote = std::make_unique<platform::RemoteConfigKit>();
    m_RemoteScope = std::make_unique<platform::RemoteConfigKit::ScopedCurrent>(*m_Remote);
    m_Kits = std::make_unique<platform::Kits>(std::move(settings));
    m_KitsScope = std::make_unique<platform::ScopedKits>(*m_Kits);
    m_Engine = std::make_unique<platform::Engine>();
    m_Ticker = std::make_unique<KitsTicker>(*m_Kits);
    m_Engine->AddSystem(*m_Ticker);
    Analytics::Instance().Init();
    core::Config::Instance().Init();
    FirebaseManager::Instance().Init();
  }

  // Start-up, then one second for the social client and the dependency check.
  void StartUpAndSettle(platform::KitsSettings settings = {}) {
    StartUp(std::move(settings));
    Frames(kFps);
  }

  void Frames(int n) { m_Engine->RunFrames(n); }
  // Steps until `seconds` of game time have passed since start-up.
  void RunUntil(int seconds) { Frames(seconds * kFps - int(platform::Time::FrameCount())); }

  // A remote configuration arriving; announced in the next frame.
  void LoadRemote(std::string_view json) { m_Remote->LoadFromText(json, "test"); }

  Analytics& hub() { return Analytics::Instance(); }
  platform::Kits& kits() { return *m_Kits; }
  std::vector<std::string> Publisher(std::string_view call = {}) {
    return Lines(m_Kits->Publisher().Recorder(), call);
  }
  std::vector<std::string> Service() { return Lines(m_Kits->Analytics().Recorder(), "logEvent"); }
  std::vector<std::string> Social() { return Lines(m_Kits->Social().Recorder(), "logAppEvent"); }
  void ClearRecords() {
    m_Kits->Publisher().Recorder().ClearRecords();
    m_Kits->Analytics().Recorder().ClearRecords();
    m_Kits->Social().Recorder().ClearRecords();
    m_Kits->Attribution().Recorder().ClearRecords();
    m_Kits->Crashes().Recorder().ClearRecords();
  }

  platform::Store m_Store;

 private:
  class KitsTicker : public platform::EngineSystem {
   public:
    explicit KitsTicker(platform::Kits& kits) : m_Kits(kits) {}
    void FrameStart(float dt) override { m_Kits.Tick(dt); }

   private:
    platform::Kits& m_Kits;
  };

  void ShutDown() {
    Analytics::ResetForTests();
    m_Engine.reset();
    m_Ticker.reset();
    m_KitsScope.reset();
    m_Kits.reset();
    Reset();
    m_RemoteScope.reset();
    m_Remote.reset();
  }

  static void Reset() {
    FirebaseManager::ResetForTests();
    core::Config::ResetForTests();
    core::Registry::ResetForTests();
    platform::ClearMainThreadQueue();
  }

  platform::Store::ScopedCurrent m_StoreScope{m_Store};
  std::unique_ptr<platform::RemoteConfigKit> m_Remote;
  std::unique_ptr<platform::RemoteConfigKit::ScopedCurrent> m_RemoteScope;
  std::unique_ptr<platform::Kits> m_Kits;
  std::unique_ptr<platform::ScopedKits> m_KitsScope;
  std::unique_ptr<KitsTicker> m_Ticker;
  std::unique_ptr<platform::Engine> m_Engine;
};

}  // namespace services::testing
