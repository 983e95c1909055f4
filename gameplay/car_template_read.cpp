// Reading and validating car files.
#include <cmath>

#include "gameplay/car_template.h"
#include "platform/base/json_read.h"
#include "platform/base/resources.h"
#include "platform/render/body_mesh.h"

namespace gameplay {

using platform::JsonReader;
using platform::Vec3;

// The order must match ECarZone. The names serve both as the keys under "zones" in a car file and
// as the names of the marker objects, so changing one changes the file format. A value outside the
// range gives "?" instead of reading past the table.
const char* CarZoneName(ECarZone zone) {
  static const char* const names[kCarZoneCount] = {"BL", "BR", "RB", "RF", "LB", "LF", "FL", "FR"};
  const int i = int(zone);
  return i >= 0 && i < kCarZoneCount ? names[i] : "?";
}

namespace {

// The sides are checked only while the reader has no error. A size such as {1.8, 0, 4.2} is
// reported through the reader but still returned, so callers must test Ok() before they rely on
// it.
Vec3 PositiveSize(JsonReader& r, const std::string& field, Vec3 fallback, bool required = true) {
  const Vec3 v = r.Vector3(field, fallback, required);
  if (r.Ok() && (v.x <= 0 || v.y <= 0 || v.z <= 0)) r.Fail(field, "every side must be above 0");
  return v;
}

CarLightSpec ReadLight(JsonReader r, platform::Color defaultColour) {
  r.OnlyFields({"position", "colour", "intensity", "range"});
  CarLightSpec l;
  l.position = r.Vector3("position");
  l.colour = r.Colour("colour", defaultColour, false);
  l.intensity = r.FloatIn("intensity", 0, 100, l.intensity, false);
  l.range = r.FloatIn("range", 0, 100, l.range, false);
  return l;
}

// Each optional field passes its present value as the fallback, so the defaults live in one place,
// the struct in the header. The other read functions follow the same pattern.
void ReadBody(JsonReader r, CarBodySpec& b) {
  r.OnlyFields({"size", "offset", "colour", "subdivisions", "dentRadius", "dentDepth", "meshScale"});
  b.size = PositiveSize(r, "size", b.size);
  b.offset = r.Vector3("offset", b.offset, false);
  b.colour = r.Colour("colour", b.colour, false);
  b.subdivisions = r.IntIn("subdivisions", 1, 64, b.subdivisions, false);
  b.dentRadius = r.FloatIn("dentRadius", 0.05f, 10, b.dentRadius, false);
  b.dentDepth = r.FloatIn("dentDepth", 0, 2, b.dentDepth, false);
  // The lower limit keeps this above zero because FromJson divides by it.
  b.meshScale = r.FloatIn("meshScale", 0.001f, 1000, b.meshScale, false);
}

void ReadShape(JsonReader r, CarShapeSpec& s) {
  r.OnlyFields({"roundness", "bonnet", "boot", "nose", "tumblehome", "cabin", "windscreen", "rearWindow",
                "roofWidth", "spoiler", "roofRack", "cabOver", "trailerRibs"});
  s.roundness = r.FloatIn("roundness", 0, 1, s.roundness, false);
  s.bonnet = r.FloatIn("bonnet", 0, 0.8f, s.bonnet, false);
  s.boot = r.FloatIn("boot", 0, 0.8f, s.boot, false);
  s.nose = r.FloatIn("nose", 0, 0.5f, s.nose, false);
  s.tumblehome = r.FloatIn("tumblehome", 0, 0.4f, s.tumblehome, false);
  // An absent cabin leaves the optional empty, which is different from a cabin with default
  // shares.
  if (r.Has("cabin")) {
    JsonReader c = r.Child("cabin");
    c.OnlyFields({"length", "position", "height"});
    CarCabinShape cabin;
    cabin.length = c.FloatIn("length", 0.1f, 1, cabin.length);
    cabin.position = c.FloatIn("position", -0.45f, 0.45f, cabin.position, false);
    cabin.height = c.FloatIn("height", 0.1f, 3, cabin.height, false);
    // Shift plus half the length may reach at most half the body. Length 0.6 at position 0.2 gives
    // exactly 0.5 and passes; at 0.25 it gives 0.55 and fails. The small margin lets float
    // rounding through at the limit.
    if (c.Ok() && std::abs(cabin.position) + cabin.length * 0.5f > 0.5f + 1e-4f)
      c.Fail("position", "the cabin must stay over the body");
    s.cabin = cabin;
  }
  s.windscreen = r.FloatIn("windscreen", 0, 0.6f, s.windscreen, false);
  s.rearWindow = r.FloatIn("rearWindow", 0, 0.6f, s.rearWindow, false);
  // Each glass may take up to 0.6 on its own, so the sum needs its own limit: 0.5 and 0.5 are
  // refused, and at least a tenth of the cabin's length is left for the roof.
  if (r.Ok() && s.windscreen + s.rearWindow > 0.9f) r.Fail("rearWindow", "the glass leaves no roof");
  s.roofWidth = r.FloatIn("roofWidth", 0.3f, 1, s.roofWidth, false);
  s.spoiler = r.Bool("spoiler", false, false);
  s.roofRack = r.Bool("roofRack", false, false);
  s.cabOver = r.Bool("cabOver", false, false);
  s.trailerRibs = r.IntIn("trailerRibs", 0, 40, s.trailerRibs, false);
}

}  // namespace

// Returns null with the error filled when the file is missing, cannot be loaded, fails validation
// or carries another id. Nothing is cached here: each call reads the file again and builds a new
// mesh, so keep the result to share it.
std::shared_ptr<const CarTemplate> CarTemplate::Load(const std::string& id, std::string& error) {
  const std::string path = ResourcePath(id);
  // An id is a plain file name, so an empty one or one with a slash is treated like a missing file
  // before the resources are asked.
  if (id.empty() || id.find('/') != std::string::npos || !platform::Resources::Exists(path)) {
    error = "car '" + id + "': no file " + platform::Resources::FilePath(path);
    return nullptr;
  }
  const auto doc = platform::Resources::LoadJson(path, error);
  if (!doc) return nullptr;
  auto car = FromJson(*doc, platform::Resources::FilePath(path), error);
  // Other code finds a car by its id, so an id that differs from the file name, such as a copied
  // file left unedited, is refused.
  if (car && car->Id() != id) {
    error = platform::Resources::FilePath(path) + ": id: '" + car->Id() + "' differs from the file name";
    return nullptr;
  }
  return car;
}

// Fills a fresh template and hands it out, as const, only once every check has passed. Reading
// goes on after an error; the single Ok() test near the end decides, so it also has to catch
// failures from the readers made for nested objects.
std::shared_ptr<const CarTemplate> CarTemplate::FromJson(const nlohmann::json& doc, const std::string& file,
                                                         std::string& error) {
  JsonReader r(doc, file);
  r.OnlyFields({"id", "body", "parts", "mass", "wheels", "suspension", "vehicle", "zones", "brakeLights",
                "highlights", "engine", "plate", "hinged", "shape"});
  auto car = std::make_shared<CarTemplate>();
  CarData& d = car->m_Data;
  d.id = r.String("id");
  if (r.Ok() && d.id.empty()) r.Fail("id", "must not be empty");
  ReadBody(r.Child("body"), d.body);
  for (JsonReader p : r.Array("parts", false)) {
    p.OnlyFields({"name", "size", "offset", "colour"});
    CarPartSpec part;
    part.name = p.String("name");
    part.size = PositiveSize(p, "size", part.size);
    part.offset = p.Vector3("offset", {}, false);
    part.colour = p.Colour("colour", part.colour, false);
    d.parts.push_back(part);
  }
  d.mass = r.FloatIn("mass", 1, 100000, d.mass);

  const auto wheels = r.Array("wheels");
  // Both limits are allowed. The test waits for a clean reader so that a missing or malformed list
  // is not also reported as a wrong count.
  if (r.Ok() && (wheels.size() < 3 || wheels.size() > 10)) r.Fail("wheels", "a car needs 3 to 10 wheels");
  for (JsonReader w : wheels) {
    w.OnlyFields({"position", "radius", "width", "steer", "drive"});
    WheelSpec s;
    s.position = w.Vector3("position");
    s.radius = w.FloatIn("radius", 0.05f, 3, s.radius);
    s.width = w.FloatIn("width", 0.01f, 3, s.width, false);
    s.steer = w.Bool("steer", false, false);
    s.drive = w.Bool("drive", false, false);
    d.wheels.push_back(s);
  }
  if (r.Has("suspension")) {
    JsonReader s = r.Child("suspension");
    s.OnlyFields({"restLength", "stiffness", "damping", "compression", "travel"});
    SuspensionSpec& q = d.suspension;
    q.restLength = s.FloatIn("restLength", 0, 5, q.restLength, false);
    q.stiffness = s.FloatIn("stiffness", 0.1f, 1000, q.stiffness, false);
    q.damping = s.FloatIn("damping", 0, 100, q.damping, false);
    q.compression = s.FloatIn("compression", 0, 100, q.compression, false);
    q.travel = s.FloatIn("travel", 0, 5, q.travel, false);
  }
  {
    JsonReader v = r.Child("vehicle");
    v.OnlyFields({"maxDriveForce", "maxBrakeForce", "maxSteerAngle", "frictionSlip", "rollInfluence"});
    CarDriveSpec& t = d.vehicle;
    t.maxDriveForce = v.FloatIn("maxDriveForce", 0, 1e6f, t.maxDriveForce);
    t.maxBrakeForce = v.FloatIn("maxBrakeForce", 0, 1e6f, t.maxBrakeForce, false);
    t.maxSteerAngle = v.FloatIn("maxSteerAngle", 0, 80, t.maxSteerAngle, false);
    t.frictionSlip = v.FloatIn("frictionSlip", 0, 100, t.frictionSlip, false);
    t.rollInfluence = v.FloatIn("rollInfluence", 0, 1, t.rollInfluence, false);
  }
  {
    JsonReader z = r.Child("zones");
    z.OnlyFields({"BL", "BR", "RB", "RF", "LB", "LF", "FL", "FR"});
    // The key comes from the index, so each position lands in its ECarZone slot whatever the order
    // in the file. The list of allowed fields above must hold the same eight names.
    for (int i = 0; i < kCarZoneCount; ++i) d.zones[size_t(i)] = z.Vector3(CarZoneName(ECarZone(i)));
  }
  // Only the fallback colour differs between the two groups: red for brake lights, amber for
  // highlights. A colour in the file wins over both.
  for (JsonReader l : r.Array("brakeLights")) d.brakeLights.push_back(ReadLight(l, platform::Color::Red()));
  for (JsonReader l : r.Array("highlights", false))
    d.highlights.push_back(ReadLight(l, platform::Color{1, 0.6f, 0.1f, 1}));
  d.engine = r.Vector3("engine");
  {
    JsonReader p = r.Child("plate");
    p.OnlyFields({"position", "heading", "size", "colour"});
    d.plate.position = p.Vector3("position");
    d.plate.heading = p.Float("heading", d.plate.heading, false);
    d.plate.size = p.FloatIn("size", 0.01f, 10, d.plate.size, false);
    d.plate.colour = p.Colour("colour", d.plate.colour, false);
  }
  if (r.Has("hinged")) {
    JsonReader h = r.Child("hinged");
    h.OnlyFields({"name", "size", "offset", "anchor", "axis", "mass", "colour", "wheels"});
    HingedPartSpec s;
    s.name = h.String("name", s.name, false);
    s.size = PositiveSize(h, "size", s.size);
    s.offset = h.Vector3("offset");
    s.anchor = h.Vector3("anchor");
    s.axis = h.Vector3("axis", s.axis, false);
    // An axis of no length gives the hinge no direction to turn about. Other lengths are kept as
    // they are: {0, 2, 0} passes and is not normalised here.
    if (h.Ok() && s.axis.Length() < 1e-4f) h.Fail("axis", "must not be zero");
    s.mass = h.FloatIn("mass", 1, 100000, s.mass, false);
    s.colour = h.Colour("colour", s.colour, false);
    for (JsonReader w : h.Array("wheels", false)) {
      w.OnlyFields({"position"});
      // Kept in car space like the anchor; the physics step moves both into the part's space.
      s.wheels.push_back(w.Vector3("position"));
    }
    d.hinged = s;
  }
  if (r.Has("shape")) ReadShape(r.Child("shape"), d.shape);
  // Must stay ahead of the mesh: past this point meshScale is within its limits, so the division
  // below is sound, and no mesh is built for a refused file.
  if (!r.Ok()) {
    error = r.Error();
    return nullptr;
  }

  // The markers live in car space; the mesh is centred on the body and shrunk
  // by meshScale.
  platform::DentableBodySpec body;
  // With meshScale 100, k is 0.01: a length of 4.2 becomes 0.042 and a dent radius of 1 becomes
  // 0.01. Size, dents and centres must all take the same factor, or the dents would no longer fit
  // the body once BuildLook scales it up.
  const float k = 1.0f / d.body.meshScale;
  body.size = d.body.size * k;
  body.subdivisions = d.body.subdivisions;
  body.dentRadius = d.body.dentRadius * k;
  body.dentDepth = d.body.dentDepth * k;
  // With the body at {0, 0.85, 0} and k 0.01, a marker at {-0.9, 0.85, -2.1} becomes {-0.009, 0,
  // -0.021}. The centres go in zone order, so a zone's value also picks its dent shape.
  for (const Vec3& z : d.zones) body.dentCentres.push_back((z - d.body.offset) * k);
  car->m_BodyMesh = platform::MakeDentableBody(body);
  return car;
}

}  // namespace gameplay
