#pragma once
// A car body as a subdivided box whose blend shapes are dents: shape k pushes
// the surface near dent centre k inward, so a weight shows where the car was hit.
#include <memory>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/mesh.h"

namespace platform {

struct DentableBodySpec {
  Vec3 size{1.8f, 1.2f, 4.2f};    // full extents, centred on the mesh origin
  int subdivisions = 8;           // quads per face side
  std::vector<Vec3> dentCentres;  // one blend shape each, in mesh space
  float dentRadius = 1.0f;        // reach of a dent around its centre
  float dentDepth = 0.3f;         // push-in at the centre at weight 100
};

// The push-in direction of a dent centre: inward along the box axis on which
// the centre lies farthest out (relative to the half size).
Vec3 DentDirection(Vec3 size, Vec3 centre);

std::shared_ptr<Mesh> MakeDentableBody(const DentableBodySpec& body);

}  // namespace platform
