/*
 * Runs the start-up of the first scene: Awake brings up the services in a fixed order, and Start
 * then begins loading the game scene. A failed advertising kit is logged and start-up goes on,
 * while an unregistered game scene ends it.
 */
#include "core/flow/intro.h"

#include "core/config.h"
#include "core/flow/scene_names.h"
#include "platform/kits/kits.h"
#include "platform/base/log.h"
#include "services/analytics.h"
#include "services/analytics_guard.h"
#include "services/firebase_manager.h"

namespace core {

void Intro::InitAds() {
  if (TSAdvertisementInited) return;
  TSAdvertisementInited = true;
  // The key is handed straight from the settings to the kit; it is never kept or logged here.
  if (!services::GuardKitCall([] {
        platform::Kits& kits = platform::Kits::Current();
        kits.Ads().Init(kits.Settings().ads.appKey);
      }))
    platform::Log::Error("Advertising kit: initialisation failed; no adverts in this run");
}

void Intro::Awake() {
  services::Analytics::Instance().Init();
  Config::Instance().Init();
  services::FirebaseManager::Instance().Init();
  InitAds();
}

void Intro::Start() { StartGameAsync(); }

void Intro::StartGameAsync() {
  platform::Engine& engine = Object().GetEngine();
  if (!engine.HasScene(kGameScene)) {
    platform::Log::Error("Intro: the scene 'Game' is not registered");
    return;
  }
  // Keeps the handle for GameLoad(); after the early return above, this call has set none.
  m_GameLoad = engine.LoadSceneAsync(kGameScene);
}

}  // namespace core
