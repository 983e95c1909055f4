/*
 * Runs the object and component life cycle and the frame loop. Creation attaches components and
 * wakes them, at once or when the outermost build ends; Step then starts them, runs the update
 * passes, routines, timed calls and systems, and finally frees what was destroyed. Handlers may
 * create, disable or destroy things while lists are being walked, so the code marks entries first
 * and erases them later, loops by index or works on snapshots. A life token that has been reset
 * marks an object or component as dead while its memory still exists; FreeDead is what releases
 * that memory.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <unordered_set>

#include "platform/base/log.h"
#include "platform/base/main_thread.h"
#include "platform/base/time.h"
#include "platform/engine/tween_system.h"

namespace platform {

namespace {
// Engines nest like a stack: each remembers the one before it and restores it on destruction, so
// they must be destroyed in reverse order of construction.
Engine* g_Current = nullptr;
// Waits resume once their time has come; the slack absorbs float sums of 1/60.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Engine::Engine() : m_Previous(g_Current) {
  g_Current = this;
  Time::Reset();
  m_Tweens = std::make_unique<TweenSystem>();
  AddSystem(*m_Tweens);
  m_Objects.reserve(1024);
  m_Components.reserve(4096);
}

// Systems outlive the objects because TearDown notifies them, and the current engine is restored
// last so that handlers can still reach this one.
Engine::~Engine() {
  for (auto& r : m_Routines)
    if (r.handle) r.handle.destroy();
  m_Routines.clear();
  m_TimedCalls.clear();
  // Tear down what is left, roots first, so that OnDestroy sees a whole tree.
  std::vector<GameObject*> roots;
  for (auto& o : m_Objects)
    if (!o->GetTransform().Parent()) roots.push_back(o.get());
  for (GameObject* r : roots) TearDown(*r);
  // OnDisable and OnDestroy handlers may have started routines during the teardown, so the list is
  // emptied a second time.
  for (auto& r : m_Routines)
    if (r.handle) r.handle.destroy();
  m_Routines.clear();
  m_Objects.clear();
  if (m_Physics) {
    RemoveSystem(*m_Physics);
    m_Physics.reset();
  }
  RemoveSystem(*m_Tweens);
  m_Tweens.reset();
  g_Current = m_Previous;
}

Engine& Engine::Current() {
  if (!g_Current) throw std::logic_error("no engine is running");
  return *g_Current;
}

bool Engine::HasCurrent() { return g_Current != nullptr; }

void Engine::TrackMovedTransforms(bool on) {
  m_TrackMoves = on;
  if (!on) ClearMovedTransforms();
}

void Engine::ClearMovedTransforms() {
  // An index of -1 means the transform is not in the moved list.
  for (Transform* t : m_MovedTransforms) t->m_MovedIndex = -1;
  m_MovedTransforms.clear();
}

// Appends without looking for an earlier entry, so a transform should be noted once between clears
// for its index to match its only slot.
void Engine::NoteMoved(Transform& t) {
  if (!m_TrackMoves) return;
  t.m_MovedIndex = int32_t(m_MovedTransforms.size());
  m_MovedTransforms.push_back(&t);
}

// --- objects ---

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  m_Objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *m_Objects.back();
  NoteStructureChanged();
  o.m_Id = m_NextId++;
  o.m_Scene = m_ActiveScene;
  if (parent) {
    o.m_Transform.m_Parent = parent;
    // The parent's flag already sums up everything above it, so checking the parent alone is
    // enough; one ancestor that is not identity turns the flag off for all objects created below
    // it.
    o.m_Transform.m_PlainAbove = parent->m_PlainAbove && parent->m_LocalIdentity;
    o.m_ActiveInHierarchy = parent->m_Object->m_ActiveInHierarchy;
    parent->m_Children.push_back(&o.m_Transform);
  }
  return o;
}

// Builds may nest. Only the outermost one calls EndBuild, with its own first index, so objects
// made by inner builds wake together with it. If the build throws, what was created so far stays
// and is woken before the exception goes on.
GameObject& Engine::Instantiate(std::string name, const std::function<void(GameObject&)>& build,
                                Transform* parent) {
  const size_t first = m_Objects.size();
  ++m_BuildDepth;
  GameObject* root = nullptr;
  try {
    root = &CreateObject(std::move(name), parent);
    build(*root);
  } catch (...) {
    --m_BuildDepth;
    if (m_BuildDepth == 0) EndBuild(first);
    throw;
  }
  --m_BuildDepth;
  if (m_BuildDepth == 0) EndBuild(first);
  return *root;
}

void Engine::EndBuild(size_t firstCreated) {
  // Wake each newly built subtree in pre-order, then whatever else was added
  // to older objects during the build.
  std::unordered_set<const GameObject*> created;
  // Objects are appended in creation order, so everything from the first index on belongs to this
  // build.
  for (size_t i = firstCreated; i < m_Objects.size(); ++i) created.insert(m_Objects[i].get());
  std::vector<GameObject*> roots;
  for (size_t i = firstCreated; i < m_Objects.size(); ++i) {
    GameObject* o = m_Objects[i].get();
    const Transform* p = o->GetTransform().Parent();
    // Only the tops of new subtrees are collected, since ActivateSubtree reaches the rest. Had a
    // new child been listed too, it could be woken ahead of its turn in the pre-order walk.
    if (!p || !created.count(&p->Object())) roots.push_back(o);
  }
  std::vector<Component*> pending;
  // Taken out before anything wakes, because an Awake may run a build of its own that fills and
  // empties the pending list.
  pending.swap(m_PendingWake);
  for (GameObject* r : roots)
    if (r->ActiveInHierarchy() && !r->m_DestroyRequested) ActivateSubtree(*r);
  for (Component* c : pending)
    if (!c->m_Awoken && !c->m_Destroyed && c->m_Object->ActiveInHierarchy()) WakeComponent(*c);
}

// Registers the component and queues its Start. Outside a build it wakes immediately, so Awake and
// OnEnable can run before the attaching call returns; inside one it waits for EndBuild.
void Engine::OnAttached(Component& c) {
  NoteStructureChanged();
  c.m_Id = m_NextId++;
  m_Components.push_back(&c);
  // Room in the passes for every component, taken now while building, so
  // that a start later (a screen shown) does not allocate.
  for (std::vector<Component*>* list : {&m_UpdateList, &m_FixedUpdateList, &m_LateUpdateList})
    if (list->capacity() < m_Components.capacity()) list->reserve(m_Components.capacity());
  m_StartQueue.push_back(&c);
  c.m_StartQueued = true;
  if (m_BuildDepth > 0) {
    m_PendingWake.push_back(&c);
    return;
  }
  if (c.m_Object->ActiveInHierarchy()) WakeComponent(c);
}

// Brings a component as far as its state allows: Awake once in its life, then OnEnable if it is
// enabled and its object is active. Calling it again is harmless, because each flag is set before
// its handler runs, which also covers handlers that come back here.
void Engine::WakeComponent(Component& c) {
  if (c.m_Destroyed) return;
  if (!c.m_Awoken) {
    c.m_Awoken = true;
    c.Awake();
  }
  // Everything is tested again because Awake may have disabled, deactivated or destroyed the
  // component.
  if (c.m_Enabled && !c.m_EnableCalled && !c.m_Destroyed && c.m_Object->ActiveInHierarchy()) {
    c.m_EnableCalled = true;
    if (c.m_StartQueued) m_StartsPending = true;
    c.OnEnable();
  }
}

void Engine::ActivateSubtree(GameObject& root) {
  if (m_BuildDepth > 0) return;  // woken when the build ends
  // Pre-order; a child deactivated by a parent's OnEnable is skipped.
  if (!root.ActiveInHierarchy()) return;
  // Indexed loops with the size read each time, since the handlers may add components or children,
  // which would invalidate iterators.
  for (size_t i = 0; i < root.m_Components.size(); ++i) WakeComponent(*root.m_Components[i]);
  for (size_t i = 0; i < root.m_Transform.m_Children.size(); ++i) {
    GameObject& child = root.m_Transform.m_Children[i]->Object();
    if (child.m_ActiveSelf) ActivateSubtree(child);
  }
}

void Engine::DeactivateSubtree(GameObject& root) {
  for (size_t i = 0; i < root.m_Components.size(); ++i) {
    Component& c = *root.m_Components[i];
    if (c.m_EnableCalled) {
      // Cleared before the handler so that a nested deactivation does not call OnDisable twice.
      // Routines and invokes go first, so OnDisable runs with them already stopped.
      c.m_EnableCalled = false;
      StopRoutinesOf(c);
      CancelInvokesOf(c);
      c.OnDisable();
    }
  }
  // Every child, whatever its own flag: a parent's OnDisable may have hidden
  // one whose components are still enabled. Those that were off have nothing
  // to disable.
  for (size_t i = 0; i < root.m_Transform.m_Children.size(); ++i)
    DeactivateSubtree(root.m_Transform.m_Children[i]->Object());
}

// The component's own enabled flag must already be updated, as WakeComponent reads it. During a
// build nothing happens here: the wake at its end looks at the flag.
void Engine::SetComponentEnabled(Component& c, bool enabled) {
  NoteStructureChanged();
  if (c.m_Destroyed || m_BuildDepth > 0) return;
  if (enabled) {
    if (c.m_Object->ActiveInHierarchy()) WakeComponent(c);
  } else if (c.m_EnableCalled) {
    c.m_EnableCalled = false;
    StopRoutinesOf(c);
    CancelInvokesOf(c);
    c.OnDisable();
  }
}

// Only queues the object, which stays usable and findable until RunDestroys near the end of the
// frame. The flag keeps it from being queued twice.
void Engine::Destroy(GameObject& object) {
  if (object.m_DestroyRequested) return;
  object.m_DestroyRequested = true;
  m_DestroyQueue.push_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component.m_DestroyRequested) return;
  component.m_DestroyRequested = true;
  m_ComponentDestroyQueue.push_back(&component);
}

// Tears down and frees within the call, so references to the object, its components and its
// children are dangling afterwards.
void Engine::DestroyImmediate(GameObject& object) {
  object.m_DestroyRequested = true;
  TearDown(object);
  FreeDead();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // The mark goes on the root because LoadScene looks at roots only; a persistent root keeps its
  // whole tree.
  object.GetTransform().Root().Object().m_Persistent = true;
}

// A linear search in creation order, so the oldest match wins when names repeat.
GameObject* Engine::Find(std::string_view name, bool includeInactive) const {
  for (const auto& o : m_Objects) {
    if (o->m_Name != name) continue;
    if (!includeInactive && !o->ActiveInHierarchy()) continue;
    return o.get();
  }
  return nullptr;
}

// Runs the closing handlers but frees nothing, so pointers in the engine's lists stay readable
// until FreeDead. The life token is reset last, which lets both handlers still use it.
void Engine::TearDownComponent(Component& c) {
  if (c.m_Destroyed) return;
  NoteStructureChanged();
  if (c.m_EnableCalled) {
    c.m_EnableCalled = false;
    c.OnDisable();
  }
  // After OnDisable here, so that routines and invokes the handler started are stopped as well.
  StopRoutinesOf(c);
  CancelInvokesOf(c);
  // A component that never woke gets no OnDestroy, so the handler can rely on Awake having run.
  if (c.m_Awoken) c.OnDestroy();
  c.m_Destroyed = true;
  c.m_DestroyRequested = true;
  c.m_Life.reset();
  m_HasDead = true;
}

void Engine::TearDown(GameObject& root) {
  // Pre-order: the parent's components first, then each child's subtree.
  root.m_DestroyRequested = true;
  NoteStructureChanged();
  for (EngineSystem* s : m_Systems) s->OnObjectDestroying(root);
  for (size_t i = 0; i < root.m_Components.size(); ++i) TearDownComponent(*root.m_Components[i]);
  // Children may change while their parents' OnDestroy runs: walk a copy.
  const std::vector<Transform*> children = root.m_Transform.m_Children;
  for (Transform* child : children)
    if (child->m_Parent == &root.m_Transform) TearDown(child->Object());
  root.m_Life.reset();
  m_HasDead = true;
}

void Engine::RunDestroys() {
  // Destroys requested by OnDestroy handlers join the same pass.
  while (!m_DestroyQueue.empty() || !m_ComponentDestroyQueue.empty()) {
    std::vector<Component*> comps;
    comps.swap(m_ComponentDestroyQueue);
    for (Component* c : comps) TearDownComponent(*c);
    std::vector<GameObject*> objs;
    objs.swap(m_DestroyQueue);
    // An object queued together with its parent may already be gone with it. Its life token is
    // then empty but its memory is still there, so the test works and it is not torn down twice.
    for (GameObject* o : objs)
      if (o->m_Life) TearDown(*o);
  }
  FreeDead();
}

// Drops the pointers to dead things from the lists first and frees the objects last, because the
// filters read flags inside the memory about to be released.
void Engine::FreeDead() {
  if (!m_HasDead) return;
  NoteStructureChanged();
  m_HasDead = false;
  std::erase_if(m_MovedTransforms, [](const Transform* t) { return !t->m_Object->m_Life; });
  // Erasing shifts later entries, so the stored indices are rewritten: with A, B, C listed and B
  // dead, C moves from 2 to 1.
  for (size_t i = 0; i < m_MovedTransforms.size(); ++i) m_MovedTransforms[i]->m_MovedIndex = int32_t(i);
  auto deadComp = [](const Component* c) { return c->m_Destroyed; };
  m_Components.erase(std::remove_if(m_Components.begin(), m_Components.end(), deadComp), m_Components.end());
  for (std::vector<Component*>* list : {&m_UpdateList, &m_FixedUpdateList, &m_LateUpdateList})
    list->erase(std::remove_if(list->begin(), list->end(), deadComp), list->end());
  m_StartQueue.erase(std::remove_if(m_StartQueue.begin(), m_StartQueue.end(), deadComp), m_StartQueue.end());
  m_PendingWake.erase(std::remove_if(m_PendingWake.begin(), m_PendingWake.end(), deadComp),
                      m_PendingWake.end());
  // Calls without an owner, those made by After, are not tied to any component and stay.
  m_TimedCalls.erase(std::remove_if(m_TimedCalls.begin(), m_TimedCalls.end(),
                                    [](const TimedCall& t) { return t.owner && t.ownerLife.expired(); }),
                     m_TimedCalls.end());
  // Detach dead objects from living parents, then free them with their
  // destroyed components.
  for (auto& o : m_Objects) {
    if (o->m_Life) {
      auto& comps = o->m_Components;
      comps.erase(std::remove_if(comps.begin(), comps.end(),
                                 [](const std::unique_ptr<Component>& c) { return c->m_Destroyed; }),
                  comps.end());
      continue;
    }
    Transform& t = o->m_Transform;
    // With a dead parent there is nothing to detach from, as both are freed below.
    if (t.m_Parent && t.m_Parent->m_Object->m_Life) t.DetachFromParent();
  }
  // A coroutine frame may be destroyed only while suspended, hence the test of the running flag.
  for (auto& r : m_Routines)
    if (r.life.expired() && r.handle && !r.state->running) {
      r.handle.destroy();
      r.handle = {};
    }
  m_Routines.erase(
      std::remove_if(m_Routines.begin(), m_Routines.end(), [](const RoutineEntry& r) { return !r.handle; }),
      m_Routines.end());
  m_Objects.erase(std::remove_if(m_Objects.begin(), m_Objects.end(),
                                 [](const std::unique_ptr<GameObject>& o) { return !o->m_Life; }),
                  m_Objects.end());
}

// --- frame ---

void Engine::SetApplicationPaused(bool paused) {
  if (paused == m_ApplicationPaused) return;
  m_ApplicationPaused = paused;
  // Over a snapshot: a handler may add components (they hear the next
  // change) or tear some down (they hear nothing more).
  std::vector<std::pair<Component*, LifeToken>> listeners;
  listeners.reserve(m_Components.size());
  for (Component* c : m_Components) listeners.emplace_back(c, c->GetLifeToken());
  // The token is tested before the pointer is followed, since an earlier handler may have freed
  // the component.
  for (const auto& [c, life] : listeners)
    if (!life.expired() && c->m_Awoken && c->m_EnableCalled) c->OnApplicationPause(paused);
}

// Systems are called in the order they were added, and adding one again changes nothing. The tween
// system comes first because the constructor adds it.
void Engine::AddSystem(EngineSystem& system) {
  if (std::find(m_Systems.begin(), m_Systems.end(), &system) == m_Systems.end()) m_Systems.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) {
  m_Systems.erase(std::remove(m_Systems.begin(), m_Systems.end(), &system), m_Systems.end());
}

// The order is a contract. A pending scene is built before RunStarts, so its components can start
// and update in the same frame. Tweens follow Update, routines and timed calls, and LateUpdate
// sees their results. Destroys run before Render, so systems do not draw objects destroyed this
// frame.
void Engine::Step(float unscaledDt) {
  Time::BeginFrame();
  Time::Advance(unscaledDt);
  for (size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->FrameStart(unscaledDt);
  if (m_PendingLoad) CompleteSceneLoad();
  RunStarts();
  RunFixedSteps();
  DrainMainThreadQueue();
  for (size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->InputStep();
  RunPass(m_UpdateList, Component::kPhaseUpdate, &Component::Update);
  RunRoutines();
  RunTimedCalls();
  for (size_t i = 0; i < m_Systems.size(); ++i)
    m_Systems[i]->TweenStep(Time::DeltaTime(), Time::UnscaledDeltaTime());
  RunPass(m_LateUpdateList, Component::kPhaseLateUpdate, &Component::LateUpdate);
  for (size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->AfterLateUpdate(Time::DeltaTime());
  RunDestroys();
  for (size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->Render();
}

// One frame pass in creation order. A component whose class has no method of
// its own for the pass leaves its list after the first call, so a pass costs
// the components that take part in it, not every component of the scene.
void Engine::RunPass(std::vector<Component*>& list, uint8_t phase, void (Component::*method)()) {
  bool left = false;
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c->m_Started || !c->m_EnableCalled) continue;
    (c->*method)();
    // Read after the call, because the call itself can change the bits. Removal waits until the
    // loop is over so that the indices stay valid.
    left = left || !(c->m_FramePhases & phase);
  }
  if (left) std::erase_if(list, [phase](const Component* c) { return !(c->m_FramePhases & phase); });
}

// Ids rise in order of attachment, so sorting by id keeps creation order even for late starters:
// id 5 started after 3 and 8 goes between them.
void Engine::JoinFramePasses(Component& c) {
  const auto byId = [](const Component* a, const Component* b) { return a->m_Id < b->m_Id; };
  for (std::vector<Component*>* list : {&m_UpdateList, &m_FixedUpdateList, &m_LateUpdateList})
    list->insert(std::upper_bound(list->begin(), list->end(), &c, byId), &c);
}

// Starts each queued component that is awake and enabled, and compacts the others to the front.
// With A, B, C queued, B disabled and D added during A's Start, n is 3 and keep ends at 1; erasing
// slots 1 and 2 leaves B and D.
void Engine::RunStarts() {
  // Only an enable can make a queued component ready to start.
  if (!m_StartsPending) return;
  // Cleared before the loop, so that an enable made inside a Start sets it again for the next
  // frame.
  m_StartsPending = false;
  const size_t n = m_StartQueue.size();
  size_t keep = 0;
  for (size_t i = 0; i < n; ++i) {
    Component* c = m_StartQueue[i];
    if (c->m_Destroyed) continue;
    if (c->m_Awoken && c->m_EnableCalled) {
      c->m_StartQueued = false;
      c->m_Started = true;
      // Joined once only, since a started component is not queued again. Disabling it later leaves
      // it listed, and RunPass skips it.
      JoinFramePasses(*c);
      c->Start();
    } else {
      m_StartQueue[keep++] = c;  // waits until enabled
    }
  }
  // Components added during Start start next frame.
  m_StartQueue.erase(m_StartQueue.begin() + keep, m_StartQueue.begin() + n);
}

// Spends the frame's time in fixed slices and carries the rest over. With slices of 0.02 and a
// frame of 0.05, two steps run and 0.01 stays for the next frame.
void Engine::RunFixedSteps() {
  const float fixed = Time::FixedDeltaTime();
  m_FixedAccumulator += Time::DeltaTime();
  int steps = 0;
  while (m_FixedAccumulator >= fixed - 1e-6f && steps < 5) {
    m_FixedAccumulator -= fixed;
    ++steps;
    RunPass(m_FixedUpdateList, Component::kPhaseFixedUpdate, &Component::FixedUpdate);
    for (size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->FixedStep(fixed);
  }
  // At the cap the remainder is dropped: a frame of 0.2 with slices of 0.02 runs five steps and
  // forgets the other 0.1.
  if (steps == 5) m_FixedAccumulator = 0;  // a long stall does not snowball
  // The tolerance in the loop condition can let a step take slightly more than was there.
  if (m_FixedAccumulator < 0) m_FixedAccumulator = 0;
}

// --- scenes ---

void Engine::RegisterScene(const std::string& name, std::function<void(Engine&)> build) {
  m_Scenes[name] = std::move(build);
}

// The load happens at the start of the next Step. One request is held at a time, so a newer one
// takes the place of one still waiting.
std::shared_ptr<const SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
  m_PendingLoad = std::make_shared<SceneLoad>();
  m_PendingLoad->name = name;
  return m_PendingLoad;
}

// Replaces the scene at once: everything under non-persistent roots is torn down and freed before
// the build. An unknown name is logged and leaves the current scene untouched.
void Engine::LoadScene(const std::string& name) {
  auto it = m_Scenes.find(name);
  if (it == m_Scenes.end()) {
    Log::Error("Scene '" + name + "' is not registered");
    return;
  }
  std::vector<GameObject*> roots;
  for (auto& o : m_Objects)
    if (!o->GetTransform().Parent() && !o->m_Persistent && o->m_Life) roots.push_back(o.get());
  for (GameObject* r : roots) TearDown(*r);
  FreeDead();
  // Set before the build, because CreateObject stamps new objects with the active scene.
  m_ActiveScene = name;
  // The scene's objects wake together once it is built.
  const auto build = it->second;
  const size_t first = m_Objects.size();
  ++m_BuildDepth;
  try {
    build(*this);
  } catch (...) {
    --m_BuildDepth;
    EndBuild(first);
    throw;
  }
  --m_BuildDepth;
  if (m_BuildDepth == 0) EndBuild(first);
}

void Engine::CompleteSceneLoad() {
  // Moved out first, so a request made while this scene is being built is kept for the next frame.
  auto load = std::move(m_PendingLoad);
  m_PendingLoad.reset();
  LoadScene(load->name);
  load->done = true;
}

// --- routines ---

namespace detail {
void SetScaledWait(RoutineState& s, float seconds) {
  s.kind = WaitKind::Scaled;
  s.resumeAt = Time::TimeSinceStart() + seconds;
  // The frame is recorded so that even a wait of zero seconds lasts until the next frame:
  // suspended in frame 10, it is due in 11 at the earliest.
  s.suspendedFrame = Time::FrameCount();
}
void SetUnscaledWait(RoutineState& s, float seconds) {
  s.kind = WaitKind::Unscaled;
  s.resumeAt = Time::UnscaledTime() + seconds;
  s.suspendedFrame = Time::FrameCount();
}
void SetFrameWait(RoutineState& s) {
  s.kind = WaitKind::Frame;
  s.suspendedFrame = Time::FrameCount();
}
void SetUntilWait(RoutineState& s, std::function<bool()> predicate) {
  s.kind = WaitKind::Until;
  s.until = std::move(predicate);
  s.suspendedFrame = Time::FrameCount();
}
}  // namespace detail

// Runs the routine up to its first suspension before returning. Release hands over the coroutine
// frame, so each path here must destroy it or store it; a routine that finishes in its first run
// is not stored at all.
RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
  auto h = routine.Release();
  if (!h) return {};
  auto state = h.promise().state;
  if (!owner.IsActiveAndEnabled()) {
    Log::Warning("A routine cannot start on '" + owner.Name() + "': it is inactive");
    h.destroy();
    return {};
  }
  RoutineEntry entry{&owner, owner.GetLifeToken(), h, state};
  ResumeRoutine(entry);
  if (entry.handle) m_Routines.push_back(std::move(entry));
  return RoutineHandle(state);
}

// Takes a suspended routine one leg further. The stop flag is checked after the resume because the
// routine may stop itself or disable its owner; its frame can be destroyed only once it has
// suspended.
void Engine::ResumeRoutine(RoutineEntry& e) {
  e.state->kind = detail::WaitKind::None;
  e.state->running = true;
  e.handle.resume();
  e.state->running = false;
  if (e.state->done || e.state->stopped) {
    e.handle.destroy();
    e.handle = {};
  }
}

// Only marks the routine, which may be the very one making the call. A handle whose state is gone
// is ignored.
void Engine::StopRoutine(const RoutineHandle& handle) {
  if (auto s = handle.m_State.lock()) s->stopped = true;
}

void Engine::StopRoutinesOf(const Component& owner) {
  for (auto& r : m_Routines)
    if (r.owner == &owner) r.state->stopped = true;
}

bool Engine::RoutineDue(const detail::RoutineState& s) const {
  if (Time::FrameCount() <= s.suspendedFrame) return false;
  switch (s.kind) {
    case detail::WaitKind::Scaled:
      // Sixty additions of 1/60 may end just under 1, for example at 0.9999999, and the slack
      // keeps a one-second wait from slipping a frame.
      return Time::TimeSinceStart() + kTimeSlack >= s.resumeAt;
    case detail::WaitKind::Unscaled:
      return Time::UnscaledTime() + kTimeSlack >= s.resumeAt;
    case detail::WaitKind::Frame:
      return true;
    case detail::WaitKind::Until:
      return !s.until || s.until();
    case detail::WaitKind::None:
      return true;
  }
  return true;
}

bool Engine::ResumeAllowed(const RoutineEntry& e) const {
  // The life test must come first, as the owner pointer may dangle once the token has expired.
  return !e.life.expired() && !e.state->stopped && e.owner->IsActiveAndEnabled();
}

void Engine::RunRoutines() {
  // Routines started during this pass wait for a later frame (they are due
  // no earlier than the next one anyway).
  const size_t n = m_Routines.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = m_Routines[i];
    if (!e.handle) continue;
    // A routine whose owner is inactive is destroyed, not paused, so enabling the owner again does
    // not bring it back.
    if (!ResumeAllowed(e)) {
      e.handle.destroy();
      e.handle = {};
      continue;
    }
    if (!RoutineDue(*e.state)) continue;
    // Resume through a copy: the routine may start others, growing the vector.
    RoutineEntry local = e;
    e.handle = {};
    ResumeRoutine(local);
    // Indexed afresh, because the reference taken above may be invalid once the vector has grown.
    m_Routines[i].handle = local.handle;
  }
  m_Routines.erase(
      std::remove_if(m_Routines.begin(), m_Routines.end(), [](const RoutineEntry& r) { return !r.handle; }),
      m_Routines.end());
}

// --- timers and delayed calls ---

TimerHandle Engine::After(float seconds, std::function<void()> call, bool unscaled) {
  std::shared_ptr<bool> alive;
  if (m_SpareTimerFlags.empty()) {
    alive = std::make_shared<bool>(true);
  } else {
    alive = std::move(m_SpareTimerFlags.back());
    m_SpareTimerFlags.pop_back();
    *alive = true;
  }
  const double now = unscaled ? Time::UnscaledTime() : Time::TimeSinceStart();
  // Entries with a flag and no owner are cancelled through the handle; those from Invoke carry an
  // owner and no flag.
  m_TimedCalls.push_back({now + seconds, Time::FrameCount(), unscaled, alive, nullptr, {}, std::move(call)});
  return TimerHandle(alive);
}

void Engine::Invoke(Component& owner, std::function<void()> call, float seconds) {
  m_TimedCalls.push_back({Time::TimeSinceStart() + seconds, Time::FrameCount(), false, nullptr, &owner,
                          owner.GetLifeToken(), std::move(call)});
}

void Engine::CancelInvokesOf(const Component& owner) {
  // Blanked, not erased, because this can be reached from a call fired by RunTimedCalls, whose
  // indices must hold.
  for (auto& t : m_TimedCalls)
    if (t.owner == &owner) t.call = nullptr;
}

// Fires due calls in the order they were made, not by due time. The count is fixed up front, so
// calls added meanwhile wait for a later frame.
void Engine::RunTimedCalls() {
  const size_t n = m_TimedCalls.size();
  const double scaled = Time::TimeSinceStart() + kTimeSlack;
  const double unscaled = Time::UnscaledTime() + kTimeSlack;
  for (size_t i = 0; i < n; ++i) {
    TimedCall& t = m_TimedCalls[i];
    if (!t.call) continue;
    if (t.alive && !*t.alive) {
      t.call = nullptr;  // cancelled
      continue;
    }
    if (t.madeInFrame >= Time::FrameCount()) continue;
    if ((t.unscaled ? unscaled : scaled) < t.at) continue;
    // An owned call that comes due while its owner is inactive is dropped, not postponed.
    if (t.owner && (t.ownerLife.expired() || !t.owner->IsActiveAndEnabled())) {
      t.call = nullptr;
      continue;
    }
    // Fire through a moved-out function: the call may add timers.
    auto call = std::move(m_TimedCalls[i].call);
    m_TimedCalls[i].call = nullptr;
    if (m_TimedCalls[i].alive) *m_TimedCalls[i].alive = false;
    call();
  }
  // A flag is reused only when this entry holds its last reference, so a new timer does not share
  // one with an earlier timer's holder.
  for (TimedCall& t : m_TimedCalls)
    if (!t.call && t.alive && t.alive.use_count() == 1) m_SpareTimerFlags.push_back(std::move(t.alive));
  m_TimedCalls.erase(
      std::remove_if(m_TimedCalls.begin(), m_TimedCalls.end(), [](const TimedCall& t) { return !t.call; }),
      m_TimedCalls.end());
}

// Throws std::logic_error, through Current, when no engine exists.
TimerHandle Timer::After(float seconds, std::function<void()> call, bool unscaled) {
  return Engine::Current().After(seconds, std::move(call), unscaled);
}

}  // namespace platform
