#pragma once
// Simulated analytics services: the publisher's analytics kit, the mobile
// analytics service with its crash reporter, the social network's app-event
// client and the install-attribution client.
//
// Contracts:
// - Each kit records every call it accepts (KitRecorder: in memory and as a
//   JSON line in its sink), in call order, stamped with the engine frame.
// - Availability comes from the kits settings: a publisher's kit that is not up
//   and a mobile service with collection off drop what they are given; the
//   social client drops app events until it is initialised. Dropped calls are
//   counted, not recorded.
// - A call whose "throws" switch is on throws KitError; otherwise calls never
//   throw, and a throwing completion handler is logged, not passed on.
// - All calls come from the main thread; the mobile service's dependency check
//   and the social client's initialisation complete later (the check through
//   the main-thread queue, the initialisation inside Tick).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/kits/settings.h"
#include "platform/kits/sink.h"
#include "platform/kits/types.h"

namespace platform {

// --- Publisher's analytics kit ---

using PublisherParamValue = std::variant<std::string, int32_t, double>;
// A parameter set, kept in the order given.
using PublisherParams = std::vector<std::pair<std::string, PublisherParamValue>>;

class PublisherAnalyticsKit {
 public:
  explicit PublisherAnalyticsKit(PublisherAnalyticsSettings settings,
                                 std::shared_ptr<KitSink> sink = nullptr);

  // Whether the kit's core object exists ("up" in the settings).
  bool IsInitialized() const;
  std::string UserId() const;

  void LevelStarted(int32_t level, const std::optional<PublisherParams>& params = std::nullopt);
  void LevelCompleted(int32_t level, const std::optional<PublisherParams>& params = std::nullopt);
  void LevelFailed(int32_t level, const std::optional<PublisherParams>& params = std::nullopt);
  void CustomEvent(std::string_view name, int32_t level,
                   const std::optional<PublisherParams>& params = std::nullopt);
  void Transaction(std::string_view type, int32_t level, int64_t amount, int64_t finalAmount,
                   std::string_view source);

  int DroppedCount() const { return m_Dropped; }
  const KitRecorder& Recorder() const { return m_Recorder; }
  KitRecorder& Recorder() { return m_Recorder; }

 private:
  bool Accept(std::string_view call);  // throws when switched on; false when down
  void Level(std::string_view call, int32_t level, const std::optional<PublisherParams>& params);

  PublisherAnalyticsSettings m_Settings;
  KitRecorder m_Recorder;
  int m_Dropped = 0;
};

// --- Mobile analytics service ---

using AnalyticsParamValue = std::variant<std::string, int64_t, double>;
struct AnalyticsParameter {
  std::string name;
  AnalyticsParamValue value;
};

// The service's app handle; it exists once a dependency check has come back
// available.
struct AnalyticsApp {
  std::string name;
};

class MobileAnalytics {
 public:
  explicit MobileAnalytics(MobileAnalyticsSettings settings, std::shared_ptr<KitSink> sink = nullptr);
  MobileAnalytics(const MobileAnalytics&) = delete;
  MobileAnalytics& operator=(const MobileAnalytics&) = delete;

  // Checks (and "fixes") the service's dependencies. `done` runs on the main
  // thread through PostToMainThread, "checkSeconds" after the call (posted on
  // the Tick that reaches it; at once when 0), never inside this call. A kit
  // destroyed before then drops the result.
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
  // Null until a check has delivered Available.
  std::shared_ptr<const AnalyticsApp> DefaultApp() const;

  void SetAnalyticsCollectionEnabled(bool enabled);
  bool IsCollectionEnabled() const { return m_CollectionEnabled; }
  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
  void SetUserId(std::string_view id);

  void Tick(float unscaledDt);

  int DroppedCount() const { return m_Dropped; }
  const KitRecorder& Recorder() const { return m_Recorder; }
  KitRecorder& Recorder() { return m_Recorder; }

 private:
  struct PendingCheck {
    double remaining;
    std::function<void(DependencyStatus)> done;
  };
  void ThrowIf(std::string_view call) const;
  void PostResult(std::function<void(DependencyStatus)> done);

  MobileAnalyticsSettings m_Settings;
  KitRecorder m_Recorder;
  bool m_CollectionEnabled;
  std::shared_ptr<const AnalyticsApp> m_App;
  std::vector<PendingCheck> m_Checks;
  int m_Dropped = 0;
  // Posted results hold a weak reference, so a result outliving the kit is dropped.
  std::shared_ptr<MobileAnalytics*> m_Self;
};

// --- Crash reporter ---

class CrashReporter {
 public:
  explicit CrashReporter(CrashReporterSettings settings, std::shared_ptr<KitSink> sink = nullptr);

  void SetUserId(std::string_view id);
  const std::string& UserId() const { return m_UserId; }

  const KitRecorder& Recorder() const { return m_Recorder; }
  KitRecorder& Recorder() { return m_Recorder; }

 private:
  CrashReporterSettings m_Settings;
  KitRecorder m_Recorder;
  std::string m_UserId;
};

// --- Social network's app events ---

using SocialParamValue = std::variant<std::string, int64_t, double>;
using SocialParams = std::vector<std::pair<std::string, SocialParamValue>>;

class SocialAppEvents {
 public:
  explicit SocialAppEvents(SocialAppEventsSettings settings, std::shared_ptr<KitSink> sink = nullptr);

  bool IsInitialized() const;
  // Starts the client; after "initDelaySeconds" (inside Tick) it is
  // initialised, unless "initSucceeds" is off or this is one of the first
  // "initFailures" starts, and `onInitComplete` runs either way. `onHideGame` (the client covering the game)
  // never runs here.
  void Init(std::function<void()> onInitComplete, std::function<void(bool gameShown)> onHideGame = {});
  void ActivateApp();
  void LogAppEvent(std::string_view name, std::optional<double> value = std::nullopt,
                   const SocialParams& params = {});

  void Tick(float unscaledDt);

  int DroppedCount() const { return m_Dropped; }
  const KitRecorder& Recorder() const { return m_Recorder; }
  KitRecorder& Recorder() { return m_Recorder; }

 private:
  void ThrowIf(std::string_view call) const;

  SocialAppEventsSettings m_Settings;
  KitRecorder m_Recorder;
  bool m_Initialized = false;
  uint64_t m_FailedStarts = 0;
  std::optional<double> m_InitRemaining;
  std::vector<std::function<void()>> m_InitCallbacks;
  int m_Dropped = 0;
};

// --- Install attribution ---

class AttributionClient {
 public:
  explicit AttributionClient(AttributionSettings settings, std::shared_ptr<KitSink> sink = nullptr);

  void TrackEvent(std::string_view token);

  const KitRecorder& Recorder() const { return m_Recorder; }
  KitRecorder& Recorder() { return m_Recorder; }

 private:
  AttributionSettings m_Settings;
  KitRecorder m_Recorder;
};

}  // namespace platform
