/*
 * Checks hinge joints: one anchored in the world with angle limits, and one hung on another body
 * with a spring. A body gets its collider and hinge inside Instantiate, the scene takes one step,
 * and the joint is confirmed before a shove tests it. The angle is then read from the hinge and
 * the held end from the transform.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/physics/scene.h"

namespace platform::testing {
namespace {

TEST(PhysicsHinge, SwingsAboutItsAxisWithinLimits) {
  PhysicsScene scene;
  // Leaves the shove and the hinge as the only influences on the door.
  scene.world.SetGravity({});
  GameObject& door = scene.engine.Instantiate("door", [](GameObject& o) {
    o.GetTransform().SetPosition({1, 1, 0});
    o.AddComponent<Rigidbody>().SetMass(20);
    o.AddComponent<BoxCollider>().SetSize({2, 2, 0.1f});
    auto& hinge = o.AddComponent<HingeJoint>();
    hinge.SetAnchor({-1, 0, 0});  // the door's left edge, at x 0
    hinge.SetAxis({0, 1, 0});
    hinge.SetUseLimits(true);
    hinge.SetLimits({-30, 30});
  });
  auto& body = *door.GetComponent<Rigidbody>();
  auto& hinge = *door.GetComponent<HingeJoint>();
  scene.Run(1);
  ASSERT_TRUE(hinge.IsJoined());
  // Applied at the centre's height, so it turns the door about y without tipping it. It starts at
  // roughly 30 rad/s, far more than needed to reach the limit.
  body.AddForceAtPosition({0, 0, 400}, {2, 1, 0}, ForceMode::Impulse);  // shove the free edge
  scene.Run(120);
  // Either limit will do, so the sign of the angle is ignored.
  EXPECT_NEAR(std::fabs(hinge.Angle()), 30, 3);
  // Still held at the hinge: the left edge has not moved.
  const Vec3 edge = door.GetTransform().TransformPoint({-1, 0, 0});
  EXPECT_NEAR(edge.x, 0, 0.05f);
  EXPECT_NEAR(edge.z, 0, 0.05f);
  EXPECT_NEAR(door.GetTransform().Position().y, 1, 0.01f);
}

TEST(PhysicsHinge, SpringPullsBackAndAConnectedBodyHangsOn) {
  PhysicsScene scene;
  GameObject& post = scene.engine.Instantiate("post", [](GameObject& o) {
    // Kinematic, so neither the arm's weight nor the shove can move the post.
    o.AddComponent<Rigidbody>().SetIsKinematic(true);
    o.AddComponent<BoxCollider>().SetSize({0.2f, 2, 0.2f});
  });
  GameObject& arm = scene.engine.Instantiate("arm", [&](GameObject& o) {
    o.GetTransform().SetPosition({1.5f, 0, 0});
    o.AddComponent<Rigidbody>().SetMass(5);
    o.AddComponent<BoxCollider>().SetSize({2, 0.2f, 0.2f});
    auto& hinge = o.AddComponent<HingeJoint>();
    hinge.SetConnectedBody(post.GetComponent<Rigidbody>());
    hinge.SetAnchor({-1.5f, 0, 0});  // at the post
    hinge.SetAxis({0, 1, 0});
    hinge.SetUseSpring(true);
    hinge.SetSpring({400, 40, 0});
  });
  auto& hinge = *arm.GetComponent<HingeJoint>();
  scene.Run(1);
  ASSERT_TRUE(hinge.IsJoined());
  arm.GetComponent<Rigidbody>()->AddForceAtPosition({0, 0, 40}, {2.5f, 0, 0}, ForceMode::Impulse);
  scene.Run(10);
  // Proves that the arm really swung out; without this, a hinge that never moved would pass the
  // check for the return.
  EXPECT_GT(std::fabs(hinge.Angle()), 10);
  scene.Run(300);
  EXPECT_LT(std::fabs(hinge.Angle()), 2);
  // Gravity pulls the arm but the kinematic post holds it up.
  EXPECT_NEAR(arm.GetTransform().Position().y, 0, 0.1f);

  // Without its connected body the hinge lets go.
  scene.engine.Destroy(post);
  scene.Run(30);
  // The hinge belongs to the arm, which is still alive, so the reference stays valid after the
  // post is gone.
  EXPECT_FALSE(hinge.IsJoined());
  EXPECT_LT(arm.GetTransform().Position().y, -1);
}

}  // namespace
}  // namespace platform::testing
