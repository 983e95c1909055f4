// Banner, interstitials, rewarded videos and the coin count of the game manager.
// Every call into the advertising kit is guarded: a kit that throws never stops
// a game step.
#include <cmath>
#include <cstdint>

#include "core/config_numbers.h"
#include "core/flow/game_manager.h"
#include "core/game_events.h"
#include "core/message_bus.h"
#include "core/plate_text.h"
#include "core/registry.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/engine/screen.h"
#include "platform/kits/kits.h"
#include "services/analytics.h"
#include "services/analytics_guard.h"
#include "services/firebase_manager.h"

namespace core {

namespace {

constexpr double kBannerDp = 64.0;
constexpr double kBaseDpi = 160.0;
// The interval restarts a hair before now, so an ad closed this frame counts.
constexpr double kIntervalLead = 0.1;

platform::AdsKit& Ads() { return platform::Kits::Current().Ads(); }

}  // namespace

// --- kit wiring ---

void GameManager::HookAdsKit() {
  // Emptied first, so that the list holds only the connections made by this call.
  m_KitConnections.clear();
  // One hook that throws leaves the later ones unhooked; start-up goes on.
  services::GuardKitCall([this] {
    platform::AdsKit& ads = Ads();
    m_KitConnections.push_back(ads.OnInitialized([this] { OnTessaryAdsInitialized(); }));
    m_KitConnections.push_back(
        ads.OnRewardedVideoResult([this](platform::RewardedVideoResult r) { OnRewardResult(r); }));
    m_KitConnections.push_back(ads.OnInterstitialClosed([this] { OnInterstitialClosed(); }));
    m_KitConnections.push_back(ads.OnBannerLoaded([this] { OnBannerLoaded(); }));
    m_KitConnections.push_back(ads.OnBannerClicked([this] { OnBannerClicked(); }));
  });
}

void GameManager::OnTessaryAdsInitialized() {
  // The banner is requested before the publisher kit is touched, and under its own guard, so a
  // throw further down cannot cost the banner.
  LoadBanner();
  bool publisherUp = false;
  std::string userId;
  services::GuardKitCall([&] {
    platform::PublisherAnalyticsKit& publisher = platform::Kits::Current().Publisher();
    publisherUp = publisher.IsInitialized();
    if (publisherUp) userId = publisher.UserId();
  });
  if (publisherUp) services::FirebaseManager::Instance().SetUserID(userId);
}

bool GameManager::MediationInitialized() const {
  bool initialized = false;
  // The answer stays false when the kit throws, so LoadBanner treats a failing kit like one whose
  // mediation is not up yet.
  services::GuardKitCall([&] { initialized = Ads().IsMediationInitialized(); });
  return initialized;
}

void GameManager::PollRewardedVideo() {
  // The field is assigned only once the call has returned, so a kit that throws leaves the
  // previous answer in place.
  services::GuardKitCall([this] { m_RewardedReady = Ads().IsRewardedVideoAvailable(); });
}

void GameManager::RestartInterval() {
  // An advert closed at 100.0 seconds stores 99.9, so with an interval of 30 seconds the next one
  // is allowed from about 129.9.
  m_LastInterstatialShownRealTime = platform::Time::TimeSinceStart() - kIntervalLead;
}

// --- banner ---

void GameManager::LoadBanner() {
  if (m_BannerLoadInitiated || !MediationInitialized()) return;
  // The flag is set only when the call went through. A throw, or mediation that is not up yet,
  // leaves it false, and a later call may try again.
  if (services::GuardKitCall([] { Ads().LoadBanner(); })) m_BannerLoadInitiated = true;
}

void GameManager::SetBannerVisible(bool visible) {
  services::GuardKitCall([&] {
    // Before mediation is up, or when the kit throws on the next line, the background simply
    // follows the request. Once mediation is known to be up, it is set again from the full
    // condition, so that it matches the banner.
    if (m_Hooks.setBannerBackgroundActive) m_Hooks.setBannerBackgroundActive(visible);
    if (!Ads().IsMediationInitialized()) return;
    const bool show = m_BannerEnabled && visible && !Registry::NoAds();
    if (m_Hooks.setBannerBackgroundActive) m_Hooks.setBannerBackgroundActive(show);
    if (show)
      Ads().ShowBanner();
    else
      Ads().HideBanner();
  });
}

// The height grows in whole steps of 64. At 420 dpi the ratio 2.625 rounds to 3 and gives 192; at
// 400 dpi the ratio 2.5 is a tie, goes to 2 and gives 128. At 80 dpi and below the scale is 0, and
// so is the height.
float GameManager::GetBannerHeight() {
  // nearbyint rounds halves to the even neighbour.
  const double scale = std::nearbyint(double(platform::Screen::Dpi()) / kBaseDpi);
  return float(std::nearbyint(kBannerDp * scale));
}

void GameManager::OnBannerLoaded() {
  const float y0 = platform::Screen::SafeArea().y;
  const float h = GetBannerHeight();
  const float x = float(platform::Screen::Width() / 2);
  if (m_Hooks.screenToBannerLocal) {
    const auto bottom = m_Hooks.screenToBannerLocal({x, y0});
    // The second point is converted only when the first one succeeded. Both are needed to place
    // the background; with one missing it keeps its last placement.
    const auto top = bottom ? m_Hooks.screenToBannerLocal({x, h}) : std::nullopt;
    if (bottom && top) {
      SetBannerVisible(true);
      if (m_Hooks.placeBannerBackground) m_Hooks.placeBannerBackground(top->y, bottom->y);
    }
  }
  // Reached on every path, so the banner is still asked for when no conversion hook is set or a
  // point cannot be converted.
  SetBannerVisible(true);
}

void GameManager::OnBannerClicked() { services::Analytics::Instance().SendBannerTapped(); }

// --- interstitials ---

bool GameManager::IsInterstitialReadyToShow(bool afterLevelEnded) {
  bool ready = false;
  services::GuardKitCall([&] {
    // After a level has ended, the current number counts as one less. With a start level of 5 and
    // a current number of 5, the check passes before the end but fails after it, because 4 < 5.
    // The subtraction is done in 64 bits so that it cannot overflow.
    const int64_t played = int64_t(Registry::CurrentLevelNo()) - (afterLevelEnded ? 1 : 0);
    if (played < m_InterstitialStartLevel) return;
    if (Registry::NoAds()) return;
    if (platform::Time::TimeSinceStart() - m_LastInterstatialShownRealTime < m_InterstitialIntervalSeconds)
      return;
    // The kit is asked last, once the game's own conditions hold. An early return or a throw
    // leaves the answer false.
    ready = Ads().IsInterstitialReady();
  });
  return ready;
}

void GameManager::ShowInterstitial(bool afterLevelEnded, bool /*finishLine*/) {
  services::GuardKitCall([&] {
    if (!IsInterstitialReadyToShow(afterLevelEnded)) return;
    // Restarted before the kit is called, so a show call that throws also uses up the interval
    // instead of being repeated at once. The analytics event is sent only if the show call
    // returns.
    RestartInterval();
    Ads().ShowInterstitial();
    services::Analytics::Instance().SendInterstitial();
  });
}

// Moves the start of the interval from the showing to the closing, so the time spent watching does
// not count towards the wait.
void GameManager::OnInterstitialClosed() { RestartInterval(); }
void GameManager::ResetAdConditions(bool) { RestartInterval(); }
void GameManager::ConsiderInterstitialShown(bool) { RestartInterval(); }

// --- rewarded videos ---

void GameManager::PlayRewardedVideo(core::RewardReason reason) {
  if (!RewardedReady()) return;
  // Stored before the kit is called, so that a result delivered from inside the show call already
  // finds its reason.
  m_RewardReason = reason;
  const bool shown = services::GuardKitCall([] {
    Ads().ShowRewardedVideo();
    platform::Log::Info("ShowRewarded");
  });
  if (shown) services::Analytics::Instance().SendRewardedShown(RewardReasonName(reason));
}

void GameManager::OnRewardResult(platform::RewardedVideoResult result) {
  // Each of the three known results settles the last request, so a second
  // notice finds nothing to pay; a value the kit does not define settles
  // nothing and leaves the reward waiting.
  const core::RewardReason reason = m_RewardReason;
  switch (result) {
    case platform::RewardedVideoResult::Failed:
      m_RewardReason = core::RewardReason::None;
      if (reason != core::RewardReason::None) services::Analytics::Instance().SendRewardedFailed(reason);
      return;
    case platform::RewardedVideoResult::Skipped:
      m_RewardReason = core::RewardReason::None;
      if (reason != core::RewardReason::None) services::Analytics::Instance().SendRewardedSkipped(reason);
      return;
    case platform::RewardedVideoResult::Finished:
      // Emptied before the payment below, so a hook that starts another video while it is being
      // paid keeps its new reason.
      m_RewardReason = core::RewardReason::None;
      break;
    default:
      return;
  }
  // A finished video delays the next interstitial even when no reward is waiting; failed and
  // skipped ones leave the interval alone.
  RestartInterval();
  if (reason == core::RewardReason::None) {
    platform::Log::Warning("A rewarded video finished with no reward waiting; nothing is paid");
    return;
  }
  PayReward(reason);
  services::Analytics::Instance().SendRewardedGiven(reason);
}

void GameManager::AbandonRewardedVideo(core::RewardReason reason) {
  // Only a matching reason is dropped, so an owner that gives up late cannot cancel a request made
  // since by another. A video that finishes afterwards pays nothing.
  if (m_RewardReason == reason) m_RewardReason = core::RewardReason::None;
}

void GameManager::PayReward(core::RewardReason reason) {
  // Invoking an empty std::function throws, so a hook without an owner is skipped here.
  const auto call = [](const std::function<void()>& owner) {
    if (owner) owner();
  };
  switch (reason) {
    case core::RewardReason::CoinRewardX:
      PayCoinReward();
      break;
    case core::RewardReason::GiftReward:
      call(m_Hooks.giftRewardClaimed);
      break;
    case core::RewardReason::WatchAndGetItem:
      call(m_Hooks.watchAndGetItemClaimed);
      break;
    case core::RewardReason::BonusLevel:
      call(m_Hooks.bonusOfferAccepted);
      break;
    case core::RewardReason::Repair:
      call(m_Hooks.repairRewardWatched);
      break;
    case core::RewardReason::BuyRepair:
    case core::RewardReason::BuyUpgrade:
      // Two reasons share this hook, so it is told which one was paid.
      if (m_Hooks.repairOrUpgradeResult) m_Hooks.repairOrUpgradeResult(reason);
      break;
    case core::RewardReason::PlateChange:
      ChangePlate();
      break;
    case core::RewardReason::SkipLevel:
      SkipLevel();
      break;
    case core::RewardReason::None:
    case core::RewardReason::WatchAndGetCoin:
      break;
  }
}

void GameManager::PayCoinReward() {
  // Stays true while the coin listeners and the claim hook run, and is cleared only after both.
  WaitingForReward = true;
  const int before = m_CoinCount;
  const int target = SaturatingAdd(before, CoinToReward);
  if (target >= 0) UpdateCoins(target, true);
  // The amount reported is the real change of the count. With 500 coins and a reward of -600 the
  // sum is negative, no update is made and 0 is reported.
  services::Analytics::Instance().MoneyEarned(services::EconomyCurrencyEarned::LevelEndRwClaim,
                                              SaturateToInt(int64_t(m_CoinCount) - before));
  if (m_Hooks.coinRewardClaimed) m_Hooks.coinRewardClaimed();
  WaitingForReward = false;
}

void GameManager::ChangePlate() {
  // The text is read when the video is paid, not when it was requested. The registry is written
  // and saved before the event goes out, so receivers that read it find the new plate.
  Registry::SetPlateText(PlateTextFrom(PlateText));
  // Paid for with a video: it must survive the process ending now.
  Registry::Save();
  MessageBus::Publish(OnPlateTextChanged{});
}

// --- coins ---

void GameManager::UpdateCoins(int coins, bool updateRegistry) {
  // The count is taken as given, without a range check, so callers must keep it from going
  // negative. Listeners are told last, after any save.
  m_CoinCount = coins;
  if (updateRegistry) {
    Registry::SetCoinCount(coins);
    Registry::Save();
  }
  OnCoinUpdated.Invoke(m_CoinCount);
}

bool GameManager::UpdateCoinsDiff(int coinDiff, bool updateRegistry) {
  // The sum is made in 64 bits, so a full count plus 1 does not wrap. With 20 coins, a change of
  // -20 gives 0 and is accepted, while -30 is refused and nothing changes.
  const int64_t target = int64_t(m_CoinCount) + coinDiff;
  if (target < 0) return false;
  UpdateCoins(SaturateToInt(target), updateRegistry);
  return true;
}

}  // namespace core
