#pragma once
// A volume that kills the car outright when it drives in.
#include <cstdint>

#include "platform/engine/object.h"

namespace gameplay {

class FailTrigger : public platform::Component {
 public:
  void SetPlayerCarLayer(uint32_t mask) { _playerCarLayer = mask; }
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  uint32_t _playerCarLayer = 0;
};

}  // namespace gameplay
