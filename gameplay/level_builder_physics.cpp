/*
 * Adds a box collider to the object and gives it its size and centre; the trigger variant also
 * marks it as a trigger, so bodies pass through instead of colliding.
 */
#include "gameplay/level_builder_physics.h"

#include "platform/physics/collider.h"
#include "platform/engine/object.h"

namespace gameplay::LevelPhysics {

void AddStaticBox(platform::GameObject& object, platform::Vec3 size, platform::Vec3 center) {
  auto& box = object.AddComponent<platform::BoxCollider>();
  box.SetSize(size);
  box.SetCenter(center);
}

void AddTriggerBox(platform::GameObject& object, platform::Vec3 size, platform::Vec3 center) {
  auto& box = object.AddComponent<platform::BoxCollider>();
  box.SetSize(size);
  box.SetCenter(center);
  box.SetIsTrigger(true);
}

}  // namespace gameplay::LevelPhysics
