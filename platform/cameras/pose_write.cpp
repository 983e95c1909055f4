/*
 * Tells, by comparing the bits of local values, whether a write moved a transform and whether the
 * inputs of its world pose are still those recorded. A caller can record the inputs after a write
 * that changed nothing, then skip the work while Matches holds.
 */
#include "platform/cameras/pose_write.h"

namespace platform {

void PoseInputs::Record(const Transform& t) {
  m_Recorded = false;
  int n = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) {
    // A fifth parent ends the recording with m_Recorded still false, so a half-filled chain is
    // never compared.
    if (n == kMaxParents) return;
    m_Chain[size_t(n++)] = {p->LocalPosition(), p->LocalRotation(), p->LocalScale()};
  }
  m_Parents = uint8_t(n);
  m_Position = t.LocalPosition();
  m_Rotation = t.LocalRotation();
  m_Recorded = true;
}

bool PoseInputs::Matches(const Transform& t) const {
  if (!m_Recorded || !BitEqual(m_Position, t.LocalPosition()) || !BitEqual(m_Rotation, t.LocalRotation()))
    return false;
  const Transform* p = t.Parent();
  for (int i = 0; i < m_Parents; ++i, p = p->Parent()) {
    const Local& l = m_Chain[size_t(i)];
    if (!p || !BitEqual(l.position, p->LocalPosition()) || !BitEqual(l.rotation, p->LocalRotation()) ||
        !BitEqual(l.scale, p->LocalScale()))
      return false;
  }
  // A parent left over means the transform now hangs deeper than when it was recorded.
  return p == nullptr;
}

bool WritePoseIfChanged(Transform& t, Vec3 position, Quat rotation) {
  const Vec3 before = t.LocalPosition();
  const Quat turnedBefore = t.LocalRotation();
  t.SetPositionAndRotation(position, rotation);  // a part that keeps every bit is left alone
  return !BitEqual(before, t.LocalPosition()) || !BitEqual(turnedBefore, t.LocalRotation());
}

}  // namespace platform
