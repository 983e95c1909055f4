/*
 * Teaches accelerating and braking by showing hints and stopping game time. When play starts, the
 * accelerate hint appears and stays until the first touch. When the player's car enters the
 * trigger, time freezes under the brake hint until input is released; then time resumes and the
 * barrier arms turn. Finishing or restarting the level ends a freeze without turning the arms. The
 * waits for input are event subscriptions that also tell which step is active.
 */
#include "gameplay/brake_tutorial_controller.h"

#include "core/extensions.h"
#include "core/game_events.h"
#include "platform/base/time.h"
#include "platform/engine/shown.h"
#include "platform/physics/collider.h"
#include "platform/ui/tweens.h"

namespace gameplay {

using platform::SetShown;

void BrakeTutorialController::SetBarriers(platform::Transform* left, platform::Transform* right) {
  _barrierLeft = left ? &left->Object() : nullptr;
  _barrierRight = right ? &right->Object() : nullptr;
}

void BrakeTutorialController::Awake() {
  _d3 = core::MessageBus::Receive<core::OnGameProgress>().Subscribe([this](const core::OnGameProgress& e) {
    if (e.ProgressedState == core::GameState::Playing) ShowAccelerateHint();
  });
  // Leaving the level while frozen must not leave the next one at time scale 0.
  _d4 = core::MessageBus::Receive<core::OnLevelFinished>().Subscribe([this](const core::OnLevelFinished&) {
    ReleaseFreeze();
    if (_hints) SetShown(_hints->brake, false);
  });
  _d5 = core::MessageBus::Receive<core::OnRestart>().Subscribe([this](const core::OnRestart&) {
    ReleaseFreeze();
    if (_hints) SetShown(_hints->brake, false);
  });
}

void BrakeTutorialController::ShowAccelerateHint() {
  const TutorialHints* hints = _hints.get();
  if (!hints) return;
  SetShown(hints->accelerate, true);
  if (platform::RectTransform* finger = hints->finger.Get()) {
    finger->Object().SetActive(true);
    // The pulse starts from the current scale, and an earlier one may have been cut off midway, so
    // the finger goes back to full size first.
    finger->SetLocalScale({1, 1});
    _fingerTween = platform::UiTweens::Scale(*finger, kFingerScale, kFingerPeriod)
                       .SetLoops(-1, platform::LoopType::Yoyo)
                       .SetEase(platform::Ease::OutQuad);
  }
  // One wait for the first touch at a time.
  _d1 = core::MessageBus::Receive<core::OnInputStarted>().Subscribe(
      [this](const core::OnInputStarted&) { HideAccelerateHint(); });
}

void BrakeTutorialController::HideAccelerateHint() {
  _d1.Reset();
  _fingerTween = platform::Tween{};
  if (const TutorialHints* hints = _hints.get()) {
    SetShown(hints->accelerate, false);
    if (platform::RectTransform* finger = hints->finger.Get()) finger->Object().SetActive(false);
  }
}

void BrakeTutorialController::OnTriggerEnter(platform::Collider& other) {
  // Other objects pass through the trigger without freezing the game.
  if (!core::Extensions::Contains(_playerCarLayer, other.Object().Layer())) return;
  if (_hints) SetShown(_hints->brake, true);
  platform::Time::SetTimeScale(0);
  _freezing = true;
  // A car enters with each of its colliders: one wait for the release is enough.
  if (!_d2.IsActive())
    _d2 = core::MessageBus::Receive<core::OnInputFinished>().Subscribe(
        [this](const core::OnInputFinished&) { Unfreeze(); });
}

void BrakeTutorialController::Unfreeze() {
  ReleaseFreeze();
  if (_hints) SetShown(_hints->brake, false);
  // An arm may be unset or already destroyed; either is skipped, and the other still opens.
  for (const auto& arm : {_barrierLeft, _barrierRight}) {
    platform::GameObject* o = arm.Get();
    if (!o) continue;
    platform::Transform* t = &o->GetTransform();
    platform::Tweens::Rotation([t] { return t->LocalRotation(); },
                               [t](platform::Quat q) { t->SetLocalRotation(q); }, {0, 0, kBarrierOpenAngle},
                               kBarrierOpenSeconds)
        .SetTarget(t)
        .SetLink(o->GetLifeToken());
  }
}

void BrakeTutorialController::ReleaseFreeze() {
  // The wait is dropped even when nothing is frozen. Time scale is touched only if this tutorial
  // stopped it, so calling this repeatedly is harmless and a pause set elsewhere is not undone.
  _d2.Reset();
  if (!_freezing) return;
  _freezing = false;
  platform::Time::SetTimeScale(1);
}

void BrakeTutorialController::OnDestroy() {
  // The hints are the play screen's: only those this tutorial shows now are
  // hidden (the next level's may already be up).
  const bool showingAccelerate = _d1.IsActive();
  const bool showingBrake = _freezing;
  _d3.Reset();
  _d4.Reset();
  _d5.Reset();
  if (showingAccelerate) HideAccelerateHint();
  _fingerTween = platform::Tween{};
  ReleaseFreeze();
  if (showingBrake && _hints) SetShown(_hints->brake, false);
}

}  // namespace gameplay
