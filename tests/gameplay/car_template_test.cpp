/*
 * Loads car templates and checks what they build: the parts and physics of an instantiated car,
 * the differences between car shapes, the dents of the body mesh, the footprint the parking
 * sampler measures and the look of a parked copy. The usual path runs from LoadCar to a shared
 * const template and on to Instantiate, which can hand the new parts to a callback. Results are
 * mostly compared with the template's own Data(), so retuning a car file seldom calls for new
 * numbers here. The footprints of the two bonus cars are the exception, with their sizes written
 * out.
 */
#include "gameplay/car_template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gameplay/level.h"
#include "gameplay/parking_percentage_controller.h"
#include "platform/base/resources.h"
#include "platform/base/time.h"
#include "platform/engine/engine.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/body_mesh.h"
#include "platform/render/camera.h"
#include "platform/render/components.h"
#include "platform/render/mesh.h"

namespace gameplay {
namespace {

using platform::Vec3;

// Returns null when the load fails and reports the error text through EXPECT, since gtest's ASSERT
// macros cannot be used in a function that returns a value. Callers therefore assert on the result
// before they use it.
std::shared_ptr<const CarTemplate> LoadCar(const std::string& id) {
  std::string error;
  auto car = CarTemplate::Load(id, error);
  EXPECT_TRUE(car) << error;
  return car;
}

// The engine is a fresh member for each test, but the car id source and the clock are static and
// outlive it. TearDown puts both back so that one test cannot leak into the next.
class CarTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ParkingPercentageController::ResetCurrentCarIdSource();
    platform::Time::Reset();
  }
  platform::Engine engine;
};

TEST_F(CarTest, EveryShippedCarHasItsPartsInZoneOrderAndNoCamera) {
  for (const char* id : {"car_basic", "car_muscle", "car_super", "Limo", "Truck"}) {
    SCOPED_TRACE(id);
    const auto car = LoadCar(id);
    ASSERT_TRUE(car);
    CarParts seen;
    // The callback gets the parts by reference while the car is being built. They are copied into
    // seen so they can be checked after Instantiate returns.
    platform::GameObject& root = car->Instantiate(nullptr, [&](CarParts& p) { seen = p; });
    EXPECT_EQ(root.Name(), id);
    ASSERT_TRUE(seen.body);
    EXPECT_EQ(seen.body->BlendShapeCount(), kCarZoneCount);
    // The index ties three things together: the slot in the zones array, the ECarZone value and
    // the object's name. A blend shape is later addressed by the same number, so a part list in
    // another order would dent the wrong place.
    for (int z = 0; z < kCarZoneCount; ++z) {
      ASSERT_TRUE(seen.zones[size_t(z)]);
      EXPECT_EQ(seen.zones[size_t(z)]->Object().Name(), CarZoneName(ECarZone(z)));
      const Vec3 marker = seen.zones[size_t(z)]->Position();
      // The marker's position is compared directly with the zone from the data. That works because
      // the car is created without a parent and stands where it was built.
      EXPECT_NEAR(Distance(marker, car->Data().zones[size_t(z)]), 0, 1e-4);
    }
    EXPECT_EQ(seen.brakeLights->GetComponentsInChildren<platform::Light>().size(),
              car->Data().brakeLights.size());
    EXPECT_GE(car->Data().brakeLights.size(), 2u);
    EXPECT_TRUE(seen.plate);
    EXPECT_TRUE(seen.engine);
    EXPECT_EQ(seen.wheels.size(), car->Data().wheels.size());
    // The hinged part is optional: a car whose data has none must leave the pointer null, and a
    // car that has one must fill it.
    EXPECT_EQ(seen.hinged != nullptr, car->Data().hinged.has_value());
    EXPECT_TRUE(root.GetComponentsInChildren<platform::Camera>(true).empty());
    // Physics: one body and one vehicle on the root, the hinge on the hinged part.
    ASSERT_TRUE(root.GetComponent<platform::Rigidbody>());
    EXPECT_FLOAT_EQ(root.GetComponent<platform::Rigidbody>()->Mass(), car->Data().mass);
    const auto* vehicle = root.GetComponent<platform::VehicleController>();
    ASSERT_TRUE(vehicle);
    EXPECT_EQ(vehicle->WheelCount(), int(car->Data().wheels.size()));
    EXPECT_FLOAT_EQ(vehicle->MaxDriveForce(), car->Data().vehicle.maxDriveForce);
    const auto hinges = root.GetComponentsInChildren<platform::HingeJoint>();
    // ASSERT guards the hinges[0] below, and the expected count follows the data: one hinge with a
    // hinged part, none without.
    ASSERT_EQ(hinges.size(), car->Data().hinged ? 1u : 0u);
    if (!hinges.empty()) {
      EXPECT_EQ(&hinges[0]->Object(), seen.hinged);
      EXPECT_EQ(hinges[0]->ConnectedBody(), root.GetComponent<platform::Rigidbody>());
    }
  }
}

TEST_F(CarTest, TheShopCarsAndTheBonusCarsDifferInShape) {
  // The window draws every car from its shape; no two of these may look alike
  // but for their paint.
  const char* ids[] = {"car_pebble", "car_scout",   "car_cyber",   "car_comet", "car_bison", "car_stallion",
                       "car_viper",  "car_cheetah", "car_phantom", "Limo",      "Truck"};
  std::vector<std::shared_ptr<const CarTemplate>> cars;
  for (const char* id : ids) cars.push_back(LoadCar(id));
  // Flattens a shape into a list of floats so that two shapes compare with one inequality. A
  // difference in a single entry is enough to tell two cars apart. A new shape field counts here
  // only once it is added to the list.
  const auto key = [](const CarShapeSpec& s) {
    // A shape without a cabin is compared as if it had the default one, which keeps the key the
    // same length for both sides.
    const CarCabinShape c = s.cabin.value_or(CarCabinShape{});
    return std::vector<float>{s.roundness,
                              s.bonnet,
                              s.boot,
                              s.nose,
                              s.tumblehome,
                              c.length,
                              c.position,
                              c.height,
                              s.windscreen,
                              s.rearWindow,
                              s.roofWidth,
                              float(s.spoiler),
                              float(s.roofRack),
                              float(s.cabOver),
                              float(s.trailerRibs)};
  };
  for (size_t i = 0; i < cars.size(); ++i) {
    ASSERT_TRUE(cars[i]) << ids[i];
    EXPECT_TRUE(cars[i]->Data().shape.cabin) << ids[i] << " places its cabin";
    // Comparing only with earlier cars visits each pair once, 55 pairs for 11 cars, and cars[j]
    // has already passed the null check above.
    for (size_t j = 0; j < i; ++j)
      EXPECT_NE(key(cars[i]->Data().shape), key(cars[j]->Data().shape)) << ids[i] << " and " << ids[j];
  }
  // This check and the next pick cars by place in ids: the last is Truck, index 9 is Limo and
  // index 0 is car_pebble. Reordering the list means changing them too.
  EXPECT_TRUE(cars.back()->Data().shape.cabOver) << "the truck has a cab over its front axle";
  EXPECT_GT(cars[9]->Data().shape.cabin->length, cars[0]->Data().shape.cabin->length)
      << "the limousine's cabin is the long one";
}

// Needs no engine, as it reads template data and mesh vertices without creating an object.
TEST(CarShapeTest, AFileWithoutAShapeKeepsTheDefaults) {
  std::string error;
  auto doc = platform::Resources::LoadJson(CarTemplate::ResourcePath("car_basic"), error);
  ASSERT_TRUE(doc) << error;
  // Starting from a real car file and removing one key keeps the rest of the document valid, so
  // the differences can come only from the absent shape.
  doc->erase("shape");
  const auto plain = CarTemplate::FromJson(*doc, "plain.json", error);
  ASSERT_TRUE(plain) << error;
  const CarShapeSpec& s = plain->Data().shape;
  EXPECT_FALSE(s.cabin) << "the cabin part's own box is used";
  EXPECT_FLOAT_EQ(s.roundness, CarShapeSpec{}.roundness);
  EXPECT_FALSE(s.cabOver);
  // A shape changes nothing the physics read.
  const auto shaped = CarTemplate::Load("car_basic", error);
  ASSERT_TRUE(shaped) << error;
  EXPECT_EQ(plain->Data().body.size, shaped->Data().body.size);
  // Vertices are compared for exact equality: the dent and collision side of the car must not move
  // when only its shape entry changes.
  EXPECT_EQ(plain->BodyMesh()->Vertices(), shaped->BodyMesh()->Vertices());
}

TEST_F(CarTest, ADentPushesInOnlyItsOwnZone) {
  const auto car = LoadCar("car_basic");
  ASSERT_TRUE(car);
  platform::SkinnedMeshRenderer* body = nullptr;
  car->Instantiate(nullptr, [&](CarParts& p) { body = p.body; });
  const CarData& d = car->Data();
  // Refers to the undented vertices of the shared mesh. Baking writes into a separate vector, so
  // these stay at rest for the whole test.
  const auto& rest = body->SharedMesh()->Vertices();
  std::vector<Vec3> dented;
  for (int zone = 0; zone < kCarZoneCount; ++zone) {
    SCOPED_TRACE(CarZoneName(ECarZone(zone)));
    // One zone at full weight and the others at zero, so the movement measured below belongs to
    // that zone alone.
    for (int k = 0; k < kCarZoneCount; ++k) body->SetBlendShapeWeight(k, k == zone ? 100 : 0);
    body->BakeVertices(dented);
    const Vec3 marker = d.zones[size_t(zone)] - d.body.offset;  // mesh space
    const Vec3 inward = platform::DentDirection(d.body.size, marker);
    float deepest = 0;
    for (size_t v = 0; v < rest.size(); ++v) {
      const Vec3 moved = dented[v] - rest[v];
      // Vertices at or beyond the dent radius must not move by even a rounding error, hence the
      // exact comparison with zero.
      if (Distance(rest[v], marker) >= d.body.dentRadius) {
        ASSERT_EQ(moved, Vec3{}) << "vertex " << v << " lies outside the dent";
        continue;
      }
      // The movement is projected on the inward direction; the small negative limit leaves room
      // for float rounding.
      EXPECT_GE(Dot(moved, inward), -1e-6f) << "dents never bulge out";
      deepest = std::max(deepest, Dot(moved, inward));
    }
    // Half the nominal depth is asked for, not all of it, because no mesh vertex has to lie
    // exactly at the marker.
    EXPECT_GT(deepest, d.body.dentDepth * 0.5f) << "the dent is visible";
  }
  // Weights scale the push-in: half the weight, half the depth.
  std::vector<Vec3> full, half;
  // The loop above leaves the last zone at 100, so the weights are cleared before the two bakes
  // are compared.
  for (int k = 0; k < kCarZoneCount; ++k) body->SetBlendShapeWeight(k, 0);
  body->SetBlendShapeWeight(int(ECarZone::FL), 100);
  body->BakeVertices(full);
  body->SetBlendShapeWeight(int(ECarZone::FL), 50);
  body->BakeVertices(half);
  for (size_t v = 0; v < rest.size(); ++v)
    ASSERT_NEAR(Distance(half[v], rest[v]) * 2, Distance(full[v], rest[v]), 1e-5) << "vertex " << v;
}

TEST_F(CarTest, BonusCarsGiveTheSamplerTheirRealFootprint) {
  struct Case {
    const char* id;
    float width, length;
  } cases[] = {{"Limo", 2.0f, 6.4f}, {"Truck", 2.5f, 10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The lambda holds the case by reference, so the source must not be used after this test;
    // TearDown replaces it.
    ParkingPercentageController::SetCurrentCarIdSource([&] { return std::string(c.id); });
    platform::GameObject& levelRoot = engine.CreateObject("Level");
    levelRoot.AddComponent<Level>().SetIsBonus(true);
    auto& sampler = levelRoot.AddComponent<ParkingPercentageController>();
    const auto car = LoadCar(c.id);
    ASSERT_TRUE(car);
    platform::GameObject& instance = car->Instantiate(&levelRoot.GetTransform());
    // What car selection does: the first skinned mesh of the new car.
    sampler.SetCarMesh(instance.GetComponentInChildren<platform::SkinnedMeshRenderer>());
    // The bounds come from the mesh set just before, so the order of these two calls matters.
    sampler.CalculateBounds();
    EXPECT_NEAR(sampler.CarWidth(), c.width, 1e-4);
    EXPECT_NEAR(sampler.CarLength(), c.length, 1e-4);
    // Destroyed at once and not at the end of a frame, so the next case builds its level with no
    // other one around.
    engine.DestroyImmediate(levelRoot);
  }
}

TEST_F(CarTest, AParkedCarLooksLikeTheCarInTheColourAsked) {
  const auto car = LoadCar("car_muscle");
  ASSERT_TRUE(car);
  const platform::Color blue{0.1f, 0.2f, 0.9f, 1};
  platform::GameObject& parked = car->InstantiateParked(nullptr, blue);
  const auto* body = parked.GetComponentInChildren<platform::SkinnedMeshRenderer>();
  ASSERT_TRUE(body);
  EXPECT_EQ(body->GetColor(), blue);
  // Compares pointers, not contents: a paint colour must live on the renderer, since changing the
  // shared mesh would change the other cars built from the template.
  EXPECT_EQ(body->SharedMesh(), car->BodyMesh()) << "instances share one body mesh";
  // A driven car carries at least two brake lights; a parked one is built without any light.
  EXPECT_TRUE(parked.GetComponentsInChildren<platform::Light>().empty());
}

}  // namespace
}  // namespace gameplay
