#pragma once
// The level-passed screen's retry: plays the level just passed again. The
// replay is flagged so that its level-passed screen withholds the chest.
#include "platform/engine/object.h"
#include "platform/ui/callbacks.h"

namespace platform {
class Button;
}

namespace ui {

class RetryButton : public platform::Component {
 public:
  void Retry();

  void Start() override;
  void OnDestroy() override;

 private:
  platform::Ref<platform::Button> _retryButton;
};

}  // namespace ui
