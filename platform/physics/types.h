#pragma once
// Value types of the 3D physics: force modes, query options, hits, collisions.
#include <array>
#include <cstdint>
#include <limits>

#include "platform/base/math.h"

namespace platform {

class Collider;
class Rigidbody;
class GameObject;

// How AddForce and friends change a body's motion.
enum class ForceMode {
  Force,           // newtons, spread over the next step (mass counts)
  Acceleration,    // metres per second squared, over the next step (mass ignored)
  Impulse,         // newton seconds, at once (mass counts)
  VelocityChange,  // metres per second, at once (mass ignored)
};

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { Collide, Ignore };

// Axes a body may not move along or turn about (flags, combine with |).
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
  FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
  FreezeAll = 0x7e,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (uint32_t(set) & uint32_t(flag)) == uint32_t(flag);
}

namespace Physics {
inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
}  // namespace Physics

struct RaycastHit {
  Vec3 point{};
  Vec3 normal{};
  float distance = 0;
  Collider* collider = nullptr;
  // The collider's body, null for a static collider.
  Rigidbody* AttachedRigidbody() const;
};

struct ContactPoint {
  Vec3 point{};          // world position, midway between the two surfaces
  Vec3 normal{};         // world direction from the other collider towards this one
  float separation = 0;  // negative while the shapes overlap
};

// What one side of a touching pair is told about the other side. The
// references inside are good for the duration of the message; keep a Ref to
// the other collider or object to hold on to it longer.
class Collision {
 public:
  static constexpr int kMaxContacts = 4;

  Collider& OtherCollider() const { return *m_Other; }
  GameObject& OtherObject() const;
  // The other collider's object's layer.
  int OtherLayer() const { return m_OtherLayer; }
  // The other collider's body, null when it is static.
  Rigidbody* OtherRigidbody() const { return m_OtherBody; }
  // The other body's linear velocity (zero for a static collider). On Enter
  // it is the velocity just before the step in which the touch began, so a
  // hit reports the speed it came in with.
  Vec3 OtherVelocity() const { return m_OtherVelocity; }
  // This side's velocity minus the other side's at the first contact (before
  // the step on Enter, as above).
  Vec3 RelativeVelocity() const { return m_RelativeVelocity; }
  // This side's own collider.
  Collider& ThisCollider() const { return *m_This; }

  // Contact points, deepest first; none on exit.
  int ContactCount() const { return m_ContactCount; }
  const ContactPoint& GetContact(int index) const { return m_Contacts.at(size_t(index)); }
  // The first contact's point, or the other collider's position on exit.
  Vec3 FirstContactPoint() const;

  // Filled by the physics world.
  Collider* m_This = nullptr;
  Collider* m_Other = nullptr;
  Rigidbody* m_OtherBody = nullptr;
  int m_OtherLayer = 0;
  Vec3 m_OtherVelocity{};
  Vec3 m_RelativeVelocity{};
  std::array<ContactPoint, kMaxContacts> m_Contacts{};
  int m_ContactCount = 0;
};

}  // namespace platform
