/*
 * Turns presses on the lever into calls on the current level's GearController, and moves the knob
 * and label in answer to OnGearChanged. Input does not touch the visuals directly: ReleaseAt
 * changes the model, the model publishes, and the subscription made in Awake updates the screen,
 * so gear changes from other sources show as well. A level load sets the visuals back to D without
 * that message.
 */
#include "gameplay/gear_ui_controller.h"

#include "core/game_events.h"
#include "core/flow/game_manager.h"
#include "gameplay/gear_controller.h"
#include "gameplay/level.h"
#include "gameplay/player_car.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gameplay {

void GearUIController::SetParts(platform::RectTransform* shift, platform::RectTransform* dTarget,
                                platform::RectTransform* rTarget, platform::Text* gearText) {
  _shiftTransform = shift;
  _shiftDTarget = dTarget;
  _shiftRTarget = rTarget;
  _gearText = gearText;
}

// Looked up at each release, so a new level's car is found without rewiring; null while the game
// manager, level or car is absent.
GearController* GearUIController::Model() const {
  const core::GameManager* gm = core::GameManager::Instance();
  const Level* level = gm ? gm->CurrentLevel() : nullptr;
  const PlayerCar* car = level ? level->PlayerCar() : nullptr;
  return car ? car->GetGearController() : nullptr;
}

void GearUIController::Awake() {
  if (core::GameManager* gm = core::GameManager::Instance())
    _levelLoaded = gm->LevelLoaded.Add([this] { SetGearButton(); });
  _disposable = core::MessageBus::Receive<core::OnGearChanged>().Subscribe([this](const core::OnGearChanged& e) {
    SetShiftPosition(e.NewGear, kShiftDuration);
    ChangeGearTextColor(e.NewGear);
    ChangeGearText(e.NewGear);
  });
}

void GearUIController::Start() {
  if (platform::Text* text = _gearText.Get()) text->SetColor(_gearDColor);
}

void GearUIController::OnDestroy() {
  // Both callbacks capture this, so they must end with the component.
  _levelLoaded.Reset();
  _disposable.Reset();
}

void GearUIController::SetGearButton() {
  SetShiftPosition(EGear::D, kResetDuration);
  ChangeGearTextColor(EGear::D);
  ChangeGearText(EGear::D);
}

void GearUIController::SetShiftPosition(EGear gear, float duration) {
  platform::RectTransform* knob = _shiftTransform.Get();
  const platform::RectTransform* mark = (gear == EGear::D ? _shiftDTarget : _shiftRTarget).Get();
  if (!knob || !mark) return;
  platform::Ref<platform::RectTransform> ref = knob;
  // The start value is read from the knob itself and x is left alone. OutBack overshoots the mark
  // slightly before settling.
  platform::Tweens::To([ref] { return ref ? ref->AnchoredPosition().y : 0.0f; },
                       [ref](float y) {
                         if (ref) ref->SetAnchoredPosition({ref->AnchoredPosition().x, y});
                       },
                       mark->AnchoredPosition().y, duration)
      .SetEase(platform::Ease::OutBack)
      .SetTarget(knob)
      .SetLink(knob->GetLifeToken());
}

void GearUIController::ChangeGearTextColor(EGear gear) {
  platform::Text* text = _gearText.Get();
  if (!text || gear == EGear::None) return;
  text->SetColor(gear == EGear::R ? _gearRColor : _gearDColor);
}

void GearUIController::ChangeGearText(EGear gear) {
  platform::Text* text = _gearText.Get();
  if (!text || gear == EGear::None) return;
  text->SetText(gear == EGear::R ? "R" : "D");
}

void GearUIController::ReleaseAt(platform::Vec2 up) {
  GearController* gear = Model();
  if (!gear) return;
  // Distance tells a tap from a drag, then y alone picks the gear. After a press at (100, 200), a
  // release there toggles, (100, 230) selects R, (100, 170) selects D, and (130, 200) is too far
  // for a tap but has no vertical part, so nothing changes.
  const platform::Vec2 d = up - _tapPosition;
  if (d.Length() < kDragThreshold) {
    gear->SwitchGear();
  } else if (up.y > _tapPosition.y) {  // screen y grows downward: a drag down
    gear->SetGear(EGear::R);
  } else if (up.y < _tapPosition.y) {
    gear->SetGear(EGear::D);
  }
}

}  // namespace gameplay
