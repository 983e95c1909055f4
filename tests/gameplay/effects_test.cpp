// The level-success confetti and the view cone.
#include <gtest/gtest.h>

#include <cmath>

#include "core/registry.h"
#include "gameplay/confetti_manager.h"
#include "gameplay/field_of_view.h"
#include "gameplay/level_layers.h"
#include "level_fixture.h"
#include "platform/feedback/haptics.h"
#include "platform/physics/collider.h"
#include "platform/render/components.h"
#include "platform/render/mesh.h"
#include "platform/store/store.h"
#include "services/vibration_manager.h"

namespace gameplay {
namespace {

using platform::Vec3;
using testing::LevelDoc;

// Checks the confetti through two traces: the frame at which each emitter starts playing, and the
// haptic presets that the scoped player collects in played.
class ConfettiTest : public testing::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    services::VibrationManager::ResetForTests();
    // The pulses are part of what is tested, so vibration must be on whatever an earlier test left
    // in the registry.
    core::Registry::SetVibrationEnabled(true);
  }
  void TearDown() override {
    services::VibrationManager::ResetForTests();
    LevelTest::TearDown();
  }
  // Call after Build, since it hands over the fixture's level. The one step lets the manager start
  // before a test calls StartConfetti.
  ConfettiManager& Manager(int emitters) {
    auto& m = engine.CreateObject("Confetti").AddComponent<ConfettiManager>();
    for (int i = 0; i < emitters; ++i)
      m.Confettis.emplace_back(
          &engine.CreateObject("C", &m.GetTransform()).AddComponent<platform::ParticleSystem>());
    m.SetLevel(level);
    engine.Step();
    return m;
  }
  // Frames at which emitters started playing, by emitter.
  std::vector<int> FireFrames(ConfettiManager& m, int frames) {
    // -1 stands for an emitter that never played. Only the first playing frame is kept, and frames
    // count from 1, so 12 means 12/60 = 0.2 s after the call.
    std::vector<int> at(m.Confettis.size(), -1);
    for (int f = 1; f <= frames; ++f) {
      engine.Step();
      for (size_t i = 0; i < at.size(); ++i)
        if (at[i] < 0 && m.Confettis[i]->IsPlaying()) at[i] = f;
    }
    return at;
  }

  platform::Store store;
  platform::Store::ScopedCurrent current{store};
  std::vector<platform::HapticPreset> played;
  // Declared after played, which its callback fills, so it is gone before the vector is destroyed.
  platform::Haptics::ScopedPlayer player{[this](platform::HapticPreset p) { played.push_back(p); }};
};

TEST_F(ConfettiTest, EmittersGoToTheSpotCornersAndFireHalfASecondApartWithAPulseEach) {
  nlohmann::json doc = LevelDoc({8});
  doc["parkSpots"][0]["heading"] = 90;  // lying across: 6 along x, 3 along z
  Build(doc);
  ConfettiManager& m = Manager(4);
  m.StartConfetti();
  const Vec3 p = Spot(0).GetTransform().Position();
  // Half of 6 along x and half of 3 along z, relative to the spot. The order is fixed: x changes
  // first, then z.
  const Vec3 expected[4] = {{-3, 0, -1.5f}, {3, 0, -1.5f}, {-3, 0, 1.5f}, {3, 0, 1.5f}};
  // No frame has run since StartConfetti, so the emitters must be placed at once and not when they
  // fire.
  for (int i = 0; i < 4; ++i) {
    const Vec3 at = m.Confettis[size_t(i)]->GetTransform().Position() - p;
    EXPECT_NEAR(at.x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(at.y, 0, 1e-3) << i;
    EXPECT_NEAR(at.z, expected[i].z, 1e-3) << i;
  }
  // The first waits 0.2 s, or 12 frames; each later one adds 0.5 s, or 30 frames.
  EXPECT_EQ(FireFrames(m, 120), (std::vector<int>{12, 42, 72, 102})) << "0.2, 0.7, 1.2 and 1.7 s";
  EXPECT_EQ(played, std::vector<platform::HapticPreset>(4, platform::HapticPreset::Success));
}

TEST_F(ConfettiTest, ASwitchedOffSpotColliderStillGivesItsCornersAndFewerEmittersFireThosePresent) {
  Build(LevelDoc({0}));
  Spot(0).Collider()->SetEnabled(false);
  ConfettiManager& m = Manager(2);
  m.StartConfetti();
  // At heading 0 the long side lies along z, so the second corner is at half of 3 and minus half
  // of 6.
  EXPECT_NEAR(m.Confettis[1]->GetTransform().Position().x, 1.5f, 1e-3);
  EXPECT_NEAR(m.Confettis[1]->GetTransform().Position().z, -3, 1e-3);
  // 120 frames also cover the turns of the two absent emitters at 72 and 102, which must pass
  // without a pulse.
  EXPECT_EQ(FireFrames(m, 120), (std::vector<int>{12, 42}));
  EXPECT_EQ(played.size(), 2u);

  played.clear();
  core::Registry::SetVibrationEnabled(false);
  // The emitters still play from the first run; without the stop, IsPlaying would prove nothing
  // about the second.
  for (auto& c : m.Confettis) c->Stop();
  m.StartConfetti();
  // 20 frames lie between the first emitter's turn at 12 and the second's at 42.
  engine.RunFrames(20);
  EXPECT_TRUE(m.Confettis[0]->IsPlaying());
  m.ResetConfettis();
  // The first reads 1 because reset leaves it playing. The second was due 22 frames on and stays
  // at -1 through 60.
  EXPECT_EQ(FireFrames(m, 60), (std::vector<int>{1, -1})) << "reset stops the routine before the second";
  EXPECT_TRUE(played.empty()) << "vibration off";
}

class ViewConeTest : public ::testing::Test {
 protected:
  // The cone looks for cars and is blocked by walls. Its mesh sits on a child object, so the fan
  // can be turned apart from the viewer's own object.
  FieldOfView& Cone(float angle = 60, float resolution = 1) {
    platform::GameObject& o = engine.CreateObject("Cone");
    auto& mesh = engine.CreateObject("ViewMesh", &o.GetTransform()).AddComponent<platform::MeshRenderer>();
    auto& cone = o.AddComponent<FieldOfView>();
    cone.ViewAngle = angle;
    cone.MeshResolution = resolution;
    cone.ViewMeshFilter = &mesh;
    cone.SetObstacleMask(LevelLayers::Mask(LevelLayers::Wall));
    cone.SetTargetMask(LevelLayers::Mask(LevelLayers::Car));
    return cone;
  }
  platform::GameObject& Box(Vec3 at, Vec3 size, int layer) {
    platform::GameObject& o = engine.CreateObject("Box");
    o.SetLayer(layer);
    o.GetTransform().SetPosition(at);
    o.AddComponent<platform::BoxCollider>().SetSize(size);
    return o;
  }
  platform::Engine engine;
};

TEST_F(ViewConeTest, TheFanHasOneRayPerDegreeAndAtLeastOne) {
  struct Case {
    float angle, resolution;
    size_t vertices;
  } cases[] = {{60, 1, 62}, {60, 0.5f, 32}, {60, 0.001f, 3}, {1, 0.2f, 3}};
  for (const Case& c : cases) {
    FieldOfView& cone = Cone(c.angle, c.resolution);
    engine.Step();
    const platform::Mesh* mesh = cone.ViewMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->VertexCount(), c.vertices) << c.angle << " x " << c.resolution;
    EXPECT_EQ(mesh->Triangles().size(), (c.vertices - 2) * 3);
    // A step count of 0 would divide the angle by zero and show up here as a vertex that is not
    // finite.
    for (const Vec3& v : mesh->Vertices()) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.z));
    engine.DestroyImmediate(cone.Object());
  }
}

TEST_F(ViewConeTest, APitchedViewerKeepsOnlyItsYaw) {
  FieldOfView& cone = Cone();
  platform::Transform& viewer = cone.ViewMeshFilter->GetTransform();
  viewer.SetEulerAngles({30, 40, 20});
  engine.Step();
  const platform::Quat q = viewer.Rotation();
  // A pure yaw has x = z = 0 and unit length. Clearing x and z without normalising again would
  // leave the quaternion too short.
  EXPECT_NEAR(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w), 1, 1e-4);
  EXPECT_NEAR(q.x, 0, 1e-5);
  EXPECT_NEAR(q.z, 0, 1e-5);
  EXPECT_NEAR(std::fabs(viewer.Forward().y), 0, 1e-4) << "the fan lies flat";
}

TEST_F(ViewConeTest, AWallCutsTheFanWithEdgePoints) {
  FieldOfView& cone = Cone();
  Box({0, 0, 3}, {1, 2, 0.2f}, LevelLayers::Wall);  // a short wall 3 m ahead, across the middle
  engine.Step();
  engine.Step();
  const platform::Mesh* mesh = cone.ViewMesh();
  EXPECT_GT(mesh->VertexCount(), 62u) << "edge points added";
  float nearest = 100;
  // Starts at 1 because vertex 0 is the apex, at distance 0. The wall's near face is at 3 - 0.1 =
  // 2.9.
  for (size_t i = 1; i < mesh->VertexCount(); ++i) nearest = std::min(nearest, mesh->Vertices()[i].Length());
  EXPECT_NEAR(nearest, 2.9f, 0.05f) << "rays stop at the wall's face";
}

TEST_F(ViewConeTest, TargetsEnterAndLeaveOnceAndWallsHideThem) {
  FieldOfView& cone = Cone();
  std::vector<std::string> seen;
  auto enter = cone.TargetEnter.Add([&](platform::Transform& t) { seen.push_back("enter " + t.Object().Name()); });
  auto exit = cone.TargetExit.Add([&](platform::Transform& t) { seen.push_back("exit " + t.Object().Name()); });
  platform::GameObject& ahead = Box({0, 0, 4}, {0.5f, 0.5f, 0.5f}, LevelLayers::Car);
  ahead.SetName("Ahead");
  // Exactly at half the view angle: not in view.
  platform::GameObject& edge = Box({4 * std::sin(0.5236f), 0, 4 * std::cos(0.5236f)}, {0.2f, 0.2f, 0.2f}, LevelLayers::Car);
  edge.SetName("Edge");
  // A target at the viewer's own position has no direction to measure an angle from, and still
  // counts as seen.
  platform::GameObject& centre = Box({0, 0, 0}, {0.2f, 0.2f, 0.2f}, LevelLayers::Car);
  centre.SetName("Centre");
  engine.Step();
  cone.FindVisibleTargets();
  // The second search finds the same targets and must report nothing new.
  cone.FindVisibleTargets();
  // Sorted because the order in which one search reports its targets is not part of the test.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"enter Ahead", "enter Centre"}));

  seen.clear();
  // This wall stands between the viewer and Ahead at 4 m, but beyond Centre, so only Ahead is
  // lost.
  Box({0, 0, 2}, {2, 2, 0.2f}, LevelLayers::Wall);
  engine.Step();
  cone.FindVisibleTargets();
  cone.FindVisibleTargets();
  EXPECT_EQ(seen, (std::vector<std::string>{"exit Ahead"}));
}

}  // namespace
}  // namespace gameplay
