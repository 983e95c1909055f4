// Collider geometry: simulation shapes, poses and the exact point tests used
// by queries, explosions and bounds.
#include <algorithm>
#include <cmath>

#include "platform/physics/internal.h"

namespace platform::detail {

namespace {

// Keeps extents and radii positive when a size or scale is zero.
constexpr float kMinSize = 1e-4f;
// Points on the surface, or less than this far beneath it, count as outside.
constexpr float kInsideSlack = 1e-4f;

btVector3 AxisVector(int axis) {
  btVector3 v(0, 0, 0);
  v[axis] = 1;
  return v;
}

// Closest point to p on the capsule's core segment, in shape space.
btVector3 SegmentPoint(const ShapeGeometry& g, const btVector3& p) {
  btVector3 s(0, 0, 0);
  // The segment lies on one axis through the origin, so the other two coordinates stay zero.
  s[g.axis] = std::clamp(p[g.axis], -g.halfSegment, g.halfSegment);
  return s;
}

}  // namespace

// Unregisters before the shape member is freed, as the world may still refer to it.
ColliderState::~ColliderState() {
  if (InWorld()) world->RemoveCollider(*this);
}

// Scale is baked into the dimensions because the simulation poses carry only position and
// rotation. Absolute values make a mirrored object's collider the same size as an unmirrored one.
void ColliderState::BuildShape(Vec3 lossyScale) {
  scale = lossyScale;
  shapeDirty = false;
  const Vec3 s{std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)};
  ShapeGeometry g;
  g.kind = owner.Shape();
  switch (g.kind) {
    case ColliderShape::Box: {
      const Vec3 size = Scale(owner.m_Size, s);
      g.halfExtents = {std::max(std::fabs(size.x) * 0.5f, kMinSize),
                       std::max(std::fabs(size.y) * 0.5f, kMinSize),
                       std::max(std::fabs(size.z) * 0.5f, kMinSize)};
      auto box = std::make_unique<btBoxShape>(ToBt(g.halfExtents));
      // Thin boxes (park spots, road markings) need a margin inside them.
      const float smallest = std::min({g.halfExtents.x, g.halfExtents.y, g.halfExtents.z});
      // Bullet keeps a box's margin within its half extents, so it must stay below the smallest
      // one. A box 0.02 thick has half extent 0.01 and gets margin 0.005.
      box->setMargin(std::min(0.04f, smallest * 0.5f));
      shape = std::move(box);
      break;
    }
    case ColliderShape::Sphere:
      // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 2, 3)
      // becomes 1.5.
      g.radius = std::max(std::fabs(owner.m_Radius) * std::max({s.x, s.y, s.z}), kMinSize);
      shape = std::make_unique<btSphereShape>(g.radius);
      break;
    case ColliderShape::Capsule: {
      g.axis = int(owner.m_Direction);
      const float along = g.axis == 0 ? s.x : g.axis == 1 ? s.y : s.z;
      const float across = g.axis == 0   ? std::max(s.y, s.z)
                           : g.axis == 1 ? std::max(s.x, s.z)
                                         : std::max(s.x, s.y);
      g.radius = std::max(std::fabs(owner.m_Radius) * across, kMinSize);
      // m_Height includes the caps, while Bullet's height covers only the stretch between their
      // centres. Height 2 with radius 0.5 gives half 1, halfSegment 0.5 and a Bullet height of 1.
      // A height below the diameter is raised to it, leaving a sphere.
      const float half = std::max(std::fabs(owner.m_Height) * along * 0.5f, g.radius);
      g.halfSegment = half - g.radius;
      const float height = 2 * g.halfSegment;
      if (g.axis == 0)
        shape = std::make_unique<btCapsuleShapeX>(g.radius, height);
      else if (g.axis == 1)
        shape = std::make_unique<btCapsuleShape>(g.radius, height);
      else
        shape = std::make_unique<btCapsuleShapeZ>(g.radius, height);
      break;
    }
  }
  // The point tests and bounds below read these dimensions and not the Bullet shape.
  geometry = g;
}

btTransform ColliderState::PoseFromTransform() const {
  const Transform& t = owner.GetTransform();
  return MakeTransform(t.TransformPoint(owner.Center()), t.Rotation());
}

btTransform ColliderState::WorldPose() const {
  if (InWorld()) {
    // A collider with its own collision object uses that pose, and one in a body's compound
    // follows the body. Both can differ from the transform until the two are synchronised.
    if (object) return object->getWorldTransform();
    if (body) return body->body->getWorldTransform() * localInBody;
  }
  return PoseFromTransform();
}

bool ColliderState::ContainsPoint(const btVector3& worldPoint) const {
  const btVector3 p = WorldPose().invXform(worldPoint);
  const ShapeGeometry& g = geometry;
  switch (g.kind) {
    case ColliderShape::Box:
      return std::fabs(p.x()) < g.halfExtents.x - kInsideSlack &&
             std::fabs(p.y()) < g.halfExtents.y - kInsideSlack &&
             std::fabs(p.z()) < g.halfExtents.z - kInsideSlack;
    case ColliderShape::Sphere:
      return p.length() < g.radius - kInsideSlack;
    case ColliderShape::Capsule:
      // A capsule is every point within the radius of its core segment, so the test reduces to a
      // sphere around the nearest segment point.
      return (p - SegmentPoint(g, p)).length() < g.radius - kInsideSlack;
  }
  return false;
}

// A point already inside comes back unchanged, at distance zero; AddExplosionForce relies on this
// to detect a centre inside a collider. Normalizing happens only beyond the positive radius, so
// the vector is never zero.
btVector3 ColliderState::ClosestPoint(const btVector3& worldPoint) const {
  const btTransform pose = WorldPose();
  const btVector3 p = pose.invXform(worldPoint);
  const ShapeGeometry& g = geometry;
  btVector3 q = p;
  switch (g.kind) {
    case ColliderShape::Box:
      q.setValue(std::clamp(p.x(), -g.halfExtents.x, g.halfExtents.x),
                 std::clamp(p.y(), -g.halfExtents.y, g.halfExtents.y),
                 std::clamp(p.z(), -g.halfExtents.z, g.halfExtents.z));
      break;
    case ColliderShape::Sphere:
      if (p.length() > g.radius) q = p.normalized() * g.radius;
      break;
    case ColliderShape::Capsule: {
      const btVector3 s = SegmentPoint(g, p);
      const btVector3 d = p - s;
      if (d.length() > g.radius) q = s + d.normalized() * g.radius;
      break;
    }
  }
  return pose(q);
}

Bounds ColliderState::WorldBounds() const {
  const btTransform pose = WorldPose();
  const btMatrix3x3& r = pose.getBasis();
  const ShapeGeometry& g = geometry;
  btVector3 ext(0, 0, 0);
  switch (g.kind) {
    case ColliderShape::Box:
      for (int i = 0; i < 3; ++i)
        ext[i] = std::fabs(r[i][0]) * g.halfExtents.x + std::fabs(r[i][1]) * g.halfExtents.y +
                 std::fabs(r[i][2]) * g.halfExtents.z;
      break;
    case ColliderShape::Sphere:
      ext.setValue(g.radius, g.radius, g.radius);
      break;
    case ColliderShape::Capsule: {
      const btVector3 a = r * AxisVector(g.axis) * g.halfSegment;
      // The segment's two ends are mirror images, so the absolute value covers both before the
      // caps add the radius.
      ext = a.absolute() + btVector3(g.radius, g.radius, g.radius);
      break;
    }
  }
  // Bounds takes the full size, so the half extents are doubled.
  return {FromBt(pose.getOrigin()), FromBt(ext * 2)};
}

}  // namespace platform::detail
