/*
 * Shows the gear overlay with its bobbing hand while the stored flag says the lesson is not
 * passed, and ends it on the next OnGearChanged. Awake checks the flag, starts the hand and gives
 * the subscription to TutorialManager; the handler then calls EndTutorial, which stores the pass
 * and puts the screen back.
 */
#include "gameplay/gear_tutorial_controller.h"

#include "core/game_events.h"
#include "core/message_bus.h"
#include "gameplay/tutorial_manager.h"
#include "platform/store/store.h"
#include "platform/ui/tweens.h"

namespace gameplay {

bool GearTutorialController::HasTutorialPassed() {
  // A missing key reads as 0, so a fresh store counts as not passed.
  return platform::Store::Current().GetInt(kTutorialKey, 0) == 1;
}

void GearTutorialController::SetHasTutorialPassed(bool passed) {
  platform::Store::Current().SetInt(kTutorialKey, passed ? 1 : 0);
}

void GearTutorialController::EndTutorial(const TutorialHints& hints) {
  SetHasTutorialPassed(true);
  if (platform::GameObject* overlay = hints.gearOverlay.Get()) overlay->SetActive(false);
  if (platform::RectTransform* hand = hints.gearHand.Get()) {
    // The tween goes first, or it would keep writing y over the rest position set next.
    platform::UiTweens::Kill(*hand);
    hand->SetAnchoredPosition({hand->AnchoredPosition().x, hints.gearHandBaseY});
  }
}

void GearTutorialController::Awake() {
  if (HasTutorialPassed() || !_hints) return;
  if (platform::GameObject* overlay = _hints->gearOverlay.Get()) overlay->SetActive(true);
  if (platform::RectTransform* hand = _hints->gearHand.Get()) {
    // A bob left running by an earlier level stops first, and the new one starts from rest.
    platform::UiTweens::Kill(*hand);
    hand->SetAnchoredPosition({hand->AnchoredPosition().x, _hints->gearHandBaseY});
    platform::UiTweens::AnchorPosY(*hand, _hints->gearHandBaseY + kHandRise, kHandPeriod)
        .SetLoops(-1, platform::LoopType::Yoyo)
        .SetEase(platform::Ease::OutQuad);
  }
  // The handler holds the hints and the manager, never this component.
  std::shared_ptr<const TutorialHints> hints = _hints;
  TutorialManager& manager = TutorialManager::Instance();
  // Checked again when the message arrives, since the manager may be gone by then.
  platform::Ref<TutorialManager> managerRef = &manager;
  manager.SetGearChangeWait(core::MessageBus::Receive<core::OnGearChanged>().Subscribe(
      [hints, managerRef](const core::OnGearChanged&) {
        EndTutorial(*hints);
        if (TutorialManager* m = managerRef.Get()) m->EndGearChangeWait();
      }));
}

}  // namespace gameplay
