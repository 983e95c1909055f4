/*
 * Checks the parking fraction, its timing and its reactions to the bus, with a fake ray cast in
 * place of the physics world. The sampler lays a grid of rays over the car's footprint and
 * publishes the share that lands on a sought spot. The fixture answers each ray from rects, names
 * the current car from carId and collects the results in published. A test sets the rectangles,
 * builds a car with Car, which also has the sampler measure it, and then takes one pass with
 * PassOver or lets frames run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/game_events.h"
#include "core/message_bus.h"
#include "gameplay/deformable_car.h"
#include "gameplay/level.h"
#include "gameplay/level_layers.h"
#include "gameplay/parking_percentage_controller.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/engine/engine.h"
#include "platform/render/mesh.h"

namespace gameplay {
namespace {

using platform::Vec3;

// Park-spot footprints on the ground, axis-aligned, standing in for colliders.
struct Rect {
  // The low corner comes first and the edges count as inside. With x0 above x1 no point could ever
  // be inside, and the spot would silently take no hits.
  float x0, z0, x1, z1;
  int layer = LevelLayers::ParkSpot;
};

class SamplerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::MessageBus::ResetForTests();
    // Only the x and z of the ray's end point are compared, so height plays no part in a hit. The
    // lambda captures the fixture while the hook is shared by all samplers, hence the reset in
    // TearDown.
    ParkingPercentageController::SetRayCast([this](Vec3 o, Vec3 d, float len, uint32_t mask) {
      // Rays are recorded whether they hit or miss, and the list grows from pass to pass, so a
      // test that counts rays clears it first.
      origins.push_back(o);
      const Vec3 end = o + d * len;
      return std::any_of(rects.begin(), rects.end(), [&](const Rect& r) {
        return (mask & LevelLayers::Mask(r.layer)) && end.x >= r.x0 && end.x <= r.x1 && end.z >= r.z0 &&
               end.z <= r.z1;
      });
    });
    ParkingPercentageController::SetCurrentCarIdSource([this] { return carId; });
    samples = core::MessageBus::Receive<core::OnCarParking>().Subscribe(
        [this](const core::OnCarParking& e) { published.push_back(e.ParkingPercentage); });
    platform::GameObject& root = engine.CreateObject("Level");
    // Level and sampler sit on one object, so setting the bonus flag on this level is what makes
    // the sampler apply its Limo and Truck rules.
    level = &root.AddComponent<Level>();
    sampler = &root.AddComponent<ParkingPercentageController>();
    sampler->SetParkSpotLayerMask(LevelLayers::ParkSpotMask);
  }
  void TearDown() override {
    ParkingPercentageController::ResetRayCast();
    ParkingPercentageController::ResetCurrentCarIdSource();
    samples.Reset();
    core::MessageBus::ResetForTests();
    platform::Time::Reset();
  }

  // A car whose body mesh measures w across and l along in its own space.
  platform::Transform& Car(float w, float l, Vec3 position = {}, float heading = 0) {
    platform::GameObject& car = engine.CreateObject("Car");
    car.GetTransform().SetPosition(position);
    car.GetTransform().SetEulerAngles({0, heading, 0});
    auto mesh = std::make_shared<platform::Mesh>();
    // Two opposite corners are enough to span the bounds: a 2 x 4 car runs from (-1, 0, -2) to (1,
    // 1, 2).
    mesh->SetVertices({{-w / 2, 0, -l / 2}, {w / 2, 1, l / 2}});
    auto& body =
        engine.CreateObject("Body", &car.GetTransform()).AddComponent<platform::SkinnedMeshRenderer>();
    body.SetSharedMesh(mesh);
    sampler->SetCarMesh(&body);
    // The length is fixed here, using the car id and bonus flag of this moment, so a test has to
    // set both before it calls Car.
    sampler->CalculateBounds();
    return car.GetTransform();
  }
  // Takes one pass over the car and returns the published fraction. Old results are cleared first,
  // and -1 stands for no result because it lies outside the range of a real fraction.
  float PassOver(platform::Transform& car) {
    published.clear();
    sampler->SelectCar(car);
    EXPECT_EQ(published.size(), 1u) << "a selected car is sampled at once";
    return published.empty() ? -1 : published.back();
  }

  platform::LogCapture quiet;
  platform::Engine engine;
  Level* level = nullptr;
  ParkingPercentageController* sampler = nullptr;
  std::vector<Rect> rects;
  std::vector<Vec3> origins;
  std::vector<float> published;
  std::string carId = "car_basic";
  core::Subscription samples;
};

TEST_F(SamplerTest, FractionIsTheShareOfTheGridOverSpots) {
  // The car is 2 x 4 at the origin facing +z: its grid rows sit at z = -2 + 0.4 j.
  struct Case {
    const char* what;
    std::vector<Rect> spots;
    // Columns sit at x = -1 + 0.2 i and rows at z = -2 + 0.4 j, for i and j from 0 to 9. The front
    // third catches z 0.8, 1.2 and 1.6, hence 0.3; the rear third catches -2, -1.6, -1.2 and -0.8,
    // hence 0.4. The left half catches x -1 to -0.2, five columns out of ten.
    float expected;
  } cases[] = {
      {"wholly over a spot", {{-1.5f, -3, 1.5f, 3}}, 1.0f},
      {"front third over a spot", {{-1.5f, 0.67f, 1.5f, 3}}, 0.3f},
      {"rear third over a spot", {{-1.5f, -3, 1.5f, -0.67f}}, 0.4f},
      {"two adjacent spots count together", {{-1.5f, -3, 1.5f, 0}, {-1.5f, 0.001f, 1.5f, 3}}, 1.0f},
      {"left half: the right tenth has no ray", {{-1.5f, -3, -0.01f, 3}}, 0.5f},
      {"a spot not being sought", {{-1.5f, -3, 1.5f, 3, LevelLayers::ParkSpotIdle}}, 0.0f},
      {"no spot", {}, 0.0f},
  };
  platform::Transform& car = Car(2, 4);
  for (const Case& c : cases) {
    rects = c.spots;
    EXPECT_NEAR(PassOver(car), c.expected, 1e-6) << c.what;
  }
}

TEST_F(SamplerTest, TheGridFollowsTheCarsHeading) {
  rects = {{7, 9, 13, 11}};  // long along x
  platform::Transform& car = Car(2, 4, {10, 0, 10}, 90);
  EXPECT_NEAR(PassOver(car), 1.0f, 1e-6);
  rects = {{9, 7, 11, 13}};  // long along z: the car sticks out of it
  // The rows now run along x from 8 to 11.6. Those at 9.2, 9.6, 10, 10.4 and 10.8 fall between 9
  // and 11, which gives 0.5.
  EXPECT_LT(PassOver(car), 0.6f);
}

TEST_F(SamplerTest, BonusCarsSampleTheirOwnFootprints) {
  struct Case {
    const char* id;
    bool bonus;
    float meshW, meshL;
    float width, length;
    // The front row lies nine tenths of the length ahead of the rear one. The Limo's mesh is
    // scaled by 100, so -2.5 + 4.5 = 2. The truck's length doubles to 8 and its grid moves back by
    // a quarter of that: -4 - 2 = -6, and -6 + 7.2 = 1.2.
    float rearZ, frontZ;  // first and last row of rays, relative to the car
  } cases[] = {
      {"Limo", true, 0.02f, 0.05f, 2, 5, -2.5f, 2.0f},
      {"Truck", true, 2, 4, 2, 8, -6, 1.2f},  // 1.5 L behind to 0.3 L ahead
      {"Limo", false, 0.02f, 0.05f, 0.02f, 0.05f, -0.025f, 0.02f},
      {"car_basic", true, 2, 4, 2, 4, -2, 1.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    carId = c.id;
    level->SetIsBonus(c.bonus);
    platform::Transform& car = Car(c.meshW, c.meshL);
    EXPECT_NEAR(sampler->CarWidth(), c.width, 1e-5);
    EXPECT_NEAR(sampler->CarLength(), c.length, 1e-5);
    origins.clear();
    PassOver(car);
    // The default resolution is ten rays each way.
    ASSERT_EQ(origins.size(), 100u);
    const auto [lo, hi] =
        std::minmax_element(origins.begin(), origins.end(), [](Vec3 a, Vec3 b) { return a.z < b.z; });
    EXPECT_NEAR(lo->z, c.rearZ, 1e-4);
    EXPECT_NEAR(hi->z, c.frontZ, 1e-4);
    EXPECT_NEAR(lo->y, ParkingPercentageController::kRayHeight, 1e-5) << "rays start 20 above the car";
    engine.DestroyImmediate(car.Object());
  }
}

TEST_F(SamplerTest, TheTrucksShiftFollowsTheLevelAboveTheSampler) {
  // A sampler of its own, moved under the bonus level and out again between passes.
  carId = "Truck";
  level->SetIsBonus(true);
  platform::GameObject& holder = engine.CreateObject("Holder");
  // The fixture's pointer is redirected so that Car and PassOver work on this sampler. The first
  // one has no car selected and stays silent.
  sampler = &holder.AddComponent<ParkingPercentageController>();
  sampler->SetParkSpotLayerMask(LevelLayers::ParkSpotMask);
  platform::Transform& car = Car(2, 4);  // measured with no level above: 4 long
  const auto rearZ = [&] {
    origins.clear();
    PassOver(car);
    return origins.empty() ? 0.0f : std::min_element(origins.begin(), origins.end(), [](Vec3 a, Vec3 b) {
                                      return a.z < b.z;
                                    })->z;
  };
  EXPECT_NEAR(rearZ(), -2, 1e-4) << "no level above: an ordinary car";
  holder.GetTransform().SetParent(&level->GetTransform());
  // The shift is worked out at each pass but the length is not: 4 was measured before the move, so
  // the rear row goes to -2 - 1 = -3 and not to the -6 of a truck measured under a bonus level.
  EXPECT_NEAR(rearZ(), -3, 1e-4) << "under the bonus level: the truck's grid sits a quarter back";
  holder.GetTransform().SetParent(nullptr);
  EXPECT_NEAR(rearZ(), -2, 1e-4);
}

TEST_F(SamplerTest, PassesRunEveryTenthOfASecondRestartedBySelectionAndTheStartTimer) {
  std::vector<double> at;
  core::Subscription times = core::MessageBus::Receive<core::OnCarParking>().Subscribe(
      [&](const core::OnCarParking&) { at.push_back(platform::Time::TimeSinceStart()); });
  platform::Transform& car = Car(2, 4);
  engine.RunFrames(15);
  EXPECT_TRUE(at.empty()) << "no car selected: nothing is published";
  sampler->SelectCar(car);  // at 0.25 s
  engine.RunFrames(10);
  // The pass due at 0.45 s is dropped and the tenths are counted from this selection instead, so
  // the next one comes at 0.5167 s.
  sampler->SelectCar(car);  // at 0.4167 s, between two passes
  engine.RunFrames(50);     // on past the start timer at 1 s
  ASSERT_GE(at.size(), 10u);
  EXPECT_NEAR(at[0], 0.25, 1e-3);
  EXPECT_NEAR(at[1], 0.35, 1e-3);
  EXPECT_NEAR(at[2], 0.4167, 1e-3) << "a selection passes at once";
  EXPECT_NEAR(at[3], 0.5167, 1e-3);
  EXPECT_NEAR(at[7], 0.9167, 1e-3);
  // Counting on from the selection would have put this pass at 1.0167 s; the start timer cuts in
  // before that.
  EXPECT_NEAR(at[8], 1.00, 1e-3) << "the start timer restarts the cadence";
  EXPECT_NEAR(at[9], 1.10, 1e-3);
}

TEST_F(SamplerTest, ASelectedCarIsTakenFromTheBus) {
  rects = {{-1.5f, -3, 1.5f, 3}};
  platform::Transform& car = Car(2, 4);
  auto& instance = car.Object().AddComponent<DeformableCar>();
  core::MessageBus::Publish(core::OnCarSelected(&instance));
  ASSERT_EQ(published.size(), 1u);
  EXPECT_FLOAT_EQ(published[0], 1.0f);
  car.SetPosition({0, 0, 50});
  // Six frames are a tenth of a second, just enough for one more pass.
  engine.RunFrames(6);
  ASSERT_EQ(published.size(), 2u);
  EXPECT_FLOAT_EQ(published[1], 0.0f) << "the sampler follows the selected car";
}

TEST_F(SamplerTest, AFinishedLevelStopsSamplingEvenFromInsideAPass) {
  platform::Transform& car = Car(2, 4);
  rects = {{-1.5f, -3, 1.5f, 3}};
  // The finish is published while the sampler is still publishing its own result, so stopping has
  // to work from within a pass and not be undone when that pass returns.
  core::Subscription finishOnFirst = core::MessageBus::Receive<core::OnCarParking>().Subscribe(
      [](const core::OnCarParking&) { core::MessageBus::Publish(core::OnLevelFinished(true)); });
  sampler->SelectCar(car);
  // Without this the later selection would be finished by its own first sample.
  finishOnFirst.Reset();
  // Two seconds run past the start timer at 1 s, which would otherwise set the sampling going
  // again.
  engine.RunFrames(120);
  EXPECT_EQ(published.size(), 1u) << "the start timer was cancelled too";
  EXPECT_FALSE(sampler->IsSampling());
  sampler->SelectCar(car);
  engine.RunFrames(6);
  EXPECT_EQ(published.size(), 3u) << "a later selection starts it again";
}

TEST_F(SamplerTest, RestartEndsEveryReactionButNotTheRunningCadence) {
  platform::Transform& car = Car(2, 4);
  sampler->SelectCar(car);
  core::MessageBus::Publish(core::OnRestart());
  core::MessageBus::Publish(core::OnLevelFinished(false));
  engine.RunFrames(12);
  // One pass at the selection and two more in the 0.2 s that follow.
  EXPECT_EQ(published.size(), 3u) << "the finish after a restart is no longer heard";
  EXPECT_EQ(core::MessageBus::SubscriberCount<core::OnLevelFinished>(), 0u);
  EXPECT_EQ(core::MessageBus::SubscriberCount<core::OnRestart>(), 0u);
}

TEST_F(SamplerTest, ResolutionSetsTheGridAndNeverDropsBelowOneRay) {
  platform::Transform& car = Car(2, 4);
  rects = {{-1.5f, -3, 1.5f, 3}};
  sampler->SetResolution(4);
  origins.clear();
  EXPECT_FLOAT_EQ(PassOver(car), 1.0f);
  // A resolution of n casts n x n rays, so 4 gives 16.
  EXPECT_EQ(origins.size(), 16u);
  // Zero is raised to one, which keeps at least one ray for the share to be taken over.
  sampler->SetResolution(0);
  EXPECT_EQ(sampler->Resolution(), 1);
}

}  // namespace
}  // namespace gameplay
