/*
 * Entering a checkpoint's trigger on a player car layer reports it to the controller above it,
 * which moves its record only forward along the list.
 */
#include "gameplay/checkpoint.h"

#include "core/extensions.h"
#include "platform/physics/collider.h"

namespace gameplay {

void CheckpointController::AddCheckpoint(Checkpoint& checkpoint) { _checkpoints.emplace_back(checkpoint); }

int CheckpointController::IndexOf(const Checkpoint* checkpoint) const {
  for (size_t i = 0; i < _checkpoints.size(); ++i)
    if (_checkpoints[i].Get() == checkpoint) return int(i);
  return -1;
}

void CheckpointController::UpdateLastCheckpoint(Checkpoint& checkpoint) {
  // An unlisted checkpoint has index -1, so it can be recorded first but never replaces a living
  // one.
  if (!_lastVisited.IsAlive() || IndexOf(&checkpoint) > IndexOf(_lastVisited.Get())) _lastVisited = checkpoint;
}

void Checkpoint::OnTriggerEnter(platform::Collider& other) {
  if (!core::Extensions::Contains(_playerCarLayer, other.Object().Layer())) return;
  // A checkpoint outside any controller records nothing.
  if (auto* controller = GetComponentInParent<CheckpointController>(true)) controller->UpdateLastCheckpoint(*this);
}

}  // namespace gameplay
