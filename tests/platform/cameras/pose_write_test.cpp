#include "platform/cameras/pose_write.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>

#include "platform/cameras/virtual_camera.h"
#include "platform/engine/engine.h"

namespace platform {
namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A chain of parents, each turned, scaled and placed off the origin.
Transform& Chain(Engine& engine, int depth) {
  Transform* at = nullptr;
  for (int i = 0; i < depth; ++i) {
    Transform& t = engine.CreateObject("P" + std::to_string(i), at).GetTransform();
    t.SetLocalPosition({1.5f * float(i + 1), -0.25f, 3.1f});
    t.SetLocalRotation(Quat::Euler(10.0f * float(i + 1), 33.3f, -7.0f));
    t.SetLocalScale({1.0f + 0.5f * float(i), 0.75f, 2.0f});
    at = &t;
  }
  return engine.CreateObject("Leaf", at).GetTransform();
}

TEST(PoseWriteTest, StoresWhatSetPositionAndRotationStoresAndSkipsARepeat) {
  for (int depth : {0, 1, 3}) {
    SCOPED_TRACE(depth);
    Engine engine;
    engine.TrackMovedTransforms(true);
    Transform& plain = Chain(engine, depth);
    Transform& skipping = Chain(engine, depth);
    const Vec3 p{12.34f, -5.6f, 0.789f};
    const Quat q = Quat::Euler(21.0f, -140.0f, 3.5f);
    plain.SetPositionAndRotation(p, q);
    EXPECT_TRUE(WritePoseIfChanged(skipping, p, q));
    EXPECT_TRUE(SameBits(plain.LocalPosition(), skipping.LocalPosition()));
    EXPECT_TRUE(SameBits(plain.LocalRotation(), skipping.LocalRotation()));

    engine.ClearMovedTransforms();
    EXPECT_FALSE(WritePoseIfChanged(skipping, p, q));
    EXPECT_EQ(skipping.MovedIndex(), -1) << "an unchanged pose is not marked moved";
    // A part that changes is written even when the other is not.
    EXPECT_TRUE(WritePoseIfChanged(skipping, p, Quat::Euler(0, 90, 0)));
    EXPECT_GE(skipping.MovedIndex(), 0);
  }
}

// A camera without targets keeps its transform's pose; once the write-back
// has left that transform alone, later updates reuse the pose while nothing
// under it changes. Every change below must show in the next update's pose.
TEST(PoseWriteTest, CameraWithoutTargetsFollowsEveryChangeOfItsTransformChain) {
  struct Case {
    const char* name;
    int depth;
    std::function<void(Transform& cam, Transform& other)> change;
  };
  const Case cases[] = {
      {"own position", 2,
       [](Transform& c, Transform&) {
         c.SetLocalPosition(c.LocalPosition() + Vec3{0, 1, 0});
       }},
      {"own rotation", 2,
       [](Transform& c, Transform&) {
         c.Rotate({0, 5, 0});
       }},
      {"parent moved", 2,
       [](Transform& c, Transform&) {
         c.Parent()->Translate({0.5f, 0, 0});
       }},
      {"grandparent turned", 2,
       [](Transform& c, Transform&) {
         c.Parent()->Parent()->Rotate({3, 0, 0});
       }},
      {"parent scaled", 2,
       [](Transform& c, Transform&) {
         c.Parent()->SetLocalScale({2, 2, 2});
       }},
      {"reparented", 2, [](Transform& c, Transform& o) { c.SetParent(&o, false); }},
      {"made a root", 2, [](Transform& c, Transform&) { c.SetParent(nullptr, false); }},
      {"deeper than recorded", PoseInputs::kMaxParents + 1,
       [](Transform& c, Transform&) {
         c.Root().Translate({0, 0, 1});
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Engine engine;
    Transform& t = Chain(engine, k.depth);
    Transform& other = engine.CreateObject("Other").GetTransform();
    other.SetPosition({-4, 2, 9});
    other.SetRotation(Quat::Euler(0, 71, 0));
    t.SetPosition({3, 4, 5});
    t.LookAt({0, 0, 0});
    auto& cam = t.Object().AddComponent<VirtualCamera>();
    for (int i = 0; i < 4; ++i) cam.UpdateCameraState(1.0f / 60);
    const CameraState settled = cam.State();
    engine.TrackMovedTransforms(true);
    cam.UpdateCameraState(1.0f / 60);
    // (The deep chain's round trip need not settle: it is never recorded.)
    if (k.depth <= PoseInputs::kMaxParents) {
      EXPECT_EQ(t.MovedIndex(), -1) << "settled: the write-back leaves the transform alone";
      EXPECT_TRUE(SameBits(cam.State().position, settled.position));
    }

    k.change(t, other);
    const Vec3 position = t.Position();
    const Quat rotation = t.Rotation();
    cam.UpdateCameraState(1.0f / 60);
    EXPECT_TRUE(SameBits(cam.State().position, position));
    EXPECT_TRUE(SameBits(cam.State().rotation, rotation));
    EXPECT_FALSE(SameBits(cam.State().position, settled.position) &&
                 SameBits(cam.State().rotation, settled.rotation));
  }
}

// The reused pose is the one the recorded inputs gave: a camera that aimed at
// a target meanwhile works its own pose out again, even when its transform is
// put back exactly where it was recorded.
TEST(PoseWriteTest, CameraThatAimedMeanwhileDoesNotReuseTheAimedPose) {
  Engine engine;
  Transform& t = Chain(engine, 2);
  t.SetPosition({3, 4, 5});
  auto& cam = t.Object().AddComponent<VirtualCamera>();
  for (int i = 0; i < 4; ++i) cam.UpdateCameraState(1.0f / 60);
  const Vec3 local = t.LocalPosition();
  const Quat turned = t.LocalRotation();
  const Quat own = t.Rotation();

  Transform& target = engine.CreateObject("Target").GetTransform();
  target.SetPosition({-20, 0, 0});
  cam.SetLookAt(&target);
  cam.UpdateCameraState(1.0f / 60);
  ASSERT_FALSE(SameBits(cam.State().rotation, own));
  t.SetLocalPosition(local);
  t.SetLocalRotation(turned);
  cam.SetLookAt(nullptr);
  cam.UpdateCameraState(1.0f / 60);
  EXPECT_TRUE(SameBits(cam.State().rotation, t.Rotation()));
}

}  // namespace
}  // namespace platform
