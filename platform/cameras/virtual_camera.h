#pragma once
// Virtual cameras: poses the main camera may take. Each one follows and looks
// at targets; the CameraBrain on the main camera (platform/camera_brain.h)
// shows the live one, the enabled top-level camera of highest priority, and
// blends to it when that changes.
//
// - Follow body: the camera sits at the follow target plus FollowOffset, the
//   offset turned with the target's heading (world up kept) or taken in world
//   axes. X, y and z damping (seconds, in the target's heading frame) let the
//   camera lag behind: after one damping time about 1 % of a jump is left; 0
//   follows at once. Without a follow target the camera keeps its own
//   transform's position.
// - Aim: with a look-at target the camera turns to face it; without one it
//   keeps its own transform's rotation.
// - The camera writes the pose it computes into its own transform, so placing
//   a camera without targets is moving its transform.
// - A virtual camera under a MixingCamera is that camera's child: the brain
//   never picks it on its own.
#include <array>

#include "platform/base/math.h"
#include "platform/cameras/pose_write.h"
#include "platform/engine/object.h"

namespace platform {

class CameraBrain;

// A pose and lens, what the brain gives the main camera.
struct CameraState {
  Vec3 position{};
  Quat rotation{};
  float fieldOfView = 60;
};

enum class FollowBinding {
  LockToTargetWithWorldUp,  // offset turned by the target's heading only
  WorldSpace,               // offset in world axes
};

// The follow body's settings.
class Transposer {
 public:
  Vec3 FollowOffset() const { return m_FollowOffset; }
  void SetFollowOffset(Vec3 offset) { m_FollowOffset = offset; }
  float XDamping() const { return m_XDamping; }
  void SetXDamping(float seconds) { m_XDamping = seconds < 0 ? 0 : seconds; }
  float YDamping() const { return m_YDamping; }
  void SetYDamping(float seconds) { m_YDamping = seconds < 0 ? 0 : seconds; }
  float ZDamping() const { return m_ZDamping; }
  void SetZDamping(float seconds) { m_ZDamping = seconds < 0 ? 0 : seconds; }
  FollowBinding BindingMode() const { return m_Binding; }
  void SetBindingMode(FollowBinding mode) { m_Binding = mode; }

 private:
  Vec3 m_FollowOffset{0, 0, -10};
  float m_XDamping = 1;
  float m_YDamping = 1;
  float m_ZDamping = 1;
  FollowBinding m_Binding = FollowBinding::LockToTargetWithWorldUp;
};

// The heading (world up kept) of the last target pose asked for, worked out
// again only for another pose. Cameras often follow one target: the brain
// hands the cameras it updates one memo.
class HeadingMemo {
 public:
  Quat Of(const Transform& target);

 private:
  Quat m_Rotation{};  // the target's world rotation the heading came from
  Quat m_Heading{};
  bool m_Valid = false;
};

class VirtualCamera : public Component {
 public:
  int Priority() const { return m_Priority; }
  void SetPriority(int priority) { m_Priority = priority; }

  Transform* Follow() const;
  void SetFollow(Transform* target);
  Transform* LookAt() const;
  void SetLookAt(Transform* target);

  Transposer& Body() { return m_Body; }
  const Transposer& Body() const { return m_Body; }

  float FieldOfView() const { return m_FieldOfView; }
  void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }

  // The pose of the last update (or the transform's, before the first).
  CameraState State() const { return m_HasState ? m_State : TransformState(); }
  // Shown by some brain now, alone or as the end of a blend.
  bool IsLive() const;
  // Under a MixingCamera, which then drives it.
  bool IsMixingChild() const;

  // Advances the pose by dt seconds of game time (the brain does this).
  void UpdateCameraState(float dt) {
    HeadingMemo headings;
    Advance(dt, headings);
  }
  // The next update places the camera without damping.
  void PreviousStateIsInvalid() { m_HasPrevious = false; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The pose the follow body and aim give for this frame.
  CameraState ComputeState(float dt, HeadingMemo& headings);
  // Records the pose and moves the transform there; false when the transform
  // already stood there.
  bool WriteState(const CameraState& state);
  // Records the pose only (a mixing camera leaves its transform, which carries
  // its children).
  void StoreState(const CameraState& state);

 private:
  friend class CameraBrain;
  friend class MixingCamera;
  // UpdateCameraState, with the headings of targets shared with other cameras.
  virtual void Advance(float dt, HeadingMemo& headings);
  // The damping share of the last seconds and dt, the same bits again for the
  // same inputs (the lag times and frame time rarely change).
  class DampMemo {
   public:
    float Share(float seconds, float dt);

   private:
    float m_Seconds = 0;
    float m_Dt = 0;
    float m_Share = 1;  // what no lag time gives
  };
  CameraState ComputeState(float dt, const Transform* follow, const Transform* look, HeadingMemo& headings);
  CameraState TransformState() const;

  // What every update reads comes first, together (a standby camera without
  // targets reads nothing else).
  int m_Priority = 10;
  float m_FieldOfView = 60;
  bool m_HasPrevious = false;
  bool m_HasState = false;
  Ref<GameObject> m_Follow;
  Ref<GameObject> m_LookAt;
  CameraState m_State;
  // A camera without targets: the inputs of its transform's pose when writing
  // it back last left the transform as it was; m_State holds the world pose
  // they gave while they are recorded.
  PoseInputs m_StillInputs;
  Transposer m_Body;
  std::array<DampMemo, 3> m_Damp{};
  Vec3 m_PreviousPosition{};
  Ref<CameraBrain> m_LiveIn;
  mutable uint64_t m_MixingChildShape = 0;  // the engine's StructureVersion the answer holds for
  mutable bool m_MixingChild = false;
};

// A virtual camera whose pose mixes those of its child virtual cameras (the
// VirtualCamera components of its direct children, in child order, at most
// kMaxChildren) by their weights. Children with weight 0 or disabled count
// for nothing; with no weight at all it keeps its own transform.
class MixingCamera : public VirtualCamera {
 public:
  static constexpr int kMaxChildren = 8;

  float Weight(int index) const;
  void SetWeight(int index, float weight);  // negative counts as 0; ignored past kMaxChildren
  // Weight of a child camera, 0 when it is none of this camera's children.
  float GetWeight(const VirtualCamera& child) const;
  void SetWeight(const VirtualCamera& child, float weight);
  // The child cameras, in child order (null past the last).
  std::array<VirtualCamera*, kMaxChildren> ChildCameras() const;

 private:
  void Advance(float dt, HeadingMemo& headings) override;
  int IndexOf(const VirtualCamera& child) const;
  // The child cameras of the scene's current shape, kept until it changes.
  const std::array<VirtualCamera*, kMaxChildren>& Children() const;
  std::array<float, kMaxChildren> m_Weights{1, 1, 1, 1, 1, 1, 1, 1};
  mutable std::array<VirtualCamera*, kMaxChildren> m_Children{};
  mutable uint64_t m_ChildrenShape = 0;
};

}  // namespace platform
