#pragma once
// A level file ("Levels/Level001" -> data/Levels/Level001.json) parsed and
// validated once. The game keeps one LevelTemplate per path and builds a fresh
// level object from it for every play (gameplay/level_builder.h).
//
// Headings are degrees about the world up axis; 0 faces +z, 90 faces +x.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/car_template.h"
#include "gameplay/npc_location.h"
#include "gameplay/truck_cam.h"
#include "platform/base/math.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace gameplay {

struct LevelBuildHooks;

struct Placement {
  platform::Vec3 position{};
  float heading = 0;
};

// A solid box of the scenery: pavement, wall, prop.
struct BoxSpec {
  std::string name;
  platform::Vec3 center{};
  platform::Vec3 size{1, 1, 1};
  float heading = 0;
  platform::Color colour = platform::Color::White();
};

// An invisible volume: checkpoint, fail volume, traffic trigger, tutorial zone.
struct VolumeSpec {
  platform::Vec3 center{};
  platform::Vec3 size{1, 1, 1};
  float heading = 0;
};

// What a fail volume is to the player; each is drawn as such, never as plain
// road: a drop lies where the ground ends (over a pit), water and a marked
// hazard are painted over their footprint.
enum class FailKind { Drop, Water, Hazard };

struct FailVolumeSpec : VolumeSpec {
  FailKind kind = FailKind::Drop;
};

struct ParkSpotSpec {
  platform::Vec3 center{};
  platform::Vec2 size{3, 6};  // width (across), length (along the heading)
  float heading = 0;
  bool arrowMovement = true;
};

struct GroundSpec {
  platform::Vec3 center{};
  platform::Vec2 size{60, 80};  // x by z
  platform::Color colour{0.35f, 0.36f, 0.38f, 1};
};

// A parked car of a car template, standing still as scenery.
struct ParkedCarSpec {
  std::string car;
  Placement placement;
  std::optional<platform::Color> colour;  // the template's own when unset
};

struct TrafficLaneSpec {
  platform::Vec3 start{}, end{};
  std::vector<std::string> cars;  // car template ids, picked at random
  float spawnPeriod = 5;
  float spawnPeriodVariance = 3;
  float speed = 5;
  std::vector<VolumeSpec> triggers;  // where the player's car holds the lane
  float force = 50;                  // how hard a hit throws one of its cars
  bool blink = false;                // its cars blink while the player's car is near
};

// One car shuttling between two points for ever.
struct ShuttleSpec {
  std::string car;
  platform::Vec3 start{}, end{};
  float speed = 5;
  float force = 50;
  bool blink = false;
};

enum class PedestrianSkin { Boy, Girl };

struct PedestrianSpec {
  platform::Vec3 start{}, end{};
  float speed = 1.5f;
  PedestrianSkin skin = PedestrianSkin::Boy;
  float force = 50;  // push per unit of the hitting car's ground speed
};

enum class ObstacleKind { Axe, Slider, Spinner, AutoRotator };

struct ObstacleSpec {
  ObstacleKind kind = ObstacleKind::Axe;
  BoxSpec box;
  float maxAngle = 45;        // Axe: swing about z, below 90; the box hangs from its center
  float minX = -2, maxX = 2;  // Slider: local x travel
  float rotationAmount = 90;  // Spinner: degrees per second about z
  float angularSpeed = 20;    // AutoRotator: degrees per second about up
};

enum class BarrierKind { Posts, Gate };

struct BarrierSpec {
  BarrierKind kind = BarrierKind::Gate;
  VolumeSpec trigger;
  BoxSpec arm;  // the gate arm or one post
  int posts = 3;
  bool useInput = false;
};

struct CoinSpec {
  platform::Vec3 position{};
};

enum class TutorialKind { Brake, Gear };

struct TutorialSpec {
  TutorialKind kind = TutorialKind::Brake;
  VolumeSpec trigger;
};

enum class EffectKind { Confetti, ViewCone };

struct EffectSpec {
  EffectKind kind = EffectKind::Confetti;
  Placement placement;
  float viewRadius = 6;
  float viewAngle = 60;
};

struct ParkingSamplerSpec {
  int resolution = 10;
  bool debugMode = false;
};

struct LevelData {
  std::string name;
  Placement start;
  std::vector<ParkSpotSpec> parkSpots;  // in the order they are sought
  float successThreshold = 0.85f;
  float successDuration = 15;
  ParkingSamplerSpec parking;
  NpcLocation npcLocation = NpcLocation::Front;
  TruckCam truckCam = TruckCam::Forward;
  GroundSpec ground;
  std::vector<BoxSpec> pavements, walls, props;
  std::vector<ParkedCarSpec> parkedCars;
  // For the world components that fill the level.
  std::vector<TrafficLaneSpec> traffic;
  std::vector<ShuttleSpec> shuttles;
  std::vector<PedestrianSpec> pedestrians;
  std::vector<ObstacleSpec> obstacles;
  std::vector<BarrierSpec> barriers;
  std::vector<VolumeSpec> checkpoints;
  std::vector<FailVolumeSpec> failVolumes;
  std::vector<CoinSpec> coins;
  std::vector<TutorialSpec> tutorials;
  std::vector<EffectSpec> effects;
};

class LevelTemplate {
 public:
  // Any list of a level file holds at most this many entries, and all the
  // boxes and volumes that become colliders together at most kMaxColliders:
  // more cannot be loaded or stepped in reasonable time.
  static constexpr size_t kMaxListEntries = 2000;
  static constexpr size_t kMaxColliders = 4000;

  // Reads and validates the level at a resource path, with every car template
  // it names. On failure returns null and sets error to a message naming the
  // file and the field.
  static std::shared_ptr<const LevelTemplate> Load(const std::string& resourcePath, std::string& error);
  // Same for a parsed document; `file` names it in errors.
  static std::shared_ptr<const LevelTemplate> FromJson(const nlohmann::json& doc, const std::string& file,
                                                       std::string& error);

  const std::string& Path() const { return m_Path; }
  const LevelData& Data() const { return m_Data; }
  // The car templates that parked cars and traffic name, by id.
  const CarTemplate* Car(const std::string& id) const;

  // Builds the level object (see gameplay/level_builder.h for its layout).
  platform::GameObject& Instantiate(platform::Transform* parent = nullptr) const;
  platform::GameObject& Instantiate(platform::Transform* parent, const LevelBuildHooks& hooks) const;

 private:
  friend class LevelReader;
  std::string m_Path;
  LevelData m_Data;
  std::map<std::string, std::shared_ptr<const CarTemplate>> m_Cars;
};

}  // namespace gameplay
