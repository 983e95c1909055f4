#pragma once
// The engine: owns every scene object, runs the frame, loads scenes.
//
// One frame (Step), in this order:
//   1. frame start: time advances, systems' FrameStart (kits tick)
//   2. pending scene load completes (single mode: the old scene's objects are
//      torn down, the new scene is built and woken)
//   3. Start of components added since the last frame, in creation order
//   4. fixed steps on scaled time (FixedUpdate of components, then the systems'
//      FixedStep: physics step and its collision and trigger callbacks)
//   5. input: work posted to the main thread, then systems' InputStep
//   6. Update
//   7. timed routines due this frame
//   8. one-shot timers and delayed calls due this frame
//   9. tweens (systems' TweenStep)
//  10. LateUpdate
//  11. systems' AfterLateUpdate (the camera brain)
//  12. deferred destroys of this frame
//  13. systems' Render
// Headless, every frame is a fixed 1/60 s with no wall clock, so runs repeat
// exactly. A time scale of 0 stops fixed steps, scaled waits, timers and tweens.
// Object and lifecycle contracts are listed in platform/object.h.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/timer.h"

namespace platform {

class PhysicsWorld;
class TweenSystem;

// A part of the engine that takes part in the frame (physics, tweens, camera
// brain, kits, the renderer). Systems are called in the order they were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void FrameStart(float /*unscaledDt*/) {}
  virtual void FixedStep(float /*fixedDt*/) {}
  virtual void InputStep() {}
  virtual void TweenStep(float /*scaledDt*/, float /*unscaledDt*/) {}
  virtual void AfterLateUpdate(float /*scaledDt*/) {}
  virtual void Render() {}
  // Called once per object of a subtree being torn down, before its components'
  // OnDisable/OnDestroy.
  virtual void OnObjectDestroying(GameObject&) {}
};

struct SceneLoad {
  std::string name;
  bool done = false;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (the latest one alive).
  static Engine& Current();
  static bool HasCurrent();

  // --- objects ---
  // A new active object (root when parent is null). Components added to it
  // wake at once.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Builds a subtree whose components wake only when `build` returns (so the
  // builder can set their fields first), parent before children.
  GameObject& Instantiate(std::string name, const std::function<void(GameObject&)>& build,
                          Transform* parent = nullptr);
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Tears down at once. For tools and tests; never inside a physics callback.
  void DestroyImmediate(GameObject& object);
  void DontDestroyOnLoad(GameObject& object);
  size_t ObjectCount() const { return m_Objects.size(); }
  // Components made since the engine started (a frame that made none built nothing).
  uint64_t ComponentsMade() const { return m_NextId - 1; }

  // First component of type T in the loaded scenes, in creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // First object by name, in creation order.
  GameObject* Find(std::string_view name, bool includeInactive = false) const;

  // --- frame ---
  void Step(float unscaledDt = 1.0f / 60.0f);
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  void AddSystem(EngineSystem& system);
  void RemoveSystem(EngineSystem& system);

  // --- application pause ---
  // The front end reports the application pausing (true) and resuming
  // (false). A change reaches OnApplicationPause of every awake, enabled
  // component of an active object at once, in creation order; a report of the
  // state the application is already in reaches nobody. Frames go on: what a
  // pause stops is up to the components.
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return m_ApplicationPaused; }

  // --- scenes ---
  void RegisterScene(const std::string& name, std::function<void(Engine&)> build);
  bool HasScene(const std::string& name) const { return m_Scenes.count(name) != 0; }
  // Loads at the start of the next frame (single mode); the returned record
  // turns done then.
  std::shared_ptr<const SceneLoad> LoadSceneAsync(const std::string& name);
  // Loads now. For start-up and tests.
  void LoadScene(const std::string& name);
  const std::string& ActiveSceneName() const { return m_ActiveScene; }

  // --- routines and timers (used through Component and Timer) ---
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopRoutinesOf(const Component& owner);
  TimerHandle After(float seconds, std::function<void()> call, bool unscaled);
  void Invoke(Component& owner, std::function<void()> call, float seconds);
  void CancelInvokesOf(const Component& owner);
  size_t RunningRoutineCount() const { return m_Routines.size(); }

  // The engine's own tween stage (its runner is the current one while the
  // engine lives).
  TweenSystem& Tweens() { return *m_Tweens; }
  // The 3D physics world, created on first use (its fixed step joins the frame).
  // Defined by the physics library, which sits above the engine.
  PhysicsWorld& Physics();
  bool HasPhysics() const { return m_Physics != nullptr; }

  // Transforms moved (local pose, scale or parent) since the last clear, each
  // once; recorded only while a system follows them (the physics world), so
  // that it visits what moved instead of every collider.
  void TrackMovedTransforms(bool on);
  const std::vector<Transform*>& MovedTransforms() const { return m_MovedTransforms; }
  void ClearMovedTransforms();
  void NoteMoved(Transform& t);

  // Counts changes of the scene's shape: objects made or torn down, parents
  // and sibling order, activity, components added or torn down, enabled flags.
  // A pass that depends on nothing else may reuse its last walk meanwhile.
  uint64_t StructureVersion() const { return m_StructureVersion; }
  void NoteStructureChanged() { ++m_StructureVersion; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct RoutineEntry {
    const Component* owner;
    LifeToken life;
    std::coroutine_handle<Routine::promise_type> handle;
    std::shared_ptr<detail::RoutineState> state;
  };
  struct TimedCall {
    double at;
    int64_t madeInFrame;
    bool unscaled;
    std::shared_ptr<bool> alive;  // timers
    const Component* owner;       // delayed calls
    LifeToken ownerLife;
    std::function<void()> call;
  };

  void OnAttached(Component& c);
  void WakeComponent(Component& c);
  void ActivateSubtree(GameObject& root);    // became active in hierarchy
  void DeactivateSubtree(GameObject& root);  // became inactive in hierarchy
  void SetComponentEnabled(Component& c, bool enabled);
  void RunStarts();
  void JoinFramePasses(Component& c);
  static void RunPass(std::vector<Component*>& list, uint8_t phase, void (Component::*method)());
  void RunFixedSteps();
  void RunRoutines();
  void RunTimedCalls();
  void RunDestroys();
  void TearDown(GameObject& root);
  void TearDownComponent(Component& c);
  void FreeDead();
  void CompleteSceneLoad();
  void EndBuild(size_t firstCreated);
  bool RoutineDue(const detail::RoutineState& s) const;
  void ResumeRoutine(RoutineEntry& e);
  bool ResumeAllowed(const RoutineEntry& e) const;

  Engine* m_Previous = nullptr;
  std::unique_ptr<TweenSystem> m_Tweens;
  std::unique_ptr<EngineSystem> m_Physics;             // a PhysicsWorld, made by the physics library
  std::vector<std::unique_ptr<GameObject>> m_Objects;  // creation order
  std::vector<Component*> m_Components;                // creation order
  // The frame passes hold started components only, in creation order: the
  // many that never start (hidden screens) cost a pass nothing.
  std::vector<Component*> m_UpdateList;  // those with an Update of their own
  std::vector<Component*> m_FixedUpdateList;
  std::vector<Component*> m_LateUpdateList;
  std::vector<Component*> m_StartQueue;
  bool m_StartsPending = false;           // a queued component was enabled since the last look
  std::vector<Component*> m_PendingWake;  // added while building
  std::vector<GameObject*> m_DestroyQueue;
  std::vector<Component*> m_ComponentDestroyQueue;
  std::vector<RoutineEntry> m_Routines;
  std::vector<TimedCall> m_TimedCalls;
  // Flags of ended timers that no handle holds any more, kept for the next
  // timers so that a timer made in a steady frame allocates nothing.
  std::vector<std::shared_ptr<bool>> m_SpareTimerFlags;
  std::vector<EngineSystem*> m_Systems;
  std::map<std::string, std::function<void(Engine&)>> m_Scenes;
  std::shared_ptr<SceneLoad> m_PendingLoad;
  std::string m_ActiveScene;
  std::vector<GameObject*> m_Scratch;
  uint64_t m_NextId = 1;
  int m_BuildDepth = 0;
  float m_FixedAccumulator = 0;
  bool m_HasDead = false;
  bool m_TrackMoves = false;
  uint64_t m_TransformVersion = 1;
  uint64_t m_StructureVersion = 1;  // counts transform changes (world pose caches)
  std::vector<Transform*> m_MovedTransforms;
  bool m_ApplicationPaused = false;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (const auto& o : m_Objects) {
    if (!includeInactive && !o->ActiveInHierarchy()) continue;
    if (T* c = o->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& o : m_Objects) {
    if (!includeInactive && !o->ActiveInHierarchy()) continue;
    for (T* c : o->GetComponents<T>()) out.push_back(c);
  }
  return out;
}

}  // namespace platform
