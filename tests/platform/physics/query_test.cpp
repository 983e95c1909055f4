/*
 * Pins down the answers of the physics world's ray and overlap queries, and of a collider's
 * bounds, in small scenes whose distances can be worked out by hand. Each test builds a
 * PhysicsScene, moves objects through their transforms or lets the engine run a few frames, and
 * then casts rays, mostly straight down from above. Many rays come in pairs: one at the place an
 * object should now have, one at a place it has left or must not have. RaycastAll has no expected
 * numbers of its own; it is held to the result of Raycast for the same rays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/platform/physics/scene.h"

namespace platform::testing {
namespace {

// A column of three shapes under a ray cast straight down from y = 10:
// a solid box on layer 9 (top at 6.5), a trigger on layer 5 (top at 3.5) and
// the ground on layer 8 (top at 0).
struct Column : PhysicsScene {
  // The three shapes stand clear of each other on the line x = z = 0, so leaving one out by mask
  // or trigger setting uncovers the next one down.
  Column() {
    StaticBox("solid", {0, 6, 0}, {1, 1, 1}, 9);
    StaticBox("trigger", {0, 3, 0}, {1, 1, 1}, 5, true);
    Ground();
  }
};

// Turns a layer number into a query mask: Bit(9) is 512, and ~Bit(9) lets through the other 31
// layers. The layer must lie in 0 to 31, since a wider shift of a 32-bit value is undefined.
constexpr uint32_t Bit(int layer) { return 1u << layer; }

TEST(PhysicsRaycast, FirstHitHonoursMaskTriggersAndLength) {
  struct Case {
    const char* what;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    float maxDistance;
    const char* expected;  // null: no hit
    float distance;
  };
  // Distances are 10 minus the top of the expected shape: 3.5 for the solid box, 6.5 for the
  // trigger, 10 for the ground. The last row stops at 3.4, a tenth short of the nearest top, so
  // the length limit alone turns the hit into a miss.
  const Case cases[] = {
      {"everything", Physics::kAllLayers, QueryTriggerInteraction::Collide, Physics::kInfinity, "solid",
       3.5f},
      {"triggers are hit by default", ~Bit(9), QueryTriggerInteraction::Collide, Physics::kInfinity,
       "trigger", 6.5f},
      {"triggers left out on request", ~Bit(9), QueryTriggerInteraction::Ignore, Physics::kInfinity, "ground",
       10},
      {"one layer only", Bit(kGround), QueryTriggerInteraction::Collide, Physics::kInfinity, "ground", 10},
      {"empty mask", 0, QueryTriggerInteraction::Collide, Physics::kInfinity, nullptr, 0},
      {"too short", Physics::kAllLayers, QueryTriggerInteraction::Collide, 3.4f, nullptr, 0},
  };
  Column scene;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool found = scene.world.Raycast({0, 10, 0}, {0, -1, 0}, hit, c.maxDistance, c.mask, c.triggers);
    // An ASSERT, as the lines below read hit.collider: a wrong answer must leave the test here and
    // not go on to a collider that was not found.
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider->Object().Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The point must agree with the distance: for the solid box 10 - 3.5 gives y = 6.5, its top
    // face.
    EXPECT_NEAR(hit.point.y, 10 - c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  }
}

TEST(PhysicsRaycast, ARayStartingInsideAShapeDoesNotHitIt) {
  Column scene;
  RaycastHit hit;
  // From inside the solid box downwards: the box is skipped, the trigger is next.
  ASSERT_TRUE(scene.world.Raycast({0, 6, 0}, {0, -1, 0}, hit));
  // No mask or trigger setting is passed, so this also shows that the defaults of Raycast let
  // triggers be hit.
  EXPECT_EQ(hit.collider->Object().Name(), "trigger");
  // From inside the ground, nothing else below.
  EXPECT_FALSE(scene.world.Raycast({0, -0.5f, 0}, {0, -1, 0}, hit));
  // A zero direction hits nothing.
  EXPECT_FALSE(scene.world.Raycast({0, 10, 0}, {0, 0, 0}, hit));
}

// The misses lie close to the surface, where a coarser test would still report a hit. The sphere's
// ray at (0.9, 0.9) passes 1.27 from its axis, outside the radius of 1 but within the square of
// its bounding box.
TEST(PhysicsRaycast, EveryShapeIsHitOnItsSurfaceAndNotFromInside) {
  struct Case {
    const char* what;
    Vec3 origin;
    float distance;  // straight down; negative: no hit
  };
  struct Shape {
    const char* name;
    std::function<void(GameObject&)> add;
    std::vector<Case> cases;
  };
  const std::vector<Shape> shapes = {
      {"box 2 m",
       [](GameObject& o) {
         o.AddComponent<BoxCollider>().SetSize({2, 2, 2});
       },
       {{"top", {0.9f, 5, 0}, 4}, {"inside", {0, 0, 0}, -1}, {"beside", {1.1f, 5, 0}, -1}}},
      {"sphere r 1",
       [](GameObject& o) { o.AddComponent<SphereCollider>().SetRadius(1); },
       {{"top", {0, 5, 0}, 4}, {"inside", {0, 0.5f, 0}, -1}, {"off the round", {0.9f, 5, 0.9f}, -1}}},
      {"capsule along x, 3 m",
       [](GameObject& o) {
         auto& c = o.AddComponent<CapsuleCollider>();
         c.SetRadius(0.5f);
         // The height counts both caps: 3 m with a radius of 0.5 leaves a straight part from x =
         // -1 to 1 and rounded ends out to 1.5. At x = 1.25 the ray is 0.25 from the cap's centre,
         // so the surface is sqrt(0.25 - 0.0625) = 0.433 high and the hit is 4.567 away.
         c.SetHeight(3);
         c.SetDirection(CapsuleDirection::X);
       },
       {{"middle", {0, 5, 0}, 4.5f},
        {"cap", {1.25f, 5, 0}, 5 - std::sqrt(0.25f - 0.0625f)},
        {"inside the cap", {1.2f, 0, 0}, -1},
        {"past the cap", {1.6f, 5, 0}, -1}}},
  };
  // A scene per shape, because they are all built at the origin and would otherwise cover one
  // another.
  for (const Shape& shape : shapes) {
    PhysicsScene scene;
    scene.engine.Instantiate(shape.name, shape.add);
    for (const Case& c : shape.cases) {
      SCOPED_TRACE(std::string(shape.name) + ", " + c.what);
      RaycastHit hit;
      const bool found = scene.world.Raycast(c.origin, {0, -1, 0}, hit);
      ASSERT_EQ(found, c.distance >= 0);
      if (found) {
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
      }
    }
  }
}

// One body carries two colliders placed in different ways: its own box through the collider's
// centre, and a sphere on a child object through the child's transform. No frame is run here, so
// the moves below reach the physics world through the queries themselves.
TEST(PhysicsRaycast, HitsTheRightColliderOfABodyAndSeesMovedObjects) {
  PhysicsScene scene;
  GameObject& body = scene.engine.Instantiate("body", [](GameObject& o) {
    o.AddComponent<Rigidbody>().SetUseGravity(false);
    auto& left = o.AddComponent<BoxCollider>();
    left.SetCenter({-2, 0, 0});
    GameObject& child = o.GetEngine().CreateObject("right", &o.GetTransform());
    child.GetTransform().SetLocalPosition({2, 0, 0});
    child.AddComponent<SphereCollider>();
  });
  RaycastHit hit;
  ASSERT_TRUE(scene.world.Raycast({2, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->Object().Name(), "right");
  // The sphere sits on the child, yet the body it reports is the parent's.
  EXPECT_EQ(hit.AttachedRigidbody(), body.GetComponent<Rigidbody>());
  // The sphere was given no radius; 4.5 from y = 5 puts its top at 0.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  ASSERT_TRUE(scene.world.Raycast({-2, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, body.GetComponent<BoxCollider>());

  // Moved by game code between steps: queries see the new place at once.
  body.GetTransform().SetPosition({0, 0, 10});
  EXPECT_FALSE(scene.world.Raycast({2, 5, 0}, {0, -1, 0}, hit));
  ASSERT_TRUE(scene.world.Raycast({2, 5, 10}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->Object().Name(), "right");

  // After the body alone moved, the child moved within it and back; then again
  // after a new centre of mass; then the body grew: the child's place follows.
  Transform& right = *body.GetTransform().Find("right");
  // Each pair holds the child's local position and a ray start above the place that follows from
  // it. The body is at z = 10, so local z 3 is met at world z 13, and local z 0 at 10 again.
  const std::vector<std::pair<Vec3, Vec3>> steps = {{{2, 0, 3}, {2, 5, 13}}, {{2, 0, 0}, {2, 5, 10}}};
  for (const auto& [local, from] : steps) {
    right.SetLocalPosition(local);
    ASSERT_TRUE(scene.world.Raycast(from, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->Object().Name(), "right");
  }
  body.GetComponent<Rigidbody>()->SetCenterOfMass({0.5f, 0, 0});
  right.SetLocalPosition({2, 0, 3});
  // z = 10 is where the child was before its last local move. The new centre of mass must neither
  // hold it there nor shift it away from the body's origin plus its local offset.
  EXPECT_FALSE(scene.world.Raycast({2, 5, 10}, {0, -1, 0}, hit));
  ASSERT_TRUE(scene.world.Raycast({2, 5, 13}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->Object().Name(), "right");
  body.GetTransform().SetLocalScale({2, 2, 2});
  // The scale acts on the child's offset as well as its size: x = 2 * 2 = 4, z = 10 + 2 * 3 = 16,
  // and the radius grows from 0.5 to 1, which leaves 5 - 1 = 4 to the top.
  ASSERT_TRUE(scene.world.Raycast({4, 5, 16}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->Object().Name(), "right");
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f) << "the grown sphere's top";
}

// Moved by game code just before a step, so the step's own sync takes the move
// and leaves the broad-phase boxes to the step: queries after it see every
// kind of moved object at its new place.
TEST(PhysicsRaycast, SeesObjectsMovedJustBeforeAStep) {
  PhysicsScene scene;
  // Makes a body with gravity off, so that a frame does not pull it away from where the test has
  // put it. The pointer handed back is to the object that the engine holds.
  auto body = [&](const std::string& name, bool kinematic) {
    return &scene.engine.Instantiate(name, [&](GameObject& o) {
      auto& b = o.AddComponent<Rigidbody>();
      b.SetUseGravity(false);
      b.SetIsKinematic(kinematic);
      o.AddComponent<BoxCollider>();
    });
  };
  struct Case {
    const char* name;
    GameObject* object;
  };
  GameObject& ridden = *body("ridden", true);
  // Has a collider but no body of its own, and hangs below a kinematic one. The parent is not in
  // the table and stays put, so what is tested is a child moving within a resting body.
  GameObject& rider = scene.engine.CreateObject("rider", &ridden.GetTransform());
  rider.AddComponent<SphereCollider>();
  const Case cases[] = {
      {"kinematic", body("kinematic", true)},
      {"dynamic", body("dynamic", false)},
      {"static", &scene.StaticBox("static", {}, {1, 1, 1})},
      {"trigger", &scene.StaticBox("trigger", {}, {1, 1, 1}, 0, true)},
      {"rider", &rider},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // Each case gets its own place, 10 for the first and 50 for the last, so a hit there cannot
    // come from an object left over from an earlier round.
    const float x = 10.0f * float(i + 1);
    // The parked objects lie on top of each other, so a ray at x = -50 may well hit something. The
    // last check of the loop therefore refuses just the object under test, and reads hit.collider
    // only once the cast has returned true.
    for (const Case& other : cases) other.object->GetTransform().SetPosition({-50, 0, 0});
    c.object->GetTransform().SetPosition({x, 0, 30});
    scene.Run(1);
    RaycastHit hit;
    ASSERT_TRUE(scene.world.Raycast({x, 5, 30}, {0, -1, 0}, hit));
    EXPECT_EQ(&hit.collider->Object(), c.object);
    EXPECT_FALSE(scene.world.Raycast({-50, 5, 0}, {0, -1, 0}, hit) && &hit.collider->Object() == c.object);
  }

  // A static wall below a parent, both moved before the step, in either order.
  GameObject& holder = scene.engine.CreateObject("holder");
  GameObject& wall = scene.engine.CreateObject("wall", &holder.GetTransform());
  wall.AddComponent<BoxCollider>();
  // Lets the world take in the wall at its first place, so that the moves below are changes to a
  // known collider and not part of its creation.
  scene.Run(1);
  wall.GetTransform().SetLocalPosition({0, 0, 3});
  holder.GetTransform().SetPosition({70, 0, 0});
  scene.Run(1);
  RaycastHit hit;
  // The holder gives x = 70 and the wall's local offset z = 3. Below the order is turned round,
  // parent first and then child, with 80 and -3.
  ASSERT_TRUE(scene.world.Raycast({70, 5, 3}, {0, -1, 0}, hit));
  EXPECT_EQ(&hit.collider->Object(), &wall);
  holder.GetTransform().SetPosition({80, 0, 0});
  wall.GetTransform().SetLocalPosition({0, 0, -3});
  scene.Run(1);
  ASSERT_TRUE(scene.world.Raycast({80, 5, -3}, {0, -1, 0}, hit));
  EXPECT_EQ(&hit.collider->Object(), &wall);
}

TEST(PhysicsOverlapSphere, ReturnsTouchingCollidersInCreationOrder) {
  PhysicsScene scene;
  scene.StaticBox("far", {10, 0, 0}, {1, 1, 1});
  scene.StaticBox("zone", {1, 0, 0}, {1, 1, 1}, 5, true);
  scene.StaticBox("edge", {0, 0, 2.4f}, {1, 1, 1}, 3);       // face at z 1.9: inside a radius of 2
  scene.StaticBox("corner", {1.9f, 0, 1.9f}, {1, 1, 1}, 3);  // nearest edge 1.98 away: in
  scene.StaticBox("beyond", {2.2f, 0, 2.2f}, {1, 1, 1}, 3);  // nearest edge 2.40 away: out
  auto names = [&](uint32_t mask, QueryTriggerInteraction triggers) {
    std::vector<std::string> out;
    for (Collider* c : scene.world.OverlapSphere({0, 0, 0}, 2, mask, triggers))
      out.push_back(c->Object().Name());
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(Physics::kAllLayers, QueryTriggerInteraction::Collide), (V{"zone", "edge", "corner"}));
  EXPECT_EQ(names(Physics::kAllLayers, QueryTriggerInteraction::Ignore), (V{"edge", "corner"}));
  // Layer 5 holds just the trigger, so the two solid boxes in reach drop out by mask.
  EXPECT_EQ(names(Bit(5), QueryTriggerInteraction::Collide), (V{"zone"}));
}

TEST(PhysicsCollider, BoundsAreWorldAlignedAndFollowScaleAndRotation) {
  PhysicsScene scene;
  GameObject& spot = scene.StaticBox("spot", {3, 0, 4}, {2, 0.1f, 6});
  auto& box = *spot.GetComponent<BoxCollider>();
  EXPECT_EQ(box.Bounds().size, (Vec3{2, 0.1f, 6}));
  EXPECT_EQ(box.AttachedRigidbody(), nullptr);
  spot.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
  // Scale works along the box's own axes whatever order the two calls come in: the box becomes 4 x
  // 0.1 x 6, and the quarter turn then swaps x and z to give 6 x 0.1 x 4.
  spot.GetTransform().SetLocalScale({2, 1, 1});
  // No query or step runs in this test to bring the collider up to date, so the moves are handed
  // over by hand before the bounds are read.
  scene.world.SyncTransforms();
  const Bounds b = box.Bounds();
  EXPECT_NEAR(b.center.x, 3, 1e-4f);
  EXPECT_NEAR(b.center.z, 4, 1e-4f);
  EXPECT_NEAR(b.size.x, 6, 1e-4f);  // the 6 m side now lies along x
  EXPECT_NEAR(b.size.y, 0.1f, 1e-4f);
  EXPECT_NEAR(b.size.z, 4, 1e-4f);  // the 2 m side, doubled, along z
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

// The wall's own transform is left alone at first; its world place changes because the parent
// moves. Rays at the old place guard against a collider that stays behind or is found in both.
TEST(PhysicsRaycast, FollowsStaticCollidersMovedThroughTheirParents) {
  PhysicsScene scene;
  GameObject& parent = scene.engine.CreateObject("parent");
  GameObject& wall = scene.engine.CreateObject("wall", &parent.GetTransform());
  wall.GetTransform().SetLocalPosition({0, 0, 5});
  wall.AddComponent<BoxCollider>().SetSize({4, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(scene.world.Raycast({0, 5, 5}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  parent.GetTransform().SetPosition({0, 0, 20});  // only the parent is told
  EXPECT_FALSE(scene.world.Raycast({0, 5, 5}, {0, -1, 0}, hit));
  ASSERT_TRUE(scene.world.Raycast({0, 5, 25}, {0, -1, 0}, hit));

  // Turned a quarter about y: the long side now runs along z.
  parent.GetTransform().SetRotation(Quat::Euler({0, 90, 0}));
  // The turn carries the local offset (0, 0, 5) to (5, 0, 0), so the wall is centred at (5, 0, 20)
  // and its 4 m side covers z 18 to 22. The ray at 21.5 would miss a wall that had moved without
  // turning.
  EXPECT_TRUE(scene.world.Raycast({5, 5, 21.5f}, {0, -1, 0}, hit));
  EXPECT_FALSE(scene.world.Raycast({5, 5, 25}, {0, -1, 0}, hit));

  // A box tilted 45 degrees about z is met on its slanted face.
  GameObject& ramp = scene.StaticBox("ramp", {30, 0, 0}, {2, 2, 2});
  ramp.GetTransform().SetRotation(Quat::Euler({0, 0, 45}));
  ASSERT_TRUE(scene.world.Raycast({30.5f, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(std::fabs(hit.normal.x), std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(hit.normal.y, std::sqrt(0.5f), 1e-3f);
  // A 2 m cube standing on its edge peaks at sqrt(2) = 1.414 above its centre and falls off at 45
  // degrees. Half a metre to the side the face is 0.5 lower, at 0.914.
  EXPECT_NEAR(hit.point.y, std::sqrt(2.0f) - 0.5f, 1e-3f);

  // Parent and child both moved before one query, in either order.
  parent.GetTransform().SetPositionAndRotation({0, 0, 40}, Quat::Identity());
  wall.GetTransform().SetLocalPosition({0, 0, 2});
  EXPECT_TRUE(scene.world.Raycast({0, 5, 42}, {0, -1, 0}, hit));
  // 45 is the parent's new z of 40 plus the wall's old offset of 5, the place that results if the
  // second move is lost.
  EXPECT_FALSE(scene.world.Raycast({0, 5, 45}, {0, -1, 0}, hit));
  wall.GetTransform().SetLocalPosition({0, 0, -3});
  parent.GetTransform().SetPosition({0, 0, 60});
  EXPECT_TRUE(scene.world.Raycast({0, 5, 57}, {0, -1, 0}, hit));
  // The wall is now at 60 - 3 = 57, and 42 is its place from the round before.
  EXPECT_FALSE(scene.world.Raycast({0, 5, 42}, {0, -1, 0}, hit));
}

// Moving a parent moves the colliders below it however they came there: built
// below it, put below it later (with their own parent), or taken away from it.
TEST(PhysicsRaycast, FollowsCollidersReparentedBelowAMovedObject) {
  PhysicsScene scene;
  GameObject& oldParent = scene.engine.CreateObject("old");
  GameObject& newParent = scene.engine.CreateObject("new");
  GameObject& holder = scene.engine.CreateObject("holder", &oldParent.GetTransform());
  GameObject& wall = scene.StaticBox("wall", {0, 0, 5}, {1, 1, 1});
  wall.GetTransform().SetParent(&holder.GetTransform());
  RaycastHit hit;
  oldParent.GetTransform().SetPosition({10, 0, 0});
  // Putting the wall below the holder kept its world place (0, 0, 5). The move comes from two
  // levels up and must pass through the holder, which has no collider, to give (10, 0, 5).
  ASSERT_TRUE(scene.world.Raycast({10, 5, 5}, {0, -1, 0}, hit));

  // The holder keeps its world place across the change of parent, so the wall stays at x = 10. The
  // new parent's move of 20 along z then takes it to (10, 0, 25).
  holder.GetTransform().SetParent(&newParent.GetTransform());
  newParent.GetTransform().SetPosition({0, 0, 20});
  ASSERT_TRUE(scene.world.Raycast({10, 5, 25}, {0, -1, 0}, hit));
  EXPECT_EQ(&hit.collider->Object(), &wall);
  oldParent.GetTransform().SetPosition({-30, 0, 0});  // no longer its parent
  EXPECT_TRUE(scene.world.Raycast({10, 5, 25}, {0, -1, 0}, hit));

  wall.GetTransform().SetParent(nullptr);
  newParent.GetTransform().SetPosition({0, 0, 60});
  // Detached, the wall stays at z = 25. Had it still followed, the parent's way from 20 to 60
  // would have carried it to 65, which the next ray finds empty.
  EXPECT_TRUE(scene.world.Raycast({10, 5, 25}, {0, -1, 0}, hit));
  EXPECT_FALSE(scene.world.Raycast({10, 5, 65}, {0, -1, 0}, hit));
}

// The scene mixes boxes, a capsule, a ball, a car, triggers and layers, so the batch meets the
// same choices as the single casts.
TEST(PhysicsRaycastAll, AnswersAsRaycastOneByOne) {
  PhysicsScene scene;
  scene.Ground();
  scene.StaticBox("spot", {0, 0.05f, 0}, {3, 0.1f, 6}, 11, true);  // a trigger on its own layer
  scene.StaticBox("tilted", {6, 0.5f, 0}, {2, 1, 2}, 10).GetTransform().SetRotation(Quat::Euler({0, 30, 0}));
  scene.engine.Instantiate("post", [](GameObject& o) {
    o.SetLayer(10);
    o.GetTransform().SetPosition({-5, 1, 0});
    auto& c = o.AddComponent<CapsuleCollider>();
    c.SetRadius(0.4f);
    c.SetHeight(2);
  });
  // Without gravity the ball stays at y = 3 during the frames below; its top at 3.8 is just under
  // the ray starts at y = 4.
  scene.Ball("ball", {3, 3, 3}, 0.8f, 10).GetComponent<Rigidbody>()->SetUseGravity(false);
  scene.Car({0, 0, 12});
  // Past every ray's start: only slanted rays reach it, near their ends.
  scene.StaticBox("beyond", {10, 0.5f, 0}, {2, 1, 2}, 10);
  scene.Run(2);

  struct Case {
    const char* what;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    Vec3 direction{0, -1, 0};
    // Rows that name no direction or length cast straight down for 4.2 m, from y = 4 to -0.2,
    // which is just enough to reach the ground's top at 0.
    float length = 4.2f;
  };
  const Case cases[] = {
      {"the spot", 1u << 11, QueryTriggerInteraction::Collide},
      {"the spot, triggers ignored", 1u << 11 | 1u << kGround, QueryTriggerInteraction::Ignore},
      {"boxes, a capsule and a ball", 1u << 10, QueryTriggerInteraction::Collide},
      {"ground only", 1u << kGround, QueryTriggerInteraction::Collide},
      {"everything", Physics::kAllLayers, QueryTriggerInteraction::Collide},
      {"boxes by slanted rays", 1u << 10, QueryTriggerInteraction::Collide, {0.6f, -1, 0.3f}, 6},
      {"the spot by rays slanted back", 1u << 11, QueryTriggerInteraction::Collide, {-0.5f, -1, -0.4f}, 6},
  };
  // A grid of 900 starts at y = 4, with x from -8 to 7.95 and z from -4 to 13.4. The box "beyond"
  // begins at x = 9; a ray from 7.95 slanted by 0.6 per metre of fall is at 9.75 when it comes
  // down to the box's top.
  std::vector<Vec3> origins;
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 30; ++j) origins.push_back({-8 + 0.55f * float(i), 4, -4 + 0.6f * float(j)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One byte per ray, sized before the call, in the order of the origins.
    std::vector<uint8_t> hits(origins.size());
    const size_t count = scene.world.RaycastAll(origins, c.direction, c.length, c.mask, c.triggers, hits);
    size_t expected = 0;
    for (size_t i = 0; i < origins.size(); ++i) {
      RaycastHit hit;
      const bool one = scene.world.Raycast(origins[i], c.direction, hit, c.length, c.mask, c.triggers);
      // Compared ray by ray, since equal totals could hide one false hit that makes up for one
      // missed.
      ASSERT_EQ(bool(hits[i]), one) << "ray " << i;
      expected += one ? 1 : 0;
    }
    EXPECT_EQ(count, expected);
    // Two queries that both find nothing would agree as well, so each row must hit at least once
    // to count as a comparison.
    EXPECT_GT(count, 0u);
  }
}

}  // namespace
}  // namespace platform::testing
