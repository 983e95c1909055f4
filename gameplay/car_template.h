#pragma once
// A car file (data/cars/<id>.json) parsed and validated once, and the builder
// that makes a car object from it. A car carries no camera of its own.
//
// Car space: x right, y up, z forward; the origin sits on the ground under
// the middle of the body.
#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace platform {
class GameObject;
class Transform;
class SkinnedMeshRenderer;
class TextLabel3D;
class Mesh;
}  // namespace platform

namespace gameplay {

// Body zones; a value indexes the zone markers and the dent blend shapes.
enum class ECarZone { BL = 0, BR = 1, RB = 2, RF = 3, LB = 4, LF = 5, FL = 6, FR = 7 };
inline constexpr int kCarZoneCount = 8;
// "BL", "BR", ... in zone order.
const char* CarZoneName(ECarZone zone);

struct CarBodySpec {
  platform::Vec3 size{1.8f, 1.1f, 4.2f};
  platform::Vec3 offset{0, 0.85f, 0};  // body centre in car space
  platform::Color colour{0.85f, 0.2f, 0.2f, 1};
  int subdivisions = 8;
  float dentRadius = 1.0f;
  float dentDepth = 0.3f;
  // The body mesh is built this many times smaller and its object scaled up by
  // as much, so the mesh's own bounds are small while the car looks the same.
  float meshScale = 1;
};

struct CarPartSpec {  // a plain coloured box on the car (cabin, bumper)
  std::string name;
  platform::Vec3 size{1, 1, 1};
  platform::Vec3 offset{};
  platform::Color colour = platform::Color::White();
};

// How the window shapes a car file's body: look only. The collision box stays
// the body's box whatever these say.
struct CarCabinShape {  // the glasshouse, as shares of the body
  float length = 0.5f;  // of the body's length
  float position = 0;   // centre ahead of the body's centre, of its length
  float height = 0.5f;  // of the body's height
};

struct CarShapeSpec {
  float roundness = 0.5f;              // 0 square edges .. 1 edges rounded to half the body
  float bonnet = 0.1f;                 // how far the top falls towards the nose, of the body's height
  float boot = 0.1f;                   // the same towards the tail
  float nose = 0;                      // how much narrower the nose is than the body
  float tumblehome = 0.08f;            // how much narrower the top is than the sills
  std::optional<CarCabinShape> cabin;  // without it the "Cabin" part's box
  float windscreen = 0.3f;             // share of the cabin's length the front glass slopes over
  float rearWindow = 0.2f;             // the same for the back glass
  float roofWidth = 0.86f;             // the roof's width, of the cabin's
  bool spoiler = false;                // a lip on the boot's edge
  bool roofRack = false;               // rails and bars on the roof
  bool cabOver = false;                // the top steps down behind the cabin (a truck's cab)
  int trailerRibs = 0;                 // ribs on the hinged part's box
};

struct WheelSpec {
  platform::Vec3 position{};  // the wheel centre at rest
  float radius = 0.35f;
  float width = 0.25f;
  bool steer = false;
  bool drive = false;
};

struct SuspensionSpec {
  float restLength = 0.3f;
  float stiffness = 55;      // per unit of car mass
  float damping = 2.3f;      // while the spring extends
  float compression = 4.4f;  // damping while it compresses
  float travel = 0.25f;
};

struct CarDriveSpec {
  float maxDriveForce = 4000;
  float maxBrakeForce = 12000;
  float maxSteerAngle = 35;
  float frictionSlip = 2.5f;
  float rollInfluence = 0.1f;
};

struct CarLightSpec {
  platform::Vec3 position{};
  platform::Color colour = platform::Color::Red();
  float intensity = 2;
  float range = 3;
};

struct PlateSpec {
  platform::Vec3 position{};
  float heading = 180;  // faces backwards by default
  float size = 0.25f;
  platform::Color colour = platform::Color::Black();
};

// A part hanging on a hinge (a trailer, a door); it leaves the car when the
// car is first set up and swings on its own.
struct HingedPartSpec {
  std::string name = "Hinged";
  platform::Vec3 size{1, 1, 1};
  platform::Vec3 offset{};  // centre in car space
  platform::Vec3 anchor{};  // hinge point in car space
  platform::Vec3 axis{0, 1, 0};
  float mass = 200;
  platform::Color colour = platform::Color::White();
  // Free-rolling wheel centres in car space that carry the part's weight (a
  // trailer's axle), on the car's suspension and wheel size. Without them the
  // part hangs on the hinge and its weight lifts the car's front wheels.
  std::vector<platform::Vec3> wheels;
};

struct CarData {
  std::string id;
  CarBodySpec body;
  std::vector<CarPartSpec> parts;
  float mass = 1200;
  std::vector<WheelSpec> wheels;
  SuspensionSpec suspension;
  CarDriveSpec vehicle;
  std::array<platform::Vec3, kCarZoneCount> zones{};  // in ECarZone order
  std::vector<CarLightSpec> brakeLights, highlights;
  platform::Vec3 engine{};
  PlateSpec plate;
  std::optional<HingedPartSpec> hinged;
  CarShapeSpec shape;
};

// What the builder made, for the code that completes the car (its driving
// and damage components) while the car is still being built.
struct CarParts {
  platform::GameObject* root = nullptr;
  platform::SkinnedMeshRenderer* body = nullptr;
  std::array<platform::Transform*, kCarZoneCount> zones{};
  platform::GameObject* brakeLights = nullptr;
  platform::GameObject* highlights = nullptr;
  platform::Transform* engine = nullptr;
  platform::TextLabel3D* plate = nullptr;
  std::vector<platform::Transform*> wheels;
  platform::GameObject* hinged = nullptr;
};

using CarBuildHook = std::function<void(CarParts&)>;

class CarTemplate {
 public:
  // "cars/<id>" resource path of a car id.
  static std::string ResourcePath(const std::string& id) { return "cars/" + id; }
  static std::shared_ptr<const CarTemplate> Load(const std::string& id, std::string& error);
  static std::shared_ptr<const CarTemplate> FromJson(const nlohmann::json& doc, const std::string& file,
                                                     std::string& error);

  const CarData& Data() const { return m_Data; }
  const std::string& Id() const { return m_Data.id; }
  // The dentable body mesh, made once and shared by every instance.
  const std::shared_ptr<const platform::Mesh>& BodyMesh() const { return m_BodyMesh; }

  // A drivable car: body with the eight dent shapes, wheels, zone markers,
  // lights, plate, engine point, hinged part and, with physics, its rigid body,
  // colliders and vehicle. `extend` runs inside the build, before anything wakes.
  platform::GameObject& Instantiate(platform::Transform* parent, const CarBuildHook& extend = {}) const;
  // A car standing still as scenery: the same look, one static box collider.
  platform::GameObject& InstantiateParked(platform::Transform* parent,
                                          std::optional<platform::Color> colour = std::nullopt) const;

 private:
  void BuildLook(platform::GameObject& root, CarParts& parts, platform::Color bodyColour) const;
  // Rigid bodies, colliders, the vehicle and the hinge (car_template_physics.cpp).
  void BuildPhysics(CarParts& parts) const;
  void BuildParkedPhysics(platform::GameObject& root) const;

  CarData m_Data;
  std::shared_ptr<const platform::Mesh> m_BodyMesh;
};

}  // namespace gameplay
