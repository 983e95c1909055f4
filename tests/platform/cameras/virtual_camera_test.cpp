#include "platform/cameras/virtual_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/time.h"
#include "platform/cameras/brain.h"
#include "platform/cameras/virtual_camera_tweens.h"
#include "platform/engine/engine.h"
#include "platform/engine/tween_system.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"

namespace platform {
namespace {

class VirtualCameraTest : public ::testing::Test {
 protected:
  void TearDown() override { Time::Reset(); }

  VirtualCamera& Cam(const char* name, Vec3 at, int priority) {
    GameObject& o = engine.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto& cam = o.AddComponent<VirtualCamera>();
    cam.SetPriority(priority);
    return cam;
  }
  CameraBrain& Brain(CameraBlendDefinition blend) {
    GameObject& o = engine.CreateObject("Main");
    o.AddComponent<Camera>();
    auto& brain = o.AddComponent<CameraBrain>();
    brain.SetDefaultBlend(blend);
    return brain;
  }
  Vec3 Shown() const { return brain->GetTransform().Position(); }

  Engine engine;
  CameraBrain* brain = nullptr;
};

TEST_F(VirtualCameraTest, HighestPriorityIsLiveAndTiesGoToTheLaterEnabled) {
  VirtualCamera& a = Cam("A", {0, 0, 0}, 5);
  VirtualCamera& b = Cam("B", {10, 0, 0}, 7);
  brain = &Brain(CameraBlendDefinition::Cut());
  engine.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
  EXPECT_TRUE(b.IsLive());
  EXPECT_EQ(Shown(), (Vec3{10, 0, 0}));

  a.SetPriority(7);  // a tie: B was enabled later
  engine.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
  a.SetEnabled(false);
  a.SetEnabled(true);  // now A is the later one
  engine.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
  a.Object().SetActive(false);
  engine.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &b) << "an inactive camera is never live";
}

TEST_F(VirtualCameraTest, EaseInOutBlendTakesItsTimeAndACutJumps) {
  Cam("A", {0, 0, 0}, 10);
  VirtualCamera& b = Cam("B", {60, 0, 0}, 1);
  brain = &Brain(CameraBlendDefinition::EaseInOut(1));
  engine.Step();
  EXPECT_EQ(Shown().x, 0) << "the first live camera is shown at once";

  b.SetPriority(20);
  engine.RunFrames(30);  // half way: an ease-in-out is at its middle
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(Shown().x, 30, 0.5f);
  engine.RunFrames(30);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(Shown().x, 60);

  brain->SetDefaultBlend(CameraBlendDefinition::EaseInOut(0));  // 0 s is a cut
  b.SetPriority(0);
  engine.Step();
  EXPECT_FLOAT_EQ(Shown().x, 0);
}

TEST_F(VirtualCameraTest, FollowsWithOffsetInTheTargetsHeadingAndDamping) {
  GameObject& target = engine.CreateObject("Target");
  target.GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
  VirtualCamera& cam = Cam("Cam", {}, 10);
  cam.SetFollow(&target.GetTransform());
  cam.SetLookAt(&target.GetTransform());
  cam.Body().SetFollowOffset({0, 5, -10});
  cam.Body().SetXDamping(0);
  cam.Body().SetYDamping(0);
  cam.Body().SetZDamping(1);
  brain = &Brain(CameraBlendDefinition::Cut());
  engine.Step();
  EXPECT_NEAR(Shown().x, -10, 1e-3f) << "behind a car facing +x is -x";
  EXPECT_NEAR(Shown().y, 5, 1e-3f);
  EXPECT_NEAR(Dot(brain->GetTransform().Forward(), (Vec3{10, -5, 0}).Normalized()), 1, 1e-4f);

  target.GetTransform().SetPosition({20, 0, 0});  // a jump along the target's own z
  engine.Step();
  const float afterOne = Shown().x;
  EXPECT_GT(afterOne, -10);
  EXPECT_LT(afterOne, 0) << "z damping holds the camera back";
  engine.RunFrames(59);
  EXPECT_NEAR(Shown().x, 10, 0.25f) << "about 1 % left after the damping time";
}

// The cameras a brain updates share the heading of a target pose; each must
// still sit behind its own target, and follow a turn at once.
TEST_F(VirtualCameraTest, CamerasOnDifferentTargetsAndTurnsKeepTheirOwnHeading) {
  GameObject& a = engine.CreateObject("A");
  a.GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
  GameObject& b = engine.CreateObject("B");
  b.GetTransform().SetPosition({0, 0, 50});
  auto follower = [&](const char* name, GameObject& target, int priority) -> VirtualCamera& {
    VirtualCamera& cam = Cam(name, {}, priority);
    cam.SetFollow(&target.GetTransform());
    cam.Body().SetFollowOffset({0, 0, -10});
    cam.Body().SetXDamping(0);
    cam.Body().SetYDamping(0);
    cam.Body().SetZDamping(0);
    return cam;
  };
  VirtualCamera& first = follower("First", a, 3);
  VirtualCamera& other = follower("Other", b, 2);
  VirtualCamera& second = follower("Second", a, 1);
  brain = &Brain(CameraBlendDefinition::Cut());
  engine.Step();
  EXPECT_NEAR(Distance(first.State().position, {-10, 0, 0}), 0, 1e-4f);
  EXPECT_NEAR(Distance(other.State().position, {0, 0, 40}), 0, 1e-4f);
  EXPECT_NEAR(Distance(second.State().position, {-10, 0, 0}), 0, 1e-4f);

  a.GetTransform().SetEulerAngles({0, 180, 0});  // now facing -z
  engine.Step();
  EXPECT_NEAR(Distance(first.State().position, {0, 0, 10}), 0, 1e-4f);
  EXPECT_NEAR(Distance(other.State().position, {0, 0, 40}), 0, 1e-4f);
  EXPECT_NEAR(Distance(second.State().position, {0, 0, 10}), 0, 1e-4f);
}

// The damping share is kept between frames; a new lag time or frame time
// must show at once.
TEST_F(VirtualCameraTest, DampingFollowsANewLagTimeAndFrameTime) {
  struct Case {
    const char* name;
    float damping;
    float dt;
    float expectedX;  // of the camera after the change, the target being at x = 10
  };
  const Case cases[] = {
      {"no lag", 0, 1.0f / 60, 10},
      {"no time", 1, 0, 0},
      {"longer lag", 2, 1.0f / 60, 10 * (1 - std::exp(-4.60517019f / 2 / 60))},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject& target = engine.CreateObject("Target");
    auto& cam = engine.CreateObject("Cam").AddComponent<VirtualCamera>();
    cam.SetFollow(&target.GetTransform());
    cam.Body().SetBindingMode(FollowBinding::WorldSpace);
    cam.Body().SetFollowOffset({});
    cam.Body().SetXDamping(1);
    cam.UpdateCameraState(1.0f / 60);  // placed on the target
    cam.UpdateCameraState(1.0f / 60);  // a damped frame with a lag of 1 s
    target.GetTransform().SetPosition({10, 0, 0});
    cam.Body().SetXDamping(k.damping);
    cam.UpdateCameraState(k.dt);
    EXPECT_NEAR(cam.State().position.x, k.expectedX, 1e-5f);
  }
}

TEST_F(VirtualCameraTest, MixingCameraBlendsItsChildrenByWeight) {
  GameObject& mixObject = engine.CreateObject("Mix");
  auto& mix = mixObject.AddComponent<MixingCamera>();
  mix.SetPriority(10);
  GameObject& left = engine.CreateObject("L", &mixObject.GetTransform());
  left.GetTransform().SetPosition({0, 0, 0});
  auto& l = left.AddComponent<VirtualCamera>();
  l.SetFieldOfView(40);
  l.SetPriority(100);  // a child never competes on its own
  GameObject& right = engine.CreateObject("R", &mixObject.GetTransform());
  right.GetTransform().SetPosition({10, 0, 0});
  auto& r = right.AddComponent<VirtualCamera>();
  r.SetFieldOfView(80);
  mix.SetWeight(l, 3);
  mix.SetWeight(r, 1);
  brain = &Brain(CameraBlendDefinition::Cut());
  engine.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &mix);
  EXPECT_NEAR(Shown().x, 2.5f, 1e-4f);
  EXPECT_NEAR(brain->GetComponent<Camera>()->FieldOfView(), 50, 1e-4f);
  mix.SetWeight(0, 0);
  engine.Step();
  EXPECT_NEAR(Shown().x, 10, 1e-4f);

  // Taken out from under the mix, the right one no longer counts (the left
  // weighs nothing, so the mix keeps its own place); put back, it does.
  right.GetTransform().SetParent(nullptr);
  engine.Step();
  EXPECT_FALSE(r.IsMixingChild());
  EXPECT_NEAR(Shown().x, 0, 1e-4f);
  right.GetTransform().SetParent(&mixObject.GetTransform());
  engine.Step();
  EXPECT_TRUE(r.IsMixingChild());
  EXPECT_NEAR(Shown().x, 10, 1e-4f);
}

// The brain and a mixing camera keep which cameras count between frames; every
// change of enabled flags, activity or teardown must show in the next frame.
TEST_F(VirtualCameraTest, WhichCamerasCountFollowsEnablingActivityAndTeardown) {
  VirtualCamera& low = Cam("Low", {0, 0, 0}, 1);
  VirtualCamera& high = Cam("High", {10, 0, 0}, 5);
  GameObject& mixObject = engine.CreateObject("Mix");
  auto& mix = mixObject.AddComponent<MixingCamera>();
  mix.SetPriority(3);
  GameObject& left = engine.CreateObject("L", &mixObject.GetTransform());
  left.GetTransform().SetPosition({20, 0, 0});
  auto& l = left.AddComponent<VirtualCamera>();
  GameObject& right = engine.CreateObject("R", &mixObject.GetTransform());
  right.GetTransform().SetPosition({40, 0, 0});
  right.AddComponent<VirtualCamera>();
  brain = &Brain(CameraBlendDefinition::Cut());
  engine.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &high);

  high.SetEnabled(false);
  engine.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &mix) << "a disabled camera stops counting at once";
  EXPECT_NEAR(Shown().x, 30, 1e-4f) << "both children weigh 1";
  l.SetEnabled(false);
  engine.Step();
  EXPECT_NEAR(Shown().x, 40, 1e-4f) << "a disabled child stops counting";
  l.SetEnabled(true);
  right.SetActive(false);
  engine.Step();
  EXPECT_NEAR(Shown().x, 20, 1e-4f) << "so does one on an inactive object";
  engine.Destroy(left);
  engine.Step();  // still counts in the frame that tears it down
  engine.Step();
  EXPECT_NEAR(Shown().x, 0, 1e-4f) << "with no child left the mix keeps its own place";

  mixObject.SetActive(false);
  engine.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &low);
  high.SetEnabled(true);
  engine.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &high);
  engine.Destroy(high.Object());
  engine.Step();  // torn down at the end of this frame
  engine.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &low) << "a destroyed camera is dropped";
  EXPECT_EQ(Shown(), (Vec3{0, 0, 0}));
}

TEST_F(VirtualCameraTest, FieldOfViewTweenReachesItsEndAndDiesWithTheCamera) {
  VirtualCamera& cam = Cam("Cam", {}, 10);
  cam.SetFieldOfView(60);
  const Tween t = VirtualCameraExtensions::DOFieldOfView(cam, 30, 0.5f).SetEase(Ease::Linear);
  engine.RunFrames(15);
  EXPECT_NEAR(cam.FieldOfView(), 45, 1.5f);
  engine.RunFrames(20);
  EXPECT_FLOAT_EQ(cam.FieldOfView(), 30);

  VirtualCamera& other = Cam("Other", {}, 1);
  const Tween running = VirtualCameraExtensions::DOFieldOfView(other, 10, 1);
  engine.Destroy(other.Object());
  engine.RunFrames(3);
  EXPECT_FALSE(running.IsActive());
}

}  // namespace
}  // namespace platform
