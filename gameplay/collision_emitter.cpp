/*
 * Relays each begun collision to the message bus unfiltered, leaving layer checks to subscribers.
 */
#include "gameplay/collision_emitter.h"

#include "core/game_events.h"
#include "core/message_bus.h"

namespace gameplay {

void CollisionEmitter::OnCollisionEnter(const platform::Collision& collision) {
  core::MessageBus::Publish(core::OnCollision(collision));
}

}  // namespace gameplay
