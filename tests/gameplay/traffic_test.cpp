// Traffic lanes, their triggers, shuttles, thrown NPC cars and blinking lights,
// on bare objects: cars are empty objects or a kinematic box.
#include "gameplay/traffic.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/game_events.h"
#include "core/layer.h"
#include "core/message_bus.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/base/time.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/types.h"

namespace gameplay {
namespace {

using platform::GameObject;
using platform::Vec3;

// The index of the layer; the masks given to triggers are made from it with LayerBit.
constexpr int kCar = int(core::Layer::Car);

// Builds a lane by hand instead of from a level file. The bus, the random source and the clock are
// all static, so they are reset before and after each test.
class TrafficTest : public ::testing::Test {
 protected:
  TrafficTest() {
    core::MessageBus::ResetForTests();
    platform::Random::ResetForTests();
    platform::Time::Reset();
  }
  ~TrafficTest() override {
    core::MessageBus::ResetForTests();
    platform::Random::ResetForTests();
    platform::Time::Reset();
  }

  // A lane along x at z 0, one spawn a second (no variance) at 5 m/s.
  StraightTrafficController& Lane(Vec3 start = {-30, 0, 0}, Vec3 end = {30, 0, 0}, bool withCars = true) {
    // The end points are children of the lane, so they live and die with it.
    GameObject& o = engine.CreateObject("Lane");
    GameObject& s = engine.CreateObject("Start", &o.GetTransform());
    s.GetTransform().SetPosition(start);
    GameObject& e = engine.CreateObject("End", &o.GetTransform());
    e.GetTransform().SetPosition(end);
    auto& lane = o.AddComponent<StraightTrafficController>();
    lane.SetPoints(s.GetTransform(), e.GetTransform());
    lane.SetCarSpawnPeriod(1);
    lane.SetCarSpawnPeriodVariance(0);
    lane.SetCarSpeed(5);
    // Without this call the lane has no car factories at all, which is the case of a lane that
    // spawns nothing.
    if (withCars)
      lane.SetTrafficCars({[this](platform::Transform& parent) -> GameObject& {
        // The factory gets the parent from the lane and returns a new object below it. An empty
        // object is enough, as the lane moves only its transform.
        return engine.CreateObject("TrafficCar", &parent);
      }});
    // Given as a callback, so a test can move the player between two pauses and the lane finds the
    // new position.
    lane.SetPlayerCarSource([this] { return &player->GetTransform(); });
    return lane;
  }

  // The half rounds to the nearest frame, so 1.1 s is 66 frames even if the float product falls
  // slightly short.
  void Seconds(float s) { engine.RunFrames(int(s * 60 + 0.5f)); }

  // A Ref turns false once its object is destroyed, so tests check that before they ask for a
  // position.
  static float X(const platform::Ref<GameObject>& car) { return car->GetTransform().Position().x; }

  platform::Engine engine;
  // Must be declared after `engine`, because members are initialised in the order of declaration
  // and this one uses it.
  GameObject* player = &engine.CreateObject("PlayerCar");
};

// Draws the low end of every float range, or the high end.
struct EndsSource final : platform::RandomSource {
  // Chooses the end that is returned; `lo` and `hi` keep the last range asked for, so a test can
  // check the request as well as the result.
  bool high = false;
  float lo = 0, hi = 0;
  int RangeInt(int min, int) override { return min; }
  float RangeFloat(float a, float b) override {
    lo = a;
    hi = b;
    return high ? b : a;
  }
};

// The wait is the period plus a draw from -variance to +variance, raised to the floor if needed: 5
// with 3 gives 2 or 8, while 1 with 5 would give -4 and so ends at the floor.
TEST_F(TrafficTest, EveryWaitIsThePeriodPlusOrMinusTheVarianceAndNeverBelowTheFloor) {
  struct Case {
    float period, variance;
    bool high;
    float wait;
  } cases[] = {
      {5, 3, false, 2},
      {5, 3, true, 8},
      {5, 0, false, 5},
      {0.1f, 0.1f, false, StraightTrafficController::kMinSpawnWait},
      {1, 5, false, StraightTrafficController::kMinSpawnWait},  // a variance above the period
      {0, 0, false, StraightTrafficController::kMinSpawnWait},
  };
  for (const Case& c : cases) {
    EndsSource source;
    source.high = c.high;
    // Declared after `source`, so it ends first and the generator never points at a source that is
    // gone.
    platform::Random::ScopedSource scope(source);
    EXPECT_FLOAT_EQ(StraightTrafficController::SpawnWait(c.period, c.variance), c.wait)
        << c.period << " +- " << c.variance;
    EXPECT_FLOAT_EQ(source.lo, -c.variance);
    EXPECT_FLOAT_EQ(source.hi, c.variance);
  }
}

TEST_F(TrafficTest, APauseHoldsOnlyTheCarsFartherFromTheEndThanThePlayersCarAsItIsNow) {
  StraightTrafficController& lane = Lane();
  // Cars come at 1, 2 and 3 s and are then about 2.5, 1.5 and 0.5 s old. At 5 m/s that puts them
  // near x -17.5, -22.5 and -27.5, the oldest first in the list.
  Seconds(3.5f);
  const auto& cars = lane.ActiveCars();
  ASSERT_EQ(cars.size(), 3u);
  const float x0 = X(cars[0]), x1 = X(cars[1]), x2 = X(cars[2]);
  ASSERT_GT(x0, x1);
  ASSERT_GT(x1, x2);

  // A car is held when it is farther from the end than the player. With the middle car near 52.5 m
  // from the end, a player beside it is equally far and does not hold it; half a metre ahead, at
  // 52 m, the player does. Five metres to the side makes the player about 52.7 m away, so again
  // only the last car is held.
  struct Case {
    const char* what;
    Vec3 player;
    bool held[3];
  } cases[] = {
      {"level with the middle car: equal is not held", {x1, 0, 0}, {false, false, true}},
      {"just ahead of the middle car", {x1 + 0.5f, 0, 0}, {false, true, true}},
      {"heights are ignored", {x1 + 0.5f, 7, 0}, {false, true, true}},
      {"off to the side counts in the ground plane", {x1, 0, 5}, {false, false, true}},
      {"past the first car", {x0 + 1, 0, 0}, {true, true, true}},
      {"behind the start", {-40, 0, 0}, {false, false, false}},
  };
  for (const Case& c : cases) {
    player->GetTransform().SetPosition(c.player);
    // No frame runs between pause and resume, so the cars stay at the positions read above and
    // each case starts alike.
    lane.PauseTraffic();
    EXPECT_TRUE(lane.IsTrafficPaused());
    // The tweens are kept in the same order as the cars, so one index serves both lists.
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(!lane.ActiveCarTweens()[i].IsPlaying(), c.held[i]) << c.what << ", car " << i;
    lane.ResumeTraffic();
    EXPECT_FALSE(lane.IsTrafficPaused());
  }
}

TEST_F(TrafficTest, HeldCarsStandStillAndOneExitReleasesThoseOfEveryEntry) {
  StraightTrafficController& lane = Lane();
  Seconds(2.5f);
  ASSERT_EQ(lane.ActiveCars().size(), 2u);
  const float back = X(lane.ActiveCars()[1]), front = X(lane.ActiveCars()[0]);
  player->GetTransform().SetPosition({front + 1, 0, 0});
  lane.OnPlayerCarEntered().Invoke();  // holds both
  // A second entry without an exit between them. The front car must stay held although this
  // position alone would not hold it.
  player->GetTransform().SetPosition({back + 1, 0, 0});
  lane.OnPlayerCarEntered().Invoke();  // would hold the back one only
  // Carries the time from 2.5 to 3.5 s, past the spawn due at 3 s.
  Seconds(1);
  EXPECT_FLOAT_EQ(X(lane.ActiveCars()[0]), front);
  EXPECT_FLOAT_EQ(X(lane.ActiveCars()[1]), back);
  EXPECT_EQ(lane.ActiveCars().size(), 2u) << "no spawn while held";

  lane.OnPlayerCarExited().Invoke();
  // Half a second at 5 m/s is 2.5 m, so a gain of more than 2 m shows that both cars were let go
  // at once.
  Seconds(0.5f);
  EXPECT_GT(X(lane.ActiveCars()[0]), front + 2);
  EXPECT_GT(X(lane.ActiveCars()[1]), back + 2);
}

TEST_F(TrafficTest, ASpawnDueWhilePausedIsSkippedAndTheNextFollowsAFreshWait) {
  StraightTrafficController& lane = Lane();
  engine.Step();  // started: the first wait runs
  lane.PauseTraffic();
  // The wait started near 0 runs out at about 1 s, inside the pause, and a new one begins there.
  // The next car is therefore due near 2 s: none at 1.8 s, one at 2.2 s.
  Seconds(1.2f);  // the spawn due at 1 s fell in the pause
  lane.ResumeTraffic();
  Seconds(0.6f);
  EXPECT_TRUE(lane.ActiveCars().empty()) << "not postponed to the resume";
  Seconds(0.4f);
  EXPECT_EQ(lane.ActiveCars().size(), 1u);
}

TEST_F(TrafficTest, ACarDrivesToTheEndAtGroundHeightAtTheLaneSpeedAndIsThenRemoved) {
  // The points lie at heights 3 and 2, but the end's height is not used: cars run down to 0.
  StraightTrafficController& lane = Lane({-10, 3, 0}, {10, 2, 0});
  Seconds(1.1f);
  ASSERT_EQ(lane.ActiveCars().size(), 1u);
  // Kept as a Ref to outlive the list entry, so the test can see the object itself go.
  platform::Ref<GameObject> car = lane.ActiveCars()[0];
  EXPECT_GT(car->GetTransform().Forward().x, 0.99f) << "faces the end";
  EXPECT_EQ(car->GetTransform().Parent(), &lane.GetTransform());

  // From (-10, 3, 0) to (10, 0, 0): about 20.2 m, 4.04 s at 5 m/s.
  lane.SetTrafficCars({});  // no more cars after this one
  // The car is now about 2.1 s into a trip of 4.04 s, so its height has come down from 3 to about
  // 1.44. Heading for the end point's own height would leave it near 2.5.
  Seconds(2);
  EXPECT_NEAR(car->GetTransform().Position().y, 1.5f, 0.1f);
  Seconds(2.1f);
  EXPECT_FALSE(car) << "destroyed at the end";
  EXPECT_TRUE(lane.ActiveCars().empty());
  // Both lists have to shrink together, as they are matched by index.
  EXPECT_TRUE(lane.ActiveCarTweens().empty());
}

TEST_F(TrafficTest, AfterTheLevelEndsNothingSpawnsTriggersDoNothingAndMovingCarsFinish) {
  StraightTrafficController& lane = Lane();
  Seconds(2.1f);
  ASSERT_EQ(lane.ActiveCars().size(), 2u);
  platform::Ref<GameObject> car = lane.ActiveCars()[0];
  platform::Ref<GameObject> held = lane.ActiveCars()[1];
  // One metre ahead of the rear car and still behind the front one, so the pause holds just the
  // rear car.
  player->GetTransform().SetPosition({X(held) + 1, 0, 0});
  lane.PauseTraffic();
  core::MessageBus::Publish(core::OnLevelFinished(true));
  EXPECT_TRUE(lane.IsStopped());
  // Past the end at x 30, the player is 10 m from it and closer than either car, so an entry that
  // still worked would stop the front one.
  player->GetTransform().SetPosition({40, 0, 0});
  lane.OnPlayerCarEntered().Invoke();  // would hold the front car
  lane.OnPlayerCarExited().Invoke();   // would release the held one
  const float heldAt = X(held);
  // The whole lane of 60 m takes 12 s and the front car has already done about a second of it, so
  // it has time to finish.
  Seconds(12);
  EXPECT_FALSE(car) << "finished its trip";
  ASSERT_TRUE(held);
  EXPECT_FLOAT_EQ(X(held), heldAt) << "a held car stays held";
  EXPECT_EQ(lane.ActiveCars().size(), 1u) << "no spawn after the end";
}

TEST_F(TrafficTest, ALaneWithoutCarsSpawnsNothing) {
  StraightTrafficController& lane = Lane({-30, 0, 0}, {30, 0, 0}, false);
  // Long enough for three cars on a lane that has factories.
  Seconds(3.5f);
  EXPECT_TRUE(lane.ActiveCars().empty());
}

TEST_F(TrafficTest, TheTriggerPassesOnlyThePlayerCarLayers) {
  StraightTrafficController& lane = Lane();
  auto& trigger = engine.CreateObject("Zone").AddComponent<StraightTrafficTrigger>();
  trigger.SetTrafficController(lane);
  // Takes a mask, hence the bit and not the layer's index.
  trigger.SetPlayerCarLayer(core::LayerBit(kCar));
  GameObject& other = engine.CreateObject("Npc");
  other.SetLayer(14);
  auto& otherBox = other.AddComponent<platform::BoxCollider>();
  player->SetLayer(kCar);
  auto& carBox = player->AddComponent<platform::BoxCollider>();

  trigger.OnTriggerEnter(otherBox);
  EXPECT_FALSE(lane.IsTrafficPaused());
  trigger.OnTriggerEnter(carBox);
  EXPECT_TRUE(lane.IsTrafficPaused());
  // A collider that was not let in must not end the pause when it leaves.
  trigger.OnTriggerExit(otherBox);
  EXPECT_TRUE(lane.IsTrafficPaused());
  trigger.OnTriggerExit(carBox);
  EXPECT_FALSE(lane.IsTrafficPaused());
}

// --- thrown NPC cars ---

class NpcCarTest : public TrafficTest {
 protected:
  // An NPC car as it drives: kinematic and without gravity, so that it moves only by its tween.
  // Being thrown has to reverse both settings.
  GameObject& NpcCar(Vec3 at) {
    GameObject& o = engine.CreateObject("Npc");
    o.SetLayer(14);
    o.GetTransform().SetPosition(at);
    auto& body = o.AddComponent<platform::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    o.AddComponent<platform::BoxCollider>().SetSize({1.8f, 1.2f, 4});
    o.AddComponent<CarBehaviour>();
    return o;
  }
  // A hit from a collider on `layer`, touching at `point` (none: no contact).
  static platform::Collision Hit(int layer, const Vec3* point) {
    // Only the layer and the contact are filled in; the other collider, its body and its velocity
    // keep their defaults.
    platform::Collision c;
    c.m_OtherLayer = layer;
    // A null point leaves the contact count at zero, for the case in which the car has to fall
    // back on its own position.
    if (point) {
      c.m_Contacts[0].point = *point;
      c.m_ContactCount = 1;
    }
    return c;
  }
  platform::LogCapture log;
};

TEST_F(NpcCarTest, OnlyThePlayersCarThrowsItAwayFromTheFirstContact) {
  GameObject& npc = NpcCar({0, 1, 0});
  auto& body = *npc.GetComponent<platform::Rigidbody>();
  // Left of the car and below its centre at height 1, so the throw must go to the right and up.
  const Vec3 side{-1, 0.6f, 0};
  npc.GetComponent<CarBehaviour>()->OnCollisionEnter(Hit(14, &side));
  EXPECT_TRUE(body.IsKinematic()) << "another NPC car";
  EXPECT_TRUE(log.Lines().empty());

  npc.GetComponent<CarBehaviour>()->OnCollisionEnter(Hit(kCar, &side));
  EXPECT_FALSE(body.IsKinematic());
  EXPECT_TRUE(body.UseGravity());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "Collided with car!");
  // The force reaches the velocity only with the next physics step.
  engine.Step();
  EXPECT_NEAR(body.Velocity().Length(), 50, 2) << "the force as a change of velocity, mass ignored";
  EXPECT_GT(body.Velocity().x, 0) << "away from the contact on its left";
  EXPECT_GT(body.Velocity().y, 40) << "lifted by the lowered centre";
}

TEST_F(NpcCarTest, AHitWithoutContactsExplodesAtTheCarsOwnPosition) {
  GameObject& npc = NpcCar({0, 1, 0});
  auto& body = *npc.GetComponent<platform::Rigidbody>();
  npc.GetComponent<CarBehaviour>()->OnCollisionEnter(Hit(kCar, nullptr));
  engine.Step();
  // The contact gives no sideways direction here. The lowered centre lies straight below the car,
  // so the throw goes up with x near 0.
  EXPECT_GT(body.Velocity().y, 10) << "the centre, lowered by the upward modifier, throws it up";
  EXPECT_NEAR(body.Velocity().x, 0, 1);
}

TEST_F(NpcCarTest, AThrownLaneCarLeavesItsLaneAndAThrownShuttleStops) {
  StraightTrafficController& lane = Lane();
  // Replaces the empty cars with ones that have a body and a CarBehaviour, since an empty object
  // cannot be thrown.
  lane.SetTrafficCars({[this](platform::Transform& parent) -> GameObject& {
    GameObject& o = NpcCar({});
    o.GetTransform().SetParent(&parent);
    return o;
  }});
  Seconds(1.1f);
  ASSERT_EQ(lane.ActiveCars().size(), 1u);
  platform::Ref<GameObject> car = lane.ActiveCars()[0];
  // Thrown directly, without a collision. The lane must drop the car and its tween at once, as no
  // frame runs before the lists are checked.
  car->GetComponent<CarBehaviour>()->Explode(50, car->GetTransform().Position());
  EXPECT_TRUE(lane.ActiveCars().empty());
  EXPECT_TRUE(lane.ActiveCarTweens().empty());
  // Some frames pass to show that the lane does not destroy the object later on.
  Seconds(0.2f);
  EXPECT_TRUE(car) << "thrown, not removed";

  // A shuttle belongs to no lane; its own ObjectMover drives it, and that is what the hit must
  // stop.
  GameObject& shuttle = NpcCar({});
  auto& mover = shuttle.AddComponent<ObjectMover>();
  mover.SetMovingObject(shuttle.GetTransform());
  mover.SetPoints({0, 0, 0}, {0, 0, 20});
  // The mover starts with the first frame, so there is nothing to stop before it.
  engine.Step();
  ASSERT_TRUE(mover.IsMoving());
  shuttle.GetComponent<CarBehaviour>()->OnCollisionEnter(Hit(kCar, nullptr));
  EXPECT_FALSE(mover.IsMoving());
}

TEST_F(TrafficTest, AShuttleRunsFromStartToEndAndJumpsBackForEver) {
  GameObject& o = engine.CreateObject("Shuttle");
  auto& mover = o.AddComponent<ObjectMover>();
  mover.SetMovingObject(o.GetTransform());
  mover.SetPoints({0, 0, 0}, {10, 0, 0});
  mover.SetMoveSpeed(5);
  engine.Step();
  EXPECT_GT(o.GetTransform().Forward().x, 0.99f);
  Seconds(1);
  EXPECT_NEAR(o.GetTransform().Position().x, 5, 0.2f);
  // About 2.5 s in all. One run of 10 m takes 2 s, so the shuttle is half a second into its second
  // run, at 2.5 m, and has not driven back.
  Seconds(1.5f);
  EXPECT_NEAR(o.GetTransform().Position().x, 2.5f, 0.2f) << "back at the start after 2 s";
}

TEST_F(TrafficTest, LightsBlinkOnlyWhileAPlayerCarColliderIsInTheZone) {
  GameObject& npc = engine.CreateObject("Npc");
  GameObject& lights = engine.CreateObject("Lights", &npc.GetTransform());
  lights.SetActive(false);
  auto& blink = npc.AddComponent<NPCCarBlinkController>();
  blink.SetLights(lights);
  blink.SetPlayerCarLayerMask(core::LayerBit(kCar));
  GameObject& other = engine.CreateObject("Other");
  auto& otherBox = other.AddComponent<platform::BoxCollider>();
  player->SetLayer(kCar);
  auto& carBox = player->AddComponent<platform::BoxCollider>();

  blink.OnTriggerEnter(carBox);
  EXPECT_FALSE(blink.IsBlinking()) << "blinking is off";
  // Switching blinking on does not start it, even though the car came in before; it takes another
  // entry by a collider of the right layer.
  blink.SetBlinkingEnabled(true);
  blink.OnTriggerEnter(otherBox);
  EXPECT_FALSE(blink.IsBlinking());
  blink.OnTriggerEnter(carBox);
  EXPECT_TRUE(blink.IsBlinking());

  // 0.1 s on, 0.5 s off.
  int onFrames = 0;
  // Two seconds of frames. Flashes begin at about 0, 0.6, 1.2 and 1.8 s and last 6 frames each,
  // which makes 24.
  for (int i = 0; i < 120; ++i) {
    engine.Step();
    // The bool adds 1 for a frame with the lights on and 0 otherwise.
    onFrames += lights.ActiveSelf();
  }
  EXPECT_NEAR(onFrames, 24, 2) << "four flashes of 0.1 s, one every 0.6 s";

  // The exit is filtered by layer just as the entry is, so another collider leaving does not end
  // the blinking.
  blink.OnTriggerExit(otherBox);
  EXPECT_TRUE(blink.IsBlinking());
  blink.OnTriggerExit(carBox);
  EXPECT_FALSE(blink.IsBlinking());
  EXPECT_FALSE(lights.ActiveSelf()) << "left off";
}

}  // namespace
}  // namespace gameplay
