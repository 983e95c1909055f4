/*
 * Puts level, sampler and vehicle physics together and checks that a parked car wins. The level's
 * carRig hook instantiates the car and gives the level its speed source; the sampler measures the
 * car's body mesh and publishes how much of the footprint is over the target spot; the level
 * counts those samples. The order of the setup matters: instantiate the level so the hook fills in
 * vehicle and parts, pass the mesh on and measure it, step once so the level starts, and only then
 * select the car.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/game_events.h"
#include "core/message_bus.h"
#include "gameplay/car_template.h"
#include "gameplay/level.h"
#include "gameplay/level_builder.h"
#include "gameplay/level_template.h"
#include "gameplay/park_spot.h"
#include "gameplay/parking_percentage_controller.h"
#include "platform/base/math.h"
#include "platform/base/time.h"
#include "platform/engine/engine.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/mesh.h"

namespace gameplay {
namespace {

using platform::Vec3;

// Shipped levels and cars on the real physics world: the car is set down on
// its first spot and held there with the brakes.
class ParkingOnShippedLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    core::MessageBus::ResetForTests();
    // The progress hook belongs to the Level class and not to one level, and it captures this
    // fixture, so TearDown has to reset it before the fixture is gone.
    Level::SetProgressGame([this] {
      ++progressCalls;
      return true;
    });
    listen = core::MessageBus::Receive<core::OnCarParking>().Subscribe(
        [this](const core::OnCarParking& e) { samples.push_back(e.ParkingPercentage); });
  }
  void TearDown() override {
    Level::ResetGameFlow();
    ParkingPercentageController::ResetCurrentCarIdSource();
    core::MessageBus::ResetForTests();
    platform::Time::Reset();
  }
  std::vector<float> samples;
  core::Subscription listen;
  int progressCalls = 0;
};

TEST_F(ParkingOnShippedLevels, ACarSetDownInTheSpotReachesIt) {
  struct Case {
    const char* level;
    const char* car;
    bool bonus;
    core::BonusLevelType type;
    // The truck stops 2.5 ahead of the centre because its sampling grid reaches much further
    // behind the car than in front of it.
    float ahead;  // where the car stops, along the spot's heading from its centre
  } cases[] = {
      {"Levels/Level001", "car_basic", false, core::BonusLevelType::Vip, 0},
      {"Levels/Level007", "car_super", false, core::BonusLevelType::Vip, 0},
      {"Vip_Levels/Level001", "Limo", true, core::BonusLevelType::Vip, 0},
      {"Truck_Levels/Level001", "Truck", true, core::BonusLevelType::Truck, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    samples.clear();
    progressCalls = 0;
    ParkingPercentageController::SetCurrentCarIdSource([&] { return std::string(c.car); });
    // Each case gets an engine of its own, so no level, car or timer is carried over into the next
    // one.
    platform::Engine engine;
    std::string error;
    const auto level = LevelTemplate::Load(c.level, error);
    const auto car = CarTemplate::Load(c.car, error);
    ASSERT_TRUE(level && car) << error;

    platform::VehicleController* vehicle = nullptr;
    CarParts parts;
    LevelBuildHooks hooks;
    // The hook runs inside Instantiate below and writes to vehicle and parts by reference; vehicle
    // is null until then, and both must outlive that call.
    hooks.carRig = [&](LevelBuildContext& ctx) {
      platform::GameObject& instance =
          car->Instantiate(&ctx.slot.GetTransform(), [&](CarParts& p) { parts = p; });
      vehicle = instance.GetComponent<platform::VehicleController>();
      ctx.component.SetPlayerCar(*vehicle, [&] { return vehicle->ForwardSpeed(); });
    };
    platform::GameObject& root = level->Instantiate(nullptr, hooks);
    Level& lv = *root.GetComponent<Level>();
    lv.SetIsBonus(c.bonus);
    lv.SetBonusLevelType(c.type);
    auto& sampler = *root.GetComponent<ParkingPercentageController>();
    sampler.SetCarMesh(parts.body);
    sampler.CalculateBounds();
    engine.Step();  // the level starts: the rig stands on the start point

    // The level refuses samples from a car moving at 0.1 or faster, so the brake has to hold it
    // still for the run to build up.
    vehicle->SetBrake(1);
    sampler.SelectCar(vehicle->GetTransform());
    // Selecting a car samples it at once, and nothing is published before a selection, so exactly
    // one sample is expected here.
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0], 0) << "at the start the car is on no spot";
    EXPECT_TRUE(lv.TargetParkSpot()->ArrowIndicator()->ActiveSelf());

    const ParkSpotSpec& spot = level->Data().parkSpots[0];
    const platform::Quat heading = platform::Quat::Euler(0, spot.heading, 0);
    // The offset is turned from the spot's own frame into the world's: at heading 90, which faces
    // +x, 2.5 ahead becomes 2.5 along x.
    lv.CarRig()->SetPosition(spot.center + heading * Vec3{0, 0, c.ahead});
    lv.CarRig()->SetRotation(heading);
    engine.RunFrames(60);
    ASSERT_GE(samples.size(), 10u);
    EXPECT_NEAR(samples.back(), 1.0f, 1e-6);
    // One second gives about ten samples, fewer than the fifteen of a run, so the target is still
    // the spot the car stands on.
    EXPECT_FALSE(lv.TargetParkSpot()->ArrowIndicator()->ActiveSelf());
    engine.RunFrames(60);
    // Two seconds cover one full run. That completes a level with a single spot; with more spots
    // the target moves on to one the car is not standing on, and nothing progresses.
    EXPECT_EQ(progressCalls, level->Data().parkSpots.size() == 1 ? 1 : 0);
  }
}

// The first level is won with the simplest drive: full throttle straight
// ahead, then the brakes, the way a player holding one key would.
TEST_F(ParkingOnShippedLevels, TheFirstLevelIsWonByDrivingStraightAndBraking) {
  platform::Engine engine;
  std::string error;
  const auto level = LevelTemplate::Load("Levels/Level001", error);
  const auto car = CarTemplate::Load("car_basic", error);
  ASSERT_TRUE(level && car) << error;
  platform::VehicleController* vehicle = nullptr;
  CarParts parts;
  LevelBuildHooks hooks;
  hooks.carRig = [&](LevelBuildContext& ctx) {
    vehicle = car->Instantiate(&ctx.slot.GetTransform(), [&](CarParts& p) { parts = p; })
                  .GetComponent<platform::VehicleController>();
    ctx.component.SetPlayerCar(*vehicle, [&] { return vehicle->ForwardSpeed(); });
  };
  platform::GameObject& root = level->Instantiate(nullptr, hooks);
  auto& sampler = *root.GetComponent<ParkingPercentageController>();
  sampler.SetCarMesh(parts.body);
  sampler.CalculateBounds();
  engine.Step();
  sampler.SelectCar(vehicle->GetTransform());

  const float spotZ = level->Data().parkSpots[0].center.z;
  // The drive is given 1200 frames, or 20 seconds, and ends as soon as the level progresses.
  // Running out of frames leaves progressCalls at 0, which the check below reports with the place
  // where the car stopped.
  for (int frame = 0; frame < 60 * 20 && progressCalls == 0; ++frame) {
    // Only z is compared, which works because the car starts behind the spot and drives along +z.
    // For a centre at z 20 the throttle would be held up to z 15.5 and the brake from there on.
    const bool go = vehicle->GetTransform().Position().z < spotZ - 4.5f;  // the car needs about 4.5 m to stop
    vehicle->SetThrottle(go ? 1.0f : 0.0f);
    vehicle->SetBrake(go ? 0.0f : 1.0f);
    engine.Step();
  }
  EXPECT_EQ(progressCalls, 1) << "stopped at z " << vehicle->GetTransform().Position().z;
  EXPECT_NEAR(vehicle->GetTransform().Position().x, 0, 0.3) << "it drove straight";
}

}  // namespace
}  // namespace gameplay
