#pragma once
// Matrices for drawing the world: column-major 4 x 4 as OpenGL takes them.
// The world is left-handed (x right, y up, z forward) and so is OpenGL's clip
// space, so a camera's own axes map straight onto it with no mirror.
#include <array>
#include <optional>

#include "platform/base/math.h"

namespace app::window {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& At(int row, int col) { return m[size_t(col * 4 + row)]; }
  float At(int row, int col) const { return m[size_t(col * 4 + row)]; }
  const float* Data() const { return m.data(); }
  Mat4 operator*(const Mat4& o) const;
  platform::Vec3 TransformPoint(platform::Vec3 p) const;  // w = 1, no divide
};

// Translation, rotation, then scale applied to a local point.
Mat4 ModelMatrix(platform::Vec3 position, platform::Quat rotation, platform::Vec3 scale);
// World to camera space (camera looks along its +z).
Mat4 ViewMatrix(platform::Vec3 position, platform::Quat rotation);
// Vertical field of view in degrees; depth -1..1 from near to far.
Mat4 PerspectiveMatrix(float fovDegrees, float aspect, float nearPlane, float farPlane);

struct ScreenPoint {
  platform::Vec2 pixel;  // y down from the top-left of the viewport
  float depth = 0;       // distance along the camera's forward axis
};

// One camera's view of the world onto a viewport of pixels.
struct CameraView {
  platform::Vec3 position;
  platform::Quat rotation;
  float fov = 60, nearPlane = 0.3f, farPlane = 1000;
  int width = 1, height = 1;

  Mat4 View() const { return ViewMatrix(position, rotation); }
  Mat4 Projection() const;
  Mat4 ViewProjection() const { return Projection() * View(); }
  // None for points behind the near plane.
  std::optional<ScreenPoint> WorldToScreen(platform::Vec3 world) const;
  // Pixels per world unit at a distance along the view axis.
  float PixelsPerUnit(float depth) const;
};

}  // namespace app::window
