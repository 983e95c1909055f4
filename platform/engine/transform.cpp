/*
 * Keeps a tree of local poses and works out world poses from them on demand. World values are kept
 * in each transform with a bit per part and count while the engine's version stands still. A
 * change of pose clears those bits in a small subtree or raises the version, which outdates the
 * whole engine's. Changes of parent pass through SetParent, which also keeps the physics link
 * totals, the activity and the identity shortcuts in step.
 */
#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace platform {

// Has to run after the new local values are stored, since it judges them as they stand and drops
// the world poses that rested on the old ones.
void Transform::Changed() {
  const Vec3 p = m_LocalPosition;
  const Quat q = m_LocalRotation;
  const bool wasIdentity = m_LocalIdentity;
  // A position of -0 does not count as identity: -0 + -0 stays -0, while the shortcut in
  // PointToWorld would give +0.
  m_LocalIdentity = p.x == 0 && p.y == 0 && p.z == 0 && !std::signbit(p.x) && !std::signbit(p.y) &&
                    !std::signbit(p.z) && q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1 &&
                    m_LocalScale == Vec3::One();
  // Descendants keep a flag that rests on this one, so the walk down is needed just when it flips.
  if (m_LocalIdentity != wasIdentity)
    for (Transform* c : m_Children) c->RefreshPlainAbove();
  Engine& engine = m_Object->GetEngine();
  // Only the poses of this subtree rest on this transform: a small subtree
  // forgets its own kept poses, a large one all of the engine's.
  if (!ForgetSmallSubtreePoses()) ++engine.m_TransformVersion;
  if (m_MovedIndex < 0) engine.NoteMoved(*this);
}

// Walks the subtree breadth first, with the array as both queue and result. Nothing is cleared
// until the whole subtree has fitted, so false means no pose was forgotten. With itself and 7
// children it holds 8 nodes and fits; with 8 children it gives up.
bool Transform::ForgetSmallSubtreePoses() const {
  constexpr size_t kSmall = 8;
  const Transform* nodes[kSmall];
  size_t count = 0, next = 0;
  nodes[count++] = this;
  while (next < count) {
    const Transform* t = nodes[next++];
    if (t->m_Children.size() > kSmall - count) return false;
    for (const Transform* c : t->m_Children) nodes[count++] = c;
  }
  for (size_t i = 0; i < count; ++i) nodes[i]->m_CacheParts = 0;
  return true;
}

Transform::Transform(GameObject& owner)
    : m_Object(&owner), m_PoseVersion(&owner.GetEngine().m_TransformVersion) {}

uint64_t Transform::PoseVersion() const { return *m_PoseVersion; }

// Has a side effect: on a version mismatch it drops the kept parts and takes on the new version.
// Cached must therefore follow a call of this in the same read, or its bit would be tied to an old
// version.
bool Transform::CacheValid(uint8_t part) const {
  const uint64_t version = PoseVersion();
  if (m_CacheVersion != version) {
    m_CacheVersion = version;
    m_CacheParts = 0;
  }
  return (m_CacheParts & part) != 0;
}

void Transform::Cached(uint8_t part) const { m_CacheParts |= part; }

// Each transform carries the total of its whole subtree, so a change is added on the way up to the
// root. The count is negative when a subtree leaves.
void Transform::AddPhysicsLinks(int64_t count) {
  for (Transform* t = this; t; t = t->m_Parent)
    t->m_PhysicsLinks = uint32_t(int64_t(t->m_PhysicsLinks) + count);
}

// True when there is no parent or the whole chain above is identity. It reads the parent's flag,
// so parents must be refreshed before their children.
void Transform::RefreshPlainAbove() {
  m_PlainAbove = !m_Parent || (m_Parent->m_PlainAbove && m_Parent->m_LocalIdentity);
  for (Transform* c : m_Children) c->RefreshPlainAbove();
}

void Transform::DetachFromParent() {
  if (!m_Parent) return;
  // Taken off the old ancestors while m_Parent still leads to them.
  if (m_PhysicsLinks) m_Parent->AddPhysicsLinks(-int64_t(m_PhysicsLinks));
  ++m_Object->GetEngine().m_TransformVersion;
  m_Object->GetEngine().NoteStructureChanged();
  auto& siblings = m_Parent->m_Children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  m_Parent = nullptr;
  RefreshPlainAbove();
  m_Object->RefreshActiveInHierarchy();
}

// The world pose is read before detaching, because afterwards the same calls would answer for the
// new place in the tree. Without worldPositionStays the local values are kept and the object moves
// with its new parent.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_Parent) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // no cycles
  const bool wasActive = m_Object->ActiveInHierarchy();
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  const Vec3 worldScale = LossyScale();
  DetachFromParent();
  m_Parent = parent;
  m_Object->GetEngine().NoteStructureChanged();
  // A former root passed through DetachFromParent without raising the version, so this call is
  // what drops the poses kept below it.
  Changed();
  if (parent) {
    parent->m_Children.push_back(this);
    if (m_PhysicsLinks) parent->AddPhysicsLinks(m_PhysicsLinks);
    RefreshPlainAbove();
    m_Object->RefreshActiveInHierarchy();
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
    // World scale 2 under a parent of scale 4 becomes local 0.5. An axis on which the parent is
    // nearly zero takes the world scale as it is, to avoid dividing by zero.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    m_LocalScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    Changed();
  }
  m_Object->OnHierarchyActiveChanged(wasActive);
}

int Transform::SiblingIndex() const {
  if (!m_Parent) return 0;
  const auto& s = m_Parent->m_Children;
  return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!m_Parent) return;
  m_Object->GetEngine().NoteStructureChanged();
  auto& s = m_Parent->m_Children;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The transform is already out of the list, so size() is the last place: with three children,
  // index 9 is clamped to 2.
  index = std::clamp(index, 0, int(s.size()));
  s.insert(s.begin() + index, this);
}

// Matches one name per level among direct children and takes the first match without going back:
// if two children are called A, just the first is searched for A/B. An empty path gives this
// transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* c : at->m_Children)
      if (c->m_Object->Name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->m_Parent)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->m_Parent) t = t->m_Parent;
  return *t;
}

// A root's local position is its world position, so it needs no cache. Otherwise the reference
// leads to the kept value, which a later read may overwrite.
const Vec3& Transform::PositionRef() const {
  if (!m_Parent) return m_LocalPosition;
  if (!CacheValid(kCachePosition)) {
    m_CachedPosition = m_Parent->PointToWorld(m_LocalPosition.x, m_LocalPosition.y, m_LocalPosition.z);
    Cached(kCachePosition);
  }
  return m_CachedPosition;
}

Vec3 Transform::LocalPositionFor(Vec3 world) const {
  return m_Parent ? m_Parent->InverseTransformPoint(world) : world;
}

Quat Transform::LocalRotationFor(Quat world) const {
  return (m_Parent ? m_Parent->RotationRef().Inverse() * world : world).Normalized();
}

void Transform::SetPosition(Vec3 p) { StorePosition(LocalPositionFor(p)); }

// Both local values are stored before a single Changed, and an unchanged pose returns early, so
// the kept poses survive.
void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  const Vec3 position = LocalPositionFor(p);
  const Quat rotation = LocalRotationFor(q);
  if (BitEqual(position, m_LocalPosition) && BitEqual(rotation, m_LocalRotation)) return;
  m_LocalPosition = position;
  m_LocalRotation = rotation;
  Changed();
}

const Quat& Transform::RotationRef() const {
  if (!m_Parent) return m_LocalRotation;
  if (!CacheValid(kCacheRotation)) {
    m_CachedRotation = (m_Parent->RotationRef() * m_LocalRotation).Normalized();
    Cached(kCacheRotation);
  }
  return m_CachedRotation;
}

void Transform::SetRotation(Quat q) { StoreRotation(LocalRotationFor(q)); }

const Vec3& Transform::LossyScaleRef() const {
  if (!m_Parent) return m_LocalScale;
  if (!CacheValid(kCacheScale)) {
    m_CachedScale = Scale(m_Parent->LossyScaleRef(), m_LocalScale);
    Cached(kCacheScale);
  }
  return m_CachedScale;
}

// Scales, rotates, then moves the point, and hands it on to the parent. With position (10, 0, 0),
// scale 2 and no rotation, (1, 0, 0) becomes (12, 0, 0).
Vec3 Transform::PointToWorld(float x, float y, float z) const {
  // Through an identity pose the full formula gives the point back with every
  // zero made +0, which is what adding +0 does (for finite points).
  const Vec3 inParent = m_LocalIdentity
                            ? Vec3{0.0f + x, 0.0f + y, 0.0f + z}
                            : m_LocalPosition + m_LocalRotation * Scale(m_LocalScale, Vec3{x, y, z});
  if (!m_Parent) return inParent;
  // Through identity poses all the way up: each would only add +0 again.
  if (m_PlainAbove) return {0.0f + inParent.x, 0.0f + inParent.y, 0.0f + inParent.z};
  return m_Parent->PointToWorld(inParent.x, inParent.y, inParent.z);
}

namespace {
// No component is zero, infinite or NaN: back through an identity pose such a
// point comes out unchanged, as the formula only adds signed zeros to it.
bool PassesIdentityUnchanged(Vec3 v) {
  // NaN fails the second test, as comparisons with it are false.
  auto ok = [](float a) { return a != 0 && std::fabs(a) < INFINITY; };
  return ok(v.x) && ok(v.y) && ok(v.z);
}
}  // namespace

// Undoes PointToWorld from the root down: the ancestors first, then this position, rotation and
// scale.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = !m_Parent || (m_PlainAbove && PassesIdentityUnchanged(world))
                            ? world
                            : m_Parent->InverseTransformPoint(world);
  if (m_LocalIdentity && PassesIdentityUnchanged(inParent)) return inParent;
  const Vec3 r = m_LocalRotation.Inverse() * (inParent - m_LocalPosition);
  // A flattened axis has no inverse and gives 0.
  auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
  return {div(r.x, m_LocalScale.x), div(r.y, m_LocalScale.y), div(r.z, m_LocalScale.z)};
}

Vec3 Transform::TransformVector(Vec3 local) const {
  // Subtracting the image of the origin cancels the translation but keeps rotation and scale.
  return TransformPoint(local) - TransformPoint(Vec3::Zero());
}

Vec3 Transform::InverseTransformVector(Vec3 world) const {
  return InverseTransformPoint(world) - InverseTransformPoint(Vec3::Zero());
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  const Vec3 dir = target - Position();
  // Closer than about a millionth of a unit there is no usable direction, so the rotation is kept.
  if (dir.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, up));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  const Quat q = Quat::Euler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self) {
    StoreRotation((m_LocalRotation * q).Normalized());
  } else
    SetRotation(q * Rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
  const Quat q = Quat::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    StoreRotation((m_LocalRotation * q).Normalized());
  } else
    SetRotation(q * Rotation());
}

void Transform::Translate(Vec3 delta, Space space) {
  // The delta is turned but not scaled, so its length is in world units even for Space::Self.
  SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

}  // namespace platform
