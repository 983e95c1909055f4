#pragma once
// The gear lever's model, one per level: every level starts in drive.
#include "core/gear.h"
#include "platform/engine/object.h"

namespace gameplay {

class GearController : public platform::Component {
 public:
  EGear CurrentGear() const { return _currentGear; }
  // D becomes R, R or None becomes D; announces the new gear always.
  void SwitchGear();
  // Stores and announces a different gear; the same gear does nothing.
  void SetGear(EGear gear);

 private:
  EGear _currentGear = EGear::D;
};

}  // namespace gameplay
