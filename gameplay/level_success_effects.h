#pragma once
// The scene's binding of the success effects to a passed level: the level's
// confetti (when it carries one) and the success sound.
#include "core/message_bus.h"
#include "platform/engine/object.h"

namespace gameplay {

class LevelSuccessEffects : public platform::Component {
 public:
  void Awake() override;
  void OnDestroy() override { _passed.Reset(); }

 private:
  core::Subscription _passed;
};

}  // namespace gameplay
