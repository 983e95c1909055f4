#pragma once
// On the car's body: every collision that begins there is published as
// OnCollision, the one source of that event.
#include "platform/engine/object.h"

namespace gameplay {

class CollisionEmitter : public platform::Component {
 public:
  void OnCollisionEnter(const platform::Collision& collision) override;
};

}  // namespace gameplay
