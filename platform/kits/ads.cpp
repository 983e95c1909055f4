/*
 * Simulates an advertising kit with countdowns in place of a network. Calls record themselves and
 * start a countdown or post a notification; Tick moves the countdowns on and then delivers what
 * was posted, so handlers run from Tick and not inside the call that caused them. An ad unit goes
 * from loading to loaded to shown, and the end of a full-screen ad starts its next load. Posted
 * notifications hold a pointer to the kit, which must stay in place until they have run.
 */
#include "platform/kits/ads.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "platform/base/log.h"

namespace platform {

namespace {
// Float frame times summed in double land a hair either side of a duration.
constexpr double kEpsilon = 1e-6;

// One random stream per ad unit, so the fill draws of one do not shift the results of another.
constexpr uint64_t kBannerStream = 1;
constexpr uint64_t kInterstitialStream = 2;
constexpr uint64_t kRewardedStream = 3;
}  // namespace

AdsKit::AdsKit(AdsSettings settings, uint64_t seed, std::shared_ptr<KitSink> sink)
    : m_Settings(std::move(settings)),
      m_Recorder("ads", std::move(sink)),
      m_Banner{false, std::nullopt, Pcg32(seed, kBannerStream)},
      m_Interstitial{false, std::nullopt, Pcg32(seed, kInterstitialStream)},
      m_Rewarded{false, std::nullopt, Pcg32(seed, kRewardedStream)} {}

// Called before anything else in the public calls that use it, so a simulated failure leaves no
// record and no changed state.
void AdsKit::ThrowIf(std::string_view call) const {
  if (m_Settings.throws.contains(call)) throw KitError(fmt::format("ads kit: simulated failure of {}", call));
}

// Runs the handler call inside a try, so an exception ends in the log. Otherwise it would unwind
// through Tick and cut off the notifications still to be delivered.
template <class Signal, class... Args>
void AdsKit::Emit(Signal& signal, const Args&... args) {
  signal.Emit(
      [](const auto& call) {
        try {
          call();
        } catch (const std::exception& e) {
          Log::Error(fmt::format("Ads kit: a notification handler threw: {}", e.what()));
        } catch (...) {
          Log::Error("Ads kit: a notification handler threw");
        }
      },
      args...);
}

void AdsKit::Post(std::function<void()> notification) { m_Pending.push_back(std::move(notification)); }

// --- Initialisation ---

void AdsKit::Init(std::string_view appKey) {
  ThrowIf("init");
  if (m_InitRequested) {
    Log::Warning("Ads kit: initialisation was asked for again; only the first request counts");
    return;
  }
  // Set before the key is checked, so a request without a key uses up the one attempt:
  // m_InitRemaining stays unset and Tick has nothing to count down.
  m_InitRequested = true;
  m_HasKey = !appKey.empty();
  m_Recorder.Record("init");
  if (!m_HasKey) {
    Log::Error("Ads kit: initialisation without an application key; the mediation stays down");
    return;
  }
  // Even a delay of 0 completes in a Tick, not here, which leaves the caller time to connect its
  // handlers.
  m_InitRemaining = m_Settings.initDelaySeconds;
}

// --- Loading ---

void AdsKit::StartLoad(Unit& unit, double loadSeconds) {
  unit.loaded = false;
  unit.loadRemaining = loadSeconds;
}

// Returns true just in the Tick that fills the unit. With loadSeconds 2 and steps of 0.5 the draw
// comes in the fourth Tick; a failed draw waits the full 2 seconds again. Time beyond the end is
// not carried over, so one long step makes one draw.
bool AdsKit::AdvanceLoad(Unit& unit, double dt, double loadSeconds, double fillRate) {
  if (!unit.loadRemaining) return false;
  *unit.loadRemaining -= dt;
  if (*unit.loadRemaining > kEpsilon) return false;
  if (unit.random.NextUnit() < fillRate) {
    unit.loadRemaining.reset();
    unit.loaded = true;
    return true;
  }
  unit.loadRemaining = loadSeconds;  // no fill: try again
  return false;
}

// --- Rewarded video ---

bool AdsKit::IsRewardedVideoAvailable() const {
  ThrowIf("isRewardedVideoAvailable");
  return m_Initialized && m_Rewarded.loaded && !IsShowingRewarded();
}

void AdsKit::ShowRewardedVideo() {
  ThrowIf("showRewardedVideo");
  // A call refused here posts no result of its own; the ad on screen still reports its end.
  if (IsShowingRewarded() || IsShowingInterstitial()) {
    Log::Warning("Ads kit: a rewarded video was asked for while an ad is on screen; ignored");
    return;
  }
  const bool available = m_Initialized && m_Rewarded.loaded;
  m_Recorder.Record("showRewardedVideo", {{"available", available}});
  // The caller is still told Failed through the handler, so a game waiting for the result is not
  // left hanging.
  if (!available) {
    Post([this] {
      m_Recorder.Record("rewardedVideoResult",
                        {{"result", RewardedVideoResultName(RewardedVideoResult::Failed)}});
      Emit(m_OnRewardedResult, RewardedVideoResult::Failed);
    });
    return;
  }
  // The next load starts in EndRewarded, not now, so nothing loads while this ad plays.
  m_Rewarded.loaded = false;  // used up
  m_RewardedRemaining = m_Settings.rewarded.durationSeconds;
  m_RewardedEndRequested = false;
  Impression("rewarded_video");
}

void AdsKit::EndRewarded(RewardedVideoResult result) {
  m_RewardedRemaining.reset();
  m_RewardedEndRequested = false;
  StartLoad(m_Rewarded, m_Settings.rewarded.loadSeconds);
  Post([this, result] {
    m_Recorder.Record("rewardedVideoResult", {{"result", RewardedVideoResultName(result)}});
    Emit(m_OnRewardedResult, result);
  });
}

void AdsKit::CloseRewardedEarly() {
  // Sets just a flag; the next Tick ends the ad as Skipped.
  if (IsShowingRewarded()) m_RewardedEndRequested = true;
}

// --- Interstitial ---

bool AdsKit::IsInterstitialReady() const {
  ThrowIf("isInterstitialReady");
  return m_Initialized && m_Interstitial.loaded && !IsShowingInterstitial();
}

void AdsKit::ShowInterstitial() {
  ThrowIf("showInterstitial");
  if (IsShowingRewarded() || IsShowingInterstitial()) {
    Log::Warning("Ads kit: an interstitial was asked for while an ad is on screen; ignored");
    return;
  }
  const bool ready = m_Initialized && m_Interstitial.loaded;
  m_Recorder.Record("showInterstitial", {{"ready", ready}});
  // Unlike a rewarded video, an interstitial that is not ready sends no notification, so the
  // caller must not wait for the close.
  if (!ready) return;
  m_Interstitial.loaded = false;
  m_InterstitialRemaining = m_Settings.interstitial.durationSeconds;
  Impression("interstitial");
}

void AdsKit::EndInterstitial(bool early) {
  m_InterstitialRemaining.reset();
  StartLoad(m_Interstitial, m_Settings.interstitial.loadSeconds);
  Post([this, early] {
    m_Recorder.Record("interstitialClosed", {{"early", early}});
    Emit(m_OnInterstitialClosed);
  });
}

void AdsKit::CloseInterstitial() {
  if (IsShowingInterstitial()) m_InterstitialRemaining = -1.0;  // negative marks "closed by the player"
}

void AdsKit::FinishNow() {
  // Zero lets the next Tick end the ad as if its time had run out, with the configured result. An
  // early close already asked for still wins, as its flag is left alone.
  if (IsShowingRewarded()) m_RewardedRemaining = 0.0;
  if (IsShowingInterstitial()) m_InterstitialRemaining = 0.0;
}

// --- Banner ---

void AdsKit::LoadBanner() {
  ThrowIf("loadBanner");
  if (!m_Initialized) {
    Log::Warning("Ads kit: the banner was requested before the mediation is initialised; ignored");
    return;
  }
  // Returns before recording or loading, since StartLoad would throw away a banner that is already
  // loaded.
  if (m_BannerRequested) return;
  m_BannerRequested = true;
  m_Recorder.Record("loadBanner");
  StartLoad(m_Banner, m_Settings.banner.loadSeconds);
}

void AdsKit::ShowBanner() {
  ThrowIf("showBanner");
  m_Recorder.Record("showBanner");
  // The wish is kept even when no banner has loaded; Tick then sends the impression once the load
  // completes. m_BannerImpressionSent holds it to one per load, so hiding and showing again does
  // not count twice.
  m_BannerWanted = true;
  if (m_Banner.loaded && !m_BannerImpressionSent) {
    m_BannerImpressionSent = true;
    Impression("banner");
  }
}

void AdsKit::HideBanner() {
  ThrowIf("hideBanner");
  m_Recorder.Record("hideBanner");
  m_BannerWanted = false;
}

void AdsKit::ClickBanner() {
  if (!IsBannerVisible()) return;
  Post([this] {
    m_Recorder.Record("bannerClicked");
    Emit(m_OnBannerClicked);
  });
}

// --- Impressions ---

void AdsKit::Impression(const char* adUnit) {
  // The values are copied from the settings now, but recorded and sent at delivery.
  AdImpression impression{m_Settings.impression.adNetwork, adUnit, m_Settings.impression.instanceName,
                          m_Settings.impression.revenue, m_Settings.impression.precision};
  Post([this, impression = std::move(impression)] {
    nlohmann::ordered_json args;
    args["adNetwork"] = impression.adNetwork;
    args["adUnit"] = impression.adUnit;
    args["instanceName"] = impression.instanceName;
    // Missing revenue is recorded as JSON null, which keeps it distinct from a revenue of 0.
    args["revenue"] =
        impression.revenue ? nlohmann::ordered_json(*impression.revenue) : nlohmann::ordered_json();
    args["precision"] = impression.precision;
    m_Recorder.Record("impression", std::move(args));
    Emit(m_OnImpression, impression);
  });
}

// --- Hooks ---

KitConnection AdsKit::OnInitialized(std::function<void()> handler) {
  // Hooks can fail on request too; the handler is then not connected.
  ThrowIf("hookInitialized");
  return m_OnInitialized.Connect(std::move(handler));
}
KitConnection AdsKit::OnRewardedVideoResult(std::function<void(RewardedVideoResult)> handler) {
  ThrowIf("hookRewardedVideoResult");
  return m_OnRewardedResult.Connect(std::move(handler));
}
KitConnection AdsKit::OnInterstitialClosed(std::function<void()> handler) {
  ThrowIf("hookInterstitialClosed");
  return m_OnInterstitialClosed.Connect(std::move(handler));
}
KitConnection AdsKit::OnBannerLoaded(std::function<void()> handler) {
  ThrowIf("hookBannerLoaded");
  return m_OnBannerLoaded.Connect(std::move(handler));
}
KitConnection AdsKit::OnBannerClicked(std::function<void()> handler) {
  ThrowIf("hookBannerClicked");
  return m_OnBannerClicked.Connect(std::move(handler));
}
KitConnection AdsKit::OnImpression(std::function<void(const AdImpression&)> handler) {
  ThrowIf("hookImpression");
  return m_OnImpression.Connect(std::move(handler));
}

// --- Time ---

void AdsKit::Tick(float unscaledDt) {
  // A negative step counts as 0, so countdowns cannot run backwards.
  const double dt = std::max(0.0, double(unscaledDt));

  // Loads first: a load started by this Tick's events counts from the next one.
  AdvanceLoad(m_Interstitial, dt, m_Settings.interstitial.loadSeconds, m_Settings.interstitial.fillRate);
  AdvanceLoad(m_Rewarded, dt, m_Settings.rewarded.loadSeconds, m_Settings.rewarded.fillRate);
  if (AdvanceLoad(m_Banner, dt, m_Settings.banner.loadSeconds, m_Settings.banner.fillRate)) {
    // The impression, the auto click and the time on screen belong to one loaded banner and start
    // afresh with the next.
    m_BannerImpressionSent = false;
    m_BannerAutoClicked = false;
    m_BannerOnScreen = 0;
    Post([this] {
      m_Recorder.Record("bannerLoaded");
      Emit(m_OnBannerLoaded);
    });
    // Posted after bannerLoaded, so handlers hear of the load before its impression.
    if (m_BannerWanted) {
      m_BannerImpressionSent = true;
      Impression("banner");
    }
  }

  if (m_InitRemaining) {
    *m_InitRemaining -= dt;
    if (*m_InitRemaining <= kEpsilon) {
      m_InitRemaining.reset();
      if (m_Settings.initSucceeds) {
        // Takes effect at once, while the handlers hear of it at the end of this Tick.
        m_Initialized = true;
        StartLoad(m_Interstitial, m_Settings.interstitial.loadSeconds);
        StartLoad(m_Rewarded, m_Settings.rewarded.loadSeconds);
        Post([this] {
          m_Recorder.Record("initialized");
          Emit(m_OnInitialized);
        });
      } else {
        // Recorded directly with no notification. m_InitRequested stays set, so a later Init is
        // ignored.
        m_Recorder.Record("initFailed");
        Log::Warning("Ads kit: the mediation failed to initialise; no ads this run");
      }
    }
  }

  if (m_RewardedRemaining) {
    *m_RewardedRemaining -= dt;
    // Tested before the time, so a close asked for in the ad's last moments still counts as
    // Skipped.
    if (m_RewardedEndRequested)
      EndRewarded(RewardedVideoResult::Skipped);
    else if (*m_RewardedRemaining <= kEpsilon)
      EndRewarded(m_Settings.rewarded.result);
  }

  if (m_InterstitialRemaining) {
    // The sign has to be read before dt is taken off, as a normal end may also pass zero: 0.01
    // left minus 0.016 is -0.006, yet that is not an early close.
    const bool early = *m_InterstitialRemaining < 0;
    *m_InterstitialRemaining -= dt;
    if (*m_InterstitialRemaining <= kEpsilon) EndInterstitial(early);
  }

  // A negative autoClickSeconds turns this off. Time adds up just while the banner is visible;
  // hiding pauses the count without resetting it.
  if (IsBannerVisible() && m_Settings.banner.autoClickSeconds >= 0 && !m_BannerAutoClicked) {
    m_BannerOnScreen += dt;
    if (m_BannerOnScreen >= m_Settings.banner.autoClickSeconds - kEpsilon) {
      m_BannerAutoClicked = true;
      ClickBanner();
    }
  }

  // Deliver. Handlers may cause further notifications; those wait for the next Tick.
  m_Delivering.swap(m_Pending);
  // What this Tick posted goes out now as well. The swap also means that a Post from a handler
  // cannot grow the vector being walked.
  for (auto& notify : m_Delivering) notify();
  m_Delivering.clear();
}

}  // namespace platform
