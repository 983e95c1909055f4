/*
 * Turns cars, wheel shapes and gear shapes into templates whose stored function builds a fresh
 * model under a given parent. Making a template builds no model; the function runs later, so it
 * holds its own copies, or shared ownership, of what it needs. Wheels and gears go through
 * Primitive and are assembled from parts, while a car is instantiated from its own template.
 */
#include "ui/shop_preview_models.h"

#include <cmath>
#include <string>

#include "gameplay/car_template.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh.h"
#include "ui/model_parts.h"
#include "ui/shop_gear_animation.h"

namespace ui {

namespace {

using platform::Color;
using platform::GameObject;
using platform::MeshShape;
using platform::Vec3;

template <size_t N>
bool OneOf(std::string_view word, const std::array<const char*, N>& words) {
  for (const char* w : words)
    if (word == w) return true;
  return false;
}

// Alpha is left out of the scaling, so a darker part stays as opaque as the colour it came from.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

using model::Empty;
using model::Part;

struct WheelLook {
  int spokes;
  float firstSpoke;  // degrees from the right, counter-clockwise
  float rimDiameter;
  float rimDepth;
  float hub;
  bool flatBottom;
};

// A word outside kWheelShapes, or an empty one, falls through to the round look instead of
// failing. A new shape therefore needs a row here as well as an entry in kWheelShapes.
WheelLook LookOfWheel(std::string_view shape) {
  if (shape == "sport") return {3, 90, 1.5f, 0.12f, 0.35f, true};
  if (shape == "rally") return {4, 45, 1.6f, 0.14f, 0.3f, false};
  if (shape == "classic") return {2, 0, 1.8f, 0.08f, 0.25f, false};
  if (shape == "butterfly") return {2, 0, 1.4f, 0.2f, 0.45f, true};
  if (shape == "deep") return {3, 90, 1.6f, 0.22f, 0.55f, false};
  return {3, 90, 1.6f, 0.12f, 0.35f, false};  // round
}

// The wheel faces the viewer: its plane is the local x-y plane.
void BuildWheel(GameObject& root, std::string_view shape, Color colour) {
  const WheelLook look = LookOfWheel(shape);
  const Color dark = Shade(colour, 0.55f);
  // The quarter turn about x points the cylinder's axis at the viewer, so its height becomes the
  // rim's depth.
  Part(root, "Rim", MeshShape::Cylinder, {look.rimDiameter, look.rimDepth, look.rimDiameter}, colour, {},
       {90, 0, 0});
  // Being 1.6 times as deep as the rim, the hub stands out on both faces.
  Part(root, "Hub", MeshShape::Cylinder, {look.hub, look.rimDepth * 1.6f, look.hub}, dark, {}, {90, 0, 0});
  const float reach = look.rimDiameter * 0.5f;
  for (int i = 0; i < look.spokes; ++i) {
    const float angle = look.firstSpoke + 360.0f / float(look.spokes) * float(i);
    const float rad = angle * 3.14159265f / 180.0f;
    // Each spoke is one radius long and centred half a radius out, so it runs from the wheel's
    // centre to the rim. For "sport" the reach is 0.75 and the angles are 90, 210 and 330; the
    // first spoke is centred at (0, 0.375).
    const Vec3 middle{std::cos(rad) * reach * 0.5f, std::sin(rad) * reach * 0.5f, 0};
    Part(root, "Spoke" + std::to_string(i), MeshShape::Box, {reach, 0.12f, look.rimDepth}, dark, middle,
         {0, 0, angle});
  }
  // With a rim of 1.5 the bar is 0.9 wide and centred at y -0.7, across the rim's lowest point at
  // -0.75.
  if (look.flatBottom)
    Part(root, "Flat", MeshShape::Box, {look.rimDiameter * 0.6f, 0.14f, look.rimDepth * 1.2f}, colour,
         {0, -reach + 0.05f, 0});
}

void BuildKnob(GameObject& lever, std::string_view shape, Color colour) {
  // The lever's origin is the tip of the stick, and knobs are placed from there.
  const Vec3 top{0, 0.1f, 0};
  if (shape == "cube") {
    Part(lever, "Knob", MeshShape::Box, {0.4f, 0.4f, 0.4f}, colour, top);
  } else if (shape == "cylinder") {
    Part(lever, "Knob", MeshShape::Cylinder, {0.4f, 0.35f, 0.4f}, colour, top);
  } else if (shape == "tall") {
    // Raised to 0.25 because it is 0.65 high: at the common 0.1 it would reach 0.225 down the
    // stick instead of 0.075.
    Part(lever, "Knob", MeshShape::Cylinder, {0.28f, 0.65f, 0.28f}, colour, {0, 0.25f, 0});
  } else if (shape == "flat") {
    Part(lever, "Knob", MeshShape::Box, {0.55f, 0.2f, 0.4f}, colour, top);
  } else if (shape == "double") {
    Part(lever, "Knob", MeshShape::Sphere, {0.42f, 0.42f, 0.42f}, colour, top);
    // The lower ball's top is at 0.31 and the cap's bottom at 0.26, so the two overlap and no gap
    // shows.
    Part(lever, "Cap", MeshShape::Sphere, {0.24f, 0.24f, 0.24f}, Shade(colour, 0.6f), {0, 0.38f, 0});
  } else {  // ball
    Part(lever, "Knob", MeshShape::Sphere, {0.45f, 0.45f, 0.45f}, colour, top);
  }
}

void BuildGear(GameObject& root, std::string_view shape, Color colour) {
  const Color dark{0.15f, 0.15f, 0.17f, 1};
  Part(root, "Base", MeshShape::Box, {1.0f, 0.2f, 1.4f}, dark);
  Part(root, "Slot", MeshShape::Box, {0.12f, 0.05f, 0.9f}, Shade(dark, 0.5f), {0, 0.12f, 0});
  const Vec3 drive{0, 0.9f, 0.3f};
  GameObject& drivePos = Empty(root, "DrivePos", drive);
  GameObject& reversePos = Empty(root, "ReversePos", {0, 0.9f, -0.3f});
  // Stick and knob are children of the lever, so moving it alone carries both. It starts at the
  // drive position.
  GameObject& lever = Empty(root, "Lever", drive);
  // The stick hangs 0.8 below the lever's origin at 0.9 and so ends at 0.1, the top of the base.
  Part(lever, "Stick", MeshShape::Cylinder, {0.1f, 0.8f, 0.1f}, Color{0.7f, 0.7f, 0.72f, 1}, {0, -0.4f, 0});
  BuildKnob(lever, shape, colour);
  // A tap on the stage moves the lever.
  ShopGearAnimation& animation = root.AddComponent<ShopGearAnimation>();
  animation.Sprite = &lever;
  animation.DrivePos = &drivePos;
  animation.ReversePos = &reversePos;
}

std::shared_ptr<const ShopModelTemplate> Primitive(std::string name, Vec3 scale,
                                                   std::function<void(GameObject&)> build) {
  return std::make_shared<ShopModelTemplate>(
      [name = std::move(name), build = std::move(build)](platform::Transform* parent) -> GameObject& {
        // The engine is looked up when a model is built, not when the template is made.
        return platform::Engine::Current().Instantiate(name, build, parent);
      },
      scale);
}

}  // namespace

bool IsWheelShape(std::string_view shape) { return OneOf(shape, kWheelShapes); }
bool IsGearShape(std::string_view shape) { return OneOf(shape, kGearShapes); }

// Returns null without a car. Otherwise the stored function shares ownership of the car template
// and keeps it alive.
std::shared_ptr<const ShopModelTemplate> MakeCarPreview(std::shared_ptr<const gameplay::CarTemplate> car,
                                                        platform::Vec3 scale) {
  if (!car) return nullptr;
  return std::make_shared<ShopModelTemplate>(
      [car](platform::Transform* parent) -> GameObject& {
        GameObject& model = car->InstantiateParked(parent);
        // A model on show: nothing on the stage should collide with it.
        for (auto* collider : model.GetComponentsInChildren<platform::Collider>(true))
          collider->SetEnabled(false);
        return model;
      },
      scale);
}

std::shared_ptr<const ShopModelTemplate> MakeWheelPreview(std::string_view shape, platform::Color colour,
                                                          platform::Vec3 scale) {
  // The shape is copied into a string: the function outlives this call, and the caller's text may
  // not.
  return Primitive(
      "Wheel_" + std::string(shape), scale,
      [shape = std::string(shape), colour](GameObject& root) { BuildWheel(root, shape, colour); });
}

std::shared_ptr<const ShopModelTemplate> MakeGearPreview(std::string_view shape, platform::Color colour,
                                                         platform::Vec3 scale) {
  return Primitive(
      "Gear_" + std::string(shape), scale,
      [shape = std::string(shape), colour](GameObject& root) { BuildGear(root, shape, colour); });
}

}  // namespace ui
