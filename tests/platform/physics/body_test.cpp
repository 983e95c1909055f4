/*
 * Checks how rigid bodies move: kinematic and gravity switches, pushes, forces, explosions, frozen
 * axes, the time scale and repeatability. Each test builds its own PhysicsScene, acts on a body,
 * advances the scene and then reads the transform or velocity. Steps are 1/60 s, so 30 of them are
 * half a second, in which a free body falls about 1.2 m. Where gravity would blur the expected
 * number, it is set to zero first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/time.h"
#include "tests/platform/physics/scene.h"

namespace platform::testing {
namespace {

TEST(PhysicsBody, KinematicAndGravitySwitchAtRunTime) {
  PhysicsScene scene;
  GameObject& ball = scene.Ball("ball", {0, 10, 0});
  auto& body = *ball.GetComponent<Rigidbody>();
  body.SetIsKinematic(true);
  scene.Run(30);
  EXPECT_EQ(ball.GetTransform().Position(), (Vec3{0, 10, 0}));

  // A kinematic body follows its transform and takes the motion's velocity.
  ball.GetTransform().SetPosition({1, 10, 0});
  // One metre in one step of 1/60 s is the 60 m/s expected below.
  scene.Run(1);
  EXPECT_NEAR(body.Velocity().x, 60, 0.5f);

  body.SetIsKinematic(false);
  // Clears the velocity taken from the move, so that the body hangs still until gravity is
  // switched on again.
  body.SetVelocity({});
  body.SetUseGravity(false);
  scene.Run(30);
  EXPECT_NEAR(ball.GetTransform().Position().y, 10, 1e-4f);
  body.SetUseGravity(true);
  scene.Run(30);
  EXPECT_LT(ball.GetTransform().Position().y, 9);
}

// The pusher's face starts 1 m from the box. Sixty moves of 0.05 m make 3 m, so contact comes
// after about 20 steps and the box is shoved along for the rest, well past x 1.
TEST(PhysicsBody, KinematicBodyPushesADynamicOne) {
  PhysicsScene scene;
  scene.Ground();
  GameObject& pusher = scene.StaticBox("pusher", {-2, 0.5f, 0}, {1, 1, 1});
  pusher.AddComponent<Rigidbody>().SetIsKinematic(true);
  GameObject& box = scene.engine.Instantiate("box", [](GameObject& o) {
    o.GetTransform().SetPosition({0, 0.5f, 0});
    o.AddComponent<Rigidbody>().SetMass(10);
    o.AddComponent<BoxCollider>();
  });
  scene.Run(10);
  for (int i = 0; i < 60; ++i) {
    // The target is worked out from the current position, so a step has to follow each move or the
    // moves would not add up.
    pusher.GetComponent<Rigidbody>()->MovePosition(pusher.GetTransform().Position() + Vec3{0.05f, 0, 0});
    scene.Run(1);
  }
  EXPECT_GT(box.GetTransform().Position().x, 1.0f);
}

TEST(PhysicsWorld, StandsStillWhileTimeScaleIsZero) {
  PhysicsScene scene;
  GameObject& ball = scene.Ball("ball", {0, 10, 0});
  scene.Run(1);
  const Vec3 before = ball.GetTransform().Position();
  Time::SetTimeScale(0);
  scene.Run(30);
  EXPECT_EQ(ball.GetTransform().Position(), before);
  // The time scale is static and outlives the scene. Left at 0, it would also stop the tests that
  // run later in this process.
  Time::SetTimeScale(1);
  scene.Run(30);
  EXPECT_LT(ball.GetTransform().Position().y, before.y - 1);
}

TEST(PhysicsWorld, IdenticalWorldsStayIdentical) {
  // The small offsets in x and z make the falling balls strike off-centre, so the run is full of
  // contacts. Ball 4, for example, starts at (0.3, 5, 0).
  auto build = [](PhysicsScene& s) {
    s.Ground();
    for (int i = 0; i < 12; ++i)
      s.Ball("ball" + std::to_string(i), {0.3f * float(i % 3), 1.0f + float(i), 0.2f * float(i % 2)});
    GameObject& car = s.Car({0, 0, -8});
    car.GetComponent<VehicleController>()->SetThrottle(1);
    car.GetComponent<VehicleController>()->SetSteer(0.4f);
  };
  PhysicsScene a;
  build(a);
  PhysicsScene b;
  build(b);
  // The worlds take turns, so any state shared between them would make their results drift apart.
  for (int i = 0; i < 300; ++i) {
    a.world.FixedStep(1.0f / 60);
    b.world.FixedStep(1.0f / 60);
  }
  const std::vector<Rigidbody*> ba = a.engine.FindObjectsOfType<Rigidbody>();
  const std::vector<Rigidbody*> bb = b.engine.FindObjectsOfType<Rigidbody>();
  ASSERT_EQ(ba.size(), bb.size());
  // Guards against an empty success: two worlds in which nothing moves would also be identical.
  bool moved = false;
  for (size_t i = 0; i < ba.size(); ++i) {
    // Compared exactly, with no tolerance, because the same input must give the same bits.
    EXPECT_EQ(ba[i]->GetTransform().Position(), bb[i]->GetTransform().Position()) << i;
    EXPECT_EQ(ba[i]->GetTransform().Rotation(), bb[i]->GetTransform().Rotation()) << i;
    moved = moved || ba[i]->Velocity().SqrLength() > 1;
  }
  EXPECT_TRUE(moved);
}

TEST(PhysicsBody, ExplosionPushesAwayAndUpFadingWithDistance) {
  struct Case {
    const char* what;
    Vec3 ballAt;
    float radius;
    float upwards;
    Vec3 expected;  // velocity change of a 3 kg ball, mass ignored
  };
  // Ball radius 0.5: the blast meets it 1.5 m from the centre at (0, 0, 0).
  const Case cases[] = {
      {"right, fading", {2, 0, 0}, 6, 0, {7.5f, 0, 0}},
      {"no radius: no fade", {2, 0, 0}, 0, 0, {10, 0, 0}},
      {"out of reach", {8, 0, 0}, 6, 0, {}},
      {"lifted by the modifier", {0, 0, -2}, 6, 1.5f, {0, 7.5f * 0.7071f, -7.5f * 0.7071f}},
  };
  // The fade is 1 - distance / radius, so 1.5 m of 6 leaves 0.75 of 10, which is 7.5. At x 8 the
  // nearest point is 7.5 m away, beyond 6, and nothing happens. The modifier lowers the blast
  // centre by 1.5 for the direction alone: from (0, -1.5, 0) to (0, 0, -1.5) is 45 degrees up,
  // while the strength stays 7.5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsScene scene;
    scene.world.SetGravity({});
    GameObject& ball = scene.Ball("ball", c.ballAt, 0.5f, 0, 3);
    auto& body = *ball.GetComponent<Rigidbody>();
    body.AddExplosionForce(10, {0, 0, 0}, c.radius, c.upwards, ForceMode::VelocityChange);
    // Read without a step in between: a velocity change shows at once.
    EXPECT_NEAR(body.Velocity().x, c.expected.x, 0.01f);
    EXPECT_NEAR(body.Velocity().y, c.expected.y, 0.01f);
    EXPECT_NEAR(body.Velocity().z, c.expected.z, 0.01f);
  }
}

TEST(PhysicsBody, ForceModes) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // of a 2 kg body pushed with 12 for one step
  };
  // Force and Acceleration act over the step, giving 12 / 2 / 60 = 0.1 and 12 / 60 = 0.2 m/s.
  // Impulse and VelocityChange ignore the step length, and Force and Impulse divide by the mass.
  for (const Case c : {Case{ForceMode::Force, 12.0f / 2 / 60}, Case{ForceMode::Acceleration, 12.0f / 60},
                       Case{ForceMode::Impulse, 6}, Case{ForceMode::VelocityChange, 12}}) {
    SCOPED_TRACE(int(c.mode));
    PhysicsScene scene;
    scene.world.SetGravity({});
    auto& body = *scene.Ball("ball", {}, 0.5f, 0, 2).GetComponent<Rigidbody>();
    body.AddForce({12, 0, 0}, c.mode);
    scene.world.FixedStep(1.0f / 60);
    EXPECT_NEAR(body.Velocity().x, c.expectedSpeed, 1e-4f);
  }
}

TEST(PhysicsBody, FrozenRotationKeepsAShovedBoxUpright) {
  for (const bool frozen : {false, true}) {
    SCOPED_TRACE(frozen);
    PhysicsScene scene;
    scene.world.SetGravity({});
    GameObject& box = scene.engine.Instantiate("box", [&](GameObject& o) {
      auto& body = o.AddComponent<Rigidbody>();
      if (frozen)
        body.SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
      o.AddComponent<BoxCollider>();
    });
    auto& body = *box.GetComponent<Rigidbody>();
    // Pushed up and forward at a point 0.5 m to the side, so a free box rises, moves along z and
    // also spins.
    body.AddForceAtPosition({0, 1, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    scene.Run(30);
    // Checks both directions: the frozen box must have exactly no spin, and the free one must have
    // some, which proves that the shove was able to turn it.
    EXPECT_EQ(body.AngularVelocity().SqrLength() == 0, frozen);
    EXPECT_EQ(box.GetTransform().Position().y == 0, frozen);
    EXPECT_GT(box.GetTransform().Position().z, 0.3f);
  }
}

}  // namespace
}  // namespace platform::testing
