/*
 * Keeps a collider's fields and its simulated state in step. Enabling adds the state to the
 * physics world and disabling removes it; in between, setters store their value and rebuild
 * through ShapeChanged. Outside the world setters only store, and queries return fallbacks.
 */
#include "platform/physics/collider.h"

#include "platform/physics/internal.h"

namespace platform {

Collider::Collider(ColliderShape shape)
    : m_Shape(shape), m_State(std::make_unique<detail::ColliderState>(*this)) {}

// Defaulted here because unique_ptr needs the full ColliderState to delete it, and the header only
// declares that type.
Collider::~Collider() = default;

void Collider::OnEnable() {
  if (!m_State->InWorld()) detail::WorldOf(*this).AddCollider(*m_State);
}

void Collider::OnDisable() {
  if (m_State->InWorld()) m_State->world->RemoveCollider(*m_State);
}

void Collider::ShapeChanged() {
  if (m_State->InWorld()) m_State->world->RebuildCollider(*m_State);
}

void Collider::SetIsTrigger(bool trigger) {
  // Setting the same flag again skips the rebuild.
  if (m_IsTrigger == trigger) return;
  m_IsTrigger = trigger;
  ShapeChanged();
}

void Collider::SetCenter(Vec3 center) {
  m_Center = center;
  ShapeChanged();
}

platform::Bounds Collider::Bounds() const {
  if (!m_State->InWorld()) return {GetTransform().Position(), Vec3{}};
  return m_State->WorldBounds();
}

Rigidbody* Collider::AttachedRigidbody() const {
  return m_State->InWorld() && m_State->body ? &m_State->body->owner : nullptr;
}

Vec3 Collider::ClosestPoint(Vec3 worldPoint) const {
  // Without a simulated shape to measure against, the query point comes back unchanged.
  if (!m_State->InWorld()) return worldPoint;
  return detail::FromBt(m_State->ClosestPoint(detail::ToBt(worldPoint)));
}

void BoxCollider::SetSize(Vec3 size) {
  m_Size = size;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  m_Radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  m_Radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  m_Height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  m_Direction = direction;
  ShapeChanged();
}

}  // namespace platform
