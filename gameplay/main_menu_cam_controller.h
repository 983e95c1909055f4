#pragma once
// Puts the main-menu camera back at its start pose whenever the game comes
// back to the menu through ProgressGame.
#include "core/message_bus.h"
#include "platform/engine/object.h"

namespace platform {
class VirtualCamera;
}

namespace gameplay {

class MainMenuCamController : public platform::Component {
 public:
  void SetStartTransform(platform::Transform* t) { _mainMenuCamStartTransform = t ? &t->Object() : nullptr; }
  platform::VirtualCamera* MainMenuCam() const { return _mainMenuCam.Get(); }

  void Start() override;
  void OnDestroy() override;

 private:
  void PlaceAtStart();

  platform::Ref<platform::GameObject> _mainMenuCamStartTransform;
  platform::Ref<platform::VirtualCamera> _mainMenuCam;
  core::Subscription _d2;
};

}  // namespace gameplay
