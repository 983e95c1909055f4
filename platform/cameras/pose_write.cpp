#include "platform/cameras/pose_write.h"

#include <cstring>

namespace platform {

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void WritePoseIfChanged(Transform& t, Vec3 position, Quat rotation) {
  // The local values SetPosition and SetRotation would store; both depend on
  // the parent chain only, which neither write touches.
  const Transform* parent = t.Parent();
  const Vec3 localPosition = parent ? parent->InverseTransformPoint(position) : position;
  const Quat localRotation = (parent ? parent->Rotation().Inverse() * rotation : rotation).Normalized();
  if (!SameBits(localPosition, t.LocalPosition())) t.SetLocalPosition(localPosition);
  // SetLocalRotation would normalise a second time.
  if (!SameBits(localRotation, t.LocalRotation())) t.SetRotation(rotation);
}

}  // namespace platform
