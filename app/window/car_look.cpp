/*
 * Derives a car's drawn proportions from its data and bends points of a plain box into that shape.
 * MakeCarLook runs first; the other shape functions read its result, above all the flat stretch
 * under the cabin, beyond which the top falls away. ShapeShell applies the height and width shares
 * to many points, OntoShell to a single one.
 */
#include "app/window/car_look.h"

#include <algorithm>
#include <cmath>

#include "app/window/mesh_data.h"

namespace app::window {

using platform::Vec3;

CarLook MakeCarLook(const gameplay::CarData& car) {
  CarLook look;
  look.shape = car.shape;
  look.bodyCentre = car.body.offset;
  look.bodySize = car.body.size;
  const Vec3 size = car.body.size;
  const float bodyTop = car.body.offset.y + size.y * 0.5f;
  const gameplay::CarPartSpec* part = nullptr;
  for (const gameplay::CarPartSpec& p : car.parts)
    if (p.name == "Cabin") part = &p;
  std::optional<std::pair<float, float>> span;  // the cabin's ends along z, car space
  // The shape's cabin gives fractions of the body and wins over the part's own length and height.
  // With a body 4 long centred at 0, length 0.5 and position -0.05 span -1.2 to 0.8, so flatRear
  // is -0.6 and flatFront 0.4.
  if (const auto& c = car.shape.cabin) {
    const float length = c->length * size.z, height = c->height * size.y;
    const float z = car.body.offset.z + c->position * size.z;
    span = {z - length * 0.5f, z + length * 0.5f};
    if (part) {
      look.cabin = CarLook::Box{{part->offset.x, bodyTop + height * 0.5f, z}, {part->size.x, height, length}};
    }
  } else if (part) {
    look.cabin = CarLook::Box{part->offset, part->size};
    span = {part->offset.z - part->size.z * 0.5f, part->offset.z + part->size.z * 0.5f};
  }
  if (span && size.z > 0) {
    const float half = size.z * 0.5f;
    look.flatRear = std::clamp((span->first - car.body.offset.z) / half, -1.0f, 1.0f);
    look.flatFront = std::clamp((span->second - car.body.offset.z) / half, look.flatRear, 1.0f);
  }
  return look;
}

float TopShare(const CarLook& look, float along) {
  const gameplay::CarShapeSpec& s = look.shape;
  along = std::clamp(along, -1.0f, 1.0f);
  float drop = 0;
  if (along > look.flatFront && look.flatFront < 1) {
    // Runs from 0 at the cabin's front to 1 at the nose. With flatFront 0.4 and bonnet 0.3, along
    // 0.7 gives u 0.5 and a share of about 0.89; the nose itself gets 0.7.
    const float u = (along - look.flatFront) / (1 - look.flatFront);
    drop = s.bonnet * std::pow(u, 1.4f);
  } else if (along < look.flatRear && look.flatRear > -1) {
    const float u = (look.flatRear - along) / (1 + look.flatRear);
    // A cab steps straight down to its chassis; a car's boot slopes away.
    drop = s.cabOver ? s.boot * std::clamp(u / 0.06f, 0.0f, 1.0f) : s.boot * std::pow(u, 1.4f);
  }
  return 1 - drop;
}

float WidthShare(const CarLook& look, float along, float up) {
  const float nose = std::max(0.0f, std::clamp(along, -1.0f, 1.0f));
  // Cubing keeps the narrowing near the tip: halfway to the nose only an eighth of it applies, and
  // behind the middle none.
  return (1 - look.shape.tumblehome * std::clamp(up, 0.0f, 1.0f)) * (1 - look.shape.nose * nose * nose);
}

void ShapeShell(const CarLook& look, Vec3 half, std::vector<Vec3>& points) {
  if (half.y <= 0 || half.z <= 0) return;
  for (Vec3& p : points) {
    const float along = p.z / half.z;
    // Taken before p.y is lowered, so the width depends on the point's height on the original box.
    const float up = std::clamp((p.y + half.y) / (2 * half.y), 0.0f, 1.0f);
    p.y = -half.y + (p.y + half.y) * TopShare(look, along);
    p.x *= WidthShare(look, along, up);
  }
}

float ShellRadius(const CarLook& look, Vec3 half) {
  return std::min(half.y, half.x * 0.8f) * look.shape.roundness;
}

Vec3 OntoShell(const CarLook& look, Vec3 point) {
  const Vec3 half = look.bodySize * 0.5f;
  std::vector<Vec3> p{point - look.bodyCentre};
  // Rounding comes before bending because it is given the plain box's half extents, which the bent
  // points no longer fit.
  RoundEdges(half, ShellRadius(look, half), p);
  ShapeShell(look, half, p);
  return p[0] + look.bodyCentre;
}

std::string CarIdOfName(const std::string& name) {
  for (const char* suffix : {"_parked", "_npc"}) {
    const std::string s = suffix;
    // The strict size test keeps a name that is nothing but a suffix whole, so no id becomes
    // empty.
    if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
      return name.substr(0, name.size() - s.size());
  }
  return name;
}

}  // namespace app::window
