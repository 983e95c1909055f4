/*
 * Stores the new gear before publishing OnGearChanged, so a subscriber that asks for CurrentGear
 * while handling the message already reads the new value.
 */
#include "gameplay/gear_controller.h"

#include "core/game_events.h"
#include "core/message_bus.h"

namespace gameplay {

void GearController::SwitchGear() {
  _currentGear = _currentGear == EGear::D ? EGear::R : EGear::D;
  core::MessageBus::Publish(core::OnGearChanged(_currentGear));
}

void GearController::SetGear(EGear gear) {
  if (gear == _currentGear) return;
  _currentGear = gear;
  core::MessageBus::Publish(core::OnGearChanged(_currentGear));
}

}  // namespace gameplay
