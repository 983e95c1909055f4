/*
 * Checks the level and car JSON loaders and the level catalogue, against the shipped data and
 * against documents spoiled on purpose. The shipped-level tests take their paths from the
 * catalogue counts, load the templates and, where built objects matter, instantiate them in a
 * fresh engine and step it once. The rejection tests copy a working document, spoil the copy and
 * compare the start of the error with the file name and field path. The DataRoot fixture points
 * the shared resource root at a temporary folder, so that catalogue checks run on files the test
 * writes, and restores the old root afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "gameplay/level.h"
#include "gameplay/level_builder.h"
#include "gameplay/level_info.h"
#include "gameplay/level_layers.h"
#include "gameplay/level_template.h"
#include "gameplay/park_spot.h"
#include "gameplay/parking_percentage_controller.h"
#include "platform/base/resources.h"
#include "platform/base/time.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh.h"

namespace gameplay {
namespace {

using nlohmann::json;

// Uses EXPECT rather than ASSERT because a fatal assertion can't be used in a function that
// returns a value. If the catalogue doesn't load, the caller gets an empty list and its loop does
// nothing, but the failure recorded here still fails the test.
std::vector<std::string> ShippedLevelPaths() {
  std::string error;
  const auto info = LevelInfo::Load(error);
  EXPECT_TRUE(info) << error;
  std::vector<std::string> paths;
  if (!info) return paths;
  // Level numbers start at 1, so a count of 3 gives levels 1, 2 and 3.
  for (int n = 1; n <= info->LevelCount; ++n)
    paths.push_back(LevelInfo::TemplatePath(LevelInfo::kNormalFolder, n));
  for (int n = 1; n <= info->VipLevelCount; ++n)
    paths.push_back(LevelInfo::TemplatePath(LevelInfo::kVipFolder, n));
  for (int n = 1; n <= info->TruckLevelCount; ++n)
    paths.push_back(LevelInfo::TemplatePath(LevelInfo::kTruckFolder, n));
  return paths;
}

TEST(ShippedLevels, CatalogueMatchesTheFilesAndEverythingValidates) {
  const auto errors = ValidateLevelCatalogue();
  for (const auto& e : errors) ADD_FAILURE() << e;
  std::string error;
  const auto info = LevelInfo::Load(error);
  ASSERT_TRUE(info) << error;
  // These are lower bounds, so adding levels to the catalogue needs no change here, while losing
  // many of them fails.
  EXPECT_GE(info->LevelCount, 20);
  EXPECT_GE(info->VipLevelCount, 3);
  EXPECT_GE(info->TruckLevelCount, 3);
}

TEST(ShippedLevels, EachBuildsInTheDocumentedOrderWithOnlyTheFirstSpotSought) {
  for (const std::string& path : ShippedLevelPaths()) {
    SCOPED_TRACE(path);
    std::string error;
    const auto level = LevelTemplate::Load(path, error);
    ASSERT_TRUE(level) << error;
    // A new engine for each level keeps the objects of one level out of the next. It must exist
    // before Instantiate, which is handed no engine.
    platform::Engine engine;
    platform::GameObject& root = level->Instantiate();
    // The checks below look at the level after its first step, not straight after it is built.
    engine.Step();
    const char* order[] = {LevelBuilder::kCarRig,    LevelBuilder::kControllers, LevelBuilder::kStartPoint,
                           LevelBuilder::kParkSpots, LevelBuilder::kEnvironment, LevelBuilder::kWorld};
    // The count must match before the loop, because GetChild is then called for each index of the
    // expected order.
    ASSERT_EQ(root.GetTransform().ChildCount(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i)
      EXPECT_EQ(root.GetTransform().GetChild(i).Object().Name(), order[i]);
    const Level* lv = root.GetComponent<Level>();
    ASSERT_TRUE(lv);
    ASSERT_EQ(lv->ParkSpots().size(), level->Data().parkSpots.size());
    // With three spots the expected layers are ParkSpot, ParkSpotIdle, ParkSpotIdle: the spot
    // being sought is told from the waiting ones by layer alone. The controller's ray mask,
    // checked next, has to be the one for the sought layer.
    for (size_t i = 0; i < lv->ParkSpots().size(); ++i)
      EXPECT_EQ(lv->ParkSpots()[i]->Object().Layer(),
                i == 0 ? LevelLayers::ParkSpot : LevelLayers::ParkSpotIdle);
    EXPECT_EQ(root.GetComponent<ParkingPercentageController>()->ParkSpotLayerMask(),
              LevelLayers::ParkSpotMask);
    platform::Time::Reset();
  }
}

// A fail volume wrecks the car: each shows what it is, a drop where the ground
// ends (over a pit with a floor), water or a marked hazard.
TEST(ShippedLevels, EveryFailVolumeShowsWhatItIs) {
  // Counts the volumes looked at across all levels. Levels without any are skipped below, so
  // without this total the test would pass even if no level had a fail volume.
  int volumes = 0;
  for (const std::string& path : ShippedLevelPaths()) {
    SCOPED_TRACE(path);
    std::string error;
    const auto level = LevelTemplate::Load(path, error);
    ASSERT_TRUE(level) << error;
    const LevelData& d = level->Data();
    if (d.failVolumes.empty()) continue;
    platform::Engine engine;
    platform::GameObject& root = level->Instantiate();
    engine.Step();
    // The marks are matched to the volumes by index: child i of FailMarks is taken as the look of
    // failVolumes[i]. The equal counts asserted below make that indexing valid.
    const platform::Transform* marks =
        root.GetTransform().Find(std::string(LevelBuilder::kEnvironment) + "/FailMarks");
    ASSERT_TRUE(marks);
    ASSERT_EQ(marks->ChildCount(), d.failVolumes.size());
    for (size_t i = 0; i < d.failVolumes.size(); ++i, ++volumes) {
      const FailVolumeSpec& v = d.failVolumes[i];
      const auto* look = marks->GetChild(i).Object().GetComponent<platform::MeshRenderer>();
      ASSERT_TRUE(look);
      // A mark in the ground's own colour could not be told from the road, so the colours must
      // differ whatever the kind.
      EXPECT_NE(look->GetColor(), d.ground.colour) << "not drawn as road";
      // Water and marked hazards may lie on the road; the position rules below are for drops.
      if (v.kind != FailKind::Drop) continue;
      // The ground's size is two-dimensional, so its y is the depth along world z. With centre z
      // 10 and depth 40 the ground runs from -10 to 30: a drop centred at z -9 is on it and one at
      // -11 is not.
      const bool onGround = std::abs(v.center.x - d.ground.center.x) < d.ground.size.x / 2 &&
                            std::abs(v.center.z - d.ground.center.z) < d.ground.size.y / 2;
      EXPECT_FALSE(onGround) << "a drop lies where the ground ends";
      EXPECT_LT(marks->GetChild(i).Position().y, 0) << "its pit lies below the road";
      // A wall counts as closing the edge when it is near the drop in z and wider than half of it.
      // For a drop 20 wide and 2 deep, that is a wall whose centre is less than 3 m away in z and
      // whose x size is over 10. The wall's own x position plays no part.
      for (const BoxSpec& wall : d.walls)
        EXPECT_FALSE(std::abs(wall.center.z - v.center.z) < v.size.z / 2 + 2 && wall.size.x > v.size.x / 2)
            << wall.name << " walls the edge off";
    }
    platform::Time::Reset();
  }
  EXPECT_GT(volumes, 0) << "the shipped levels have fail volumes to check";
}

TEST(ShippedLevels, TheFirstLevelIsAStraightDriveIntoASpotAhead) {
  std::string error;
  const auto level = LevelTemplate::Load("Levels/Level001", error);
  ASSERT_TRUE(level) << error;
  const LevelData& d = level->Data();
  ASSERT_EQ(d.parkSpots.size(), 1u);
  // The spot may lie from 18 to 22 m along +z but at most 1 cm to the side, and the equal headings
  // below mean the car arrives without having to turn.
  const platform::Vec3 ahead = d.parkSpots[0].center - d.start.position;
  EXPECT_NEAR(ahead.x, 0, 0.01);
  EXPECT_NEAR(ahead.z, 20, 2);
  EXPECT_EQ(d.start.heading, d.parkSpots[0].heading);
}

// Every error names the file and the field at fault.
TEST(LevelFiles, MalformedLevelsAreRejectedNamingTheField) {
  // In these nested braces a list whose elements are all pairs starting with a string becomes a
  // JSON object, and other lists become arrays. The extra pair of braces round a spot or a car
  // therefore makes an array holding one object.
  const json base = {{"start", {{"position", {0, 0, 0}}}},
                     {"parkSpots", {{{"center", {0, 0, 20}}, {"size", {3, 6}}}}},
                     {"parkedCars", {{{"car", "car_basic"}, {"position", {4, 0, 20}}}}}};
  // `spoil` edits a copy of the base document, and `field` is the path the error must give, with
  // list indices counted from 0.
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    const char* field;
  } cases[] = {
      {"no park spot", [](json& d) { d["parkSpots"] = json::array(); }, "parkSpots"},
      {"park spots missing", [](json& d) { d.erase("parkSpots"); }, "parkSpots"},
      {"resolution below 1",
       [](json& d) {
         // Zero is the nearest whole number below the smallest resolution allowed, so it tests the
         // edge of the range.
         d["parking"] = {{"resolution", 0}};
       },
       "parking.resolution"},
      {"a missing car", [](json& d) { d["parkedCars"][0]["car"] = "no_such_car"; }, "parkedCars[0].car"},
      {"a car id leaving the folder", [](json& d) { d["parkedCars"][0]["car"] = "../LevelInfo"; },
       "parkedCars[0].car"},
      {"a missing traffic car",
       [](json& d) {
         // The first car exists and the second does not, so the error has to carry the index 1 and
         // not merely name the list.
         d["traffic"] = {{{"start", {0, 0, 0}}, {"end", {1, 0, 0}}, {"cars", {"car_basic", "ghost"}}}};
       },
       "traffic[0].cars[1]"},
      {"an unknown field", [](json& d) { d["parkSpots"][0]["sise"] = 1; }, "parkSpots[0].sise"},
      {"an unknown top-level field", [](json& d) { d["parkspots"] = 1; }, "parkspots"},
      {"threshold above 1", [](json& d) { d["successThreshold"] = 1.5; }, "successThreshold"},
      {"duration below one sample", [](json& d) { d["successDuration"] = 0; }, "successDuration"},
      {"a flat spot",
       [](json& d) {
         d["parkSpots"][0]["size"] = {3, 0};
       },
       "parkSpots[0].size"},
      {"a spot without a centre", [](json& d) { d["parkSpots"][0].erase("center"); }, "parkSpots[0].center"},
      {"start not a pose", [](json& d) { d["start"] = 3; }, "start"},
      {"an unknown enum name", [](json& d) { d["npcLocation"] = "Behind"; }, "npcLocation"},
      {"traffic waits below zero",
       [](json& d) {
         // Both values are fine alone. Together the shortest wait would be 2 - 3 = -1, and the
         // error is laid on the variance.
         d["traffic"] = {
             {{"start", {0, 0, 0}}, {"end", {1, 0, 0}}, {"spawnPeriod", 2}, {"spawnPeriodVariance", 3}}};
       },
       "traffic[0].spawnPeriodVariance"},
      {"an obstacle without a kind",
       [](json& d) {
         d["obstacles"] = {{{"center", {0, 1, 5}}, {"size", {1, 1, 1}}}};
       },
       "obstacles[0].kind"},
      {"a bad colour",
       [](json& d) {
         d["ground"] = {{"colour", "#12"}};
       },
       "ground.colour"},
      {"a fail volume that does not say what it is",
       [](json& d) {
         d["failVolumes"] = {{{"center", {0, 1, -9}}, {"size", {8, 2, 2}}}};
       },
       "failVolumes[0].kind"},
      {"a drop on plain road",
       [](json& d) {
         // This ground covers z from -10 to 30 and x from -15 to 15, so a drop centred at z -9 has
         // road under it. The kind is given, which leaves the position as the thing at fault.
         d["ground"] = {{"center", {0, 0, 10}}, {"size", {30, 40}}};
         d["failVolumes"] = {{{"center", {0, 1, -9}}, {"size", {8, 2, 2}}, {"kind", "Drop"}}};
       },
       "failVolumes[0].center"},
  };
  for (const Case& c : cases) {
    // A fresh copy per case keeps one case's damage from reaching the next.
    json doc = base;
    c.spoil(doc);
    std::string error;
    EXPECT_FALSE(LevelTemplate::FromJson(doc, "data/Levels/Bad.json", error)) << c.what;
    // rfind with position 0 matches at the very start or not at all, so this is a prefix test. The
    // closing colon and space make the field path match in full: an error about
    // "parkSpots[0].size" would not pass for "parkSpots".
    EXPECT_EQ(error.rfind("data/Levels/Bad.json: " + std::string(c.field) + ": ", 0), 0u)
        << c.what << ": " << error;
  }
  std::string error;
  // The unspoiled base has to load, or the cases above could be rejected for a reason they all
  // share.
  EXPECT_TRUE(LevelTemplate::FromJson(base, "data/Levels/Good.json", error)) << error;
}

// Lists too long to load or step, and numbers that make a level that cannot
// be won, are refused quickly and by name.
TEST(LevelFiles, HugeListsAndAbsurdValuesAreRejectedNamingTheField) {
  const json base = {{"start", {{"position", {0, 0, 0}}}},
                     {"parkSpots", {{{"center", {0, 0, 20}}, {"size", {3, 6}}}}}};
  const json wall = {{"center", {5, 1, 5}}, {"size", {1, 2, 1}}};
  const json spot = base["parkSpots"][0];
  // The vector's count constructor makes n copies of the item, and the json constructor turns the
  // vector into an array. The copies are identical on purpose: the length alone must cause the
  // refusal.
  auto many = [](const json& item, size_t n) { return json(std::vector<json>(n, item)); };
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    const char* field;
  } cases[] = {
      {"100,000 identical walls", [&](json& d) { d["walls"] = many(wall, 100000); }, "walls"},
      {"10,000 identical spots", [&](json& d) { d["parkSpots"] = many(spot, 10000); }, "parkSpots"},
      {"too many colliders in all",
       [&](json& d) {
         // 2,000 + 2,000 + 500 makes 4,500 entries. The expected name is "(document)" and not one
         // of the lists, since it is their sum that goes over the limit.
         d["walls"] = many(wall, 2000);
         d["props"] = many(wall, 2000);
         d["pavements"] = many(wall, 500);
       },
       "(document)"},
      {"a spot 3e38 m away",
       [](json& d) {
         // 3e38 still fits in a float, whose largest value is about 3.4e38, so a check for
         // infinity would let it through and a real distance limit is needed.
         d["parkSpots"][0]["center"] = {0, 0, 3e38};
       },
       "parkSpots[0].center"},
      {"a spot 1e-30 m wide",
       [](json& d) {
         // The width is above zero and a float can hold it, so a test for a positive size is not
         // enough to refuse it.
         d["parkSpots"][0]["size"] = {1e-30, 6};
       },
       "parkSpots[0].size"},
      {"a start 1e6 m up",
       [](json& d) {
         d["start"]["position"] = {0, 1e6, 0};
       },
       "start.position"},
      {"a start 500 m up",
       [](json& d) {
         // 500 m is refused as a height although a spot 9,999 m away along z loads at the end of
         // this test, so the two directions have different limits.
         d["start"]["position"] = {0, 500, 0};
       },
       "start.position"},
      {"a wall as big as a country",
       [&](json& d) {
         d["walls"] = {{{"center", {0, 0, 0}}, {"size", {1e6, 1, 1}}}};
       },
       "walls[0].size"},
      {"a coin far away",
       [](json& d) {
         // The coordinate is negative, so the limit has to apply to its distance from zero and not
         // just to large positive values.
         d["coins"] = {{{"position", {-2e4, 0, 0}}}};
       },
       "coins[0].position"},
  };
  for (const Case& c : cases) {
    json doc = base;
    c.spoil(doc);
    std::string error;
    EXPECT_FALSE(LevelTemplate::FromJson(doc, "data/Levels/Bad.json", error)) << c.what;
    EXPECT_EQ(error.rfind("data/Levels/Bad.json: " + std::string(c.field) + ": ", 0), 0u)
        << c.what << ": " << error;
  }
  // Right at the caps still loads.
  json full = base;
  // One spot comes on top of the full list of walls, so a cap on the total must leave room for at
  // least kMaxListEntries + 1 entries.
  full["walls"] = many(wall, LevelTemplate::kMaxListEntries);
  full["parkSpots"][0]["center"] = {0, 0, 9999};
  std::string error;
  EXPECT_TRUE(LevelTemplate::FromJson(full, "data/Levels/Full.json", error)) << error;
}

TEST(LevelFiles, MalformedCarsAreRejectedNamingTheField) {
  std::string error;
  // The cases spoil a real shipped car, so they follow its content: some of them need the zone FR,
  // a third wheel and a drive force to be there to remove or change.
  const auto shipped = platform::Resources::LoadJson(CarTemplate::ResourcePath("car_basic"), error);
  ASSERT_TRUE(shipped) << error;
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    const char* field;
  } cases[] = {
      {"a zone marker missing", [](json& d) { d["zones"].erase("FR"); }, "zones.FR"},
      {"an unknown zone",
       [](json& d) {
         d["zones"]["XX"] = {0, 0, 0};
       },
       "zones.XX"},
      {"two wheels",
       [](json& d) {
         // The new array is built from copies of the first two wheels before it is assigned, so
         // reading from the list it replaces is fine.
         d["wheels"] = json::array({d["wheels"][0], d["wheels"][1]});
       },
       "wheels"},
      {"a wheel without radius", [](json& d) { d["wheels"][2].erase("radius"); }, "wheels[2].radius"},
      {"no mass", [](json& d) { d["mass"] = 0; }, "mass"},
      {"a flat body",
       [](json& d) {
         d["body"]["size"] = {1.8, 0, 4};
       },
       "body.size"},
      {"a camera of its own", [](json& d) { d["camera"] = json::object(); }, "camera"},
      {"no drive force", [](json& d) { d["vehicle"].erase("maxDriveForce"); }, "vehicle.maxDriveForce"},
      {"a hinge without axis",
       [](json& d) {
         // An axis of length zero gives no direction to turn about. The other hinge fields are
         // filled in so that the axis is what gets named.
         d["hinged"] = {
             {"size", {1, 1, 1}}, {"offset", {0, 1, -3}}, {"anchor", {0, 1, -2}}, {"axis", {0, 0, 0}}};
       },
       "hinged.axis"},
      {"a shape too round",
       [](json& d) {
         d["shape"] = {{"roundness", 1.5}};
       },
       "shape.roundness"},
      {"a cabin off the body",
       [](json& d) {
         d["shape"] = {{"cabin", {{"length", 0.6}, {"position", 0.3}}}};
       },
       "shape.cabin.position"},
      {"a cabin without length",
       [](json& d) {
         d["shape"] = {{"cabin", {{"height", 0.5}}}};
       },
       "shape.cabin.length"},
      {"glass with no roof left",
       [](json& d) {
         // The two halves add up to 1 and leave nothing for the roof. Each value is possible
         // alone, and the error goes to the rear window.
         d["shape"] = {{"windscreen", 0.5}, {"rearWindow", 0.5}};
       },
       "shape.rearWindow"},
      {"an unknown shape field",
       [](json& d) {
         d["shape"] = {{"wings", true}};
       },
       "shape.wings"},
      {"ribs as text",
       [](json& d) {
         d["shape"] = {{"trailerRibs", "ten"}};
       },
       "shape.trailerRibs"},
  };
  for (const Case& c : cases) {
    json doc = *shipped;
    c.spoil(doc);
    EXPECT_FALSE(CarTemplate::FromJson(doc, "data/cars/bad.json", error)) << c.what;
    EXPECT_EQ(error.rfind("data/cars/bad.json: " + std::string(c.field) + ": ", 0), 0u)
        << c.what << ": " << error;
  }
}

// A data root of its own, laid out file by file.
class DataRoot : public ::testing::Test {
 protected:
  // The folder carries the test's name, so tests of this fixture do not share files. It is cleared
  // first because a run that was cut short may have left files behind, and stray files would
  // change the catalogue errors.
  void SetUp() override {
    dir = std::filesystem::path(::testing::TempDir()) /
          ("kerbside_levels_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "cars");
    std::filesystem::copy_file(std::filesystem::path(shipped) / "cars/car_basic.json",
                               dir / "cars/car_basic.json");
    platform::Resources::SetDataRoot(dir.string());
  }
  void TearDown() override {
    // The shipped root goes back before the folder is deleted, so the resource root doesn't point
    // at a folder that is gone and later tests read the shipped data again.
    platform::Resources::SetDataRoot(shipped);
    std::filesystem::remove_all(dir);
  }
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((dir / rel).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // Write returns. Writing a path again replaces its old content.
    std::ofstream(dir / rel) << text;
  }
  std::string File(const std::string& rel) const { return (dir / rel).string(); }

  // Read while the fixture is being constructed, which is before SetUp switches the root. Reading
  // it any later would give the temporary folder, and TearDown would restore the wrong root.
  const std::string shipped = platform::Resources::DataRoot();
  std::filesystem::path dir;
  const std::string level =
      R"({"start": {"position": [0, 0, 0]}, "parkSpots": [{"center": [0, 0, 9], "size": [3, 6]}]})";
};

TEST_F(DataRoot, CatalogueCountsMustMatchTheShippedFiles) {
  // The counts give four errors: normal level 2 is missing, level 3 is beyond the count of 2,
  // truck level 1 is missing, and a truck count above 0 needs the truck's car. The VIP count of 0
  // asks for no files.
  Write("LevelInfo.json", R"({"LevelCount": 2, "VipLevelCount": 0, "TruckLevelCount": 1, "LastUpdated": 5})");
  Write("Levels/Level001.json", level);
  Write("Levels/Level003.json", level);  // beyond the count
  Write("Levels/notes.json", "{}");      // not a level name: ignored
  const auto errors = ValidateLevelCatalogue();
  const auto has = [&](const std::string& text) {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& e) { return e.find(text) != e.npos; });
  };
  EXPECT_TRUE(has(File("Levels/Level002.json") + ": counted in the catalogue but missing"));
  EXPECT_TRUE(has(File("Levels/Level003.json") + ": shipped but beyond"));
  EXPECT_TRUE(has(File("Truck_Levels/Level001.json")));
  EXPECT_TRUE(has(File("cars/Truck.json") + ": the truck levels need this car"));
  // The exact total shows that nothing else is reported, such as the ignored notes.json or the
  // sound Level001.json.
  EXPECT_EQ(errors.size(), 4u);
}

TEST_F(DataRoot, BrokenFilesNameTheirFile) {
  struct Case {
    const char* what;
    const char* info;
    const char* expected;
  } cases[] = {
      {"not JSON", "{\"LevelCount\": ", ": not valid JSON"},
      {"a number past a double", "{\"LevelCount\": 1e400}", ": not valid JSON"},
      {"no normal level", R"({"LevelCount": 0, "VipLevelCount": 0, "TruckLevelCount": 0})", ": LevelCount: "},
      {"a negative time", R"({"LevelCount": 1, "VipLevelCount": 0, "TruckLevelCount": 0, "LastUpdated": -1})",
       ": LastUpdated: "},
      {"an unknown field", R"({"LevelCount": 1, "VipLevelCount": 0, "TruckLevelCount": 0, "Levels": 1})",
       ": Levels: "},
  };
  for (const Case& c : cases) {
    Write("LevelInfo.json", c.info);
    const auto errors = ValidateLevelCatalogue();
    // No level files are written here, even for cases whose LevelCount is 1. A single error
    // therefore means that a broken catalogue is reported alone, without going on to the missing
    // files. The size must also be known before errors[0] is read.
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_EQ(errors[0].rfind(File("LevelInfo.json") + c.expected, 0), 0u) << c.what << ": " << errors[0];
  }
}

TEST_F(DataRoot, AMalformedCarNamedByALevelReportsTheCarsOwnField) {
  // The car file holds nothing but an id, so loading it fails at its body. The level's error must
  // carry both places: the entry that names the car, and the field inside the car's own file.
  Write("cars/wreck.json", R"({"id": "wreck"})");
  Write("Levels/Level001.json",
        R"({"start": {"position": [0, 0, 0]}, "parkSpots": [{"center": [0, 0, 9], "size": [3, 6]}],
            "parkedCars": [{"car": "wreck", "position": [4, 0, 9]}]})");
  std::string error;
  EXPECT_FALSE(LevelTemplate::Load("Levels/Level001", error));
  EXPECT_NE(error.find(File("Levels/Level001.json") + ": parkedCars[0].car: "), std::string::npos) << error;
  EXPECT_NE(error.find(File("cars/wreck.json") + ": body: missing"), std::string::npos) << error;
}

// Three digits is a minimum width, not a limit: 1 is padded to 001 and 12 to 012, while 1000 keeps
// all four digits.
TEST(LevelInfoPaths, NumbersHaveAtLeastThreeDigits) {
  EXPECT_EQ(LevelInfo::TemplatePath("Levels", 1), "Levels/Level001");
  EXPECT_EQ(LevelInfo::TemplatePath("Truck_Levels", 12), "Truck_Levels/Level012");
  EXPECT_EQ(LevelInfo::TemplatePath("Levels", 1000), "Levels/Level1000");
}

}  // namespace
}  // namespace gameplay
