#pragma once
// Behaviour of the simulated platform kits, read from data/kits.json. Every
// field is optional; a missing one keeps its default. A malformed file or field
// logs one error naming the file and the field and falls back to the default.
// Values are never echoed in messages (the file holds the mediation key).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/types.h"

namespace platform {

// The longest wait a settings field may ask for; longer ones are cut to it.
inline constexpr double kMaxKitSeconds = 600.0;

// Names of the calls that a kit's "throws" switches can make throw.
using ThrowSwitches = std::set<std::string, std::less<>>;

struct AdsSettings {
  // Mediation application key handed to the kit's initialisation; never
  // logged. Its one home is the settings file: without it there is no key and
  // the mediation stays down.
  std::string appKey;
  std::string mediationName = "SimMediation";  // the network's own name, for impressions
  double initDelaySeconds = 1.5;
  bool initSucceeds = true;  // false: the mediation never comes up

  struct Banner {
    double loadSeconds = 1.0;
    double fillRate = 1.0;
    double autoClickSeconds = -1.0;  // < 0: never; else a click after this long on screen
  } banner;
  struct Interstitial {
    double loadSeconds = 2.0;  // per load attempt; an unfilled attempt is retried
    double fillRate = 0.9;
    double durationSeconds = 5.0;
  } interstitial;
  struct Rewarded {
    double loadSeconds = 2.0;
    double fillRate = 0.9;
    double durationSeconds = 15.0;  // until the result is reported
    RewardedVideoResult result = RewardedVideoResult::Finished;
  } rewarded;
  struct Impression {
    std::string adNetwork = "SimNetwork";
    std::string instanceName = "Default";
    std::optional<double> revenue = 0.0123;  // null in the file: impressions carry none
    std::string precision = "estimated";
  } impression;

  ThrowSwitches throws;
};

struct PublisherAnalyticsSettings {
  bool up = true;  // whether the kit's core object exists
  std::string userId = "sim-user-0001";
  ThrowSwitches throws;
};

struct MobileAnalyticsSettings {
  DependencyStatus dependencies = DependencyStatus::Available;
  double checkSeconds = 0.5;      // until the check's result is posted to the main thread
  bool collectionEnabled = true;  // before the game switches it
  ThrowSwitches throws;
};

struct CrashReporterSettings {
  ThrowSwitches throws;
};

struct SocialAppEventsSettings {
  bool initSucceeds = true;
  double initDelaySeconds = 0.2;
  uint64_t initFailures = 0;  // the first starts that fail before initSucceeds counts
  ThrowSwitches throws;
};

struct AttributionSettings {
  ThrowSwitches throws;
};

struct KitsSettings {
  uint64_t seed = 20240601;
  AdsSettings ads;
  PublisherAnalyticsSettings publisherAnalytics;
  MobileAnalyticsSettings mobileAnalytics;
  CrashReporterSettings crashReporter;
  SocialAppEventsSettings socialAppEvents;
  AttributionSettings attribution;

  // What was wrong with the file, one line each naming the file and the field
  // (each also logged); empty when it read cleanly or was missing.
  std::vector<std::string> problems;

  // Reads `file`. A missing file logs a warning and gives the defaults.
  static KitsSettings Load(const std::filesystem::path& file);
  // Reads JSON text; `fileName` names the source in error messages.
  static KitsSettings Parse(std::string_view text, std::string_view fileName);
};

// The call names each kit's "throws" object accepts.
std::span<const std::string_view> AdsKitCalls();
std::span<const std::string_view> PublisherAnalyticsCalls();
std::span<const std::string_view> MobileAnalyticsCalls();
std::span<const std::string_view> CrashReporterCalls();
std::span<const std::string_view> SocialAppEventsCalls();
std::span<const std::string_view> AttributionCalls();

}  // namespace platform
