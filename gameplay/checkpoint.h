#pragma once
// Checkpoints: trigger volumes that record where a continue puts the car.
// The controller keeps the visited one latest in its list order.
#include <cstdint>
#include <vector>

#include "platform/engine/object.h"

namespace gameplay {

class Checkpoint;

class CheckpointController : public platform::Component {
 public:
  void AddCheckpoint(Checkpoint& checkpoint);
  const std::vector<platform::Ref<Checkpoint>>& Checkpoints() const { return _checkpoints; }
  Checkpoint* LastVisitedCheckpoint() const { return _lastVisited.Get(); }
  // Taken when none was visited yet or when it comes later in the list.
  void UpdateLastCheckpoint(Checkpoint& checkpoint);

 private:
  int IndexOf(const Checkpoint* checkpoint) const;

  std::vector<platform::Ref<Checkpoint>> _checkpoints;
  platform::Ref<Checkpoint> _lastVisited;
};

class Checkpoint : public platform::Component {
 public:
  void SetPlayerCarLayer(uint32_t mask) { _playerCarLayer = mask; }
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  uint32_t _playerCarLayer = 0;
};

}  // namespace gameplay
