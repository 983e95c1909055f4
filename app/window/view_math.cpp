/*
 * Builds the model, view and projection matrices and projects world points to viewport pixels.
 * Model and view matrices share one quaternion-to-matrix step. CameraView::Projection limits the
 * camera's values before PerspectiveMatrix divides by them unchecked, and the pixel helpers take
 * their scale from that same projection, so they agree with ViewProjection.
 */
#include "app/window/view_math.h"

#include <cmath>

namespace app::window {

using platform::Quat;
using platform::Vec3;

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, col);
      r.At(row, col) = sum;
    }
  return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
  return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
          At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
          At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

namespace {

Mat4 Rotation(Quat q) {
  const Vec3 x = q * Vec3::Right(), y = q * Vec3::Up(), z = q * Vec3::Forward();
  Mat4 r;
  r.At(0, 0) = x.x, r.At(1, 0) = x.y, r.At(2, 0) = x.z;
  r.At(0, 1) = y.x, r.At(1, 1) = y.y, r.At(2, 1) = y.z;
  r.At(0, 2) = z.x, r.At(1, 2) = z.y, r.At(2, 2) = z.z;
  return r;
}

}  // namespace

Mat4 ModelMatrix(Vec3 position, Quat rotation, Vec3 scale) {
  Mat4 r = Rotation(rotation);
  for (int row = 0; row < 3; ++row) {
    // Scaling columns rather than rows applies the scale along the model's own axes, before the
    // rotation.
    r.At(row, 0) *= scale.x;
    r.At(row, 1) *= scale.y;
    r.At(row, 2) *= scale.z;
  }
  r.At(0, 3) = position.x;
  r.At(1, 3) = position.y;
  r.At(2, 3) = position.z;
  return r;
}

Mat4 ViewMatrix(Vec3 position, Quat rotation) {
  // The inverse of a rigid pose: transposed rotation, then the moved origin.
  const Mat4 r = Rotation(rotation);
  Mat4 v;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) v.At(row, col) = r.At(col, row);
  // The translation column is still zero here, so this only rotates the position; fill it in
  // afterwards.
  const Vec3 t = v.TransformPoint(position);
  v.At(0, 3) = -t.x;
  v.At(1, 3) = -t.y;
  v.At(2, 3) = -t.z;
  return v;
}

Mat4 PerspectiveMatrix(float fovDegrees, float aspect, float nearPlane, float farPlane) {
  const float f = 1.0f / std::tan(fovDegrees * platform::kDeg2Rad * 0.5f);
  Mat4 p;
  // Mat4 starts as identity; a 1 left at (3, 3) would be added to w, which must equal the
  // camera-space z.
  p.m.fill(0);
  p.At(0, 0) = f / aspect;
  p.At(1, 1) = f;
  p.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
  p.At(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
  p.At(3, 2) = 1;
  return p;
}

Mat4 CameraView::Projection() const {
  const float aspect = float(width) / float(height > 0 ? height : 1);
  const float n = nearPlane > 1e-4f ? nearPlane : 1e-4f;
  // Keeps the depth range from being zero or negative: near 0.3 with far 0.3 gives far 0.6.
  const float f = farPlane > n * 1.001f ? farPlane : n * 2;
  const float fovClamped = fov < 1 ? 1 : (fov > 179 ? 179 : fov);
  return PerspectiveMatrix(fovClamped, aspect, n, f);
}

std::optional<ScreenPoint> CameraView::WorldToScreen(Vec3 world) const {
  const Vec3 c = View().TransformPoint(world);
  if (c.z < nearPlane) return std::nullopt;
  const Mat4 p = Projection();
  const float ndcX = p.At(0, 0) * c.x / c.z;
  const float ndcY = p.At(1, 1) * c.y / c.z;
  // Y flips because pixels count downwards: ndcY 1 lands on row 0, ndcY -1 on row height.
  return ScreenPoint{{(ndcX * 0.5f + 0.5f) * float(width), (0.5f - ndcY * 0.5f) * float(height)}, c.z};
}

float CameraView::PixelsPerUnit(float depth) const {
  if (depth <= 1e-4f) return 0;
  // With a 90 degree view, height 1000 and depth 10, this is 1 * 0.5 * 1000 / 10 = 50 pixels.
  return Projection().At(1, 1) * 0.5f * float(height) / depth;
}

}  // namespace app::window
