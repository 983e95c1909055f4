#pragma once
// The analytics hub: the one place through which the game reports what happens
// to the analytics services. Callers use Analytics::Instance(); the hub decides
// which services receive which event under which name.
//
// Coins are summed per source and sent as transactions on the first frame after
// each "transactionEventInterval" seconds (5 when unset); play time counts in
// whole minutes against the stored total. A service that is not up is skipped,
// never queued, while the stored counters still change and are saved. No kit
// failure ever leaves a sender.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/reward_reason.h"
#include "core/shop/shop_item_category.h"
#include "platform/engine/object.h"
#include "platform/kits/analytics.h"
#include "services/analytics_guard.h"

namespace core {
enum class BonusLevelType;
}

namespace services {

enum class EconomyCurrencyEarned { LevelEndClaim = 0, LevelEndRwClaim = 1, CoinPickup = 2 };
enum class EconomyCurrencySpent {
  CarUnlock = 0,
  SteeringWheelUnlock = 1,
  GearUnlock = 2,
  RepairCar = 3,
  UpgradeCar = 4
};

const char* EconomyCurrencyEarnedName(EconomyCurrencyEarned v);
const char* EconomyCurrencySpentName(EconomyCurrencySpent v);

class Analytics : public platform::Component {
 public:
  // The registered hub; creates the surviving "Analytics" object on first use.
  static Analytics& Instance();
  static void ResetForTests();

  void Init();

  void MoneyEarned(EconomyCurrencyEarned source, int amount);
  void MoneySpent(EconomyCurrencySpent source, int amount);
  static EconomyCurrencySpent CategoryToEconomy(ui::ShopItemCategory category);

  void SendStartLevel();
  void SendPassLevel();
  void SendFailLevel();
  void SendSkipLevel();
  void SendSkipBonusLevel();
  void SendRestartLevel(bool loadPrevious);
  void SendRestartBonusLevel(int level);
  void SendInterstitial();
  void SendNoThanks(core::BonusLevelType type);
  void SendRewardedShown(const std::string& rewardType);
  void SendRewardedGiven(core::RewardReason rewardReason);
  void SendRewardedFailed(core::RewardReason rewardReason);
  void SendRewardedSkipped(core::RewardReason rewardReason);
  void SendRateSubmit(int rating);
  void SendRateCancel();
  void SendBannerTapped();
  void SendShopOpen();
  void SendShopClose();
  void SendShopItemBuy(const std::string& category, const std::string& item, const std::string& method);
  void SendLoseItem(const std::string& category, const std::string& item);
  void SendCollision(bool isPavement);
  void SendParkourFail();
  void SendCarRepair();
  void SendCarUpgrade();
  void SendCoinPickup();
  void SendRestartTapped();
  void SendGiftBoxOpen(int counter);
  void SendStartStage();
  void SendPassStage(int stageIndex);
  void SendFailStage();
  void SendRetryLevelEvent(int retryLevel);
  void SendLevelMilestoneEvent(int levelNo);

  // Lifecycle.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // The application came back from a pause.
  void OnApplicationResumed();
  // Only the resume has a step: the social client is asked again.
  void OnApplicationPause(bool paused) override;

  // Where "car_repair" and "car_upgrade" read the equipped car's id (the game
  // manager's ShopEquippedCarId). The source is called during those senders
  // only; pass an empty function before its owner goes away. Unset: "".
  void SetEquippedCarIdSource(std::function<std::string()> source);

 private:
  using PublisherParams = platform::PublisherParams;
  using ServiceParams = std::vector<platform::AnalyticsParameter>;

  // Guarded calls into the services. `level` defaults to the stored level.
  void PublisherCustom(std::string_view name, const std::optional<PublisherParams>& params = std::nullopt);
  void PublisherCustomAt(std::string_view name, int level,
                         const std::optional<PublisherParams>& params = std::nullopt);
  // Whether the analytics service is up; a sender asks once for all its calls.
  bool ServiceUp() const;
  void ServiceEvent(std::string_view name, const ServiceParams& params = {});
  bool SocialUp() const;
  void SocialEvent(std::string_view name);
  // The social-client step of start-up and resume.
  void ActivateSocialClient();
  void SetInit();

  double BatchInterval() const;
  void SendMoneyEvents();
  void SendCurrencyEarned(EconomyCurrencyEarned source, int64_t amount);
  void SendCurrencySpent(EconomyCurrencySpent source, int64_t amount);
  void SendTimePassedEvent();
  void SendRewardedPair(std::string_view reason, std::string_view suffix, std::string_view shared);
  // A stored counter plus one, saved at once; gives the new value.
  int BumpInterWatchedCount();
  std::string EquippedCarId() const;
  bool IsRegistered() const;
  void DebugLog(std::string_view text) const;
  void DebugFailure(std::string_view what) const;
  // Runs one kit call; a throw is swallowed (and shows in the debug log only).
  template <class F>
  void Guarded(std::string_view what, F&& call) const {
    if (!GuardKitCall(std::forward<F>(call))) DebugFailure(what);
  }

  static inline platform::Ref<Analytics> m_Instance;

  int m_RetryLevelCounter = 0;
  bool m_DebugEnabled = false;
  double m_LevelStartTime = 0;    // game seconds
  double m_ShopStartTime = 0;     // real seconds since start-up
  double m_GameStartTime = 0;     // game seconds
  int64_t m_TimeSpentInGame = 0;  // minutes
  double m_Timer = 5;             // seconds to the next money batch
  // Sums since the last batch, in the order the sources first came.
  std::vector<std::pair<EconomyCurrencyEarned, int64_t>> m_EarnedMoneys;
  std::vector<std::pair<EconomyCurrencySpent, int64_t>> m_SpentMoneys;
  int64_t m_LastMoney = 0;
  std::function<std::string()> m_EquippedCarIdSource;
};

}  // namespace services
