/*
 * Drives an engine frame by frame and compares the calls its components receive with an exact
 * expected list. Recorder and small local components append to a log; a test usually clears it
 * after the setup, makes one change or step, and compares the whole list, so a missing, repeated
 * or misplaced call fails alike. Waking, enabling and disabling happen inside the call that causes
 * them, while starts, frame methods and destruction wait for Step. The later tests cover lookups,
 * scene loads, time scale, pausing and which classes take part in each stage of a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/time.h"
#include "platform/engine/engine.h"

namespace platform {
namespace {

// Records every lifecycle call as "name.Call".
class Recorder : public Component {
 public:
  // The log is held by reference and must outlive the component; the tag is the component's own
  // copy.
  Recorder(std::vector<std::string>& log, std::string tag) : m_Log(log), m_Tag(std::move(tag)) {}
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override {
    if (m_LogUpdates) Add("Update");
  }
  void LateUpdate() override {
    if (m_LogUpdates) Add("LateUpdate");
  }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Add(paused ? "Pause" : "Resume"); }
  // Off by default, so a test that steps the engine sees wake, start and teardown calls without
  // the per-frame ones.
  bool m_LogUpdates = false;

 private:
  void Add(const char* what) { m_Log.push_back(m_Tag + "." + what); }
  std::vector<std::string>& m_Log;
  std::string m_Tag;
};

using Log = std::vector<std::string>;

TEST(EngineLifecycle, InstantiateWakesParentBeforeChildrenAfterTheBuild) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  engine.Instantiate("root", [&](GameObject& root) {
    root.AddComponent<Recorder>(log, "root");
    GameObject& a = engine.CreateObject("a", &root.GetTransform());
    GameObject& b = engine.CreateObject("b", &root.GetTransform());
    // a1 gets its recorder before a does. Components are thus made in the order root, a1, a, b,
    // while the hierarchy reads root, a, a1, b, and the two expectations below can tell these
    // orders apart.
    engine.CreateObject("a1", &a.GetTransform()).AddComponent<Recorder>(log, "a1");
    a.AddComponent<Recorder>(log, "a");
    b.AddComponent<Recorder>(log, "b");
    EXPECT_TRUE(log.empty()) << "nothing wakes while the builder runs";
  });
  // Awake and OnEnable come as a pair for each object; there is no separate pass that wakes
  // everything first.
  EXPECT_EQ(log, (Log{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable",
                      "b.Awake", "b.OnEnable"}));
  log.clear();
  engine.Step();
  // Start runs in creation order, not hierarchy order.
  EXPECT_EQ(log, (Log{"root.Start", "a1.Start", "a.Start", "b.Start"}));
}

TEST(EngineLifecycle, AddComponentOnActiveObjectWakesAtOnceAndStartsNextFrame) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  auto& r = engine.CreateObject("o").AddComponent<Recorder>(log, "o");
  // Waking is already over when AddComponent returns, but no frame has run, so the flag is set in
  // time for the first Update.
  r.m_LogUpdates = true;
  EXPECT_EQ(log, (Log{"o.Awake", "o.OnEnable"}));
  log.clear();
  engine.Step();
  EXPECT_EQ(log, (Log{"o.Start", "o.Update", "o.LateUpdate"}));
}

TEST(EngineLifecycle, InactiveObjectDefersWakeAndStartUntilActivated) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  GameObject& o = engine.CreateObject("o");
  // Has to come before AddComponent, which would otherwise wake the recorder at once.
  o.SetActive(false);
  o.AddComponent<Recorder>(log, "o");
  engine.Step();
  EXPECT_TRUE(log.empty());
  o.SetActive(true);
  EXPECT_EQ(log, (Log{"o.Awake", "o.OnEnable"}));
  engine.Step();
  EXPECT_EQ(log.back(), "o.Start");
  log.clear();
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(log, (Log{"o.OnDisable", "o.OnEnable"})) << "wake and start run once";
}

TEST(EngineLifecycle, ParentDeactivationDisablesActiveChildrenOnly) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  GameObject& p = engine.CreateObject("p");
  GameObject& c1 = engine.CreateObject("c1", &p.GetTransform());
  GameObject& c2 = engine.CreateObject("c2", &p.GetTransform());
  c1.AddComponent<Recorder>(log, "c1");
  c2.AddComponent<Recorder>(log, "c2");
  // Logs an OnDisable of its own, which the clear removes. After that c2 has nothing left to
  // switch off, so only c1 may report when the parent goes.
  c2.SetActive(false);
  log.clear();
  p.SetActive(false);
  EXPECT_EQ(log, (Log{"c1.OnDisable"}));
  // The parent's switch changes the child's effective state but not its own flag, and that flag is
  // what decides whether the child comes back with the parent.
  EXPECT_FALSE(c1.ActiveInHierarchy());
  EXPECT_TRUE(c1.ActiveSelf());
}

// The kept flag against a climb over every ancestor's own flag, after each
// kind of change: an ancestor switched, a subtree moved under an inactive or
// active parent or made a root, an object made below an inactive parent, and
// a handler switching another object while a subtree is being switched.
TEST(EngineLifecycle, ActiveInHierarchyFollowsEveryChangeAbove) {
  Engine engine;
  GameObject& a = engine.CreateObject("a");
  GameObject& b = engine.CreateObject("b", &a.GetTransform());
  GameObject& c = engine.CreateObject("c", &b.GetTransform());
  GameObject& d = engine.CreateObject("d", &c.GetTransform());
  GameObject& other = engine.CreateObject("other");
  // Flips another object each time it is disabled, so SetActive is entered again while the engine
  // is still working through the subtree above.
  struct SwitchesOther : Component {
    GameObject* other = nullptr;
    void OnDisable() override { other->SetActive(!other->ActiveSelf()); }
  };
  d.AddComponent<SwitchesOther>().other = &other;
  std::vector<GameObject*> all{&a, &b, &c, &d, &other};
  // Works the answer out afresh from the own flags, from the object up to its root, so an outdated
  // kept flag cannot agree with it by sharing the same mistake.
  auto check = [&](const char* step) {
    for (const GameObject* o : all) {
      bool climbed = true;
      for (const Transform* t = &o->GetTransform(); t; t = t->Parent())
        climbed = climbed && t->Object().ActiveSelf();
      EXPECT_EQ(o->ActiveInHierarchy(), climbed) << step << ": " << o->Name();
    }
  };
  // The steps build on one another: each starts from the state the last one left, so their order
  // matters.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"the top switched off", [&] { a.SetActive(false); }},
      {"a middle one switched off below it", [&] { c.SetActive(false); }},
      {"the top on again, the middle still off", [&] { a.SetActive(true); }},
      {"the middle on again", [&] { c.SetActive(true); }},
      {"a subtree moved under an inactive parent",
       [&] {
         // The handler on d flips this object at each disable, so its state is set outright here
         // and not assumed.
         other.SetActive(false);
         c.GetTransform().SetParent(&other.GetTransform());
       }},
      {"made a root", [&] { c.GetTransform().SetParent(nullptr); }},
      {"moved back under an active parent", [&] { c.GetTransform().SetParent(&b.GetTransform()); }},
      {"made below an inactive parent",
       [&] {
         b.SetActive(false);
         // The new object joins the list and is checked in this step and in the one after it.
         all.push_back(&engine.CreateObject("e", &c.GetTransform()));
       }},
      {"a handler switching another object during a switch",
       [&] {
         // With b on again d is active, so switching a off runs its handler, which flips the other
         // object in the middle of that switch.
         b.SetActive(true);
         a.SetActive(false);
       }},
  };
  for (const auto& [step, change] : steps) {
    change();
    check(step);
  }
}

TEST(EngineLifecycle, AChildHiddenByItsParentsOnDisableIsStillDisabledAndLaterEnabled) {
  Log log;
  Engine engine;
  // Clears the child's own flag while the parent is being switched off. The child must still hear
  // one OnDisable: not none because its flag is already off, and not two because both it and its
  // parent were switched.
  struct HidesChild : Component {
    GameObject* child = nullptr;
    void OnDisable() override { child->SetActive(false); }
  };
  GameObject& parent = engine.CreateObject("parent");
  GameObject& child = engine.CreateObject("child", &parent.GetTransform());
  child.AddComponent<Recorder>(log, "child");
  parent.AddComponent<HidesChild>().child = &child;
  log.clear();
  parent.SetActive(false);
  EXPECT_EQ(log, (Log{"child.OnDisable"}));
  // The parent is still off, so this only restores the child's own flag. The two calls together
  // may add just one OnEnable.
  child.SetActive(true);
  parent.SetActive(true);
  EXPECT_EQ(log, (Log{"child.OnDisable", "child.OnEnable"}));
}

TEST(EngineLifecycle, DisabledComponentNeitherStartsNorUpdatesUntilEnabled) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  GameObject& o = engine.CreateObject("o");
  auto& r = o.AddComponent<Recorder>(log, "o");
  r.m_LogUpdates = true;
  r.SetEnabled(false);
  // Drops the Awake, OnEnable and OnDisable logged so far. The later list therefore shows that
  // enabling does not wake the component again and that its Start was held back until then.
  log.clear();
  engine.Step();
  EXPECT_TRUE(log.empty());
  r.SetEnabled(true);
  engine.Step();
  EXPECT_EQ(log, (Log{"o.OnEnable", "o.Start", "o.Update", "o.LateUpdate"}));
}

TEST(EngineDestroy, IsDeferredToTheEndOfTheFrameAndReparentedChildrenSurvive) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  GameObject& parent = engine.CreateObject("parent");
  GameObject& kept = engine.CreateObject("kept", &parent.GetTransform());
  GameObject& gone = engine.CreateObject("gone", &parent.GetTransform());
  parent.AddComponent<Recorder>(log, "parent");
  kept.AddComponent<Recorder>(log, "kept");
  gone.AddComponent<Recorder>(log, "gone");
  // A Ref can still be asked after its object is gone. The plain references to parent and gone
  // must not be used once the step below has destroyed them.
  Ref<GameObject> parentRef = parent, keptRef = kept, goneRef = gone;
  engine.Step();
  log.clear();

  engine.Destroy(parent);
  EXPECT_TRUE(parentRef.IsAlive()) << "still there until the frame ends";
  EXPECT_TRUE(gone.IsPendingDestroy()) << "children go with their parent";
  EXPECT_EQ(engine.Find("parent"), &parent);
  // Leaving the doomed parent before the frame ends takes back the mark that kept got from it, so
  // the step that removes parent and gone passes it by.
  kept.GetTransform().SetParent(nullptr);
  EXPECT_FALSE(kept.IsPendingDestroy());
  EXPECT_TRUE(log.empty());

  engine.Step();
  // Each object is disabled and destroyed before the next one is touched, the parent ahead of its
  // child.
  EXPECT_EQ(log, (Log{"parent.OnDisable", "parent.OnDestroy", "gone.OnDisable", "gone.OnDestroy"}));
  EXPECT_FALSE(parentRef.IsAlive());
  EXPECT_FALSE(goneRef.IsAlive());
  EXPECT_EQ(goneRef.Get(), nullptr);
  EXPECT_TRUE(keptRef.IsAlive());
  EXPECT_EQ(engine.Find("parent"), nullptr);
}

TEST(EngineDestroy, DestroyedDuringUpdateStillGetsTheRestOfThatFrame) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  struct Killer : Component {
    Ref<GameObject> victim;
    void Update() override {
      if (auto* v = victim.Get()) GetTransform().Object().GetEngine().Destroy(*v);
    }
  };
  GameObject& killer = engine.CreateObject("killer");
  auto& victim = engine.CreateObject("victim").AddComponent<Recorder>(log, "victim");
  victim.m_LogUpdates = true;
  // Killer is added after the victim's recorder, and updates run in the order components were
  // made. The victim has therefore had its Update when Destroy is called, and it is the LateUpdate
  // in the log that shows it stays until the frame ends.
  killer.AddComponent<Killer>().victim = victim.Object();
  engine.Step();
  EXPECT_EQ(log, (Log{"victim.Awake", "victim.OnEnable", "victim.Start", "victim.Update", "victim.LateUpdate",
                      "victim.OnDisable", "victim.OnDestroy"}));
}

TEST(EngineDestroy, ComponentDestroyLeavesTheObject) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  GameObject& o = engine.CreateObject("o");
  auto& r = o.AddComponent<Recorder>(log, "r");
  Ref<Recorder> ref = r;
  engine.Destroy(r);
  // Destroying a component is deferred just as for an object, so it can still be found until the
  // step.
  EXPECT_EQ(o.GetComponent<Recorder>(), &r);
  engine.Step();
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(engine.Find("o"), &o);
}

TEST(EngineQueries, ChildrenPreOrderParentsAndInactive) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  GameObject& root = engine.CreateObject("root");
  GameObject& a = engine.CreateObject("a", &root.GetTransform());
  GameObject& a1 = engine.CreateObject("a1", &a.GetTransform());
  GameObject& b = engine.CreateObject("b", &root.GetTransform());
  // Recorders are added in the order a1, b, root, so a result that reads root, a1, b can only come
  // from walking the hierarchy.
  auto& ra1 = a1.AddComponent<Recorder>(log, "a1");
  auto& rb = b.AddComponent<Recorder>(log, "b");
  auto& rroot = root.AddComponent<Recorder>(log, "root");
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&rroot, &ra1, &rb}));
  // The searches include the object they start from: a1 finds its own recorder, while a has none
  // and finds a1 below it or root above it.
  EXPECT_EQ(a.GetComponentInChildren<Recorder>(), &ra1);
  EXPECT_EQ(a1.GetComponentInParent<Recorder>(), &ra1);
  EXPECT_EQ(a.GetComponentInParent<Recorder>(), &rroot);
  a.SetActive(false);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&rroot, &rb}));
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 3u);
  EXPECT_EQ(root.GetTransform().Find("a/a1"), &a1.GetTransform());
  EXPECT_EQ(root.GetTransform().Find("a/zz"), nullptr);
  // The root's recorder was added last, so finding it first shows that the search does not go by
  // the age of components.
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), &rroot);
  root.SetActive(false);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(true), &rroot) << "inactive objects included on request";
}

TEST(EngineScenes, SingleLoadCompletesNextFrameAndKeepsPersistentObjects) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  engine.RegisterScene("A", [&](Engine& e) { e.CreateObject("inA").AddComponent<Recorder>(log, "inA"); });
  engine.RegisterScene("B", [&](Engine& e) { e.CreateObject("inB").AddComponent<Recorder>(log, "inB"); });
  engine.LoadScene("A");
  GameObject& keeper = engine.CreateObject("keeper");
  engine.DontDestroyOnLoad(keeper);
  engine.Step();
  log.clear();
  // The request only hands back a handle. Until the next step its done flag stays false and the
  // old scene's objects can still be found.
  auto load = engine.LoadSceneAsync("B");
  EXPECT_FALSE(load->done);
  EXPECT_NE(engine.Find("inA"), nullptr);
  engine.Step();
  EXPECT_TRUE(load->done);
  EXPECT_EQ(engine.ActiveSceneName(), "B");
  EXPECT_EQ(engine.Find("inA"), nullptr);
  EXPECT_NE(engine.Find("keeper"), nullptr);
  // The old scene is torn down before the new one wakes, and the new object starts within the same
  // step. The keeper has no recorder, so it adds nothing here.
  EXPECT_EQ(log, (Log{"inA.OnDisable", "inA.OnDestroy", "inB.Awake", "inB.OnEnable", "inB.Start"}));
}

TEST(EngineFrame, StagesRunInTheDocumentedOrder) {
  Log log;  // outlives the engine, whose teardown still logs
  struct Stages : Component {
    Log* log;
    void Start() override { log->push_back("start"); }
    void FixedUpdate() override { log->push_back("fixed"); }
    void Update() override {
      log->push_back("update");
      // Arms one timer in all: IsPending holds back a second while the first waits, and m_Fired
      // does so once it has run. With a delay of 0 it still does not fire in the frame that made
      // it; it comes in the next one, after the updates and before the tweens. The callback uses
      // this, so the component must live until then.
      if (!m_Timer.IsPending() && !m_Fired) {
        m_Timer = Timer::After(0, [this] {
          m_Fired = true;
          log->push_back("timer");
        });
      }
    }
    void LateUpdate() override { log->push_back("late"); }
    TimerHandle m_Timer;
    bool m_Fired = false;
  };
  // Marks the stages that lie between the component calls. Step lengths are ignored because only
  // the order is compared.
  struct System : EngineSystem {
    Log* log;
    void FixedStep(float) override { log->push_back("physics"); }
    void InputStep() override { log->push_back("input"); }
    void TweenStep(float, float) override { log->push_back("tweens"); }
    void AfterLateUpdate(float) override { log->push_back("cameras"); }
    void Render() override { log->push_back("render"); }
  } system;
  system.log = &log;
  Engine engine;  // after the system: the engine still calls it while it winds down
  engine.AddSystem(system);
  engine.CreateObject("o").AddComponent<Stages>().log = &log;
  engine.Step();
  EXPECT_EQ(log,
            (Log{"start", "fixed", "physics", "input", "update", "tweens", "late", "cameras", "render"}));
  log.clear();
  engine.Step();
  EXPECT_EQ(log,
            (Log{"fixed", "physics", "input", "update", "timer", "tweens", "late", "cameras", "render"}));
}

TEST(EngineFrame, TimeScaleZeroStopsFixedStepsButFramesGoOn) {
  Engine engine;
  int fixed = 0;
  struct Counter : Component {
    int* n;
    void FixedUpdate() override { ++*n; }
  };
  engine.CreateObject("o").AddComponent<Counter>().n = &fixed;
  engine.RunFrames(10);
  EXPECT_EQ(fixed, 10) << "one fixed step per 1/60 s frame, from the frame it starts in";
  Time::SetTimeScale(0);
  engine.RunFrames(10);
  EXPECT_EQ(fixed, 10);
  Time::SetTimeScale(0.5f);
  engine.RunFrames(10);
  // At half speed ten frames of 1/60 s bring 5/60 s of scaled time, enough for five fixed steps:
  // 10 + 5 = 15.
  EXPECT_EQ(fixed, 15);
  // Frames count whatever the scale: 10 normal, 10 stopped and 10 at half speed.
  EXPECT_EQ(Time::FrameCount(), 30);
}

// Pause and resume reach the components that live and listen, once per change.
TEST(EngineLifecycle, PauseAndResumeReachEveryActiveEnabledComponentOncePerChange) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  engine.CreateObject("a").AddComponent<Recorder>(log, "a");
  GameObject& hidden = engine.CreateObject("hidden");
  hidden.AddComponent<Recorder>(log, "hidden");
  hidden.SetActive(false);
  // Disabled by its own flag, where hidden is silenced through its object; neither may hear a
  // pause.
  engine.CreateObject("off").AddComponent<Recorder>(log, "off").SetEnabled(false);
  engine.CreateObject("b").AddComponent<Recorder>(log, "b");
  engine.Step();
  log.clear();

  // One row per call: the state to set and the exact calls it may cause. An empty list demands
  // silence when the state does not change.
  struct Step {
    bool paused;
    Log heard;
  } steps[] = {
      {true, {"a.Pause", "b.Pause"}},
      {true, {}},  // already paused
      {false, {"a.Resume", "b.Resume"}},
      {false, {}},
  };
  for (const Step& s : steps) {
    engine.SetApplicationPaused(s.paused);
    EXPECT_EQ(engine.ApplicationPaused(), s.paused);
    EXPECT_EQ(log, s.heard) << (s.paused ? "pause" : "resume");
    log.clear();
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The frame passes call only classes that have the method, but every class
// that has it, however it got it, and in creation order across kinds.
struct PhaseLog {
  // One list for all the classes, so the order between different kinds can be compared.
  std::vector<std::string> calls;
};
class OwnFixed : public Component {
 public:
  explicit OwnFixed(PhaseLog& log) : m_Log(log) {}
  void FixedUpdate() override { m_Log.calls.push_back("fixed"); }
  PhaseLog& m_Log;
};
// Its FixedUpdate comes from the base, so a check for methods declared in the class itself would
// miss it.
class InheritsFixed : public OwnFixed {  // overrides nothing itself
 public:
  using OwnFixed::OwnFixed;
};
class HiddenLate : public Component {
 public:
  explicit HiddenLate(PhaseLog& log) : m_Log(log) {}

 private:
  // Private here but still reached through the base class, since C++ checks access on the type the
  // call is made through. Code that names this class's method from outside would be refused.
  void LateUpdate() override { m_Log.calls.push_back("late"); }
  PhaseLog& m_Log;
};
class OverloadedUpdate : public Component {
 public:
  explicit OverloadedUpdate(PhaseLog& log) : m_Log(log) {}
  void Update() override { m_Log.calls.push_back("update"); }
  // A second overload makes the bare method name ambiguous, so finding out whether Update is
  // overridden by taking its address, without stating the signature, would fail for this class.
  void Update(int) {}
  PhaseLog& m_Log;
};
class Silent : public Component {};

TEST(EngineFramePhases, EveryOverrideIsCalledWhateverItsAccessOrOrigin) {
  Engine engine;
  PhaseLog log;
  GameObject& o = engine.CreateObject("o");
  o.AddComponent<Silent>();
  o.AddComponent<OverloadedUpdate>(log);
  o.AddComponent<InheritsFixed>(log);
  o.AddComponent<HiddenLate>(log);
  engine.Step();  // starts
  log.calls.clear();
  engine.Step();
  // OverloadedUpdate was added before InheritsFixed, yet fixed comes first: the stage decides
  // before the order of creation does.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"fixed", "update", "late"}));
}

// Components join the frame passes when they start, yet run in the order they
// were made, whenever they started.
TEST(EngineFramePhases, LateStartersRunInCreationOrder) {
  Log log;  // outlives the engine, whose teardown still logs
  Engine engine;
  GameObject& hidden = engine.CreateObject("a");
  hidden.SetActive(false);
  auto& a = hidden.AddComponent<Recorder>(log, "a");
  auto& b = engine.CreateObject("b").AddComponent<Recorder>(log, "b");
  auto& c = engine.CreateObject("c").AddComponent<Recorder>(log, "c");
  c.SetEnabled(false);
  for (Recorder* r : {&a, &b, &c}) r->m_LogUpdates = true;
  // Only b starts and runs here. a has not even woken, because its object is inactive, while c
  // woke when it was added and was then disabled.
  engine.Step();
  log.clear();
  // Enabled before a is activated, so the calls made at once read c, then a. The starts and frame
  // passes must still go back to the order a, b, c, and b, which started a frame earlier, must not
  // start again.
  c.SetEnabled(true);
  hidden.SetActive(true);
  engine.Step();
  EXPECT_EQ(log, (Log{"c.OnEnable", "a.Awake", "a.OnEnable", "a.Start", "c.Start", "a.Update", "b.Update",
                      "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
  log.clear();
  // Dropping the middle one shows that the others keep their places and lose no call.
  b.SetEnabled(false);
  engine.Step();
  EXPECT_EQ(log, (Log{"b.OnDisable", "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
}

}  // namespace
}  // namespace platform
