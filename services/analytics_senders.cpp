// The hub's event senders: which service gets which event, under which name,
// with which parameters. Within a sender the order is: the publisher's kit,
// the analytics service, the stored counter, the social client, then the
// publisher's-kit event that belongs to the social client's step.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/bonus_level_type.h"
#include "core/registry.h"
#include "platform/kits/kits.h"
#include "platform/base/time.h"
#include "services/analytics.h"
#include "services/analytics_numbers.h"

namespace services {

namespace num = analytics_numbers;
using core::Registry;

// --- levels ---

void Analytics::SendStartLevel() {
  // The level is read once so the kit call uses one fixed value. The retry counter is read but not
  // cleared here, so after two failures each further start reports 2 until a pass or a restart
  // sets it back to 0.
  const int level = Registry::CurrentLevelNo();
  Guarded("levelStarted", [&] { platform::Kits::Current().Publisher().LevelStarted(level); });
  m_LevelStartTime = platform::Time::TimeSinceStart();
  if (m_RetryLevelCounter > 0) SendRetryLevelEvent(m_RetryLevelCounter);
  SendTimePassedEvent();
}

void Analytics::SendPassLevel() {
  const int level = Registry::CurrentLevelNo();
  // Game seconds since the last SendStartLevel, the only sender here that sets the start mark;
  // with no start before it, the mark is still 0 and the result is the whole game clock. It is
  // taken ahead of the kit call so the call's own time does not count.
  const double duration = platform::Time::TimeSinceStart() - m_LevelStartTime;
  Guarded("levelCompleted", [&] {
    platform::Kits::Current().Publisher().LevelCompleted(level, PublisherParams{{"Duration", duration}});
  });
  m_RetryLevelCounter = 0;
  SendTimePassedEvent();
}

void Analytics::SendFailLevel() {
  const int level = Registry::CurrentLevelNo();
  Guarded("levelFailed", [&] { platform::Kits::Current().Publisher().LevelFailed(level); });
  // Adds one per failure and holds at the 32-bit maximum instead of wrapping to a negative, which
  // the "> 0" test in SendStartLevel would read as no retries.
  m_RetryLevelCounter = num::NextCount(m_RetryLevelCounter);
}

void Analytics::SendSkipLevel() {
  PublisherCustom("skipLevel");
  SendTimePassedEvent();
}

void Analytics::SendSkipBonusLevel() {
  PublisherCustom("skipBonusLevel");
  SendTimePassedEvent();
}

void Analytics::SendRestartLevel(bool loadPrevious) {
  PublisherCustom("restart_level", PublisherParams{{"at_end", int32_t(loadPrevious ? 1 : 0)}});
  // A restart ends the run of failures, so the next SendStartLevel reports no retries.
  m_RetryLevelCounter = 0;
}

void Analytics::SendRestartBonusLevel(int level) {
  // The level comes from the caller here, whereas PublisherCustom would fill in the stored level.
  PublisherCustomAt("restart_bonus_level", level);
  m_RetryLevelCounter = 0;
}

// --- adverts ---

void Analytics::SendInterstitial() {
  PublisherCustom("int_level_complete");
  if (ServiceUp()) ServiceEvent("int_level_complete");
  // The count is raised and saved before the social check, so it advances even while that client
  // is down. With 4 stored, this call gives 5 and the name below becomes "int_level_complete_5";
  // numbers reached while the client is down are never sent.
  const int count = BumpInterWatchedCount();
  if (!SocialUp()) return;
  const std::string name = fmt::format("int_level_complete_{0}", count);
  SocialEvent(name);
  PublisherCustom(name);
}

void Analytics::SendNoThanks(core::BonusLevelType type) {
  PublisherCustom("bonus_level_rejected",
                  PublisherParams{{"key", std::string(core::BonusLevelTypeName(type))}});
  if (ServiceUp()) ServiceEvent("bonus_level_rejected");
  BumpInterWatchedCount();
  if (!SocialUp()) return;
  SocialEvent("bonus_level_rejected");
  PublisherCustom("bonus_level_rejected");
}

// "rw_<r><suffix>" then the shared name with the reason as "source", to the
// publisher's kit and then to the analytics service.
void Analytics::SendRewardedPair(std::string_view reason, std::string_view suffix, std::string_view shared) {
  // With reason "shop" and suffix "_ad_failed" the events are "rw_shop_ad_failed" and then
  // "rw_ad_failed" with source "shop". The publisher's kit gets both even when the analytics
  // service is down, because the check comes after its calls.
  const std::string perReason = fmt::format("rw_{}{}", reason, suffix);
  PublisherCustom(perReason);
  PublisherCustom(shared, PublisherParams{{"source", std::string(reason)}});
  if (!ServiceUp()) return;
  ServiceEvent(perReason);
  ServiceEvent(shared, {{"source", std::string(reason)}});
}

void Analytics::SendRewardedShown(const std::string& rewardType) {
  SendRewardedPair(rewardType, "_impression", "rw_ad_impression");
}

void Analytics::SendRewardedGiven(core::RewardReason rewardReason) {
  const std::string reason = core::RewardReasonName(rewardReason);
  SendRewardedPair(reason, "_ad_completed", "rw_ad_completed");
  // The new count has to be stored before the name is built, since the name reads it back: 4
  // stored gives "rewarded_watched_5". Saving straight away keeps the number from being used again
  // after a restart of the application.
  Registry::SetRewardedWatchedCount(num::NextCount(Registry::RewardedWatchedCount()));
  Registry::Save();
  const std::string name = fmt::format("rewarded_watched_{0}", Registry::RewardedWatchedCount());
  // The social check guards this one call only. The numbered publisher's event below goes out
  // either way, unlike in SendInterstitial, where a missing social client ends the sender.
  if (SocialUp()) SocialEvent(name);
  PublisherCustom(name, PublisherParams{{"source", reason}});
}

void Analytics::SendRewardedFailed(core::RewardReason rewardReason) {
  SendRewardedPair(core::RewardReasonName(rewardReason), "_ad_failed", "rw_ad_failed");
}

void Analytics::SendRewardedSkipped(core::RewardReason rewardReason) {
  SendRewardedPair(core::RewardReasonName(rewardReason), "_ad_skipped", "rw_ad_skipped");
}

void Analytics::SendBannerTapped() {
  PublisherCustom("banner_ad_tapped");
  if (ServiceUp()) ServiceEvent("banner_ad_tapped");
}

// --- rating ---

void Analytics::SendRateSubmit(int rating) {
  PublisherCustom("rate_us_submitted", PublisherParams{{"star", int32_t(rating)}});
  // Each kit takes its own integer width: 32 bits in the publisher's parameters, 64 bits in the
  // service's.
  if (ServiceUp()) ServiceEvent("rate_us_submitted", {{"star", int64_t(rating)}});
}

void Analytics::SendRateCancel() {
  PublisherCustom("rate_us_later_tapped");
  if (ServiceUp()) ServiceEvent("rate_us_later_tapped");
}

// --- shop ---

void Analytics::SendShopOpen() {
  // Shop time runs on the real clock, not on the game clock used for levels. SendShopClose
  // subtracts this mark, so an open must come first; otherwise the duration counts from start-up.
  m_ShopStartTime = platform::Time::RealtimeSinceStartup();
  PublisherCustom("shopOpen");
}

void Analytics::SendShopClose() {
  const double duration = platform::Time::RealtimeSinceStartup() - m_ShopStartTime;
  PublisherCustom("shopClose", PublisherParams{{"duration", duration}});
}

void Analytics::SendShopItemBuy(const std::string& category, const std::string& item,
                                const std::string& method) {
  PublisherCustom("shopBuyItem", PublisherParams{{"item", item}, {"category", category}});
  if (!ServiceUp()) return;
  // The level is added by hand for the service, while PublisherCustom supplies the stored level
  // itself. The purchase method goes to the service only.
  ServiceEvent("shopBuyItem", {{"level", int64_t(Registry::CurrentLevelNo())},
                               {"item", item},
                               {"category", category},
                               {"method", method}});
}

void Analytics::SendLoseItem(const std::string& category, const std::string& item) {
  PublisherCustom("loseItem", PublisherParams{{"item", item}, {"category", category}});
  if (!ServiceUp()) return;
  ServiceEvent("loseItem",
               {{"level", int64_t(Registry::CurrentLevelNo())}, {"item", item}, {"category", category}});
}

// --- driving ---

void Analytics::SendCollision(bool isPavement) {
  PublisherCustom(isPavement ? "pavement_collision" : "other_collision",
                  PublisherParams{{"source_pavement", int32_t(isPavement ? 1 : 0)}});
}

void Analytics::SendParkourFail() { PublisherCustom("parkour_fail"); }

void Analytics::SendCarRepair() {
  // The count belongs to the car whose id the installed source returns at this moment. Without a
  // source the id is "", and the count is looked up under that key.
  PublisherCustom("car_repair",
                  PublisherParams{{"car_repair_no", int32_t(Registry::GetRepairCount(EquippedCarId()))}});
}

void Analytics::SendCarUpgrade() {
  PublisherCustom("car_upgrade",
                  PublisherParams{{"car_upgrade_no", int32_t(Registry::GetUpgradeCount(EquippedCarId()))}});
}

void Analytics::SendCoinPickup() { PublisherCustom("coin_pickup"); }

// --- not called by the game ---

void Analytics::SendRestartTapped() {
  PublisherCustom("ingame_restart_tapped");
  if (ServiceUp()) ServiceEvent("ingame_restart_tapped");
}

void Analytics::SendGiftBoxOpen(int counter) {
  PublisherCustom("giftBoxOpen", PublisherParams{{"counter", int32_t(counter)}});
  if (ServiceUp()) ServiceEvent("giftBoxOpen", {{"counter", int64_t(counter)}});
}

// The three stage senders and the retry sender write to the debug log only; no kit is called and
// no counter changes.
void Analytics::SendStartStage() { DebugLog("stage started"); }
void Analytics::SendPassStage(int stageIndex) { DebugLog(fmt::format("stage {} passed", stageIndex)); }
void Analytics::SendFailStage() { DebugLog("stage failed"); }
void Analytics::SendRetryLevelEvent(int retryLevel) {
  DebugLog(fmt::format("level retried {} times", retryLevel));
}

void Analytics::SendLevelMilestoneEvent(int levelNo) {
  struct Token {
    int level;
    const char* token;
  };
  static constexpr std::array<Token, 5> kTokens = {
      {{10, "q4tnw2"}, {20, "h8dcya"}, {30, "m1gzvo"}, {40, "k5pexr"}, {50, "w9jufl"}}};
  static constexpr std::array<int, 13> kMilestones = {5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 120, 150};

  // The token lookup runs ahead of the milestone test and does not depend on it, so a level added
  // to the token table alone would still be tracked.
  for (const Token& t : kTokens)
    if (t.level == levelNo)
      Guarded("trackEvent", [&] { platform::Kits::Current().Attribution().TrackEvent(t.token); });
  // Level 10 is in both tables and gets its token and "level_started_10"; level 5 gets the event
  // without a token; level 7 is in neither and stops here with nothing sent.
  if (std::find(kMilestones.begin(), kMilestones.end(), levelNo) == kMilestones.end()) return;

  const std::string name = fmt::format("level_started_{0}", levelNo);
  if (ServiceUp()) ServiceEvent(name);
  // The social check covers both remaining calls, so without that client the publisher's kit gets
  // no milestone event either.
  if (!SocialUp()) return;
  SocialEvent(name);
  PublisherCustom(name);
}

}  // namespace services
