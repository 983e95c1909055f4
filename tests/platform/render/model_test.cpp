/*
 * Covers the render components and the helpers around them: meshes, blend shapes, the choice of
 * main camera, animator parameters, timelines and debug lines. Each test gets a fresh engine and
 * log from the fixture and reads results back from the objects directly, without drawing. Tests
 * that depend on time run a number of frames and count on 60 of them to a second.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/base/log.h"
#include "platform/render/animation.h"
#include "platform/render/camera.h"
#include "platform/render/debug.h"
#include "platform/render/mesh.h"
#include "platform/base/time.h"

namespace platform {
namespace {

class RenderModel : public ::testing::Test {
 protected:
  // Debug lines and time are reached through static calls and so outlive the engine of one test;
  // without this the next test would start with leftovers.
  void TearDown() override {
    DebugLines::Clear();
    Time::Reset();
  }
  LogCapture log;
  Engine engine;
};

// With four vertices the valid indices are 0 to 3. The three refused lists hold an index of 4, a
// count that is not a multiple of three, and a negative index; a refused list leaves the mesh
// without triangles.
TEST_F(RenderModel, MeshesAcceptOnlyTrianglesThatFitTheirVertices) {
  Mesh mesh("quad");
  mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}});
  EXPECT_EQ(mesh.GetBounds(), (Bounds{{0.5f, 0, 0.5f}, {1, 0, 1}}));
  EXPECT_FALSE(mesh.SetTriangles({0, 1, 4}));
  EXPECT_FALSE(mesh.SetTriangles({0, 1}));
  EXPECT_FALSE(mesh.SetTriangles({0, 1, -1}));
  EXPECT_TRUE(mesh.Triangles().empty());
  EXPECT_TRUE(log.Contains("Mesh 'quad': triangle indices do not fit its vertices"));
  ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 2, 1, 3}));
  mesh.RecalculateNormals();
  for (const Vec3& n : mesh.Normals()) EXPECT_NEAR(n.y, 1, 1e-6) << "clockwise from above faces up";
  // A shape needs one offset per vertex: one for four vertices gives -1, while four give the new
  // shape's index, 0.
  EXPECT_EQ(mesh.AddBlendShape("short", {{0, 1, 0}}), -1);
  EXPECT_EQ(mesh.AddBlendShape("lift", std::vector<Vec3>(4, {0, 1, 0})), 0);
}

TEST_F(RenderModel, BlendShapeWeightsStayWithinZeroToHundred) {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}});
  mesh->AddBlendShape("a", {{0, 1, 0}, {0, 0, 0}});
  mesh->AddBlendShape("b", {{0, 0, 0}, {0, 0, 2}});
  auto& skin = engine.CreateObject("body").AddComponent<SkinnedMeshRenderer>();
  skin.SetSharedMesh(mesh);
  ASSERT_EQ(skin.BlendShapeCount(), 2);
  skin.SetBlendShapeWeight(0, 140);
  skin.SetBlendShapeWeight(1, -5);
  skin.SetBlendShapeWeight(7, 50);  // no such shape
  EXPECT_EQ(skin.GetBlendShapeWeight(0), 100);
  EXPECT_EQ(skin.GetBlendShapeWeight(1), 0);
  EXPECT_EQ(skin.GetBlendShapeWeight(7), 0);
  skin.SetBlendShapeWeight(1, 25);
  std::vector<Vec3> baked;
  skin.BakeVertices(baked);
  EXPECT_EQ(baked[0], (Vec3{0, 1, 0}));
  // Each shape adds its offset times weight / 100: 25 percent of 2 is 0.5 along z. Shape "a" at
  // 100 lifts the first vertex by its full offset and leaves this one alone.
  EXPECT_EQ(baked[1], (Vec3{1, 0, 0.5f}));
  // The same mesh is set again, and even that clears the weights.
  skin.SetSharedMesh(mesh);
  EXPECT_EQ(skin.GetBlendShapeWeight(0), 0) << "a new mesh starts undented";
}

// The candidates are made in an order that rules out simpler choices: first a camera without the
// tag, then a tagged one that is disabled. Switching off the object, not the camera, also takes
// the last one out.
TEST_F(RenderModel, MainCameraIsTheFirstEnabledOneTaggedMain) {
  EXPECT_EQ(Camera::Main(), nullptr);
  engine.CreateObject("untagged").AddComponent<Camera>();
  GameObject& off = engine.CreateObject("b");
  off.SetTag(Camera::kMainCameraTag);
  off.AddComponent<Camera>().SetEnabled(false);
  GameObject& on = engine.CreateObject("c");
  on.SetTag(Camera::kMainCameraTag);
  auto& main = on.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), &main);
  on.SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(RenderModel, AnimatorParametersAreKeptByStableHash) {
  const int pickup = Animator::StringToHash("CoinPickup");
  EXPECT_EQ(pickup, Animator::StringToHash("CoinPickup"));
  EXPECT_NE(pickup, Animator::StringToHash("coinPickup"));
  auto& animator = engine.CreateObject("coin").AddComponent<Animator>();
  EXPECT_FALSE(animator.GetBool(pickup));
  animator.SetBool("CoinPickup", true);
  EXPECT_TRUE(animator.GetBool(pickup));
}

// 36 frames make 0.6 s, 0.1 past the end. None goes back to 0, Hold stays at 0.5, and Loop carries
// the rest over to 0.1 without reporting a finish.
TEST_F(RenderModel, TimelinesPlayOnGameTimeAndEndByTheirWrapMode) {
  struct Case {
    TimelineWrap wrap;
    bool playingAfter;
    double timeAfter;
    int finished;
  } cases[] = {{TimelineWrap::None, false, 0, 1},
               {TimelineWrap::Hold, false, 0.5, 1},
               {TimelineWrap::Loop, true, 0.1, 0}};
  for (const Case& c : cases) {
    auto& timeline = engine.CreateObject("chest").AddComponent<Timeline>();
    timeline.SetDuration(0.5);
    timeline.SetWrap(c.wrap);
    int finished = 0;
    timeline.SetOnFinished([&] { ++finished; });
    timeline.Play();
    engine.RunFrames(18);  // Update runs from the first frame on: 0.3 s
    EXPECT_NEAR(timeline.Time(), 0.3, 1e-4);
    engine.RunFrames(18);  // 0.6 s
    EXPECT_EQ(timeline.IsPlaying(), c.playingAfter);
    EXPECT_NEAR(timeline.Time(), c.timeAfter, 1e-4);
    EXPECT_EQ(finished, c.finished);
    // The callback refers to this round's counter, so the timeline must be gone before the next
    // round runs more frames.
    engine.DestroyImmediate(timeline.Object());
  }
}

// One second is 60 frames. The line must be there after 59 and gone after 61; frame 60 itself is
// left open, where rounding could decide.
TEST_F(RenderModel, DebugLinesLastTheirTimeInGameTime) {
  DebugLines::Add({0, 20, 0}, {0, 0, 0}, Color::Red(), 1);
  engine.RunFrames(59);
  EXPECT_EQ(DebugLines::Live().size(), 1u);
  engine.RunFrames(2);
  EXPECT_TRUE(DebugLines::Live().empty());
}

}  // namespace
}  // namespace platform
