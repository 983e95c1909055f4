#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/platform/physics/scene.h"

namespace platform::testing {
namespace {

// A standard car settled on flat ground, facing +z.
struct Road : PhysicsScene {
  Road() : car(Car()), vehicle(*car.GetComponent<VehicleController>()), body(*car.GetComponent<Rigidbody>()) {
    Ground();
    Run(60);
  }
  Vec3 Position() const { return car.GetTransform().Position(); }
  // Runs until the car has (nearly) stopped; returns the distance covered.
  float RunUntilStopped(int maxFrames) {
    const Vec3 start = Position();
    for (int i = 0; i < maxFrames && std::fabs(vehicle.ForwardSpeed()) > 0.05f; ++i) Run(1);
    return Distance(start, Position());
  }
  GameObject& car;
  VehicleController& vehicle;
  Rigidbody& body;
};

TEST(PhysicsVehicle, StandsOnItsWheelsAndNeverSleeps) {
  Road road;
  for (int w = 0; w < road.vehicle.WheelCount(); ++w) EXPECT_TRUE(road.vehicle.IsWheelGrounded(w)) << w;
  EXPECT_NEAR(road.Position().y, 0, 0.03f);  // the standard wheels put the origin on the ground
  road.Run(600);
  EXPECT_FALSE(road.body.IsSleeping());
  EXPECT_NEAR(road.vehicle.Forward().z, 1, 1e-4f);
}

TEST(PhysicsVehicle, FullBrakeStopsFromTenMetresPerSecondWithinFourMetres) {
  Road road;
  road.body.SetVelocity(road.vehicle.Forward() * 10);
  road.vehicle.SetBrake(1);
  EXPECT_EQ(road.vehicle.Brake(), 1);
  const float distance = road.RunUntilStopped(600);
  EXPECT_LT(distance, 4);
  EXPECT_GT(distance, 1);  // a stop, not a wall
  EXPECT_LT(std::fabs(road.vehicle.ForwardSpeed()), 0.05f);
}

TEST(PhysicsVehicle, LightBrakeRollsOutSlowly) {
  Road road;
  road.body.SetVelocity(road.vehicle.Forward() * 10);
  road.vehicle.SetBrake(0.08f);
  road.Run(60);
  const float afterOneSecond = road.vehicle.ForwardSpeed();
  EXPECT_GT(afterOneSecond, 7);
  EXPECT_LT(afterOneSecond, 9.9f);
  EXPECT_GT(road.RunUntilStopped(1800), 15);  // still rolls a good way before it stands
}

TEST(PhysicsVehicle, ThrottleSignSetsTheDirection) {
  for (const float throttle : {1.0f, -1.0f}) {
    SCOPED_TRACE(throttle);
    Road road;
    road.vehicle.SetThrottle(throttle);
    road.Run(120);
    EXPECT_GT(road.vehicle.ForwardSpeed() * throttle, 3);
    EXPECT_GT(road.Position().z * throttle, 2);
    EXPECT_NEAR(road.Position().x, 0, 0.05f);
  }
}

TEST(PhysicsVehicle, MaxDriveForceLimitsThePush) {
  for (const float force : {1500.0f, 3000.0f}) {
    SCOPED_TRACE(force);
    Road road;
    road.vehicle.SetMaxDriveForce(force);
    road.vehicle.SetThrottle(1);
    road.Run(60);
    // Momentum gained in one second is the force applied: never more.
    const float push = road.body.Mass() * road.vehicle.ForwardSpeed();
    EXPECT_LE(push, force * 1.01f);
    EXPECT_GT(push, force * 0.9f);
    EXPECT_FLOAT_EQ(road.vehicle.AppliedDriveForce(), force);
  }
}

TEST(PhysicsVehicle, ThrottleAgainstTheMotionAndBrakeBothSlowTheCar) {
  Road road;
  road.body.SetVelocity(road.vehicle.Forward() * -5);  // rolling backwards
  road.vehicle.SetThrottle(1);
  road.vehicle.SetBrake(1);
  road.Run(20);
  // Brake alone would stop it in about 0.3 s; the throttle adds to that.
  EXPECT_GT(road.vehicle.ForwardSpeed(), -0.5f);
}

TEST(PhysicsVehicle, PositiveSteerTurnsRight) {
  Road road;
  road.vehicle.SetThrottle(1);
  road.vehicle.SetSteer(1);
  road.Run(60);
  EXPECT_GT(road.vehicle.Forward().x, 0.2f);
  EXPECT_GT(road.Position().x, 0.3f);
}

TEST(PhysicsVehicle, WheelsStandOnlyOnGroundLayers) {
  // Under the car: a trigger, and a solid plate on a layer left out of the
  // wheels' mask. Neither carries a wheel; the ground below does.
  struct Case {
    const char* what;
    bool trigger;
    int layer;
  };
  for (const Case c : {Case{"trigger park spot", true, 11}, Case{"masked plate", false, 12}}) {
    SCOPED_TRACE(c.what);
    PhysicsScene scene;
    scene.Ground();
    scene.StaticBox("plate", {0, 0.1f, 0}, {6, 0.2f, 8}, c.layer, c.trigger);
    GameObject& car = scene.Car();
    auto& vehicle = *car.GetComponent<VehicleController>();
    VehicleTuning tuning = vehicle.Tuning();
    tuning.groundLayerMask = ~(1u << 12);
    vehicle.SetTuning(tuning);
    scene.Run(90);
    EXPECT_NEAR(car.GetTransform().Position().y, 0, 0.03f);
    for (int w = 0; w < vehicle.WheelCount(); ++w) EXPECT_TRUE(vehicle.IsWheelGrounded(w));
  }
}

TEST(PhysicsVehicle, ATeleportKeepsVelocityAndSettlesTheSprings) {
  Road road;
  road.body.SetVelocity({0, 0, 6});
  road.Run(1);
  road.car.GetTransform().SetPosition({20, 0, 0});
  road.Run(1);
  EXPECT_NEAR(road.Position().x, 20, 0.01f);
  EXPECT_NEAR(road.body.Velocity().z, 6, 0.3f);  // velocity is not touched
  for (int i = 0; i < 30; ++i) {                 // no kick from the springs
    road.Run(1);
    ASSERT_NEAR(road.Position().y, 0, 0.03f) << i;
  }
}

// Between steps the wheels stand where the last step left the car, read right
// after it or after the car was moved (and synced by a query) before the next.
TEST(PhysicsVehicle, WheelPosesFollowTheLastStep) {
  Road road;
  road.vehicle.SetThrottle(1);
  road.Run(20);
  const Vec3 chassis = road.Position();
  std::vector<Vec3> wheels;
  for (int w = 0; w < road.vehicle.WheelCount(); ++w) {
    wheels.push_back(road.vehicle.WheelPosition(w));
    EXPECT_LT(Distance(wheels.back(), chassis), 3.0f) << w;
  }
  Road moved;
  moved.vehicle.SetThrottle(1);
  moved.Run(20);
  moved.car.GetTransform().SetPosition(chassis + Vec3{30, 0, 0});
  RaycastHit hit;
  moved.world.Raycast({0, 50, -50}, {0, -1, 0}, hit);  // syncs the moved car
  for (int w = 0; w < moved.vehicle.WheelCount(); ++w) {
    const Vec3 p = moved.vehicle.WheelPosition(w);
    EXPECT_EQ(p.x, wheels[size_t(w)].x) << w;
    EXPECT_EQ(p.y, wheels[size_t(w)].y) << w;
    EXPECT_EQ(p.z, wheels[size_t(w)].z) << w;
  }
  moved.Run(1);  // the next step puts them under the car's new place
  for (int w = 0; w < moved.vehicle.WheelCount(); ++w)
    EXPECT_GT(moved.vehicle.WheelPosition(w).x, chassis.x + 25) << w;
}

}  // namespace
}  // namespace platform::testing
