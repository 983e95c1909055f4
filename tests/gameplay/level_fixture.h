#pragma once
// A small level built from an inline document, with a stand-in car whose
// forward speed the test sets, and the game flow wired to counters.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/game_events.h"
#include "core/message_bus.h"
#include "gameplay/level.h"
#include "gameplay/level_builder.h"
#include "gameplay/level_template.h"
#include "gameplay/park_spot.h"
#include "gameplay/parking_percentage_controller.h"
#include "platform/base/time.h"
#include "platform/engine/engine.h"

namespace gameplay::testing {

struct StandInCar : platform::Component {};

// One spot of 3 x 6 at each z, facing +z.
inline nlohmann::json LevelDoc(std::initializer_list<float> spotZs) {
  nlohmann::json doc = {{"name", "Fixture"}, {"start", {{"position", {1, 0, -2}}, {"heading", 90}}}};
  doc["parkSpots"] = nlohmann::json::array();
  for (float z : spotZs) doc["parkSpots"].push_back({{"center", {0, 0, z}}, {"size", {3, 6}}});
  return doc;
}

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::MessageBus::ResetForTests();
    Level::ResetGameFlow();
    ParkingPercentageController::ResetCurrentCarIdSource();
    ParkingPercentageController::ResetRayCast();
    Level::SetGameStateSource([this] { return state; });
    Level::SetProgressGame([this] {
      ++progressCalls;
      return true;
    });
  }
  void TearDown() override {
    Level::ResetGameFlow();
    ParkingPercentageController::ResetCurrentCarIdSource();
    ParkingPercentageController::ResetRayCast();
    core::MessageBus::ResetForTests();
    platform::Time::Reset();
  }

  // Builds the level and runs its Start; `beforeStart` plays the game
  // manager's part between wake and start.
  Level& Build(const nlohmann::json& doc, const std::function<void(Level&)>& beforeStart = {}) {
    std::string error;
    tmpl = LevelTemplate::FromJson(doc, "fixture.json", error);
    EXPECT_TRUE(tmpl) << error;
    LevelBuildHooks hooks;
    hooks.carRig = [this](LevelBuildContext& c) {
      auto& car = c.slot.GetEngine().CreateObject("Car", &c.slot.GetTransform()).AddComponent<StandInCar>();
      c.component.SetPlayerCar(car, [this] { return forwardSpeed; });
    };
    root = &tmpl->Instantiate(nullptr, hooks);
    level = root->GetComponent<Level>();
    if (beforeStart) beforeStart(*level);
    engine.Step();
    return *level;
  }

  void Sample(float p, int times = 1) {
    for (int i = 0; i < times; ++i) core::MessageBus::Publish(core::OnCarParking(p));
  }
  ParkSpot& Spot(size_t i) { return *level->ParkSpots().at(i); }

  platform::Engine engine;
  std::shared_ptr<const LevelTemplate> tmpl;
  platform::GameObject* root = nullptr;
  Level* level = nullptr;
  core::GameState state = core::GameState::Playing;
  float forwardSpeed = 0;
  int progressCalls = 0;
};

}  // namespace gameplay::testing

namespace platform {
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace platform
