#pragma once
// The colliders of level scenery (kept apart so the builder reads as layout).
#include "platform/base/math.h"

namespace platform {
class GameObject;
}

namespace gameplay::LevelPhysics {

// A solid box that never moves (ground, pavements, walls, props), centred at
// `center` in the object's space.
void AddStaticBox(platform::GameObject& object, platform::Vec3 size, platform::Vec3 center);
// A box that only reports what passes through it and what rays hit (park spots).
void AddTriggerBox(platform::GameObject& object, platform::Vec3 size, platform::Vec3 center);

}  // namespace gameplay::LevelPhysics
