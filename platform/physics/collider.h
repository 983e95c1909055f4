#pragma once
// Collision shapes on scene objects. A collider belongs to the nearest
// Rigidbody on its own object or an ancestor; without one it is static.
// Its layer is its object's layer, read again before every physics step.
// Sizes are in the object's local space and follow its world scale.
#include <memory>

#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "platform/base/bounds.h"

namespace platform {

class Rigidbody;
namespace detail {
struct ColliderState;
}

enum class ColliderShape { Box, Sphere, Capsule };
// The local axis a capsule stands along.
enum class CapsuleDirection { X, Y, Z };

class Collider : public Component {
 public:
  ~Collider() override;

  ColliderShape Shape() const { return m_Shape; }
  // A trigger reports what enters it and pushes nothing.
  bool IsTrigger() const { return m_IsTrigger; }
  void SetIsTrigger(bool trigger);
  // Centre of the shape in the object's local space.
  Vec3 Center() const { return m_Center; }
  void SetCenter(Vec3 center);

  // World-aligned box around the shape; empty at the object's position while
  // the collider is not in the simulation.
  platform::Bounds Bounds() const;
  // The body this collider moves with, null when static or not simulated.
  Rigidbody* AttachedRigidbody() const;
  // The point of the shape nearest to a world point (the point itself inside).
  Vec3 ClosestPoint(Vec3 worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;

  // Engine side.
  detail::ColliderState& PhysicsState() const { return *m_State; }

 protected:
  explicit Collider(ColliderShape shape);
  void ShapeChanged();

  Vec3 m_Center{};
  Vec3 m_Size{1, 1, 1};
  float m_Radius = 0.5f;
  float m_Height = 2.0f;
  CapsuleDirection m_Direction = CapsuleDirection::Y;

 private:
  friend struct detail::ColliderState;
  ColliderShape m_Shape;
  bool m_IsTrigger = false;
  std::unique_ptr<detail::ColliderState> m_State;
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  Vec3 Size() const { return m_Size; }
  void SetSize(Vec3 size);
};

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  float Radius() const { return m_Radius; }
  void SetRadius(float radius);
};

// Height is end to end, caps included.
class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderShape::Capsule) {}
  float Radius() const { return m_Radius; }
  void SetRadius(float radius);
  float Height() const { return m_Height; }
  void SetHeight(float height);
  CapsuleDirection Direction() const { return m_Direction; }
  void SetDirection(CapsuleDirection direction);
};

}  // namespace platform
