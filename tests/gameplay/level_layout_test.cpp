// Every shipped level can be laid out as drawn: its spots lie on the ground
// inside the boundary walls and clear of each other, the car starts on free
// ground, and every fail volume says what it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gameplay/level_info.h"
#include "gameplay/level_template.h"
#include "platform/base/resources.h"

namespace gameplay {
namespace {

using nlohmann::json;
using platform::Vec2;

// Headings are in degrees and the standard sine and cosine take radians, so angles are multiplied
// by this first.
constexpr float kDegrees = 3.14159265f / 180;
// Spots that merely touch, or a start on a wall's face, are not faults.
constexpr float kSlack = 0.01f;

// A footprint on the ground (x, z): a rectangle turned by a heading about y.
struct Rect {
  Vec2 center;
  Vec2 half;  // along its own right (x) and forward (z)
  float heading = 0;

  // At heading 0 right is +x and forward is +z. At 90 forward becomes +x and right becomes -z, so
  // a growing heading turns from +z towards +x.
  Vec2 Right() const { return {std::cos(heading * kDegrees), -std::sin(heading * kDegrees)}; }
  Vec2 Forward() const { return {std::sin(heading * kDegrees), std::cos(heading * kDegrees)}; }
  // The corners go round the rectangle in order: front right, back right, back left, front left.
  std::array<Vec2, 4> Corners() const {
    const Vec2 r = Right() * half.x, f = Forward() * half.y;
    return {center + r + f, center + r - f, center - r - f, center - r + f};
  }
  // Projects the point on the rectangle's own axes, so a turned rectangle needs no special case.
  // The slack shrinks the rectangle: with a half width of 1 a point counts as inside up to 0.99,
  // and one on the face is outside.
  bool Contains(Vec2 p) const {
    const Vec2 d = p - center;
    return std::abs(Dot(d, Right())) < half.x - kSlack && std::abs(Dot(d, Forward())) < half.y - kSlack;
  }
  static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

// Drops the height and keeps world z in the y of the result, so every Vec2 y in these checks is a
// z coordinate.
Vec2 Flat(platform::Vec3 v) { return {v.x, v.z}; }

Rect Footprint(const ParkSpotSpec& s) { return {Flat(s.center), s.size * 0.5f, s.heading}; }
Rect Footprint(const BoxSpec& b) { return {Flat(b.center), Vec2{b.size.x, b.size.z} * 0.5f, b.heading}; }

// Separating axes: the rectangles overlap by more than the slack on every axis.
bool Overlap(const Rect& a, const Rect& b) {
  // Two rectangles are apart exactly when their shadows are apart along one of their edge
  // directions, so these four axes are enough and a single gap settles it.
  for (const Vec2 axis : {a.Right(), a.Forward(), b.Right(), b.Forward()}) {
    // The bounds start beyond any real coordinate, so the first corner replaces them. Index 0
    // holds the shadow of a and index 1 that of b.
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    int i = 0;
    for (const Rect* r : {&a, &b}) {
      for (const Vec2 c : r->Corners()) {
        lo[i] = std::min(lo[i], Rect::Dot(c, axis));
        hi[i] = std::max(hi[i], Rect::Dot(c, axis));
      }
      ++i;
    }
    // The shared length is the lower of the two ends minus the higher of the two starts. Shadows
    // from -1.5 to 1.5 and from 3.5 to 6.5 give 1.5 - 3.5 = -2, a gap; rectangles that just touch
    // give 0 and also count as apart.
    if (std::min(hi[0], hi[1]) - std::max(lo[0], lo[1]) <= kSlack) return false;
  }
  return true;
}

bool OnGround(const GroundSpec& g, Vec2 p) {
  // Here the slack widens the area, so a corner right on the ground's edge is still on it. The
  // ground has no heading, which makes a plain comparison per axis enough.
  return std::abs(p.x - g.center.x) <= g.size.x / 2 + kSlack &&
         std::abs(p.y - g.center.z) <= g.size.y / 2 + kSlack;
}

// A wall is a boundary by its name alone: "Boundary0" is one and "Hedge" is not.
bool IsBoundary(const BoxSpec& wall) { return wall.name.rfind("Boundary", 0) == 0; }

// Whether a point lies on the ground's side of a boundary wall's inner face.
bool InsideBoundary(const BoxSpec& wall, const GroundSpec& g, Vec2 p) {
  const Rect w = Footprint(wall);
  // The thinner side of the wall gives the direction across it. A wall 0.5 by 40 is crossed along
  // its right axis, and `thin` is then 0.25, the distance from its middle to its face.
  const bool acrossX = w.half.x < w.half.y;
  const Vec2 axis = acrossX ? w.Right() : w.Forward();
  const float thin = acrossX ? w.half.x : w.half.y;
  // The sign makes distances towards the ground's centre positive. For a wall at x 9 and ground
  // centred at x 0 it is -1, so a point at x 6.5 scores 2.5 and is inside, while one at 9.5 scores
  // -0.5 and is not. The wall's length is not considered, as if it ran on without end.
  const float side = Rect::Dot(Flat(g.center) - w.center, axis) < 0 ? -1.f : 1.f;
  return side * Rect::Dot(p - w.center, axis) >= thin - kSlack;
}

std::string Name(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// What is wrong with a level's layout, one line each.
std::vector<std::string> LayoutFaults(const LevelTemplate& level) {
  const LevelData& d = level.Data();
  std::vector<std::string> faults;
  for (size_t i = 0; i < d.parkSpots.size(); ++i) {
    const Rect spot = Footprint(d.parkSpots[i]);
    const std::string name = Name("parkSpots", i);
    for (const Vec2 c : spot.Corners()) {
      if (!OnGround(d.ground, c)) {
        faults.push_back(name + ": reaches off the ground");
        // One corner off the ground is enough; stopping here gives one line per spot, not up to
        // four.
        break;
      }
    }
    for (const BoxSpec& wall : d.walls) {
      if (!IsBoundary(wall)) continue;
      const auto corners = spot.Corners();
      if (!std::all_of(corners.begin(), corners.end(),
                       [&](Vec2 c) { return InsideBoundary(wall, d.ground, c); }))
        faults.push_back(name + ": reaches past the boundary wall " + wall.name);
    }
    // Comparing with earlier spots alone takes each pair once and reports it under the later spot.
    for (size_t j = 0; j < i; ++j)
      if (Overlap(spot, Footprint(d.parkSpots[j])))
        faults.push_back(name + ": overlaps " + Name("parkSpots", j));
  }
  // The start is tested as a single point, without the size of the player's car.
  const Vec2 start = Flat(d.start.position);
  if (!OnGround(d.ground, start)) faults.push_back("start: off the ground");
  const auto boxes = [&](const char* list, const std::vector<BoxSpec>& items) {
    for (size_t i = 0; i < items.size(); ++i)
      if (Footprint(items[i]).Contains(start)) faults.push_back("start: inside " + Name(list, i));
  };
  boxes("walls", d.walls);
  boxes("props", d.props);
  for (size_t i = 0; i < d.parkedCars.size(); ++i) {
    const ParkedCarSpec& p = d.parkedCars[i];
    const CarTemplate* car = level.Car(p.car);
    if (!car) continue;
    const CarBodySpec& body = car->Data().body;
    // This rectangle sits at the origin and serves to turn the body's offset: its right and
    // forward axes carry the offset from the car's frame to the ground. At heading 90 an offset of
    // 1 forward moves the body 1 along +x.
    const Rect shape{{}, Vec2{body.size.x, body.size.z} * 0.5f, p.placement.heading};
    // The body's centre sits at its offset in the car's own frame.
    const Rect footprint{
        Flat(p.placement.position) + shape.Right() * body.offset.x + shape.Forward() * body.offset.z,
        shape.half, shape.heading};
    if (footprint.Contains(start)) faults.push_back("start: inside " + Name("parkedCars", i));
  }
  return faults;
}

// The loader gives a fail volume without a kind a default; the file itself must name it.
std::vector<std::string> UnnamedFailVolumes(const json& doc) {
  std::vector<std::string> faults;
  const auto it = doc.find("failVolumes");
  // A level without fail volumes has nothing to name, so a missing list is no fault.
  if (it == doc.end() || !it->is_array()) return faults;
  for (size_t i = 0; i < it->size(); ++i)
    if (!(*it)[i].is_object() || !(*it)[i].contains("kind"))
      faults.push_back(Name("failVolumes", i) + ": says not what it is (no kind)");
  return faults;
}

TEST(LevelLayout, EveryShippedLevelIsLaidOutSoundly) {
  std::string error;
  const auto info = LevelInfo::Load(error);
  ASSERT_TRUE(info) << error;
  const std::pair<const char*, int> folders[] = {{LevelInfo::kNormalFolder, info->LevelCount},
                                                 {LevelInfo::kVipFolder, info->VipLevelCount},
                                                 {LevelInfo::kTruckFolder, info->TruckLevelCount}};
  int checked = 0;
  for (const auto& [folder, count] : folders) {
    // The counter goes up in the loop header, so a level that fails to load and is skipped by
    // `continue` is counted too.
    for (int n = 1; n <= count; ++n, ++checked) {
      const std::string path = LevelInfo::TemplatePath(folder, n);
      const std::string file = platform::Resources::FilePath(path);
      // The raw document is read as well as the template because the check for kinds looks at what
      // the file itself says.
      const auto doc = platform::Resources::LoadJson(path, error);
      ASSERT_TRUE(doc) << error;
      for (const std::string& fault : UnnamedFailVolumes(*doc)) ADD_FAILURE() << file << ": " << fault;
      const auto level = LevelTemplate::Load(path, error);
      if (!level) {
        ADD_FAILURE() << error;
        continue;
      }
      for (const std::string& fault : LayoutFaults(*level)) ADD_FAILURE() << file << ": " << fault;
    }
  }
  EXPECT_GE(checked, 30);
}

// The checks find each fault in a small level made to have it.
TEST(LevelLayout, EachFaultIsFoundAndNamed) {
  // The ground spans x -10 to 10 and z -10 to 30, the spots lie at x -1.5 to 1.5 and 3.5 to 6.5,
  // and the boundary wall's inner face is at x 8.75. The cases are measured against these numbers,
  // so moving anything here can change which faults they cause.
  const json good = {
      {"start", {{"position", {0, 0, 0}}}},
      {"ground", {{"center", {0, 0, 10}}, {"size", {20, 40}}}},
      {"parkSpots", {{{"center", {0, 0, 12}}, {"size", {3, 6}}}, {{"center", {5, 0, 12}}, {"size", {3, 6}}}}},
      {"walls",
       {{{"name", "Boundary0"}, {"center", {9, 0.6, 10}}, {"size", {0.5, 1.2, 40}}},
        {{"name", "Hedge"}, {"center", {-5, 0.5, 4}}, {"size", {2, 1, 2}}}}},
      {"parkedCars", {{{"car", "car_basic"}, {"position", {-5, 0, 12}}}}},
      {"failVolumes", {{{"center", {0, -1, -11}}, {"size", {20, 2, 2}}, {"kind", "Drop"}}}},
  };
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    const char* fault;
  } cases[] = {
      {"a spot hanging over the ground's end",
       [](json& d) {
         // The spot now reaches from z 25 to 31, past the ground's end at 30.
         d["parkSpots"][1]["center"] = {0, 0, 28};
       },
       "parkSpots[1]: reaches off the ground"},
      {"a spot through the boundary wall",
       [](json& d) {
         // The spot's far edge is at x 9.5, past the wall's face at 8.75 but short of the ground's
         // edge at 10, so one rule is broken and not two.
         d["parkSpots"][1]["center"] = {8, 0, 12};
       },
       "parkSpots[1]: reaches past the boundary wall Boundary0"},
      {"spots overlapping once one is turned",
       [](json& d) {
         // Turned, the spot covers x 1 to 7 and z 14.5 to 17.5 and cuts 0.5 m into the corner of
         // the first. Unturned it would start at x 2.5 and stay clear, so the case fails if
         // headings are ignored.
         d["parkSpots"][1]["heading"] = 90;
         d["parkSpots"][1]["center"] = {4, 0, 16};
       },
       "parkSpots[1]: overlaps parkSpots[0]"},
      {"the start off the ground",
       [](json& d) {
         d["start"]["position"] = {0, 0, -12};
       },
       "start: off the ground"},
      {"the start inside a wall",
       [](json& d) {
         d["start"]["position"] = {-5.5, 0, 4.5};
       },
       "start: inside walls[1]"},
      {"the start inside a prop turned across it",
       [](json& d) {
         // Turned by 90 the prop covers x -3 to 3, which takes in the start at x 2. Without the
         // turn it would reach just 0.2 m to either side.
         d["props"] = {{{"center", {0, 0.5, 0}}, {"size", {0.4, 1, 6}}, {"heading", 90}}};
         d["start"]["position"] = {2, 0, 0};
       },
       "start: inside props[0]"},
      {"the start inside a parked car",
       [](json& d) {
         d["start"]["position"] = {-5, 0, 13.5};
       },
       "start: inside parkedCars[0]"},
      {"a fail volume without its kind", [](json& d) { d["failVolumes"][0].erase("kind"); },
       "failVolumes[0]: says not what it is (no kind)"},
  };
  const auto faults = [](const json& doc) {
    std::vector<std::string> all = UnnamedFailVolumes(doc);
    std::string error;
    json loadable = doc;
    // Kinds are filled in on a copy, after the original has been checked for them. The case that
    // erases its kind is thus still reported, and the layout checks run on a document that names
    // them all.
    for (json& v : loadable["failVolumes"]) v["kind"] = "Drop";
    const auto level = LevelTemplate::FromJson(loadable, "data/Levels/Fixture.json", error);
    EXPECT_TRUE(level) << error;
    if (level)
      for (const std::string& f : LayoutFaults(*level)) all.push_back(f);
    return all;
  };
  // The unspoiled document must give no faults, so that whatever a case reports comes from its own
  // change.
  EXPECT_EQ(faults(good), std::vector<std::string>{});
  for (const Case& c : cases) {
    json doc = good;
    c.spoil(doc);
    // Compares the whole list, so a case must cause its one fault and no other.
    EXPECT_EQ(faults(doc), std::vector<std::string>{c.fault}) << c.what;
  }
}

}  // namespace
}  // namespace gameplay
