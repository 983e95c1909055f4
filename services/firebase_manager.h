#pragma once
// Brings up the mobile analytics service and its crash reporter and says
// whether they are up. Until the dependency check comes back available every
// event meant for the service is skipped; once up, each ad impression the
// mediation network reports is forwarded with its revenue.
//
// A plain object: the first Instance() creates it, and that starts the check.
// The result arrives on the main thread; a failed check leaves the service
// down for the rest of the run.
#include <memory>
#include <string_view>

#include "platform/kits/ads.h"
#include "platform/kits/analytics.h"
#include "platform/kits/signal.h"
#include "platform/kits/types.h"

namespace services {

class FirebaseManager {
  struct Key {
    explicit Key() = default;
  };

 public:
  static FirebaseManager& Instance();
  // Drops the manager; a check still under way is then ignored.
  static void ResetForTests();

  explicit FirebaseManager(Key);
  FirebaseManager(const FirebaseManager&) = delete;
  FirebaseManager& operator=(const FirebaseManager&) = delete;

  // Does nothing; the first Instance() has already started the check.
  void Init() {}
  bool IsInitialized() const { return m_FirebaseApp != nullptr; }
  // Hands the id to the crash reporter, then to the analytics service. Before
  // the service is up the id is dropped, not kept for later. The id is never
  // logged.
  void SetUserID(std::string_view id);

  // The steps after a good check; public so the start-up order can be driven.
  void InitializeFirebase();
  void OnImpressionTrackedEvent(const platform::AdImpression& impression);

 private:
  void OnDependencyCheck(platform::DependencyStatus status);

  static inline std::unique_ptr<FirebaseManager> m_Instance;

  std::shared_ptr<const platform::AnalyticsApp> m_FirebaseApp;
  platform::KitConnection m_ImpressionConnection;
  // Lets a check result that outlives the manager find it gone.
  std::shared_ptr<const char> m_Life = std::make_shared<const char>(0);
};

}  // namespace services
