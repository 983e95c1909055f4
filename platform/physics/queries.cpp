// Ray casts and sphere overlaps, and the Physics:: shortcuts to the current
// engine's world.
#include "platform/physics/queries.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/internal.h"

namespace platform {

namespace detail {

// Rays longer than this are cut here; the levels are far smaller.
constexpr float kLongestRay = 100000.0f;

// Where the segment from -> to first enters a box or a sphere, as a fraction
// of its length, with the surface normal there; false when it misses or
// starts inside. Most of a level is boxes, and this is far cheaper than the
// iterative convex cast Bullet runs for a ray against a convex shape.
// `pose` is the collider's WorldPose, for callers that test many rays.
inline bool ExactHit(const ColliderState& c, const btTransform& pose, const btVector3& from,
                     const btVector3& to, btScalar& fraction, btVector3& normal) {
  const ShapeGeometry& g = c.geometry;
  if (g.kind == ColliderShape::Sphere) {
    const btVector3 o = from - pose.getOrigin();
    const btVector3 d = to - from;
    const btScalar a = d.length2();
    const btScalar b = o.dot(d);
    const btScalar cc = o.length2() - g.radius * g.radius;
    // The zero-length test comes first because a is the divisor below. A start exactly on the
    // surface gives cc of 0 and counts as inside.
    if (a <= 0 || cc <= 0) return false;  // no length, or starts inside
    const btScalar disc = b * b - a * cc;
    if (disc < 0) return false;
    // Solves |o + d * t| = radius for the smaller root, the entry point; b is half the usual
    // linear term, so the factors of 2 and 4 drop out. For a radius of 1, a start 5 units from the
    // centre and a 10 unit ray straight at it, a = 100, b = -50, cc = 24 and disc = 100, so t =
    // (50 - 10) / 100 = 0.4, which is 4 units along.
    const btScalar t = (-b - std::sqrt(disc)) / a;
    // A negative root lies behind the start, one above 1 beyond the end of the segment.
    if (t < 0 || t > 1) return false;
    fraction = t;
    normal = (o + d * t).normalized();
    return true;
  }
  // Every kind but a sphere is treated as a box from here on, so callers have to keep capsules
  // away. The pose only turns and moves, with scale already in halfExtents, so a fraction found in
  // the box's frame also holds in the world.
  const btVector3 o = pose.invXform(from);
  const btVector3 d = pose.invXform(to) - o;
  const btScalar h[3] = {g.halfExtents.x, g.halfExtents.y, g.halfExtents.z};
  // The part of the segment still inside every slab tested so far. With a half extent of 1, o = -5
  // and d = 10 on one axis, that slab is entered at 0.4 and left at 0.6.
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing by d would blow up. Such a ray either misses
    // outright or is not limited by this axis.
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (std::fabs(o[i]) > h[i]) return false;
      continue;
    }
    btScalar t1 = (-h[i] - o[i]) / d[i];
    btScalar t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // The last slab entered decides the face that is hit. The comparison is strict, so a start
    // lying exactly on a face (t1 = 0) does not count as entering through it.
    if (t1 > enter) {
      enter = t1;
      axis = i;
      // The face met looks back against the ray: travelling towards +x meets the -x face.
      side = d[i] > 0 ? -1 : 1;
    }
    leave = std::min(leave, t2);
    // Also rejects a box behind the start, where t2 and so leave are negative while enter is at
    // least 0.
    if (enter > leave) return false;
  }
  if (axis < 0) return false;  // starts inside
  btVector3 local(0, 0, 0);
  local[axis] = side;
  fraction = enter;
  normal = pose.getBasis() * local;
  return true;
}

bool ExactHit(const ColliderState& c, const btVector3& from, const btVector3& to, btScalar& fraction,
              btVector3& normal) {
  return ExactHit(c, c.WorldPose(), from, to, fraction, normal);
}

namespace {

// Collects the nearest hit in two stages that share m_closestHitFraction, best and normal. Bullet
// asks needsCollision for each broad-phase candidate, where boxes and spheres with their own
// object can be settled at once; capsules and body compounds go on to the narrow phase and come
// back through addSingleResult. Either stage may shorten the ray for the other, so both must
// update the same fields together.
struct ClosestRay final : btCollisionWorld::RayResultCallback {
  ClosestRay(const WorldState::RayFilter& f, const btVector3& from, const btVector3& to)
      : filter(f), origin(from), end(to) {
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact on round shapes
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayResultCallback::needsCollision(proxy)) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* h = static_cast<const Handle*>(object->getUserPointer());
    if (!h) return false;
    // The handle of a trigger that moves with a body carries that body too, so ignoring a body
    // skips its triggers as well.
    if (filter.ignoreBody && h->body == filter.ignoreBody) return false;
    if (h->collider) {
      const ColliderState& c = *h->collider;
      if (!ColliderMatches(c, filter.mask, filter.triggers)) return false;
      if (c.geometry.kind == ColliderShape::Capsule || !filter.exactShapes) return true;
      // Boxes and spheres are met here and never reach Bullet's narrow phase.
      btScalar fraction;
      btVector3 n;
      // m_closestHitFraction starts at 1 and shrinks with each accepted hit; of two equal hits the
      // first one found stays.
      if (ExactHit(c, origin, end, fraction, n) && fraction < m_closestHitFraction) {
        auto& self = const_cast<ClosestRay&>(*this);  // Bullet asks through a const call
        self.m_closestHitFraction = fraction;
        self.m_collisionObject = object;
        self.best = const_cast<ColliderState*>(&c);
        self.normal = n;
      }
      // False even after a hit: it is already recorded above, and true would send the same shape
      // through the narrow phase again.
      return false;
    }
    // A body: its colliders are checked one by one, and a body none of whose
    // colliders can match never reaches the narrow phase.
    for (const ColliderState* c : h->body->children)
      if (ColliderMatches(*c, filter.mask, filter.triggers)) return true;
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const auto* h = static_cast<const Handle*>(r.m_collisionObject->getUserPointer());
    // For a compound shape Bullet reports the child index in m_triangleIndex; -1 stands for an
    // object with a single shape.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderState* c = h ? ColliderAt(*h, child) : nullptr;
    // One matching child is enough to let a whole body through needsCollision, so the child
    // actually hit is filtered again here. Returning the unchanged fraction leaves shapes farther
    // along the ray still able to hit.
    if (!c || !ColliderMatches(*c, filter.mask, filter.triggers)) return m_closestHitFraction;
    if (c->ContainsPoint(origin)) return m_closestHitFraction;  // started inside it
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = c;
    // Bullet hands over the normal either in world space or in the object's frame; the latter is
    // turned by the object's basis so that normal is in world space either way.
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return m_closestHitFraction;
  }

  // Held by reference, so the filter has to outlive the ray test.
  const WorldState::RayFilter& filter;
  btVector3 origin;
  btVector3 end;
  ColliderState* best = nullptr;
  btVector3 normal{0, 0, 0};
};

}  // namespace

// Gathers the objects whose broad-phase boxes meet the query box. These are candidates only: a box
// can overlap where the shape inside it does not, so callers test the shapes themselves.
struct AabbCollector final : btBroadphaseAabbCallback {
  explicit AabbCollector(std::vector<const btCollisionObject*>& into) : found(into) {}
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  std::vector<const btCollisionObject*>& found;
};

const btCollisionObject* WorldState::CastRay(const btVector3& from, const btVector3& to,
                                             const RayFilter& filter, RaycastHit* hit, btVector3* hitPoint,
                                             btVector3* hitNormal, btScalar* fraction) {
  ClosestRay ray(filter, from, to);
  world.rayTest(from, to, ray);
  // On a miss the output arguments are left as the caller had them.
  if (!ray.best) return nullptr;
  const btVector3 point = from.lerp(to, ray.m_closestHitFraction);
  // A zero normal cannot be normalised, so straight up stands in for it.
  const btVector3 normal = ray.normal.fuzzyZero() ? btVector3(0, 1, 0) : ray.normal.normalized();
  if (hit) {
    hit->point = FromBt(point);
    hit->normal = FromBt(normal);
    hit->distance = (to - from).length() * ray.m_closestHitFraction;
    hit->collider = &ray.best->owner;
  }
  if (hitPoint) *hitPoint = point;
  if (hitNormal) *hitNormal = normal;
  if (fraction) *fraction = ray.m_closestHitFraction;
  return ray.m_collisionObject;
}

std::vector<Collider*> WorldState::Overlap(const btVector3& center, float radius, uint32_t mask,
                                           bool triggers) {
  std::vector<const btCollisionObject*> found;
  AabbCollector boxes(found);
  const btVector3 r(radius, radius, radius);
  // The box around the sphere also reaches its corners, so the distance test in consider makes the
  // real decision.
  broadphase.aabbTest(center - r, center + r, boxes);
  std::vector<ColliderState*> hits;
  auto consider = [&](ColliderState* c) {
    if (!c || !ColliderMatches(*c, mask, triggers)) return;
    // Squared lengths avoid a root, and touching counts: with a radius of 2, a closest point
    // exactly 2 away gives 4 <= 4.
    if ((c->ClosestPoint(center) - center).length2() <= radius * radius) hits.push_back(c);
  };
  for (const btCollisionObject* o : found) {
    const auto* h = static_cast<const Handle*>(o->getUserPointer());
    if (!h) continue;
    if (h->collider)
      consider(h->collider);
    else if (h->body)
      for (ColliderState* c : h->body->children) consider(c);
  }
  // Ordering by serial makes the result independent of the order in which the broad phase found
  // things. It also has to come before unique, which only drops equal neighbours.
  std::sort(hits.begin(), hits.end(),
            [](const ColliderState* a, const ColliderState* b) { return a->serial < b->serial; });
  hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
  std::vector<Collider*> out;
  out.reserve(hits.size());
  for (ColliderState* c : hits) out.push_back(&c->owner);
  return out;
}

}  // namespace detail

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
  const Vec3 dir = direction.Normalized();
  // Written as a negated comparison so that a NaN distance is refused along with zero and negative
  // ones.
  if (dir.SqrLength() == 0 || !(maxDistance > 0)) return false;
  // Takes over transforms moved since the last sync, so that the ray meets colliders where the
  // objects are now.
  if (m_State->autoSync) m_State->Sync(false);
  // An infinite maxDistance passes the test above and must be cut here: infinity times a zero
  // direction component would give NaN.
  const float length = std::min(maxDistance, detail::kLongestRay);
  detail::WorldState::RayFilter filter;
  filter.mask = layerMask;
  filter.triggers = triggers == QueryTriggerInteraction::Collide;
  const btVector3 from = detail::ToBt(origin);
  return m_State->CastRay(from, from + detail::ToBt(dir) * length, filter, &hit, nullptr, nullptr, nullptr) !=
         nullptr;
}

size_t PhysicsWorld::RaycastAll(std::span<const Vec3> origins, Vec3 direction, float maxDistance,
                                uint32_t layerMask, QueryTriggerInteraction triggers,
                                std::span<uint8_t> hits) {
  // Cleared before the early returns, and over the whole span, so entries without a matching
  // origin also read 0.
  std::fill(hits.begin(), hits.end(), uint8_t(0));
  const size_t n = std::min(origins.size(), hits.size());
  const Vec3 dir = direction.Normalized();
  if (n == 0 || dir.SqrLength() == 0 || !(maxDistance > 0)) return 0;
  detail::WorldState& s = *m_State;
  if (s.autoSync) s.Sync(false);
  const btVector3 along = detail::ToBt(dir) * std::min(maxDistance, detail::kLongestRay);

  // One broad-phase query for the box around every ray, then each ray against
  // the few shapes found there. Every ray is the same step from its start, and
  // adding one number keeps the order of floats, so the box of the ends is the
  // box of the starts moved by that step.
  btVector3 lo = detail::ToBt(origins[0]), hi = lo;
  for (size_t i = 1; i < n; ++i) {
    const btVector3 a = detail::ToBt(origins[i]);
    lo.setMin(a);
    hi.setMax(a);
  }
  const btVector3 loEnd = lo + along, hiEnd = hi + along;
  lo.setMin(loEnd);
  hi.setMax(hiEnd);
  if (s.queryObjects.capacity() == 0) {
    s.queryObjects.reserve(64);  // so that a sampling pass allocates nothing
    s.queryColliders.reserve(64);
  }
  // clear keeps the capacity, so later calls reuse the storage. The lists belong to the world and
  // hold plain pointers that are valid for this call only.
  s.queryObjects.clear();
  detail::AabbCollector boxes(s.queryObjects);
  s.broadphase.aabbTest(lo, hi, boxes);
  s.queryColliders.clear();
  const bool withTriggers = triggers == QueryTriggerInteraction::Collide;
  // Stays true while every matching candidate is a box or sphere with its own object. One matching
  // capsule or body child switches the whole batch to single ray casts.
  bool exact = true;
  for (const btCollisionObject* o : s.queryObjects) {
    const auto* h = static_cast<const detail::Handle*>(o->getUserPointer());
    if (!h) continue;
    if (h->collider) {
      if (!detail::ColliderMatches(*h->collider, layerMask, withTriggers)) continue;
      if (h->collider->geometry.kind == ColliderShape::Capsule) exact = false;
      s.queryColliders.push_back(h->collider);
    } else if (h->body) {
      for (const detail::ColliderState* c : h->body->children)
        if (detail::ColliderMatches(*c, layerMask, withTriggers)) exact = false;
    }
  }

  if (exact) {
    // Collider by collider, so that each one's pose is taken once; a ray hits
    // when any of them does, whatever the order.
    for (const detail::ColliderState* c : s.queryColliders) {
      const btTransform pose = c->WorldPose();
      for (size_t i = 0; i < n; ++i) {
        // One hit settles a ray, so later colliders skip it; the fraction and normal are not
        // needed.
        if (hits[i]) continue;
        const btVector3 from = detail::ToBt(origins[i]);
        btScalar fraction;
        btVector3 normal;
        if (detail::ExactHit(*c, pose, from, from + along, fraction, normal)) hits[i] = 1;
      }
    }
  } else {
    // Slower path through the full cast, one ray at a time; the hit details are dropped and just
    // the yes or no is kept.
    for (size_t i = 0; i < n; ++i) {
      RaycastHit unused;
      hits[i] = Raycast(origins[i], direction, unused, maxDistance, layerMask, triggers) ? 1 : 0;
    }
  }
  // Counts the first n flags, one per ray cast.
  return size_t(std::count(hits.begin(), hits.begin() + ptrdiff_t(n), uint8_t(1)));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
  // Refuses negative and NaN radii; 0 is allowed and finds colliders whose closest point is the
  // centre itself.
  if (!(radius >= 0)) return {};
  if (m_State->autoSync) m_State->Sync(false);
  return m_State->Overlap(detail::ToBt(center), radius, layerMask,
                          triggers == QueryTriggerInteraction::Collide);
}

namespace Physics {

// Looked up on each call, so the shortcuts below follow whichever engine is current at that
// moment.
PhysicsWorld& World() { return Engine::Current().Physics(); }

bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
             QueryTriggerInteraction triggers) {
  return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
             QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

size_t RaycastAll(std::span<const Vec3> origins, Vec3 direction, float maxDistance, uint32_t layerMask,
                  QueryTriggerInteraction triggers, std::span<uint8_t> hits) {
  return World().RaycastAll(origins, direction, maxDistance, layerMask, triggers, hits);
}

std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                     QueryTriggerInteraction triggers) {
  return World().OverlapSphere(center, radius, layerMask, triggers);
}

void SyncTransforms() { World().SyncTransforms(); }
Vec3 Gravity() { return World().Gravity(); }
void SetGravity(Vec3 gravity) { World().SetGravity(gravity); }
void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The world stores whether two layers collide, the opposite of ignoring, so the flag is inverted
  // here and again when read back.
  World().SetLayerCollision(layerA, layerB, !ignore);
}
bool GetIgnoreLayerCollision(int layerA, int layerB) { return !World().GetLayerCollision(layerA, layerB); }

}  // namespace Physics
}  // namespace platform
