#pragma once
// How a car file is drawn: where its glasshouse sits and how its box body is
// bent into a car's shell (a bonnet and boot falling away from the cabin, a
// narrower nose and top). Pure geometry on the car file's data; the physics
// keep the plain box.
#include <optional>
#include <vector>

#include "gameplay/car_template.h"
#include "platform/base/math.h"

namespace app::window {

struct CarLook {
  gameplay::CarShapeSpec shape;
  platform::Vec3 bodyCentre, bodySize;  // car space
  struct Box {
    platform::Vec3 centre, size;
  };
  // The glasshouse in car space; none on a car without a "Cabin" part.
  std::optional<Box> cabin;
  // The stretch of the body that keeps its full height, as fractions of the
  // half-length (-1 the tail, 1 the nose).
  float flatRear = -0.5f, flatFront = 0.5f;
};

CarLook MakeCarLook(const gameplay::CarData& car);

// The body's top at `along` (-1 tail .. 1 nose) as a share of its height.
float TopShare(const CarLook& look, float along);
// The body's width at `along` and `up` (0 sill .. 1 top) as a share of its width.
float WidthShare(const CarLook& look, float along, float up);
// Moves points on the body's box (centred, half extents `half`) onto the shell.
void ShapeShell(const CarLook& look, platform::Vec3 half, std::vector<platform::Vec3>& points);

// How far the shell's edges are rounded, for a body of half extents `half`.
float ShellRadius(const CarLook& look, platform::Vec3 half);
// A point on the body's box in car space (a lamp on its face) moved onto the shell.
platform::Vec3 OntoShell(const CarLook& look, platform::Vec3 point);

// The car file's id behind an object's name: "<id>", "<id>_parked", "<id>_npc".
std::string CarIdOfName(const std::string& name);

}  // namespace app::window
