#pragma once
// Scene objects, their transforms and components.
//
// Contracts (tested in tests/platform/engine_*_test.cpp):
// - An object owns its components; the engine owns every object. Objects and
//   components are referred to by plain references while certainly alive (inside
//   a call), and by Ref<T> everywhere else: a Ref tells whether its target is
//   still alive, so holding a stale one is never undefined behaviour.
// - Wake (Awake) and enable (OnEnable) run at once when a component is added to an
//   object that is active in the hierarchy, or when its object becomes active.
//   Objects built inside Engine::Instantiate wake only when the build returns,
//   parent before children, depth-first pre-order, components in the order added,
//   each component's Awake directly followed by its OnEnable.
// - Start runs once per component, at the beginning of the first frame update
//   after the component was added, in creation order, and only once the component
//   is enabled and its object active; Update, LateUpdate and FixedUpdate run only
//   for started, enabled components of active objects.
// - OnEnable/OnDisable follow "enabled and active in hierarchy".
// - Destroy is deferred to the end of the frame: until then the object is still
//   there (IsPendingDestroy() is true); children moved to another parent before
//   then survive. At the end of the frame the subtree is torn down parent before
//   children (pre-order): OnDisable (if enabled) then OnDestroy for each component
//   of an object before moving on to its children, then memory is freed.
// - Physics callbacks go to every enabled component of the object.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/math.h"

namespace platform {

class Engine;
class GameObject;
class Transform;
class Component;
class Collision;
class Collider;
class RoutineHandle;
class Routine;

// The object (or component) a LifeToken came from is alive while the token is.
using LifeToken = std::weak_ptr<const void>;

// A weak reference to an object or component.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, like a pointer
    if (target) {
      m_Target = target;
      m_Life = target->GetLifeToken();
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : m_Target(other.Get()), m_Life(other.Token()) {}

  // The target, or null once it has been destroyed.
  T* Get() const { return m_Life.expired() ? nullptr : m_Target; }
  bool IsAlive() const { return m_Target && !m_Life.expired(); }
  explicit operator bool() const { return IsAlive(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  const LifeToken& Token() const { return m_Life; }
  void Reset() {
    m_Target = nullptr;
    m_Life.reset();
  }
  // Same target, even if it has since died.
  bool operator==(const Ref& o) const { return m_Target == o.m_Target; }
  bool operator==(const T* p) const { return m_Target == p; }

 private:
  T* m_Target = nullptr;
  LifeToken m_Life;
};

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner);
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& Object() const { return *m_Object; }
  Transform* Parent() const { return m_Parent; }
  // Moves this transform under parent (null: a root). With worldPositionStays
  // the world pose is kept; otherwise the local pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return m_Children.size(); }
  Transform& GetChild(size_t index) const { return *m_Children.at(index); }
  const std::vector<Transform*>& Children() const { return m_Children; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(int(ChildCount()) + 1000000); }
  // Descendant by a path of child names, "Body/Wheel_FL"; null when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& Root();

  Vec3 LocalPosition() const { return m_LocalPosition; }
  void SetLocalPosition(Vec3 p) { StorePosition(p); }
  Quat LocalRotation() const { return m_LocalRotation; }
  void SetLocalRotation(Quat q) { StoreRotation(q.Normalized()); }
  Vec3 LocalScale() const { return m_LocalScale; }
  void SetLocalScale(Vec3 s) { StoreScale(s); }
  Vec3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { StoreRotation(Quat::Euler(e)); }

  Vec3 Position() const { return PositionRef(); }
  void SetPosition(Vec3 p);
  Quat Rotation() const { return RotationRef(); }
  void SetRotation(Quat q);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Vec3 LossyScale() const { return LossyScaleRef(); }
  // One change for both parts; the same stored values as SetPosition then
  // SetRotation (the rotation's parent part does not rest on the position).
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  void SetForward(Vec3 f) { SetRotation(Quat::LookRotation(f)); }

  void LookAt(Vec3 target, Vec3 up = Vec3::Up());
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void Translate(Vec3 delta, Space space = Space::Self);

  Vec3 TransformPoint(Vec3 local) const { return PointToWorld(local.x, local.y, local.z); }
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }
  Vec3 TransformVector(Vec3 local) const;
  Vec3 InverseTransformVector(Vec3 world) const;

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();
  // TransformPoint with the point's parts apart: a Vec3 comes in two registers,
  // and taking it apart again in every call of the climb went through memory.
  Vec3 PointToWorld(float x, float y, float z) const;
  // The world pose parts where they are kept: a climb reads the
  // parent's from memory instead of taking apart the registers it came back in.
  const Vec3& PositionRef() const;
  const Quat& RotationRef() const;
  const Vec3& LossyScaleRef() const;
  // Tells the engine once that this transform moved, for the systems that
  // follow only what moved (the physics sync).
  void Changed();
  // The local values that put this transform at a world position or rotation.
  Vec3 LocalPositionFor(Vec3 world) const;
  Quat LocalRotationFor(Quat world) const;
  // Store a local part; a value that keeps every bit is no change (nothing is
  // marked moved and no kept world pose is dropped).
  void StorePosition(Vec3 p) {
    if (BitEqual(p, m_LocalPosition)) return;
    m_LocalPosition = p;
    Changed();
  }
  void StoreRotation(Quat q) {
    if (BitEqual(q, m_LocalRotation)) return;
    m_LocalRotation = q;
    Changed();
  }
  void StoreScale(Vec3 s) {
    if (BitEqual(s, m_LocalScale)) return;
    m_LocalScale = s;
    Changed();
  }
  // Drops the kept world poses of this subtree when it has only a few
  // transforms; false (nothing dropped) when it has more.
  bool ForgetSmallSubtreePoses() const;
  // The engine's count of changes above large subtrees: world poses kept since
  // it last moved are still right unless their own subtree forgot them.
  uint64_t PoseVersion() const;
  bool CacheValid(uint8_t part) const;
  void Cached(uint8_t part) const;

  // The links and flags that walks over the hierarchy read come first.
  GameObject* m_Object;
  Transform* m_Parent = nullptr;
  std::vector<Transform*> m_Children;
  int32_t m_MovedIndex = -1;    // place in the engine's moved transforms, or -1
  uint32_t m_PhysicsLinks = 0;  // objects with a physics link in this subtree, this one too
  // Adds `count` to the physics links of this transform and its ancestors.
  void AddPhysicsLinks(int64_t count);
  // The local pose is exactly the identity (a +0 position), so that carrying a
  // point through it changes nothing but the sign of a zero.
  bool m_LocalIdentity = true;
  // Every ancestor's local pose is exactly the identity (true for a root).
  bool m_PlainAbove = true;
  // Works m_PlainAbove out again for this transform and its subtree.
  void RefreshPlainAbove();
  // World pose parts computed the same way as without a cache, kept until a
  // transform they rest on changes (or, for a change above a large subtree,
  // any transform of the engine).
  static constexpr uint8_t kCachePosition = 1, kCacheRotation = 2, kCacheScale = 4;
  mutable uint8_t m_CacheParts = 0;
  const uint64_t* m_PoseVersion;  // the engine's count of pose changes
  mutable uint64_t m_CacheVersion = 0;
  Vec3 m_LocalPosition{};
  Quat m_LocalRotation{};
  Vec3 m_LocalScale{1, 1, 1};
  mutable Vec3 m_CachedPosition{};
  mutable Quat m_CachedRotation{};
  mutable Vec3 m_CachedScale{};

 public:
  // Place in the engine's list of moved transforms, -1 when not listed.
  int32_t MovedIndex() const { return m_MovedIndex; }
  // Whether this subtree holds anything of the physics world: the sync of a
  // moved transform skips a subtree without.
  bool HasPhysicsLinks() const { return m_PhysicsLinks != 0; }
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& Object() const { return *m_Object; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  bool Enabled() const { return m_Enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsAwake() const { return m_Awoken; }
  bool IsStarted() const { return m_Started; }
  // True from Destroy() until the end of the frame, and after.
  bool IsPendingDestroy() const { return m_DestroyRequested; }
  LifeToken GetLifeToken() const { return m_Life; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Timed routines owned by this component. The first segment runs at once,
  // inside this call. A routine never resumes once its owner is destroyed or no
  // longer enabled and active: disabling stops it for good.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // A call after `seconds` of scaled time, dropped if the component dies or is
  // disabled first.
  void Invoke(std::function<void()> call, float seconds);
  void CancelInvoke();

  // Lifecycle, called by the engine only.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A class's own Update, LateUpdate or FixedUpdate replaces these; these
  // empty ones only take the component off that pass (so an override never
  // needs to call them).
  static constexpr uint8_t kPhaseUpdate = 1, kPhaseFixedUpdate = 2, kPhaseLateUpdate = 4;
  virtual void Update() { m_FramePhases &= uint8_t(~kPhaseUpdate); }
  virtual void LateUpdate() { m_FramePhases &= uint8_t(~kPhaseLateUpdate); }
  virtual void FixedUpdate() { m_FramePhases &= uint8_t(~kPhaseFixedUpdate); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The application was paused (true: minimised, or it lost the focus) or
  // resumed (false); see Engine::SetApplicationPaused.
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Physics messages, sent by the physics world during the fixed step.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* m_Object = nullptr;
  std::shared_ptr<const char> m_Life = std::make_shared<const char>(0);
  uint64_t m_Id = 0;
  bool m_Enabled = true;
  bool m_Awoken = false;
  bool m_EnableCalled = false;  // OnEnable ran and OnDisable has not
  bool m_Started = false;
  bool m_StartQueued = false;
  bool m_DestroyRequested = false;
  bool m_Destroyed = false;
  // The frame passes the component still takes part in: one whose class has
  // no method of its own for a pass leaves it after its first call there.
  uint8_t m_FramePhases = 0x7;
};

class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  int Layer() const { return m_Layer; }
  void SetLayer(int layer) { m_Layer = layer & 31; }
  const std::string& Tag() const { return m_Tag; }
  void SetTag(std::string tag) { m_Tag = std::move(tag); }

  bool ActiveSelf() const { return m_ActiveSelf; }
  bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
  void SetActive(bool active);

  Transform& GetTransform() { return m_Transform; }
  const Transform& GetTransform() const { return m_Transform; }
  Engine& GetEngine() const { return *m_Engine; }
  LifeToken GetLifeToken() const { return m_Life; }
  // True from Destroy() of this object or an ancestor until it is gone.
  bool IsPendingDestroy() const;
  // Survives single-mode scene loads.
  bool IsPersistent() const { return m_Persistent; }
  const std::string& SceneName() const { return m_Scene; }
  uint64_t Id() const { return m_Id; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Depth-first pre-order, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

  // Opaque to all but the physics world: its record of this object's bodies
  // and colliders, so that following moved transforms needs no lookup.
  void* PhysicsLink() const { return m_PhysicsLink; }
  void SetPhysicsLink(void* link);

 private:
  friend class Engine;
  friend class Component;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  // Runs enable/disable reactions when active-in-hierarchy changed.
  void OnHierarchyActiveChanged(bool wasActive);
  // Works the kept active-in-hierarchy flag out again for this object and,
  // where it changes, its subtree: after its own flag or its parent changed.
  void RefreshActiveInHierarchy();
  template <class T, class F>
  void VisitPreOrder(bool includeInactive, F&& visit) const;

  // What a frame reads of every object (the flags, the physics link, the
  // transform's links and kept poses) comes first, so that walking up a chain
  // touches one or two cache lines per object.
  Engine* m_Engine;
  void* m_PhysicsLink = nullptr;
  bool m_ActiveSelf = true;
  // This object and every ancestor active, kept so that a frame's many checks
  // need not climb the hierarchy.
  bool m_ActiveInHierarchy = true;
  bool m_DestroyRequested = false;
  bool m_Persistent = false;
  int m_Layer = 0;
  Transform m_Transform;
  std::vector<std::unique_ptr<Component>> m_Components;
  std::string m_Name;
  std::string m_Tag;
  std::string m_Scene;
  std::shared_ptr<const char> m_Life = std::make_shared<const char>(0);
  uint64_t m_Id = 0;
};

// --- templates ---

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  Attach(std::move(owned));
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : m_Components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_Destroyed) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : m_Components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_Destroyed) out.push_back(t);
  return out;
}

template <class T, class F>
void GameObject::VisitPreOrder(bool includeInactive, F&& visit) const {
  if (!includeInactive && !ActiveInHierarchy()) return;
  if (!visit(*this)) return;
  for (Transform* child : m_Transform.Children()) {
    const GameObject& o = child->Object();
    if (!includeInactive && !o.m_ActiveSelf) continue;
    o.VisitPreOrder<T>(includeInactive, visit);
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitPreOrder<T>(includeInactive, [&](const GameObject& o) {
    if (found) return false;
    found = o.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitPreOrder<T>(includeInactive, [&](const GameObject& o) {
    for (T* t : o.GetComponents<T>()) out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = &m_Transform; t; t = t->Parent()) {
    const GameObject& o = t->Object();
    if (!includeInactive && !o.ActiveInHierarchy()) continue;
    if (T* c = o.GetComponent<T>()) return c;
  }
  return nullptr;
}

// Asked for everywhere, every frame: inline.
inline Transform& Component::GetTransform() const { return m_Object->GetTransform(); }
inline const std::string& Component::Name() const { return m_Object->Name(); }

template <class T>
T* Component::GetComponent() const {
  return m_Object->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return m_Object->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return m_Object->GetComponentInParent<T>(includeInactive);
}

}  // namespace platform
