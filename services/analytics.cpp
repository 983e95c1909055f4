/*
 * Gathers money earned and spent into totals per source, sends them on a timer, and passes custom,
 * social and play-time events to the kits. One registered hub does the work: Instance creates it
 * on demand, Awake claims the slot, and a duplicate stays idle until it is destroyed. MoneyEarned
 * and MoneySpent only add to the batches; Update counts down and SendMoneyEvents empties them
 * while keeping a running balance. Calls into the kits run inside Guarded, with a name for the
 * call.
 */
#include "services/analytics.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "core/config.h"
#include "core/registry.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/engine/engine.h"
#include "platform/kits/kits.h"
#include "services/analytics_numbers.h"
#include "services/firebase_manager.h"

namespace services {

namespace num = analytics_numbers;

const char* EconomyCurrencyEarnedName(EconomyCurrencyEarned v) {
  switch (v) {
    case EconomyCurrencyEarned::LevelEndClaim:
      return "LevelEndClaim";
    case EconomyCurrencyEarned::LevelEndRwClaim:
      return "LevelEndRwClaim";
    case EconomyCurrencyEarned::CoinPickup:
      return "CoinPickup";
  }
  // The switch has no default, so a compiler can warn when a new source lacks a name; a value
  // outside the enum ends here.
  return "";
}

const char* EconomyCurrencySpentName(EconomyCurrencySpent v) {
  switch (v) {
    case EconomyCurrencySpent::CarUnlock:
      return "CarUnlock";
    case EconomyCurrencySpent::SteeringWheelUnlock:
      return "SteeringWheelUnlock";
    case EconomyCurrencySpent::GearUnlock:
      return "GearUnlock";
    case EconomyCurrencySpent::RepairCar:
      return "RepairCar";
    case EconomyCurrencySpent::UpgradeCar:
      return "UpgradeCar";
  }
  return "";
}

// --- lifetime ---

Analytics& Analytics::Instance() {
  if (!m_Instance.IsAlive()) {
    platform::GameObject& object = platform::Engine::Current().CreateObject("Analytics");
    object.AddComponent<Analytics>();  // registers itself as it wakes
  }
  return *m_Instance;
}

void Analytics::ResetForTests() {
  if (Analytics* hub = m_Instance.Get()) hub->Object().GetEngine().DestroyImmediate(hub->Object());
  // OnDestroy may already have cleared the slot; this also covers a reference whose object is
  // gone.
  m_Instance.Reset();
}

bool Analytics::IsRegistered() const { return m_Instance.Get() == this; }

void Analytics::Awake() {
  platform::Engine& engine = Object().GetEngine();
  if (!m_Instance.IsAlive())
    m_Instance = this;
  else if (!IsRegistered())
    engine.Destroy(Object());
  engine.DontDestroyOnLoad(Object());
}

void Analytics::OnDestroy() {
  // A duplicate must not clear the slot, which belongs to the registered hub.
  if (IsRegistered()) m_Instance.Reset();
}

// Takes the starting points for play minutes: the clock now and the total stored so far.
// SendTimePassedEvent counts from both, so Init has to run before it.
void Analytics::Init() {
  m_GameStartTime = platform::Time::TimeSinceStart();
  m_TimeSpentInGame = core::Registry::TimeSpentInApp();
}

void Analytics::Start() {
  if (!IsRegistered()) return;  // a duplicate on its way out
  ActivateSocialClient();
  m_EarnedMoneys.clear();
  m_SpentMoneys.clear();
  // From here the reported balance is moved as batches are sent, so between batches it can trail
  // the real coin count.
  m_LastMoney = core::Registry::CoinCount();
  m_Timer = BatchInterval();
}

void Analytics::OnApplicationResumed() { ActivateSocialClient(); }

void Analytics::OnApplicationPause(bool paused) {
  if (!paused && IsRegistered()) OnApplicationResumed();
}

void Analytics::SetEquippedCarIdSource(std::function<std::string()> source) {
  m_EquippedCarIdSource = std::move(source);
}

// The source is asked afresh at every call; without one the id is empty.
std::string Analytics::EquippedCarId() const { return m_EquippedCarIdSource ? m_EquippedCarIdSource() : ""; }

// --- social client ---

void Analytics::ActivateSocialClient() {
  if (SocialUp()) {
    Guarded("social activateApp", [] { platform::Kits::Current().Social().ActivateApp(); });
    return;
  }
  // The callback may come after the hub is destroyed, so it holds a Ref and checks it instead of
  // capturing this.
  const platform::Ref<Analytics> self(this);
  Guarded("social init", [&] {
    platform::Kits::Current().Social().Init(
        [self] {
          if (Analytics* hub = self.Get()) hub->SetInit();
        },
        [](bool) {});
  });
}

void Analytics::SetInit() {
  // The client is asked again before activation; if it still reports not ready, the next resume
  // tries once more.
  if (SocialUp()) Guarded("social activateApp", [] { platform::Kits::Current().Social().ActivateApp(); });
}

// --- money batches ---

void Analytics::MoneyEarned(EconomyCurrencyEarned source, int amount) {
  // Entries keep the order in which their sources were first recorded, and repeats add up: 50 and
  // then 30 from CoinPickup make one entry of 80.
  auto it = std::find_if(m_EarnedMoneys.begin(), m_EarnedMoneys.end(),
                         [source](const auto& e) { return e.first == source; });
  if (it == m_EarnedMoneys.end())
    m_EarnedMoneys.emplace_back(source, amount);
  else
    it->second = num::SaturatingAdd(it->second, amount);
}

void Analytics::MoneySpent(EconomyCurrencySpent source, int amount) {
  auto it = std::find_if(m_SpentMoneys.begin(), m_SpentMoneys.end(),
                         [source](const auto& e) { return e.first == source; });
  if (it == m_SpentMoneys.end())
    m_SpentMoneys.emplace_back(source, amount);
  else
    it->second = num::SaturatingAdd(it->second, amount);
}

EconomyCurrencySpent Analytics::CategoryToEconomy(ui::ShopItemCategory category) {
  switch (category) {
    case ui::ShopItemCategory::Car:
      return EconomyCurrencySpent::CarUnlock;
    case ui::ShopItemCategory::SteeringWheel:
      return EconomyCurrencySpent::SteeringWheelUnlock;
    case ui::ShopItemCategory::Gear:
      return EconomyCurrencySpent::GearUnlock;
  }
  // A value outside the enum throws instead of being booked under a wrong category.
  throw std::out_of_range(fmt::format("category: {} is not a shop item category", int(category)));
}

double Analytics::BatchInterval() const {
  // Read again whenever the timer is set, so a changed interval takes hold after the next batch; 5
  // applies when the config gives none.
  return core::Config::Instance().GetTransactionEventInterval().value_or(5);
}

void Analytics::Update() {
  if (!IsRegistered()) return;
  // The frame that takes the timer to zero or below only subtracts, and the batch goes out on the
  // following Update. The timer then restarts from the full interval, so overshoot is not carried
  // over.
  if (m_Timer > 0) {
    m_Timer -= platform::Time::DeltaTime();
    return;
  }
  m_Timer = BatchInterval();
  SendMoneyEvents();
}

void Analytics::SendMoneyEvents() {
  // Taken out first, so whatever a send records lands in the next batch.
  const auto earned = std::exchange(m_EarnedMoneys, {});
  // Totals of zero or less are dropped, neither sent nor applied to the balance. Earnings go
  // before spending: from 100, earning 50 and spending 30 reports 150 and then 120.
  for (const auto& [source, amount] : earned)
    if (amount > 0) SendCurrencyEarned(source, amount);
  const auto spent = std::exchange(m_SpentMoneys, {});
  for (const auto& [source, amount] : spent)
    if (amount > 0) SendCurrencySpent(source, amount);
}

void Analytics::SendCurrencyEarned(EconomyCurrencyEarned source, int64_t amount) {
  // Moved before the send, because the transaction carries the balance after the change.
  m_LastMoney = num::SaturatingAdd(m_LastMoney, amount);
  const std::string_view name = EconomyCurrencyEarnedName(source);
  const int level = core::Registry::CurrentLevelNo();
  Guarded("transaction", [&] {
    platform::Kits::Current().Publisher().Transaction("money", level, amount, m_LastMoney, name);
  });
  if (ServiceUp()) ServiceEvent("money_earned", {{"count", amount}, {"source", std::string(name)}});
}

// The amount comes in positive. The transaction gets it negated, while the service event keeps it
// positive and tells the direction by its name.
void Analytics::SendCurrencySpent(EconomyCurrencySpent source, int64_t amount) {
  m_LastMoney = num::SaturatingSub(m_LastMoney, amount);
  const std::string_view name = EconomyCurrencySpentName(source);
  const int level = core::Registry::CurrentLevelNo();
  Guarded("transaction", [&] {
    platform::Kits::Current().Publisher().Transaction("money", level, -amount, m_LastMoney, name);
  });
  if (ServiceUp()) ServiceEvent("money_spent", {{"count", amount}, {"source", std::string(name)}});
}

// --- play minutes ---

void Analytics::SendTimePassedEvent() {
  // The sum starts from the total read in Init, not from the store, which may already hold minutes
  // of this session: with 10 at Init, 3 minutes of play give 13, and 2 minutes later 15.
  const int64_t minutes = num::WholeMinutes(platform::Time::TimeSinceStart() - m_GameStartTime);
  if (minutes < 1) return;
  // Pinned at what the store can hold, so a full counter stops sending rather
  // than sending the same total again and again.
  const int32_t total = num::ClampToInt32(num::SaturatingAdd(m_TimeSpentInGame, minutes));
  // A second call within the same minute reaches the same total and stops here, so no total is
  // sent twice in a row.
  if (core::Registry::TimeSpentInApp() >= total) return;
  core::Registry::SetTimeSpentInApp(total);
  core::Registry::Save();
  const std::string name = fmt::format("time_spent_{0}", core::Registry::TimeSpentInApp());
  if (!SocialUp()) return;
  SocialEvent(name);
  PublisherCustom(name);
}

// --- calls into the services ---

void Analytics::DebugFailure(std::string_view what) const {
  DebugLog(fmt::format("{} failed; skipped", what));
}

void Analytics::DebugLog(std::string_view text) const {
  if (m_DebugEnabled) platform::Log::Info(fmt::format("Analytics: {}", text));
}

void Analytics::PublisherCustom(std::string_view name, const std::optional<PublisherParams>& params) {
  PublisherCustomAt(name, core::Registry::CurrentLevelNo(), params);
}

void Analytics::PublisherCustomAt(std::string_view name, int level,
                                  const std::optional<PublisherParams>& params) {
  DebugLog(fmt::format("custom event {} at level {}", name, level));
  Guarded(name, [&] { platform::Kits::Current().Publisher().CustomEvent(name, level, params); });
}

bool Analytics::ServiceUp() const { return FirebaseManager::Instance().IsInitialized(); }

void Analytics::ServiceEvent(std::string_view name, const ServiceParams& params) {
  Guarded(name, [&] {
    platform::MobileAnalytics& service = platform::Kits::Current().Analytics();
    if (params.empty())
      service.LogEvent(name);
    else
      service.LogEvent(name, params);
  });
}

bool Analytics::SocialUp() const {
  // Starts false, so a query that fails inside Guarded counts as a client that is not up.
  bool up = false;
  Guarded("social isInitialized", [&] { up = platform::Kits::Current().Social().IsInitialized(); });
  return up;
}

void Analytics::SocialEvent(std::string_view name) {
  Guarded(name, [&] { platform::Kits::Current().Social().LogAppEvent(name); });
}

int Analytics::BumpInterWatchedCount() {
  core::Registry::SetInterWatchedCount(num::NextCount(core::Registry::InterWatchedCount()));
  core::Registry::Save();
  // Read back from the store, so the caller gets the count that was kept.
  return core::Registry::InterWatchedCount();
}

}  // namespace services
