#pragma once
// Simulated advertising kit over an ad-mediation network: initialisation with
// the application key, a bottom banner, interstitials and rewarded videos.
//
// Contracts:
// - Time moves only through Tick(unscaledDt), called once per frame on the main
//   thread; every notification is delivered from inside Tick, in the order its
//   cause happened. Work a handler starts (say, a banner request from the ready
//   handler) shows its own notifications on a later Tick.
// - Init(key) starts the mediation; after "initDelaySeconds" it is initialised
//   (unless "initSucceeds" is off) and the ready notification goes out. Only
//   the first Init counts; one without a key leaves the mediation down. The
//   simulation needs no more than that a key was given: it is neither kept,
//   logged nor recorded.
// - Interstitial and rewarded video load by themselves once the mediation is
//   up: each load attempt takes "loadSeconds" and is filled with the
//   probability "fillRate" (drawn from the kit's own generator under the
//   settings' seed; one stream per format), otherwise retried. A shown ad is
//   used up and the next one loads. The banner loads the same way, but only
//   once requested with LoadBanner.
// - A shown interstitial stays on screen "durationSeconds", then closes
//   (closed notification). A shown rewarded video reports the configured result
//   after "durationSeconds"; closed early it reports Skipped; shown while none
//   is available it reports Failed on the next Tick.
// - Each ad that opens (interstitial, rewarded video, banner once per load
//   when first on screen) sends an impression with the network's data.
// - A call whose "throws" switch is on throws KitError; otherwise calls never
//   throw. A handler that throws is logged and the other handlers still run.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kits/random.h"
#include "platform/kits/settings.h"
#include "platform/kits/signal.h"
#include "platform/kits/sink.h"
#include "platform/kits/types.h"

namespace platform {

// What the mediation network reports for one ad impression.
struct AdImpression {
  std::string adNetwork;
  std::string adUnit;  // "banner", "interstitial" or "rewarded_video"
  std::string instanceName;
  std::optional<double> revenue;
  std::string precision;
};

class AdsKit {
 public:
  explicit AdsKit(AdsSettings settings, uint64_t seed, std::shared_ptr<KitSink> sink = nullptr);
  AdsKit(const AdsKit&) = delete;
  AdsKit& operator=(const AdsKit&) = delete;

  // --- Game side ---
  void Init(std::string_view appKey);
  bool IsMediationInitialized() const { return m_Initialized; }
  // The mediation network's own name (what impressions name as their platform).
  const std::string& MediationName() const { return m_Settings.mediationName; }

  bool IsRewardedVideoAvailable() const;
  void ShowRewardedVideo();
  bool IsInterstitialReady() const;
  void ShowInterstitial();
  void LoadBanner();
  void ShowBanner();
  void HideBanner();

  [[nodiscard]] KitConnection OnInitialized(std::function<void()> handler);
  [[nodiscard]] KitConnection OnRewardedVideoResult(std::function<void(RewardedVideoResult)> handler);
  [[nodiscard]] KitConnection OnInterstitialClosed(std::function<void()> handler);
  [[nodiscard]] KitConnection OnBannerLoaded(std::function<void()> handler);
  [[nodiscard]] KitConnection OnBannerClicked(std::function<void()> handler);
  [[nodiscard]] KitConnection OnImpression(std::function<void(const AdImpression&)> handler);

  // --- Engine and front-end side ---
  void Tick(float unscaledDt);

  bool IsShowingInterstitial() const { return m_InterstitialRemaining.has_value(); }
  double InterstitialRemainingSeconds() const { return m_InterstitialRemaining.value_or(0.0); }
  bool IsShowingRewarded() const { return m_RewardedRemaining.has_value(); }
  double RewardedRemainingSeconds() const { return m_RewardedRemaining.value_or(0.0); }
  bool IsBannerLoaded() const { return m_Banner.loaded; }
  bool IsBannerVisible() const { return m_Banner.loaded && m_BannerWanted; }

  // The player's close button. A rewarded video closed early reports Skipped;
  // an interstitial closes at once. Both take effect on the next Tick.
  void CloseRewardedEarly();
  void CloseInterstitial();
  // Ends whatever ad is on screen as if its time had run out (the rewarded
  // video reports its configured result) on the next Tick.
  void FinishNow();
  // A tap on the visible banner; the clicked notification goes out on the next Tick.
  void ClickBanner();

  const KitRecorder& Recorder() const { return m_Recorder; }
  KitRecorder& Recorder() { return m_Recorder; }
  const AdsSettings& Settings() const { return m_Settings; }

 private:
  struct Unit {
    bool loaded = false;
    std::optional<double> loadRemaining;  // set while a load attempt runs
    Pcg32 random;
  };

  void ThrowIf(std::string_view call) const;
  void StartLoad(Unit& unit, double loadSeconds);
  // True when this Tick's step completed the unit's load.
  bool AdvanceLoad(Unit& unit, double dt, double loadSeconds, double fillRate);
  void Post(std::function<void()> notification);
  void Impression(const char* adUnit);
  void EndRewarded(RewardedVideoResult result);
  void EndInterstitial(bool early);
  template <class Signal, class... Args>
  void Emit(Signal& signal, const Args&... args);

  AdsSettings m_Settings;
  KitRecorder m_Recorder;

  bool m_InitRequested = false;
  bool m_HasKey = false;
  bool m_Initialized = false;
  std::optional<double> m_InitRemaining;

  Unit m_Banner;
  Unit m_Interstitial;
  Unit m_Rewarded;
  bool m_BannerRequested = false;
  bool m_BannerWanted = false;          // shown by the game, not hidden since
  bool m_BannerImpressionSent = false;  // for the current load
  double m_BannerOnScreen = 0;          // seconds visible, for the auto-click
  bool m_BannerAutoClicked = false;     // for the current load

  std::optional<double> m_InterstitialRemaining;
  std::optional<double> m_RewardedRemaining;
  bool m_RewardedEndRequested = false;  // CloseRewardedEarly: ends as skipped

  std::vector<std::function<void()>> m_Pending;
  std::vector<std::function<void()>> m_Delivering;  // reused so a quiet tick allocates nothing

  KitSignal<> m_OnInitialized;
  KitSignal<RewardedVideoResult> m_OnRewardedResult;
  KitSignal<> m_OnInterstitialClosed;
  KitSignal<> m_OnBannerLoaded;
  KitSignal<> m_OnBannerClicked;
  KitSignal<AdImpression> m_OnImpression;
};

}  // namespace platform
