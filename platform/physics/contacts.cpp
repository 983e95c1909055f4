// Collision and trigger messages: after each step the contact manifolds are
// walked, touching collider pairs compared with the previous step's, and
// Enter / Stay / Exit delivered in pair order.
#include <algorithm>

#include "platform/physics/internal.h"

namespace platform {

GameObject& Collision::OtherObject() const { return m_Other->Object(); }

Vec3 Collision::FirstContactPoint() const {
  return m_ContactCount > 0 ? m_Contacts[0].point : m_Other->GetTransform().Position();
}

Rigidbody* RaycastHit::AttachedRigidbody() const {
  return collider ? collider->AttachedRigidbody() : nullptr;
}

namespace detail {

namespace {

// Points in a manifold further apart than this no longer count as touching.
constexpr float kTouchDistance = 0.005f;

btRigidBody* BodyOf(const ColliderState& c) { return c.body ? c.body->body.get() : nullptr; }

// Velocity of a collider's body at a point, now or before the step.
btVector3 PointVelocity(const ColliderState& c, const btVector3& point, bool before) {
  const btRigidBody* b = BodyOf(c);
  if (!b) return btVector3(0, 0, 0);
  const btVector3 r = point - b->getCenterOfMassPosition();
  if (!before) return b->getVelocityInLocalPoint(r);
  return c.body->velocityBefore + c.body->angularVelocityBefore.cross(r);
}

Vec3 LinearVelocity(const ColliderState* c, bool before) {
  const btRigidBody* b = c ? BodyOf(*c) : nullptr;
  if (!b) return {};
  return FromBt(before ? c->body->velocityBefore : b->getLinearVelocity());
}

bool IsTrigger(const ColliderState& c) { return c.owner.IsTrigger(); }

bool ObjectGone(const GameObject& o) { return o.IsPendingDestroy() || !o.ActiveInHierarchy(); }

// The collider behind a recorded pair side, if it is still the same one in the
// simulation and nothing of it is being destroyed.
ColliderState* Live(const Ref<Collider>& ref, uint64_t serial) {
  Collider* c = ref.Get();
  if (!c) return nullptr;
  ColliderState& s = c->PhysicsState();
  if (!s.InWorld() || s.serial != serial) return nullptr;
  if (ObjectGone(c->Object())) return nullptr;
  if (s.body && ObjectGone(s.body->owner.Object())) return nullptr;
  return &s;
}

// `present`: the object was just found alive, active and not being destroyed.
// Only a handler can change that, so it is looked at again after each call.
template <class Call>
void Deliver(GameObject& object, const Call& call, bool present) {
  const LifeToken life = object.GetLifeToken();
  const size_t count = object.Components().size();
  for (size_t i = 0; i < count && i < object.Components().size(); ++i) {
    if (!present && (life.expired() || ObjectGone(object))) return;
    present = true;
    Component* c = object.Components()[i].get();
    if (!c->Enabled() || c->IsPendingDestroy()) continue;
    call(*c);
    present = false;
  }
}

// The body's object first, then the collider's own object when it is another.
// Both were found present by Live() just before.
template <class Call>
void DeliverToSide(ColliderState& self, const Call& call) {
  GameObject& own = self.owner.Object();
  GameObject& first = self.body ? self.body->owner.Object() : own;
  Deliver(first, call, true);
  if (&first != &own) Deliver(own, call, false);
}

// The touch's contact points, deepest first.
struct TouchPoints {
  const std::vector<ContactRaw>& raw;
  const std::vector<ContactKey>& keys;
  const ContactPoint& At(const Touch& t, int i) const { return raw[keys[t.first + uint32_t(i)].order].point; }
};

Collision MakeCollision(ColliderState& self, ColliderState& other, const Touch* t, const TouchPoints& points,
                        bool selfIsA) {
  Collision c;
  c.m_This = &self.owner;
  c.m_Other = &other.owner;
  c.m_OtherBody = other.body ? &other.body->owner : nullptr;
  c.m_OtherLayer = other.owner.Object().Layer();
  if (t) {
    c.m_OtherVelocity = selfIsA ? t->velocityB : t->velocityA;
    c.m_ContactCount = t->count;
    for (int i = 0; i < t->count; ++i) {
      ContactPoint& to = c.m_Contacts[size_t(i)];
      to = points.At(*t, i);
      if (!selfIsA) to.normal = -to.normal;
    }
    c.m_RelativeVelocity = selfIsA ? t->relativeVelocity : -t->relativeVelocity;
  } else {
    c.m_OtherVelocity = LinearVelocity(&other, false);
    c.m_RelativeVelocity = LinearVelocity(&self, false) - c.m_OtherVelocity;
  }
  return c;
}

PairRecord RecordOf(const Touch& t) {
  PairRecord r;
  r.serialA = t.serialA;
  r.serialB = t.serialB;
  r.a = &t.a->owner;
  r.b = &t.b->owner;
  r.trigger = t.trigger;
  return r;
}

// Pair order of a last-step record against a touch of this step.
int ComparePair(const PairRecord& r, const Touch& t) {
  if (r.serialA != t.serialA) return r.serialA < t.serialA ? -1 : 1;
  if (r.serialB != t.serialB) return r.serialB < t.serialB ? -1 : 1;
  return 0;
}

}  // namespace

void WorldState::DispatchContacts() {
  // 1. Touching collider pairs of this step, one entry per contact point.
  // The buffers are the world's, kept from step to step, so that a step
  // allocates nothing once they have grown to the level's size.
  if (contactRaw.capacity() == 0) {
    // Room for a busy level's touches from the start, so that play does not
    // grow the lists one touch at a time.
    constexpr size_t kTouches = 64;
    contactRaw.reserve(kTouches * 2);
    contactKeys.reserve(kTouches * 2);
    contactNow.reserve(kTouches);
    contactEvents.reserve(kTouches);
    contactNext.reserve(kTouches);
    pairs.reserve(kTouches);
  }
  std::vector<ContactRaw>& raw = contactRaw;
  std::vector<ContactKey>& keys = contactKeys;
  raw.clear();
  keys.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const auto* h0 = static_cast<const Handle*>(m->getBody0()->getUserPointer());
    const auto* h1 = static_cast<const Handle*>(m->getBody1()->getUserPointer());
    if (!h0 || !h1 || !PairAllowed(*h0, *h1)) continue;
    // Points of a manifold mostly name the same two colliders one after the
    // other: what depends on the colliders only is worked out again only
    // when they change.
    bool known = false, meet = false, trigger = false, swap = false, noted = false;
    int index0 = 0, index1 = 0;
    ColliderState *a = nullptr, *b = nullptr;
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kTouchDistance) continue;
      if (!known || pt.m_index0 != index0 || pt.m_index1 != index1) {
        known = true;
        index0 = pt.m_index0;
        index1 = pt.m_index1;
        ColliderState* c0 = ColliderAt(*h0, index0);
        ColliderState* c1 = ColliderAt(*h1, index1);
        meet = c0 && c1 && c0 != c1 && LayersMeet(c0->owner.Object().Layer(), c1->owner.Object().Layer());
        if (!meet) continue;
        swap = c0->serial > c1->serial;
        a = swap ? c1 : c0;
        b = swap ? c0 : c1;
        trigger = IsTrigger(*c0) || IsTrigger(*c1);
        noted = false;
      }
      if (!meet) continue;
      // A trigger is told of the touch, never of its points: one will do.
      if (trigger) {
        if (noted) continue;
        noted = true;
        keys.push_back({a->serial, b->serial, pt.getDistance(), uint32_t(raw.size())});
        raw.push_back({a, b, true, {}});
        continue;
      }
      const btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
      ContactPoint point;
      point.point = FromBt(mid);
      // The manifold's normal points from body 1 towards body 0.
      point.normal = FromBt(swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
      point.separation = pt.getDistance();
      keys.push_back({a->serial, b->serial, point.separation, uint32_t(raw.size())});
      raw.push_back({a, b, false, point});
    }
  }
  // Stable orders by the walk's own order as the last key (std::stable_sort
  // would allocate a buffer every step).
  std::sort(keys.begin(), keys.end(), [](const ContactKey& x, const ContactKey& y) {
    if (x.PairBefore(y)) return true;
    if (y.PairBefore(x)) return false;
    return x.order < y.order;
  });

  std::vector<Touch>& now = contactNow;
  now.clear();
  for (size_t i = 0; i < keys.size();) {
    size_t end = i;
    while (end < keys.size() && keys[i].SamePair(keys[end])) ++end;
    // Only a collision reports its points; a trigger touch needs none in order.
    if (!raw[keys[i].order].trigger)
      std::sort(keys.begin() + long(i), keys.begin() + long(end),
                [](const ContactKey& x, const ContactKey& y) {
                  return x.separation != y.separation ? x.separation < y.separation : x.order < y.order;
                });
    const ContactRaw& deepest = raw[keys[i].order];
    Touch& t = now.emplace_back();
    t.serialA = keys[i].serialA;
    t.serialB = keys[i].serialB;
    t.a = deepest.a;
    t.b = deepest.b;
    t.trigger = deepest.trigger;
    t.first = uint32_t(i);
    t.count = int(std::min(end - i, size_t(Collision::kMaxContacts)));
    i = end;
  }
  const TouchPoints points{raw, keys};

  // 2. Compare with the previous step. Both lists are in pair order. The
  // last step's list is dropped after this, so its records move into the
  // events and into the new list.
  std::vector<ContactEvent>& events = contactEvents;
  events.clear();
  std::vector<PairRecord>& next = contactNext;
  next.clear();
  size_t p = 0, q = 0;
  while (p < pairs.size() || q < now.size()) {
    const int order = q == now.size() ? -1 : p == pairs.size() ? 1 : ComparePair(pairs[p], now[q]);
    if (order < 0) {
      events.push_back({Phase::Exit, ContactEvent::kNoTouch, std::move(pairs[p])});
      ++p;
    } else if (order > 0) {
      next.push_back(RecordOf(now[q]));
      events.push_back({Phase::Enter, uint32_t(q), next.back()});
      ++q;
    } else {
      if (pairs[p].trigger != now[q].trigger) {
        next.push_back(RecordOf(now[q]));
        events.push_back({Phase::Exit, ContactEvent::kNoTouch, std::move(pairs[p])});
        events.push_back({Phase::Enter, uint32_t(q), next.back()});
      } else {
        // Same serials are the same colliders: the record stays as it was.
        // Triggers report no stay.
        next.push_back(std::move(pairs[p]));
        if (!next.back().trigger) events.push_back({Phase::Stay, uint32_t(q), next.back()});
      }
      ++p;
      ++q;
    }
  }
  pairs.swap(next);
  // A new touch reports the velocities it began with. Triggers are told no
  // velocities.
  for (const ContactEvent& e : events) {
    if (e.phase == Phase::Exit || e.pair.trigger) continue;
    Touch& t = now[e.touch];
    const bool before = e.phase == Phase::Enter;
    const btVector3 p = ToBt(points.At(t, 0).point);
    t.relativeVelocity = FromBt(PointVelocity(*t.a, p, before) - PointVelocity(*t.b, p, before));
    t.velocityA = LinearVelocity(t.a, before);
    t.velocityB = LinearVelocity(t.b, before);
  }

  // 3. Deliver. Handlers may move, disable or destroy anything; every event
  // checks again that both sides are still there.
  for (const ContactEvent& e : events) {
    ColliderState* a = Live(e.pair.a, e.pair.serialA);
    ColliderState* b = Live(e.pair.b, e.pair.serialB);
    if (!a || !b) continue;
    const Touch* t = e.phase == Phase::Exit ? nullptr : &now[e.touch];
    if (e.pair.trigger) {
      const bool enter = e.phase == Phase::Enter;
      DeliverToSide(*a, [&](Component& c) {
        if (enter)
          c.OnTriggerEnter(b->owner);
        else
          c.OnTriggerExit(b->owner);
      });
      if (!(b = Live(e.pair.b, e.pair.serialB)) || !(a = Live(e.pair.a, e.pair.serialA))) continue;
      DeliverToSide(*b, [&](Component& c) {
        if (enter)
          c.OnTriggerEnter(a->owner);
        else
          c.OnTriggerExit(a->owner);
      });
      continue;
    }
    const Collision forA = MakeCollision(*a, *b, t, points, true);
    const Collision forB = MakeCollision(*b, *a, t, points, false);
    auto send = [&](Component& c, const Collision& col) {
      switch (e.phase) {
        case Phase::Enter:
          c.OnCollisionEnter(col);
          break;
        case Phase::Stay:
          c.OnCollisionStay(col);
          break;
        case Phase::Exit:
          c.OnCollisionExit(col);
          break;
      }
    };
    DeliverToSide(*a, [&](Component& c) { send(c, forA); });
    if (!(b = Live(e.pair.b, e.pair.serialB)) || !(a = Live(e.pair.a, e.pair.serialA))) continue;
    DeliverToSide(*b, [&](Component& c) { send(c, forB); });
  }
}

}  // namespace detail
}  // namespace platform
