#include "platform/cameras/pose_write.h"

#include <bit>
#include <cstdint>

namespace platform {

namespace {

// Bit for bit: -0 differs from 0, and a NaN can equal itself.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SameBits(Vec3 a, Vec3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }
bool SameBits(Quat a, Quat b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

}  // namespace

void PoseInputs::Record(const Transform& t) {
  m_Recorded = false;
  int n = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) {
    if (n == kMaxParents) return;
    m_Chain[size_t(n++)] = {p->LocalPosition(), p->LocalRotation(), p->LocalScale()};
  }
  m_Parents = n;
  m_Position = t.LocalPosition();
  m_Rotation = t.LocalRotation();
  m_Recorded = true;
}

bool PoseInputs::Matches(const Transform& t) const {
  if (!m_Recorded || !SameBits(m_Position, t.LocalPosition()) || !SameBits(m_Rotation, t.LocalRotation()))
    return false;
  const Transform* p = t.Parent();
  for (int i = 0; i < m_Parents; ++i, p = p->Parent()) {
    const Local& l = m_Chain[size_t(i)];
    if (!p || !SameBits(l.position, p->LocalPosition()) || !SameBits(l.rotation, p->LocalRotation()) ||
        !SameBits(l.scale, p->LocalScale()))
      return false;
  }
  return p == nullptr;
}

bool WritePoseIfChanged(Transform& t, Vec3 position, Quat rotation) {
  // The local values SetPosition and SetRotation would store; both depend on
  // the parent chain only, which neither write touches.
  const Transform* parent = t.Parent();
  const Vec3 localPosition = parent ? parent->InverseTransformPoint(position) : position;
  const Quat localRotation = (parent ? parent->Rotation().Inverse() * rotation : rotation).Normalized();
  const bool movePosition = !SameBits(localPosition, t.LocalPosition());
  const bool moveRotation = !SameBits(localRotation, t.LocalRotation());
  if (movePosition) t.SetLocalPosition(localPosition);
  // SetLocalRotation would normalise a second time.
  if (moveRotation) t.SetRotation(rotation);
  return movePosition || moveRotation;
}

}  // namespace platform
