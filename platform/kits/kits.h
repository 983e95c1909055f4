#pragma once
// The process's platform kits, found by game code through Kits::Current().
//
// The engine (or headless runner) builds one Kits at start-up from the kits
// settings file, installs it with a ScopedKits for the run and calls Tick once
// per frame with the unscaled frame time. Tests build their own from settings
// of their choosing (kits that throw, a service that never comes up) and
// install it the same way; scopes nest and restore the previous kits.
// With nothing installed, Current() gives a fallback built from the default
// settings with no event files; ResetFallback() drops it between tests.
#include <filesystem>
#include <memory>

#include "platform/kits/ads.h"
#include "platform/kits/analytics.h"
#include "platform/kits/settings.h"
#include "platform/kits/sink.h"

namespace platform {

class Kits {
 public:
  explicit Kits(KitsSettings settings = {}, const KitSinks& sinks = {});
  Kits(const Kits&) = delete;
  Kits& operator=(const Kits&) = delete;

  // Settings from `settingsFile` (errors logged, defaults kept); event lines to
  // one file per kit in `sinkDirectory`, or all to `sharedSinkFile` when given.
  static std::unique_ptr<Kits> FromFiles(const std::filesystem::path& settingsFile,
                                         const std::filesystem::path& sinkDirectory,
                                         const std::filesystem::path& sharedSinkFile = {});

  static Kits& Current();
  static void ResetFallback();

  // The settings the kits were built from (the mediation key lives here).
  const KitsSettings& Settings() const { return m_Settings; }

  AdsKit& Ads() { return m_Ads; }
  PublisherAnalyticsKit& Publisher() { return m_Publisher; }
  MobileAnalytics& Analytics() { return m_Analytics; }
  CrashReporter& Crashes() { return m_Crashes; }
  SocialAppEvents& Social() { return m_Social; }
  AttributionClient& Attribution() { return m_Attribution; }

  // Advances the kits that run on time (ads, social client, dependency check).
  void Tick(float unscaledDt);

 private:
  friend class ScopedKits;

  KitsSettings m_Settings;
  AdsKit m_Ads;
  PublisherAnalyticsKit m_Publisher;
  MobileAnalytics m_Analytics;
  CrashReporter m_Crashes;
  SocialAppEvents m_Social;
  AttributionClient m_Attribution;
};

// Makes `kits` the current kits while alive.
class ScopedKits {
 public:
  explicit ScopedKits(Kits& kits);
  ~ScopedKits();
  ScopedKits(const ScopedKits&) = delete;
  ScopedKits& operator=(const ScopedKits&) = delete;

 private:
  Kits* m_Previous;
};

}  // namespace platform
