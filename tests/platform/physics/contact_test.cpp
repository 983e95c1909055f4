/*
 * Checks which contact and trigger messages objects receive, in what order and with what payload.
 * ContactLog components on both sides append to one shared list, so comparing that list also
 * checks the order between the two sides. Messages come out while the scene runs, and the object
 * made first is told first, so the order in which a test creates its objects is part of what it
 * checks. Other tests use small components of their own that act inside a handler or keep the
 * messages they are given.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/physics/scene.h"

namespace platform::testing {
namespace {

using Log = std::vector<std::string>;

// Matches whole lines, so "ball.Enter:ground" does not count "ball.TriggerEnter:ground".
size_t Count(const Log& log, const std::string& line) {
  return size_t(std::count(log.begin(), log.end(), line));
}

TEST(PhysicsCollision, EnterStayExitInOrderWithPayload) {
  Log log;
  PhysicsScene scene;
  GameObject& ground = scene.Ground();
  auto& groundLog = ground.AddComponent<ContactLog>(log);
  GameObject& ball = scene.Ball("ball", {0, 2, 0});
  auto& ballLog = ball.AddComponent<ContactLog>(log);

  scene.Run(90);  // falls 1.5 m and settles
  // Stops here when nothing was logged, because the next lines index the list.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "ground.Enter:ball");  // the ground was made first: its side first
  EXPECT_EQ(log[1], "ball.Enter:ground");
  EXPECT_EQ(Count(log, "ball.Enter:ground"), 1u);
  EXPECT_GT(Count(log, "ball.Stay:ground"), 10u);
  EXPECT_EQ(Count(log, "ball.Exit:ground"), 0u);

  // What the ball is told about the ground, and the ground about the ball.
  const Collision& hitBall = ballLog.m_Enters.at(0);
  EXPECT_EQ(hitBall.OtherLayer(), kGround);
  // The ground has no Rigidbody, so the other side's body is null and its velocity zero. Handlers
  // have to allow for that.
  EXPECT_EQ(hitBall.OtherRigidbody(), nullptr);
  EXPECT_EQ(hitBall.OtherVelocity(), Vec3{});
  ASSERT_GE(hitBall.ContactCount(), 1);
  EXPECT_NEAR(hitBall.FirstContactPoint().y, 0, 0.05f);
  EXPECT_NEAR(hitBall.FirstContactPoint().x, 0, 0.05f);
  EXPECT_NEAR(hitBall.GetContact(0).normal.y, 1, 1e-3f);  // from the ground towards the ball
  // The speed is the one from before the impact was resolved; afterwards the ball is nearly at
  // rest.
  EXPECT_LT(hitBall.RelativeVelocity().y, -4);            // landed at about 5.4 m/s

  const Collision& hitGround = groundLog.m_Enters.at(0);
  EXPECT_EQ(hitGround.OtherLayer(), 0);
  EXPECT_EQ(hitGround.OtherRigidbody(), ball.GetComponent<Rigidbody>());
  EXPECT_LT(hitGround.OtherVelocity().y, -4);
  // The normal points towards the object being told, so the ground sees the same contact with the
  // opposite sign.
  EXPECT_NEAR(hitGround.GetContact(0).normal.y, -1, 1e-3f);

  log.clear();
  // Lifts the ball clear of the ground; the exit is then reported by the next step, in the same
  // side order as the enter.
  ball.GetComponent<Rigidbody>()->SetPosition({0, 5, 0});
  scene.Run(1);
  EXPECT_EQ(log, (Log{"ground.Exit:ball", "ball.Exit:ground"}));
}

// The collider sits on a child while the Rigidbody is on the parent. Both objects hear the
// contact, the body's object first.
TEST(PhysicsCollision, ReachesTheBodysObjectAndTheColliderChild) {
  Log log;
  PhysicsScene scene;
  scene.Ground();
  GameObject& car = scene.engine.Instantiate("car", [&](GameObject& o) {
    o.GetTransform().SetPosition({0, 1, 0});
    o.AddComponent<Rigidbody>();
    // Stay lines would repeat with every step; without them the log can be compared as a whole.
    o.AddComponent<ContactLog>(log).m_LogStay = false;
    GameObject& shell = o.GetEngine().CreateObject("shell", &o.GetTransform());
    shell.AddComponent<BoxCollider>();
    shell.AddComponent<ContactLog>(log).m_LogStay = false;
  });
  scene.Run(60);
  EXPECT_EQ(log, (Log{"car.Enter:ground", "shell.Enter:ground"}));
  Collider* shell = car.GetTransform().Find("shell")->Object().GetComponent<Collider>();
  EXPECT_EQ(shell->AttachedRigidbody(), car.GetComponent<Rigidbody>());
}

// The zone reaches from y -0.5 to 0.5 and the ball has radius 0.25, so they overlap while the
// ball's centre is between 0.75 and -0.75. The full comparison also proves that no collision
// message is mixed in.
TEST(PhysicsTrigger, EnterAndExitOnBothSidesWithoutCollisions) {
  Log log;
  PhysicsScene scene;
  GameObject& zone = scene.StaticBox("zone", {0, 0, 0}, {4, 1, 4}, 3, true);
  zone.AddComponent<ContactLog>(log);
  GameObject& ball = scene.Ball("ball", {0, 3, 0}, 0.25f);
  ball.AddComponent<ContactLog>(log);
  scene.Run(120);  // falls straight through
  EXPECT_EQ(log, (Log{"zone.TriggerEnter:ball", "ball.TriggerEnter:zone", "zone.TriggerExit:ball",
                      "ball.TriggerExit:zone"}));
  // Two seconds of free fall are about 19.6 m, so a ball slowed or stopped by the zone would not
  // get this far.
  EXPECT_LT(ball.GetTransform().Position().y, -5);
}

TEST(PhysicsLayers, MatrixDecidesWhoMeets) {
  struct Case {
    bool meet;
    bool restsOnGround;
    size_t messages;
  };
  for (const Case c : {Case{true, true, 1}, Case{false, false, 0}}) {
    SCOPED_TRACE(c.meet);
    Log log;
    PhysicsScene scene;
    scene.world.SetLayerCollision(kGround, 10, c.meet);
    // Set as (kGround, 10) and read as (10, kGround): the matrix is symmetric.
    EXPECT_EQ(scene.world.GetLayerCollision(10, kGround), c.meet);
    scene.Ground();
    GameObject& ball = scene.Ball("ball", {0, 1, 0}, 0.5f, 10);
    ball.AddComponent<ContactLog>(log).m_LogStay = false;
    scene.Run(60);
    // A ball that meets the ground rests at 0.5; one that does not is about 4 m below it after a
    // second.
    EXPECT_EQ(ball.GetTransform().Position().y > 0.4f, c.restsOnGround);
    EXPECT_EQ(log.size(), c.messages);
    // Rays and overlaps do not use the matrix, only their own mask.
    RaycastHit hit;
    // Cast beside the ball, so it must hit the ground in both cases, even when the matrix lets
    // layer 10 pass through.
    EXPECT_TRUE(scene.world.Raycast({5, 5, 5}, {0, -1, 0}, hit));
  }
}

TEST(PhysicsLayers, AColliderFollowsItsObjectsLayer) {
  Log log;
  PhysicsScene scene;
  scene.world.SetLayerCollision(kGround, 10, false);
  scene.Ground();
  GameObject& ball = scene.Ball("ball", {0, 0.5f, 0}, 0.5f, 0);
  scene.Run(30);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
  // Changed after the collider was made and while it rests on the ground. The collider has to take
  // up the new layer, or the ball would stay where it is.
  ball.SetLayer(10);
  scene.Run(30);
  EXPECT_LT(ball.GetTransform().Position().y, 0);
  RaycastHit hit;
  // From y 5 and 10 m long, the ray reaches the sunken ball. With the mask for layer 0 it finds
  // nothing, as the ball has left that layer; with the mask for layer 10 it passes the ground and
  // hits the ball.
  EXPECT_FALSE(scene.world.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, 1u << 0));
  EXPECT_TRUE(scene.world.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, 1u << 10));
}

TEST(PhysicsWorld, DestroyedObjectsRaiseNothingMore) {
  Log log;
  PhysicsScene scene;
  scene.Ground().AddComponent<ContactLog>(log);
  GameObject& ball = scene.Ball("ball", {0, 0.5f, 0});
  ball.AddComponent<ContactLog>(log);
  GameObject& zone = scene.StaticBox("zone", {0, 0.5f, 0}, {3, 3, 3}, 0, true);
  zone.AddComponent<ContactLog>(log);
  scene.Run(5);
  // Makes sure that a contact and an overlap are under way; otherwise the silence checked below
  // would prove nothing.
  ASSERT_GT(Count(log, "ground.Stay:ball"), 0u);
  ASSERT_EQ(Count(log, "zone.TriggerEnter:ball"), 1u);

  log.clear();
  scene.engine.Destroy(ball);  // torn down at the end of the next frame
  scene.Run(3);
  // The ground and the zone are still there to log, yet they get no exit for the destroyed ball.
  EXPECT_EQ(log, Log{});
}

TEST(PhysicsWorld, AHandlerDestroyingItsOwnObjectSilencesTheOtherSide) {
  // The ball's side is delivered first (it was made first) and destroys it.
  class SelfDestruct : public Component {
   public:
    void OnCollisionEnter(const Collision&) override { Object().GetEngine().Destroy(Object()); }
  };
  Log log;
  PhysicsScene scene;
  GameObject& ball = scene.Ball("ball", {0, 0.6f, 0});
  ball.AddComponent<SelfDestruct>();
  // Must come after the ball: made first, the ground would be told before the ball destroys
  // itself, and would log the enter.
  scene.Ground().AddComponent<ContactLog>(log);
  scene.Run(30);
  EXPECT_EQ(log, Log{});
  // The ground has no Rigidbody, so the ball's was the only one in this world.
  EXPECT_EQ(scene.world.BodyCount(), 0u);
}

TEST(PhysicsCollision, EachChildColliderOfABodyIsItsOwnPair) {
  // Two shells of one body touch the ground in the same step: two pairs, in
  // the order the colliders were made, each told to the body and the shell.
  Log log;
  PhysicsScene scene;
  scene.Ground().AddComponent<ContactLog>(log);
  scene.engine.Instantiate("car", [&](GameObject& o) {
    o.GetTransform().SetPosition({0, 0.5f, 0});
    o.AddComponent<Rigidbody>();
    o.AddComponent<ContactLog>(log).m_LogStay = false;
    // Creates the left shell first, which sets the order of the two pairs in the log.
    for (const float x : {-1.5f, 1.5f}) {
      GameObject& shell = o.GetEngine().CreateObject(x < 0 ? "left" : "right", &o.GetTransform());
      shell.GetTransform().SetLocalPosition({x, 0, 0});
      shell.AddComponent<BoxCollider>();
      shell.AddComponent<ContactLog>(log).m_LogStay = false;
    }
  });
  scene.Run(1);
  // Three lines for each pair: the ground, the body's object, then the shell. The car hears the
  // same enter twice because its two shells are separate pairs.
  EXPECT_EQ(log, (Log{"ground.Enter:left", "car.Enter:ground", "left.Enter:ground", "ground.Enter:right",
                      "car.Enter:ground", "right.Enter:ground"}));
}

TEST(PhysicsCollision, PointsDeepestFirstAndTheSameForBothSides) {
  // Keeps every collision message a side is told.
  class Points : public Component {
   public:
    void OnCollisionEnter(const Collision& c) override { m_Seen.push_back(c); }
    void OnCollisionStay(const Collision& c) override { m_Seen.push_back(c); }
    // Holds copies, since the messages are compared after the run is over.
    std::vector<Collision> m_Seen;
  };
  PhysicsScene scene;
  auto& ground = scene.Ground().AddComponent<Points>();
  GameObject& box = scene.engine.Instantiate("box", [&](GameObject& o) {
    o.GetTransform().SetPosition({0, 0.49f, 0});
    o.GetTransform().SetRotation(Quat::Euler({4, 0, 3}));  // one corner lower than the others
    o.AddComponent<Rigidbody>();
    o.AddComponent<BoxCollider>();
  });
  auto& onBox = box.AddComponent<Points>();
  scene.Run(20);
  // The two lists are matched by index below, so both sides must have been told equally often.
  ASSERT_EQ(onBox.m_Seen.size(), ground.m_Seen.size());
  ASSERT_FALSE(onBox.m_Seen.empty());
  size_t several = 0;
  for (size_t i = 0; i < onBox.m_Seen.size(); ++i) {
    const Collision& mine = onBox.m_Seen[i];
    const Collision& theirs = ground.m_Seen[i];
    ASSERT_EQ(mine.ContactCount(), theirs.ContactCount());
    // Counts messages with more than one point. Without any, the order check below would never
    // run, and the last check catches that.
    several += mine.ContactCount() > 1;
    for (int k = 0; k < mine.ContactCount(); ++k) {
      SCOPED_TRACE(k);
      if (k > 0) {
        // A smaller separation means deeper, so ascending order puts the deepest point first.
        EXPECT_LE(mine.GetContact(k - 1).separation, mine.GetContact(k).separation);
      }
      EXPECT_EQ(mine.GetContact(k).point, theirs.GetContact(k).point);
      EXPECT_EQ(mine.GetContact(k).separation, theirs.GetContact(k).separation);
      EXPECT_EQ(mine.GetContact(k).normal, -theirs.GetContact(k).normal);
      EXPECT_GT(mine.GetContact(k).normal.y, 0.9f);  // from the ground up towards the box
    }
    EXPECT_EQ(mine.RelativeVelocity(), -theirs.RelativeVelocity());
  }
  EXPECT_GT(several, 0u);
}

TEST(PhysicsTrigger, TurningATouchingColliderIntoATriggerEndsTheCollisionFirst) {
  Log log;
  PhysicsScene scene;
  GameObject& ground = scene.Ground();
  ground.AddComponent<ContactLog>(log).m_LogStay = false;
  GameObject& ball = scene.Ball("ball", {0, 0.5f, 0});
  ball.AddComponent<ContactLog>(log).m_LogStay = false;
  scene.Run(5);
  ASSERT_EQ(log, (Log{"ground.Enter:ball", "ball.Enter:ground"}));

  log.clear();
  // The shapes still touch, but the kind of contact changes. The old collision is closed on both
  // sides before the trigger opens, so enters and exits stay paired for handlers that count them.
  ground.GetComponent<BoxCollider>()->SetIsTrigger(true);
  scene.Run(1);
  EXPECT_EQ(log, (Log{"ground.Exit:ball", "ball.Exit:ground", "ground.TriggerEnter:ball",
                      "ball.TriggerEnter:ground"}));
}

TEST(PhysicsWorld, AHandlerSwitchingOffTheOtherColliderSilencesItForGood) {
  // The ball's side is delivered first (it was made first) and switches the
  // ground's collider off: the ground hears nothing, the ball's own later
  // components still hear the enter, and nobody hears an exit afterwards.
  class SwitchOff : public Component {
   public:
    void OnCollisionEnter(const Collision& c) override { c.OtherCollider().SetEnabled(false); }
  };
  Log log;
  PhysicsScene scene;
  GameObject& ball = scene.Ball("ball", {0, 0.6f, 0});
  // Added before ContactLog, so it runs first; the log then shows that the same object's later
  // components are still told.
  ball.AddComponent<SwitchOff>();
  ball.AddComponent<ContactLog>(log);
  scene.Ground().AddComponent<ContactLog>(log);
  scene.Run(60);
  // One line in all: no enter for the ground, and no stay or exit for either side.
  EXPECT_EQ(log, Log{"ball.Enter:ground"});
  EXPECT_LT(ball.GetTransform().Position().y, -1);  // fell through
}

}  // namespace
}  // namespace platform::testing
