/*
 * Creating the manager starts an asynchronous dependency check, and its result decides whether the
 * service comes up. A good result fetches the app, hooks ad impressions and switches collection
 * on, in that order. The held app pointer is the single sign of being up: it gates SetUserID and
 * stops a second start-up.
 */
#include "services/firebase_manager.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/kits/kits.h"
#include "platform/base/log.h"
#include "services/analytics_guard.h"

namespace services {

namespace {
constexpr std::string_view kCheckFailed = "Could not resolve all Firebase dependencies: {0}";
}

FirebaseManager& FirebaseManager::Instance() {
  if (!m_Instance) m_Instance = std::make_unique<FirebaseManager>(Key{});
  return *m_Instance;
}

void FirebaseManager::ResetForTests() { m_Instance.reset(); }

FirebaseManager::FirebaseManager(Key) {
  // The check may answer after ResetForTests has destroyed the manager. The callback holds only a
  // weak reference to the life token and must test it before touching `this`.
  const std::weak_ptr<const char> life = m_Life;
  auto done = [this, life](platform::DependencyStatus status) {
    if (life.expired()) return;
    OnDependencyCheck(status);
  };
  if (!GuardKitCall([&] { platform::Kits::Current().Analytics().CheckAndFixDependencies(done); }))
    platform::Log::Error(
        "Analytics service: the dependency check could not be started; the service stays off");
}

void FirebaseManager::OnDependencyCheck(platform::DependencyStatus status) {
  if (status == platform::DependencyStatus::Available) {
    InitializeFirebase();
    return;
  }
  platform::Log::Error(fmt::format(kCheckFailed, platform::DependencyStatusName(status)));
}

void FirebaseManager::InitializeFirebase() {
  if (m_FirebaseApp) return;  // up already; one impression hook is enough
  platform::Kits& kits = platform::Kits::Current();
  // A throw and a null app are treated alike: the pointer ends up empty, so IsInitialized stays
  // false and no impression hook is made.
  if (!GuardKitCall([&] { m_FirebaseApp = kits.Analytics().DefaultApp(); }) || !m_FirebaseApp) {
    m_FirebaseApp.reset();
    platform::Log::Error(
        "Analytics service: no default app after the dependency check; the service stays off");
    return;
  }
  GuardKitCall([&] {
    m_ImpressionConnection = kits.Ads().OnImpression(
        [this](const platform::AdImpression& impression) { OnImpressionTrackedEvent(impression); });
  });
  // A failure here only warns; the app pointer is kept, so the manager still counts as up.
  if (!GuardKitCall([&] { kits.Analytics().SetAnalyticsCollectionEnabled(true); }))
    platform::Log::Warning("Analytics service: data collection could not be switched on");
}

void FirebaseManager::OnImpressionTrackedEvent(const platform::AdImpression& impression) {
  // Revenue is optional, and an impression without it is dropped whole, which also makes the
  // dereference below valid.
  if (!impression.revenue) return;
  platform::Kits& kits = platform::Kits::Current();
  std::string platformName;
  // If the name lookup throws, the name stays empty and both events are still sent.
  GuardKitCall([&] { platformName = kits.Ads().MediationName(); });
  const std::vector<platform::AnalyticsParameter> parameters = {
      {"ad_platform", platformName},       {"ad_source", impression.adNetwork},
      {"ad_unit_name", impression.adUnit}, {"ad_format", impression.instanceName},
      {"value", *impression.revenue},      {"currency", std::string("USD")},
      {"precision", impression.precision},
  };
  GuardKitCall([&] { kits.Analytics().LogEvent("ad_impression", parameters); });
  GuardKitCall([&] { kits.Analytics().LogEvent("custom_ad_impression", parameters); });
}

void FirebaseManager::SetUserID(std::string_view id) {
  if (!m_FirebaseApp) return;
  platform::Kits& kits = platform::Kits::Current();
  // Guarded separately, so a throwing crash reporter does not keep the id from the analytics
  // service.
  GuardKitCall([&] { kits.Crashes().SetUserId(id); });
  GuardKitCall([&] { kits.Analytics().SetUserId(id); });
}

}  // namespace services
