#pragma once
// Camera poses are written every frame, but a standby camera often lands where
// it already is; knowing that, a camera without targets can reuse its pose.
#include <array>

#include "platform/base/math.h"
#include "platform/engine/object.h"

namespace platform {

// t.SetPositionAndRotation(position, rotation); false when no stored local
// value changed a bit.
bool WritePoseIfChanged(Transform& t, Vec3 position, Quat rotation);

// What a transform's world pose is made from: its own local position and
// rotation and the local poses of its parents. The same inputs give the same
// world pose and the same write-back, bit for bit.
class PoseInputs {
 public:
  static constexpr int kMaxParents = 4;

  // Records t's inputs; a deeper chain is not recorded (Matches stays false).
  void Record(const Transform& t);
  void Forget() { m_Recorded = false; }
  bool Matches(const Transform& t) const;

 private:
  struct Local {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  bool m_Recorded = false;
  uint8_t m_Parents = 0;
  Vec3 m_Position;
  Quat m_Rotation;
  std::array<Local, kMaxParents> m_Chain{};
};

}  // namespace platform
