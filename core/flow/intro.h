#pragma once
// The start-up component of the first scene: brings up the process-wide
// services (analytics hub, remote configuration, analytics-service glue,
// advertising kit) and then loads the scene "Game" without waiting for any of
// them.
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace core {

class Intro : public platform::Component {
 public:
  // Asks the advertising kit to initialise, once per process: the flag is set
  // before the call, so a failed initialisation is not tried again. The
  // mediation key comes from the kits settings.
  static void InitAds();
  static bool AdvertisementInited() { return TSAdvertisementInited; }
  static void ResetForTests() { TSAdvertisementInited = false; }

  // Starts loading "Game" as the only scene.
  void StartGameAsync();
  const std::shared_ptr<const platform::SceneLoad>& GameLoad() const { return m_GameLoad; }

  void Awake() override;
  void Start() override;

 private:
  static inline bool TSAdvertisementInited = false;
  std::shared_ptr<const platform::SceneLoad> m_GameLoad;
};

}  // namespace core
