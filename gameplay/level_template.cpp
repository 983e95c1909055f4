// Reading and validating level files.
#include "gameplay/level_template.h"

#include <cmath>
#include <utility>

#include "platform/base/json_read.h"
#include "platform/base/resources.h"

namespace gameplay {

using platform::JsonReader;
using platform::Vec2;
using platform::Vec3;

namespace {

// An absent field yields the fallback with no error, so a caller that needs the field must test
// Has itself. The match is exact and case-sensitive. An unknown text is reported with the accepted
// names, for example "'Back' is none of Forward, Reverse"; the fallback returned then only lets
// reading go on.
template <class E>
E ReadEnum(JsonReader& r, const std::string& field, std::initializer_list<std::pair<const char*, E>> names,
           E fallback) {
  if (!r.Has(field)) return fallback;
  const std::string text = r.String(field);
  for (const auto& [name, value] : names)
    if (text == name) return value;
  std::string known;
  for (const auto& [name, value] : names) known += std::string(known.empty() ? "" : ", ") + name;
  r.Fail(field, "'" + text + "' is none of " + known);
  return fallback;
}

// Far beyond any level that can be driven; a larger number makes a level that
// cannot be won and a physics world that crawls.
constexpr float kMaxDistance = 10000;
constexpr float kMinSide = 0.001f;
constexpr float kMaxStartHeight = 100;

// Both ends are included. A NaN fails the comparisons and gives false, so checks written as
// !Within(...) refuse it, while a test such as v <= 0 would let it through.
bool Within(float v, float lo, float hi) { return v >= lo && v <= hi; }

// A point of the level, no further than kMaxDistance from the origin on any axis.
Vec3 Place(JsonReader& r, const std::string& field, Vec3 fallback = {}, bool required = true) {
  const Vec3 v = r.Vector3(field, fallback, required);
  if (r.Ok() && !(Within(v.x, -kMaxDistance, kMaxDistance) && Within(v.y, -kMaxDistance, kMaxDistance) &&
                  Within(v.z, -kMaxDistance, kMaxDistance)))
    r.Fail(field, "lies more than 10000 m from the origin");
  return v;
}

// Two tests give two messages: a side of 0 or -2 is told to be above 0, while 0.0005 passes the
// first test and fails the second against kMinSide. The r.Ok() in the second keeps a side of 0
// from being reported twice.
Vec3 PositiveVec3(JsonReader& r, const std::string& field, Vec3 fallback, bool required = true) {
  const Vec3 v = r.Vector3(field, fallback, required);
  if (r.Ok() && (v.x <= 0 || v.y <= 0 || v.z <= 0)) r.Fail(field, "every side must be above 0");
  if (r.Ok() && !(Within(v.x, kMinSide, kMaxDistance) && Within(v.y, kMinSide, kMaxDistance) &&
                  Within(v.z, kMinSide, kMaxDistance)))
    r.Fail(field, "every side must be from 0.001 to 10000 m");
  return v;
}

Vec2 PositiveVec2(JsonReader& r, const std::string& field, Vec2 fallback, bool required = true) {
  const Vec2 v = r.Vector2(field, fallback, required);
  if (r.Ok() && (v.x <= 0 || v.y <= 0)) r.Fail(field, "both sides must be above 0");
  if (r.Ok() && !(Within(v.x, kMinSide, kMaxDistance) && Within(v.y, kMinSide, kMaxDistance)))
    r.Fail(field, "both sides must be from 0.001 to 10000 m");
  return v;
}

// The entries of a list, refused past LevelTemplate::kMaxListEntries.
std::vector<JsonReader> CappedArray(JsonReader& r, const std::string& field, bool required) {
  std::vector<JsonReader> items = r.Array(field, required);
  // Clearing an oversized list means that none of its entries is parsed. Callers then see an empty
  // list, so they must look at Ok before taking it to be empty in the file.
  if (items.size() > LevelTemplate::kMaxListEntries) {
    r.Fail(field, "has " + std::to_string(items.size()) + " entries; a level takes at most " +
                      std::to_string(LevelTemplate::kMaxListEntries));
    items.clear();
  }
  return items;
}

// A standing lane or mover would never arrive: its trip has no duration.
float Speed(JsonReader& r, const std::string& field, float fallback) {
  // The limits apply just to a speed given in the file; an absent one returns the fallback
  // unchecked. Accepted values are above 0 and up to 100 inclusive.
  const bool had = r.Has(field);
  const float v = r.Float(field, fallback, false);
  if (had && r.Ok() && v <= 0) {
    r.Fail(field, "must be above 0");
    return fallback;
  }
  if (had && r.Ok() && v > 100) {
    r.Fail(field, "must be at most 100");
    return fallback;
  }
  return v;
}

// The fields of a box, for records that are a box plus more.
void ReadBoxFields(JsonReader& r, BoxSpec& b) {
  // Does not call OnlyFields, because each caller has its own set: an obstacle carries kind and
  // maxAngle next to the box fields. Name, heading and colour may be left out.
  b.name = r.String("name", b.name, false);
  b.center = Place(r, "center");
  b.size = PositiveVec3(r, "size", b.size);
  b.heading = r.Float("heading", 0, false);
  b.colour = r.Colour("colour", b.colour, false);
}

// Takes the reader by value so that it serves both ReadList, which passes a named item, and a
// temporary such as b.Child("arm"), which could not bind to a non-const reference.
BoxSpec ReadBox(JsonReader r) {
  r.OnlyFields({"name", "center", "size", "heading", "colour"});
  BoxSpec b;
  ReadBoxFields(r, b);
  return b;
}

VolumeSpec ReadVolume(JsonReader r) {
  r.OnlyFields({"center", "size", "heading"});
  VolumeSpec v;
  v.center = Place(r, "center");
  v.size = PositiveVec3(r, "size", v.size);
  v.heading = r.Float("heading", 0, false);
  return v;
}

// Calls read once for each entry and keeps the file's order. The list itself is optional, as
// CappedArray is told that the field is not required.
template <class T, class F>
std::vector<T> ReadList(JsonReader& r, const std::string& field, F read) {
  std::vector<T> out;
  for (JsonReader item : CappedArray(r, field, false)) out.push_back(read(item));
  return out;
}

}  // namespace

// Fills one LevelTemplate from one reader. Errors are not returned but collect in the reader, so
// the level may be half filled after Read and counts only if the reader is still Ok. Holds
// references to both, which must outlive it. Read is to be called once: park spots are appended,
// so a second call would double them.
class LevelReader {
 public:
  LevelReader(LevelTemplate& level, JsonReader& r) : m_Level(level), m_R(r) {}

  // The order of steps matters in two places: the ground must be read before the fail volumes,
  // whose drop check uses its centre and size, and the collider total must come after the lists it
  // adds up. Passing a member as its own fallback leaves the defaults to the spec structs.
  void Read() {
    JsonReader& r = m_R;
    LevelData& d = m_Level.m_Data;
    r.OnlyFields({"name",        "start",       "parkSpots",  "successThreshold", "successDuration",
                  "parking",     "npcLocation", "truckCam",   "ground",           "pavements",
                  "walls",       "props",       "parkedCars", "traffic",          "shuttles",
                  "pedestrians", "obstacles",   "barriers",   "checkpoints",      "failVolumes",
                  "coins",       "tutorials",   "effects"});
    d.name = r.String("name", {}, false);
    {
      JsonReader s = r.Child("start");
      s.OnlyFields({"position", "heading"});
      d.start.position = Place(s, "position");
      // The car is dropped at the start: from far above it never lands in time.
      if (s.Ok() && !Within(d.start.position.y, -kMaxStartHeight, kMaxStartHeight))
        s.Fail("position", "must be within 100 m of the ground (y)");
      d.start.heading = s.Float("heading", 0, false);
    }
    const auto spots = CappedArray(r, "parkSpots", true);
    // The Ok guard keeps an oversized list, already reported and cleared, from also being called
    // empty.
    if (r.Ok() && spots.empty()) r.Fail("parkSpots", "a level needs at least one park spot");
    for (JsonReader s : spots) {
      s.OnlyFields({"center", "size", "heading", "arrowMovement"});
      ParkSpotSpec p;
      p.center = Place(s, "center");
      p.size = PositiveVec2(s, "size", p.size);
      p.heading = s.Float("heading", 0, false);
      p.arrowMovement = s.Bool("arrowMovement", p.arrowMovement, false);
      d.parkSpots.push_back(p);
    }
    d.successThreshold = r.FloatIn("successThreshold", 0.01f, 1, d.successThreshold, false);
    d.successDuration = r.FloatIn("successDuration", 1, 10000, d.successDuration, false);
    // Without this block the sampling settings keep their defaults. The cap of 100 on resolution
    // bounds resolution squared at 10000.
    if (r.Has("parking")) {
      JsonReader p = r.Child("parking");
      p.OnlyFields({"resolution", "debugMode"});
      // The fraction is hits over resolution squared: no rays, no meaning.
      d.parking.resolution = p.IntIn("resolution", 1, 100, d.parking.resolution, false);
      d.parking.debugMode = p.Bool("debugMode", false, false);
    }
    d.npcLocation =
        ReadEnum(r, "npcLocation",
                 {{"Left", NpcLocation::Left}, {"Front", NpcLocation::Front}, {"Right", NpcLocation::Right}},
                 d.npcLocation);
    d.truckCam =
        ReadEnum(r, "truckCam", {{"Forward", TruckCam::Forward}, {"Reverse", TruckCam::Reverse}}, d.truckCam);
    if (r.Has("ground")) {
      JsonReader g = r.Child("ground");
      g.OnlyFields({"center", "size", "colour"});
      d.ground.center = Place(g, "center", d.ground.center, false);
      d.ground.size = PositiveVec2(g, "size", d.ground.size, false);
      d.ground.colour = g.Colour("colour", d.ground.colour, false);
    }
    d.pavements = ReadList<BoxSpec>(r, "pavements", ReadBox);
    d.walls = ReadList<BoxSpec>(r, "walls", ReadBox);
    d.props = ReadList<BoxSpec>(r, "props", ReadBox);
    // Captures this through [&] because Car stores the loaded template in the level. Colour is
    // read only when given; otherwise the spec's initial value stays.
    d.parkedCars = ReadList<ParkedCarSpec>(r, "parkedCars", [&](JsonReader& c) {
      c.OnlyFields({"car", "position", "heading", "colour"});
      ParkedCarSpec p;
      p.car = Car(c, "car");
      p.placement.position = Place(c, "position");
      p.placement.heading = c.Float("heading", 0, false);
      if (c.Has("colour")) p.colour = c.Colour("colour");
      return p;
    });
    d.traffic = ReadList<TrafficLaneSpec>(r, "traffic", [&](JsonReader& t) {
      t.OnlyFields({"start", "end", "cars", "spawnPeriod", "spawnPeriodVariance", "speed", "triggers",
                    "force", "blink"});
      TrafficLaneSpec l;
      l.start = Place(t, "start");
      l.end = Place(t, "end");
      if (t.Has("cars")) {
        // The entries are plain strings, not objects, so they are taken from the JSON node itself,
        // and each is named in messages by its index: the third car is cars[2].
        const auto& ids = t.Node()["cars"];
        if (!ids.is_array()) t.Fail("cars", "expected a list");
        for (size_t i = 0; t.Ok() && ids.is_array() && i < ids.size(); ++i) {
          const std::string field = "cars[" + std::to_string(i) + "]";
          if (!ids[i].is_string()) {
            t.Fail(field, "expected a car id");
            break;
          }
          l.cars.push_back(CarId(t, field, ids[i].get<std::string>()));
        }
      }
      // Must be read before the variance, whose upper limit it is: a period of 3 allows a variance
      // from 0 to 3.
      l.spawnPeriod = t.FloatIn("spawnPeriod", 0.1f, 1000, l.spawnPeriod, false);
      // A variance above the period would make waits negative.
      l.spawnPeriodVariance =
          t.FloatIn("spawnPeriodVariance", 0, l.spawnPeriod, l.spawnPeriodVariance, false);
      l.speed = Speed(t, "speed", l.speed);
      l.triggers = ReadList<VolumeSpec>(t, "triggers", ReadVolume);
      l.force = t.FloatIn("force", 0, 1000, l.force, false);
      l.blink = t.Bool("blink", l.blink, false);
      return l;
    });
    d.shuttles = ReadList<ShuttleSpec>(r, "shuttles", [&](JsonReader& s) {
      s.OnlyFields({"car", "start", "end", "speed", "force", "blink"});
      ShuttleSpec m;
      m.car = Car(s, "car");
      m.start = Place(s, "start");
      m.end = Place(s, "end");
      m.speed = Speed(s, "speed", m.speed);
      m.force = s.FloatIn("force", 0, 1000, m.force, false);
      m.blink = s.Bool("blink", m.blink, false);
      return m;
    });
    d.pedestrians = ReadList<PedestrianSpec>(r, "pedestrians", [](JsonReader& p) {
      p.OnlyFields({"start", "end", "speed", "skin", "force"});
      PedestrianSpec s;
      s.start = Place(p, "start");
      s.end = Place(p, "end");
      s.speed = Speed(p, "speed", s.speed);
      s.skin = ReadEnum(p, "skin", {{"Boy", PedestrianSkin::Boy}, {"Girl", PedestrianSkin::Girl}}, s.skin);
      s.force = p.FloatIn("force", 0, 1000, s.force, false);
      return s;
    });
    d.obstacles = ReadList<ObstacleSpec>(r, "obstacles", [](JsonReader& o) {
      o.OnlyFields({"kind", "name", "center", "size", "heading", "colour", "maxAngle", "minX", "maxX",
                    "rotationAmount", "angularSpeed"});
      ObstacleSpec s;
      // ReadEnum falls back silently when kind is absent, so the check after it makes the field
      // compulsory. Barriers, tutorials and effects follow the same pattern.
      s.kind = ReadEnum(o, "kind",
                        {{"Axe", ObstacleKind::Axe},
                         {"Slider", ObstacleKind::Slider},
                         {"Spinner", ObstacleKind::Spinner},
                         {"AutoRotator", ObstacleKind::AutoRotator}},
                        s.kind);
      if (o.Ok() && !o.Has("kind")) o.Fail("kind", "missing");
      ReadBoxFields(o, s.box);
      // Values from 90 to 180 pass this range and are then refused below with a message of their
      // own: 120 fails there, 89 is accepted.
      s.maxAngle = o.FloatIn("maxAngle", 0, 180, s.maxAngle, false);
      // At 90 and beyond the shorter way between the ends swings over the top.
      if (o.Ok() && s.maxAngle >= 90) o.Fail("maxAngle", "must be below 90");
      s.minX = o.Float("minX", s.minX, false);
      s.maxX = o.Float("maxX", s.maxX, false);
      if (o.Ok() && s.minX > s.maxX) o.Fail("minX", "must not be above maxX");
      s.rotationAmount = o.Float("rotationAmount", s.rotationAmount, false);
      s.angularSpeed = o.Float("angularSpeed", s.angularSpeed, false);
      return s;
    });
    d.barriers = ReadList<BarrierSpec>(r, "barriers", [](JsonReader& b) {
      b.OnlyFields({"kind", "trigger", "arm", "posts", "useInput"});
      BarrierSpec s;
      s.kind = ReadEnum(b, "kind", {{"Posts", BarrierKind::Posts}, {"Gate", BarrierKind::Gate}}, s.kind);
      if (b.Ok() && !b.Has("kind")) b.Fail("kind", "missing");
      s.trigger = ReadVolume(b.Child("trigger"));
      s.arm = ReadBox(b.Child("arm"));
      s.posts = b.IntIn("posts", 1, 20, s.posts, false);
      s.useInput = b.Bool("useInput", false, false);
      return s;
    });
    d.checkpoints = ReadList<VolumeSpec>(r, "checkpoints", ReadVolume);
    d.failVolumes = ReadList<FailVolumeSpec>(r, "failVolumes", [&](JsonReader& f) {
      f.OnlyFields({"center", "size", "heading", "kind"});
      FailVolumeSpec v;
      v.center = f.Vector3("center");
      v.size = PositiveVec3(f, "size", v.size);
      v.heading = f.Float("heading", 0, false);
      if (f.Ok() && !f.Has("kind"))
        f.Fail("kind", "missing (Drop, Water or Hazard): a fail volume shows what it is");
      v.kind = ReadEnum(f, "kind",
                        {{"Drop", FailKind::Drop}, {"Water", FailKind::Water}, {"Hazard", FailKind::Hazard}},
                        v.kind);
      // A drop on the ground would be a fall through plain road.
      const platform::Vec2 half = d.ground.size * 0.5f;
      // Compares the centre with half the ground's size on x and z, height left out. With a ground
      // of 40 by 60 centred at 0, half is 20 and 30: a drop at x 19, z 29 is refused, one at x 20
      // is accepted because the comparison is strict. Water and Hazard may lie on the ground.
      if (f.Ok() && v.kind == FailKind::Drop && std::abs(v.center.x - d.ground.center.x) < half.x &&
          std::abs(v.center.z - d.ground.center.z) < half.y)
        f.Fail("center", "a drop must lie off the ground, where it ends");
      return v;
    });
    d.coins = ReadList<CoinSpec>(r, "coins", [](JsonReader& c) {
      c.OnlyFields({"position"});
      return CoinSpec{Place(c, "position")};
    });
    d.tutorials = ReadList<TutorialSpec>(r, "tutorials", [](JsonReader& t) {
      t.OnlyFields({"kind", "trigger"});
      TutorialSpec s;
      s.kind = ReadEnum(t, "kind", {{"Brake", TutorialKind::Brake}, {"Gear", TutorialKind::Gear}}, s.kind);
      if (t.Ok() && !t.Has("kind")) t.Fail("kind", "missing");
      if (t.Has("trigger")) s.trigger = ReadVolume(t.Child("trigger"));
      return s;
    });
    d.effects = ReadList<EffectSpec>(r, "effects", [](JsonReader& e) {
      e.OnlyFields({"kind", "position", "heading", "viewRadius", "viewAngle"});
      EffectSpec s;
      s.kind = ReadEnum(e, "kind", {{"Confetti", EffectKind::Confetti}, {"ViewCone", EffectKind::ViewCone}},
                        s.kind);
      if (e.Ok() && !e.Has("kind")) e.Fail("kind", "missing");
      // The position may be left out and is then the origin.
      s.placement.position = Place(e, "position", {}, false);
      s.placement.heading = e.Float("heading", 0, false);
      s.viewRadius = e.FloatIn("viewRadius", 0.1f, 1000, s.viewRadius, false);
      s.viewAngle = e.FloatIn("viewAngle", 1, 360, s.viewAngle, false);
      return s;
    });
    // CappedArray limits each list alone; this limits their sum. 200 walls, 100 props and 3 park
    // spots come to 303. Traffic, shuttles, pedestrians and coins are not counted.
    const size_t colliders = d.pavements.size() + d.walls.size() + d.props.size() + d.parkedCars.size() +
                             d.obstacles.size() + d.barriers.size() + d.checkpoints.size() +
                             d.failVolumes.size() + d.parkSpots.size();
    if (r.Ok() && colliders > LevelTemplate::kMaxColliders)
      r.Fail("",
             "has " + std::to_string(colliders) +
                 " colliders (pavements, walls, props, parked cars, obstacles, barriers, checkpoints, fail "
                 "volumes and park spots); a level takes at most " +
                 std::to_string(LevelTemplate::kMaxColliders));
  }

  // A car error of its own file (a malformed car) wins over the level's.
  const std::string& CarError() const { return m_CarError; }

 private:
  // Looks the id up only if the string was read, so a field that failed does not also give a "no
  // car" message.
  std::string Car(JsonReader& r, const std::string& field) {
    const std::string id = r.String(field);
    return r.Ok() ? CarId(r, field, id) : id;
  }

  // Makes sure the level holds the template of a car it names. An id already in m_Cars is returned
  // at once, so a car used in ten places is loaded once. After one invalid car file no further id
  // is looked up. The id comes back on failure too; the error is in the reader.
  std::string CarId(JsonReader& r, const std::string& field, const std::string& id) {
    if (m_Level.m_Cars.count(id) || !m_CarError.empty()) return id;
    if (!platform::Resources::Exists(CarTemplate::ResourcePath(id)) || id.find('/') != std::string::npos) {
      r.Fail(field, "no car '" + id + "'");
      return id;
    }
    std::string error;
    auto car = CarTemplate::Load(id, error);
    if (!car) {
      // Keeps the loader's own message apart, as the reader's names the level field; FromJson
      // joins the two.
      m_CarError = error;
      r.Fail(field, "car '" + id + "' is not valid");
      return id;
    }
    // Reached only with a loaded template, so no null is stored in m_Cars.
    m_Level.m_Cars.emplace(id, std::move(car));
    return id;
  }

  LevelTemplate& m_Level;
  JsonReader& m_R;
  std::string m_CarError;
};

// Works on a fresh level and hands it out only if the reader ended without error; a half-filled
// one is dropped and null returned. On success error is left as it was. The level's path is not
// set here but in Load.
std::shared_ptr<const LevelTemplate> LevelTemplate::FromJson(const nlohmann::json& doc,
                                                             const std::string& file, std::string& error) {
  auto level = std::make_shared<LevelTemplate>();
  JsonReader r(doc, file);
  LevelReader reader(*level, r);
  reader.Read();
  if (!r.Ok()) {
    error = reader.CarError().empty() ? r.Error() : r.Error() + " (" + reader.CarError() + ")";
    return nullptr;
  }
  return level;
}

std::shared_ptr<const LevelTemplate> LevelTemplate::Load(const std::string& resourcePath,
                                                         std::string& error) {
  const auto doc = platform::Resources::LoadJson(resourcePath, error);
  if (!doc) return nullptr;
  auto level = FromJson(*doc, platform::Resources::FilePath(resourcePath), error);
  // The cast is valid because FromJson creates the object non-const. What is stored is the
  // resource path, not the file path used in messages.
  if (level) std::const_pointer_cast<LevelTemplate>(level)->m_Path = resourcePath;
  return level;
}

// Null means that no car of this id was loaded with the level. The level's map shares ownership of
// the template, so the plain pointer must not be relied on after the level is gone.
const CarTemplate* LevelTemplate::Car(const std::string& id) const {
  const auto it = m_Cars.find(id);
  return it == m_Cars.end() ? nullptr : it->second.get();
}

}  // namespace gameplay
