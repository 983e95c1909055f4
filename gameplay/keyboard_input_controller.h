#pragma once
// The driving controls on a keyboard: Z toggles the gear, the left and right
// arrows turn the wheel at 200 degrees per second, the up arrow is the
// accelerator. It does not look at the wheel's IsInputDisabled.
#include "platform/engine/object.h"

namespace gameplay {

class GearController;
class SteeringWheel;

class KeyboardInputController : public platform::Component {
 public:
  static constexpr float kTurnSpeed = 200;  // degrees per second

  void SetGearController(GearController* gear);
  // The wheel turned; the scene's SteeringWheel when unset.
  void SetSteeringWheel(SteeringWheel* wheel);

  void Update() override;

 private:
  SteeringWheel* Wheel() const;

  platform::Ref<GearController> _gearController;
  platform::Ref<SteeringWheel> _wheel;
};

}  // namespace gameplay
