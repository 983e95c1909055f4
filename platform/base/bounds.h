/*
 * Stores an axis-aligned box as center and full size; corners are derived on demand, and growing
 * the box rebuilds both fields from its corners.
 */
#pragma once
// Axis-aligned box in some space (a mesh's local space, the world).
#include <algorithm>

#include "platform/base/math.h"

namespace platform {

struct Bounds {
  Vec3 center{};
  Vec3 size{};

  Vec3 Extents() const { return size * 0.5f; }
  Vec3 Min() const { return center - Extents(); }
  Vec3 Max() const { return center + Extents(); }
  static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
  bool Contains(Vec3 p) const {
    const Vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // A default Bounds is a point at the origin, not empty: encapsulating (2, 0, 0) gives center (1,
  // 0, 0) and size (2, 0, 0).
  void Encapsulate(Vec3 p) {
    const Vec3 lo = Min(), hi = Max();
    *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                       {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
  }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace platform
