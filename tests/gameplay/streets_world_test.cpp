// Pedestrians, obstacles and barriers as the level builder makes them from a
// level document, and the level-file rules they need.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "core/layer.h"
#include "core/message_bus.h"
#include "gameplay/level_builder.h"
#include "gameplay/level_template.h"
#include "gameplay/level_world.h"
#include "gameplay/obstacles.h"
#include "gameplay/pedestrian.h"
#include "gameplay/traffic.h"
#include "platform/base/time.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/types.h"
#include "platform/physics/world.h"
#include "platform/render/animation.h"

namespace gameplay {
namespace {

using nlohmann::json;
using platform::GameObject;
using platform::Vec3;

// The layer index, not a bit mask: SetLayer and Hitter take it as it is, and LayerBit turns it
// into the mask the builder wants.
constexpr int kCar = int(core::Layer::Car);

// The base document of these tests: a start pose and one park spot. Each test adds the list it is
// about on top of it.
json Doc() {
  return {{"start", {{"position", {0, 0, 0}}}}, {"parkSpots", {{{"center", {0, 0, 30}}, {"size", {3, 6}}}}}};
}

// Holds one built level at a time. Build overwrites `root`, so a test that builds in a loop has to
// destroy the old level and clear `root` itself. Collisions and trigger events are mostly handed
// to the components by direct calls rather than brought about by driving things together.
class StreetsWorldTest : public ::testing::Test {
 protected:
  StreetsWorldTest() {
    // The bus and the clock are reached through static calls and so outlive a test. They are reset
    // on both sides so that neither subscribers nor elapsed time pass from one test to the next.
    core::MessageBus::ResetForTests();
    platform::Time::Reset();
  }
  ~StreetsWorldTest() override {
    // The level has to go here, while `engine` and `tmpl` are still alive: members are destroyed
    // only after this body has run.
    if (root) engine.DestroyImmediate(*root);
    core::MessageBus::ResetForTests();
    platform::Time::Reset();
  }

  // Returns void because ASSERT_TRUE can only be used in a void function. The template is kept in
  // a member so that it lives as long as the level made from it.
  void Build(const json& doc) {
    std::string error;
    tmpl = LevelTemplate::FromJson(doc, "fixture.json", error);
    ASSERT_TRUE(tmpl) << error;
    LevelBuildHooks hooks;
    // The mask holds only the Car layer's bit, which is why colliders on kCar act as the player's
    // car and those on layer 14 do not.
    hooks.world = [](LevelBuildContext& c) { LevelWorld::Build(c, core::LayerBit(kCar)); };
    root = &tmpl->Instantiate(nullptr, hooks);
    // One frame lets the new components start before a test looks at them. Tests that measure a
    // distance therefore read their start position after Build, not from the document.
    engine.Step();
  }
  template <class T>
  T& Find() {
    // `true` takes in inactive objects too. A single component comes back, so the documents hold
    // just one of each kind that a test looks up.
    T* t = root->GetComponentInChildren<T>(true);
    EXPECT_TRUE(t);
    return *t;
  }
  // A collider on `layer`, with a body moving at `velocity` when `withBody`.
  platform::Collider& Hitter(int layer, bool withBody = false) {
    GameObject& o = engine.CreateObject("Hitter");
    o.SetLayer(layer);
    // Far from everything the documents place, so the simulation makes no contacts of its own and
    // only the calls in the test count.
    o.GetTransform().SetPosition({50, 0, 50});
    // Without gravity the body stays where it was put, however many frames the test runs.
    if (withBody) o.AddComponent<platform::Rigidbody>().SetUseGravity(false);
    return o.AddComponent<platform::BoxCollider>();
  }
  // Fills in a collision by hand. The velocity is the argument and not the body's own, so the
  // hitter can stand still while the hit reports 10 m/s.
  static platform::Collision Hit(platform::Collider& by, Vec3 velocity, Vec3 point) {
    platform::Collision c;
    c.m_Other = &by;
    c.m_OtherLayer = by.Object().Layer();
    c.m_OtherBody = by.AttachedRigidbody();
    c.m_OtherVelocity = velocity;
    c.m_Contacts[0].point = point;
    c.m_ContactCount = 1;
    return c;
  }
  // Turns seconds into frames at 60 a second. Adding a half rounds to the nearest frame, so a
  // product that lands just under a whole number does not lose one: 1.05 s gives 63 frames.
  void Seconds(float s) { engine.RunFrames(int(s * 60 + 0.5f)); }

  platform::Engine engine;
  std::shared_ptr<const LevelTemplate> tmpl;
  // Null when no level stands; the destructor relies on that after a test has destroyed its level
  // itself.
  GameObject* root = nullptr;
};

// --- pedestrians ---

json PedestrianDoc(const char* skin = "Girl") {
  json d = Doc();
  // The path is 8 m long and takes 5.3 s at 1.5 m/s, so tests of a second or so stay on the first
  // way across.
  d["pedestrians"] = {{{"start", {-4, 0, 10}}, {"end", {4, 0, 10}}, {"speed", 1.5}, {"skin", skin}}};
  return d;
}

TEST_F(StreetsWorldTest, APedestrianWalksItsPathInTheChosenSkin) {
  Build(PedestrianDoc("Girl"));
  auto& walker = Find<NPCPedestrian>();
  const platform::Transform& t = walker.GetTransform();
  EXPECT_FALSE(walker.IsRagdoll());
  // Both skins are present under Skins, and the choice shows only in which of them is active.
  EXPECT_TRUE(walker.GetTransform().Find("Skins/Girl")->Object().ActiveSelf());
  EXPECT_FALSE(walker.GetTransform().Find("Skins/Boy")->Object().ActiveSelf());
  const float x0 = t.Position().x;
  Seconds(1);
  EXPECT_NEAR(t.Position().x - x0, 1.5f, 0.1f);
  EXPECT_GT(t.Forward().x, 0.99f) << "faces where it walks";
}

TEST_F(StreetsWorldTest, AWalkerSwingsEachLegWithTheOtherArmOfTheSkinShown) {
  Build(PedestrianDoc());
  const platform::Transform& skins = *Find<NPCPedestrian>().GetTransform().Find("Skins");
  // Reads the rotation afresh at each call, by a path below Skins such as "Girl/LegL".
  auto swing = [&](const std::string& limb) { return skins.Find(limb)->LocalRotation(); };
  const char* const kSwinging[] = {"LegL", "LegR", "ArmL", "ArmR"};
  float widest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    engine.Step();
    const platform::Quat leg = swing("Girl/LegL");
    widest = std::max(widest, std::fabs(leg.x));
    EXPECT_TRUE(leg == swing("Girl/ArmR")) << frame;
    EXPECT_TRUE(swing("Girl/LegR") == swing("Girl/ArmL")) << frame;
    // Opposite swings about the same axis have x parts of equal size and opposite sign.
    EXPECT_NEAR(swing("Girl/LegR").x, -leg.x, 1e-4f) << frame << ": the legs swing opposite";
    for (const char* limb : kSwinging)
      EXPECT_TRUE(swing(std::string("Boy/") + limb) == platform::Quat{}) << "the hidden skin rests: " << limb;
  }
  // Needed to give the loop its meaning: limbs that never moved would pass every comparison in it.
  EXPECT_GT(widest, 0.1f) << "the limbs swing";
  // Shown again, a skin takes up the swing at the next update.
  skins.Find("Boy")->Object().SetActive(true);
  // Equality is asked for from the first frame on, so the skin shown late must join the running
  // swing at its present phase and not begin one of its own.
  for (int frame = 0; frame < 3; ++frame) {
    engine.Step();
    for (const char* limb : kSwinging)
      EXPECT_TRUE(swing(std::string("Boy/") + limb) == swing(std::string("Girl/") + limb))
          << limb << " " << frame;
  }
}

TEST_F(StreetsWorldTest, OnlyThePlayersCarTopplesAPedestrianWithAPushFromItsGroundSpeed) {
  // The pushes follow from 50 for each m/s of ground speed: {10, 0, 0} gives 500, and {6, 5, 8}
  // gives the same since 6 and 8 make 10 in the ground plane. A collider without a body still
  // topples the walker but gives no push, whatever velocity is reported.
  struct Case {
    const char* what;
    int layer;
    bool withBody;
    Vec3 velocity;
    bool falls;
    float force;  // the push the hit gives
  } cases[] = {
      {"an NPC car", 14, true, {10, 0, 0}, false, 0},
      {"the car at 10 m/s", kCar, true, {10, 0, 0}, true, 500},
      {"its climb does not count", kCar, true, {6, 5, 8}, true, 500},
      {"a standing car", kCar, true, {0, 0, 0}, true, 0},
      {"a car part without a body of its own", kCar, false, {10, 0, 0}, true, 0},
  };
  for (const Case& c : cases) {
    // A fallen pedestrian never gets up, so each case needs a new level.
    Build(PedestrianDoc());
    auto& walker = Find<NPCPedestrian>();
    const Vec3 at = walker.GetTransform().Position();
    walker.OnCollisionEnter(Hit(Hitter(c.layer, c.withBody), c.velocity, at + Vec3{0, 0.5f, -0.3f}));
    EXPECT_EQ(walker.IsRagdoll(), c.falls) << c.what;
    // The push shows in the velocity of the hips only after a physics step.
    engine.Step();
    auto* hips = walker.GetTransform().Find("Skins/Girl/Hips")->Object().GetComponent<platform::Rigidbody>();
    const float speed = hips->Velocity().Length();
    // A lower bound only, at half the push: above 250 for a push of 500. The joints of the ragdoll
    // share the motion, so the hips alone need not keep all of it.
    if (c.force > 0)
      EXPECT_GT(speed, c.force * 0.5f) << c.what;
    else
      EXPECT_LT(speed, 2) << c.what << ": no push beyond its own walk (1.5 m/s)";
    // The next Build overwrites `root`, and after the last case the destructor must find it null.
    engine.DestroyImmediate(*root);
    root = nullptr;
  }
}

TEST_F(StreetsWorldTest, AFallenPedestrianLiesAsARagdollOnItsOwnLayerAndStopsWalking) {
  Build(PedestrianDoc());
  auto& walker = Find<NPCPedestrian>();
  walker.OnCollisionEnter(Hit(Hitter(kCar, true), {5, 0, 0}, walker.GetTransform().Position()));
  GameObject& o = walker.Object();
  EXPECT_FALSE(o.GetComponent<ObjectMover>()->IsMoving());
  EXPECT_TRUE(o.GetComponent<platform::Rigidbody>()->IsKinematic());
  EXPECT_FALSE(o.GetComponent<platform::Collider>()->Enabled());
  EXPECT_FALSE(o.GetComponent<platform::Animator>()->Enabled());
  // The walker's own body and collider are skipped because they go the other way: that body stays
  // kinematic with its collider off, while those of the limbs come alive. The search takes in
  // inactive objects.
  for (const platform::Rigidbody* b : o.GetComponentsInChildren<platform::Rigidbody>(true))
    if (&b->Object() != &o) {
      EXPECT_FALSE(b->IsKinematic()) << b->Object().Name();
    }
  for (const platform::Collider* c : o.GetComponentsInChildren<platform::Collider>(true))
    if (&c->Object() != &o) {
      EXPECT_TRUE(c->Enabled()) << c->Object().Name();
    }
  // A std::function, since a lambda held in `auto` could not call itself by name.
  std::function<void(const GameObject&)> layers = [&](const GameObject& g) {
    EXPECT_EQ(g.Layer(), int(core::Layer::Pedestrian)) << g.Name();
    for (const platform::Transform* child : g.GetTransform().Children()) layers(child->Object());
  };
  layers(o);
  EXPECT_FALSE(engine.Physics().GetLayerCollision(int(core::Layer::Pedestrian), kCar)) << "never hit again";

  const Vec3 lying = o.GetTransform().Position();
  // Calling the handler directly gets past the layer matrix, so this checks that a second hit
  // leaves a fallen walker as it is.
  walker.OnCollisionEnter(Hit(Hitter(kCar, true), {5, 0, 0}, lying));
  Seconds(1);
  EXPECT_TRUE(walker.IsRagdoll()) << "never gets up";
  EXPECT_FLOAT_EQ(o.GetTransform().Position().x, lying.x);
}

// --- obstacles ---

TEST_F(StreetsWorldTest, TheAxeSwingsAboutItsOwnHeadingBetweenItsAmplitudes) {
  json d = Doc();
  d["obstacles"] = {
      {{"kind", "Axe"}, {"center", {0, 4, 10}}, {"size", {0.6, 3, 0.6}}, {"heading", 90}, {"maxAngle", 45}}};
  Build(d);
  // The box is reached through its component. Right().y is the sine of the swing angle, about
  // 0.707 at 45 degrees, so asin gives the angle back; the clamp keeps a value rounded just past 1
  // from turning into NaN.
  const platform::Transform& axe = Find<AxeObstacle>().GetTransform();
  // Its local x is the swing's "right"; at +45 about its own z it points up-right.
  auto tilt = [&] { return std::asin(std::clamp(axe.Right().y, -1.0f, 1.0f)) * 180 / 3.14159265f; };
  EXPECT_NEAR(tilt(), 45, 1);
  EXPECT_NEAR(axe.Forward().x, 1, 0.01f) << "still facing its heading";
  // One swing time takes the axe from one amplitude to the other, so a full cycle needs two.
  Seconds(AxeObstacle::kSwingSeconds);
  EXPECT_NEAR(tilt(), -45, 2);
  Seconds(AxeObstacle::kSwingSeconds);
  EXPECT_NEAR(tilt(), 45, 2) << "and back";
  EXPECT_NEAR(axe.Forward().x, 1, 0.01f);
}

TEST_F(StreetsWorldTest, TheSliderRunsBetweenItsEndsAndTheSpinnersTurn) {
  json d = Doc();
  d["obstacles"] = {
      {{"kind", "Slider"}, {"center", {0, 0.5, 10}}, {"size", {1, 1, 1}}, {"minX", -2}, {"maxX", 3}},
      {{"kind", "Spinner"}, {"center", {5, 0.5, 10}}, {"size", {3, 0.3, 0.3}}, {"rotationAmount", 90}},
      {{"kind", "AutoRotator"}, {"center", {9, 0.5, 10}}, {"size", {3, 0.3, 0.3}}}};
  Build(d);
  const platform::Transform& block = Find<ObstacleMover>().GetTransform();
  // The block begins at maxX. Its local position is measured from the obstacle's centre, which is
  // why z is 0 below although the centre lies at z 10.
  EXPECT_NEAR(block.LocalPosition().x, 3, 0.01f);
  // Each extreme starts at the opposite end, so it gets to its expected value only if the block
  // really travels there.
  float lo = 3, hi = -2;
  for (int i = 0; i < 60; ++i) {  // a second: more than one way and back
    engine.Step();
    lo = std::min(lo, block.LocalPosition().x);
    hi = std::max(hi, block.LocalPosition().x);
  }
  EXPECT_NEAR(lo, -2, 0.05f);
  EXPECT_NEAR(hi, 3, 0.05f);
  EXPECT_FLOAT_EQ(block.LocalPosition().z, 0) << "only along its own x";

  const platform::Transform& spinner = Find<ObstacleRotator>().GetTransform();
  const platform::Transform& rotator = Find<AutoRotator>().GetTransform();
  // The axes before the turn. The dot product of an axis with its later self is the cosine of the
  // angle turned: 0 for a quarter turn, while acos gives the 20 degrees directly.
  const Vec3 r0 = spinner.Right(), f0 = rotator.Forward();
  Seconds(1);
  EXPECT_NEAR(platform::Dot(r0, spinner.Right()), 0, 0.05f) << "a quarter turn about z in a second";
  EXPECT_NEAR(std::acos(std::clamp(platform::Dot(f0, rotator.Forward()), -1.0f, 1.0f)) * 180 / 3.14159265f,
              20, 1)
      << "20 degrees about up";
}

// --- barriers ---

json BarrierDoc(const char* kind, bool useInput = false) {
  json d = Doc();
  // Posts get an arm 0.3 wide and the gate one of 4. `kind` is compared through a std::string
  // because == on two char pointers would compare addresses, not text.
  d["barriers"] = {
      {{"kind", kind},
       {"trigger", {{"center", {0, 1, 12}}, {"size", {6, 2, 8}}}},
       {"arm", {{"center", {0, 0, 12}}, {"size", {kind == std::string("Posts") ? 0.3 : 4.0, 0.8, 0.3}}}},
       {"posts", 3},
       {"useInput", useInput}}};
  return d;
}

TEST_F(StreetsWorldTest, PostsSinkWhileACarColliderIsInTheZoneWithoutCountingThem) {
  Build(BarrierDoc("Posts"));
  auto& barrier = Find<InvisibleBarrier>();
  auto posts = root->GetTransform().Find("World/Barriers/Barrier0/Posts");
  ASSERT_TRUE(posts);
  ASSERT_EQ(posts->ChildCount(), 3u);
  auto heights = [&](float y) {
    for (const platform::Transform* p : posts->Children()) EXPECT_NEAR(p->LocalPosition().y, y, 0.01f);
  };
  // For posts, IsOpen is true while they stand at height 0 and false once they are told to sink,
  // the reverse of what the gate's IsOpen says about the way being free.
  EXPECT_TRUE(barrier.IsOpen());
  heights(0);

  platform::Collider& a = Hitter(kCar);
  platform::Collider& b = Hitter(kCar);
  barrier.OnTriggerEnter(Hitter(14));
  EXPECT_TRUE(barrier.IsOpen()) << "not the player's car";
  barrier.OnTriggerEnter(a);
  // The second entry changes nothing, and no count is kept: a single exit raises the posts after
  // two entries.
  barrier.OnTriggerEnter(b);
  EXPECT_FALSE(barrier.IsOpen());
  Seconds(0.25f);
  heights(InvisibleBarrier::kDownHeight);
  barrier.OnTriggerExit(a);
  EXPECT_TRUE(barrier.IsOpen()) << "up again though the second is still inside";
  Seconds(0.25f);
  heights(0);
}

TEST_F(StreetsWorldTest, TheKeyTogglesThePostsOnlyWhenTheBarrierListensToIt) {
  platform::Input input(engine);
  for (const bool useInput : {false, true}) {
    Build(BarrierDoc("Posts", useInput));
    auto& barrier = Find<InvisibleBarrier>();
    // Press and release fall in separate frames. The release must not toggle a second time, and it
    // leaves the key up so that the next round sees a new press.
    input.QueueKey(platform::Key::T, true);
    engine.Step();
    input.QueueKey(platform::Key::T, false);
    engine.Step();
    EXPECT_EQ(barrier.IsOpen(), !useInput) << useInput;
    engine.DestroyImmediate(*root);
    root = nullptr;
  }
}

TEST_F(StreetsWorldTest, TheGateArmOpensAsTheCarComesAndClosesAsItLeaves) {
  Build(BarrierDoc("Gate"));
  auto& gate = Find<TriggerBarrier>();
  const platform::Transform& arm = *root->GetTransform().Find("World/Barriers/Barrier0/Gate/Arm");
  // Brings angles above 180 to their negative twin, so 350 reads as -10. Otherwise an arm a hair
  // below zero would read as nearly 360 and fail the check for closed.
  auto z = [&] {
    return arm.LocalEulerAngles().z > 180 ? arm.LocalEulerAngles().z - 360 : arm.LocalEulerAngles().z;
  };
  EXPECT_FALSE(gate.IsOpen());
  platform::Collider& car = Hitter(kCar);
  gate.OnTriggerEnter(Hitter(14));
  EXPECT_FALSE(gate.IsOpen());
  gate.OnTriggerEnter(car);
  EXPECT_TRUE(gate.IsOpen());
  // A few frames more than a second, so that the arm has come to rest before its angle is read.
  Seconds(1.05f);
  EXPECT_NEAR(z(), TriggerBarrier::kOpenAngle, 0.5f);
  gate.OnTriggerExit(car);
  EXPECT_FALSE(gate.IsOpen());
  Seconds(1.05f);
  EXPECT_NEAR(z(), 0, 0.5f);
}

// --- level-file rules ---

TEST(StreetsLevelFiles, UnusableStreetDataIsRefusedNamingTheField) {
  // One broken item per case, with the field the message has to name. Speeds must be above zero,
  // while the axe's angle is refused at 90.
  struct Case {
    const char* list;
    json item;
    const char* field;
  } cases[] = {
      {"traffic", {{"start", {0, 0, 0}}, {"end", {9, 0, 0}}, {"speed", 0}}, "traffic[0].speed"},
      {"traffic", {{"start", {0, 0, 0}}, {"end", {9, 0, 0}}, {"speed", -2}}, "traffic[0].speed"},
      {"shuttles",
       {{"car", "car_basic"}, {"start", {0, 0, 0}}, {"end", {9, 0, 0}}, {"speed", 0}},
       "shuttles[0].speed"},
      {"pedestrians", {{"start", {0, 0, 0}}, {"end", {9, 0, 0}}, {"speed", -1}}, "pedestrians[0].speed"},
      {"obstacles",
       {{"kind", "Axe"}, {"center", {0, 3, 9}}, {"size", {0.5, 3, 0.5}}, {"maxAngle", 90}},
       "obstacles[0].maxAngle"},
      {"pedestrians", {{"start", {0, 0, 0}}, {"end", {9, 0, 0}}, {"force", -5}}, "pedestrians[0].force"},
  };
  for (const Case& c : cases) {
    json d = Doc();
    // json::array makes a list of one item explicitly; plain braces around a single json value can
    // be read as a copy of it.
    d[c.list] = json::array({c.item});
    std::string error;
    EXPECT_FALSE(LevelTemplate::FromJson(d, "Bad.json", error)) << c.field;
    // rfind with position 0 can match only at the start, so this is a prefix test, for "Bad.json:
    // traffic[0].speed: " in the first case.
    EXPECT_EQ(error.rfind("Bad.json: " + std::string(c.field) + ": ", 0), 0u) << error;
  }
  // The other side of the limits: an angle of 89 passes where 90 did not, and so does a small
  // positive speed.
  json d = Doc();
  d["obstacles"] = {{{"kind", "Axe"}, {"center", {0, 3, 9}}, {"size", {0.5, 3, 0.5}}, {"maxAngle", 89}}};
  d["traffic"] = {{{"start", {0, 0, 0}}, {"end", {9, 0, 0}}, {"speed", 0.5}, {"force", 80}, {"blink", true}}};
  std::string error;
  const auto level = LevelTemplate::FromJson(d, "Good.json", error);
  ASSERT_TRUE(level) << error;
  EXPECT_FLOAT_EQ(level->Data().traffic[0].force, 80);
  EXPECT_TRUE(level->Data().traffic[0].blink);
}

}  // namespace
}  // namespace gameplay

namespace gameplay {
namespace {

// A shuttle drives nose first along its path, whichever way the path runs.
TEST_F(StreetsWorldTest, AShuttleFacesTheWayItDrives) {
  json d = Doc();
  // The path of 24 m takes 8 s at 3 m/s, so the second measured below lies well within the first
  // run.
  d["shuttles"] = {{{"car", "car_basic"}, {"start", {-12, 0, 6}}, {"end", {12, 0, 6}}, {"speed", 3}}};
  Build(d);
  auto& car = Find<CarBehaviour>();
  const float x0 = car.GetTransform().Position().x;
  Seconds(1);
  EXPECT_GT(car.GetTransform().Position().x - x0, 2.5f);
  EXPECT_GT(car.GetTransform().Forward().x, 0.99f);
}

}  // namespace
}  // namespace gameplay
