/*
 * Reads the keyboard in Update and passes it on by direct calls to the gear model and the wheel,
 * and by messages for the accelerator. A missing gear controller or wheel silences just its own
 * keys; the accelerator messages go out regardless.
 */
#include "gameplay/keyboard_input_controller.h"

#include "core/game_events.h"
#include "core/message_bus.h"
#include "gameplay/gear_controller.h"
#include "gameplay/steering_wheel.h"
#include "platform/input/input.h"
#include "platform/base/time.h"

namespace gameplay {

using platform::Input;
using platform::Key;

void KeyboardInputController::SetGearController(GearController* gear) { _gearController = gear; }
void KeyboardInputController::SetSteeringWheel(SteeringWheel* wheel) { _wheel = wheel; }

SteeringWheel* KeyboardInputController::Wheel() const {
  if (SteeringWheel* w = _wheel.Get()) return w;
  return SteeringWheel::Instance();
}

void KeyboardInputController::Update() {
  if (Input::GetKeyDown(Key::Z))
    if (GearController* gear = _gearController.Get()) gear->SwitchGear();
  SteeringWheel* wheel = Wheel();
  // Scaled by the frame time to keep the speed equal at any frame rate: a 0.02 s frame turns the
  // wheel by 4 degrees.
  const float turn = kTurnSpeed * platform::Time::DeltaTime();
  if (wheel) {
    if (Input::GetKey(Key::Left)) {
      wheel->SetIsEditing(true);
      wheel->SetAngle(wheel->Angle() - turn);
    }
    if (Input::GetKey(Key::Right)) {
      wheel->SetIsEditing(true);
      wheel->SetAngle(wheel->Angle() + turn);
    }
    if (Input::GetKeyUp(Key::Left)) wheel->SetIsEditing(false);
    if (Input::GetKeyUp(Key::Right)) wheel->SetIsEditing(false);
  }
  // Sent on the press and release edges, not repeated while the key is held.
  if (Input::GetKeyDown(Key::Up)) core::MessageBus::Publish(core::OnInputStarted{});
  if (Input::GetKeyUp(Key::Up)) core::MessageBus::Publish(core::OnInputFinished{});
}

}  // namespace gameplay
