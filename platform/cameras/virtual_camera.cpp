/*
 * Computes the pose of each virtual camera from its targets, its damping and its own transform. An
 * update enters through Advance, which works out a state with ComputeState and stores it for
 * State() to return; a plain camera also writes it to its transform, while a mixing camera
 * advances its children first and averages their states. Damping carries over from one update to
 * the next through m_PreviousPosition, which counts only while m_HasPrevious is set. Answers that
 * depend on the scene's structure are cached against the engine's StructureVersion.
 */
#include "platform/cameras/virtual_camera.h"

#include <cmath>

#include "platform/cameras/brain.h"
#include "platform/cameras/pose_write.h"
#include "platform/engine/engine.h"

namespace platform {

namespace {

// Share of the remaining distance covered in dt: about 99 % after `seconds`.
float DampShare(float seconds, float dt) {
  // No damping covers the whole distance even when dt is 0; with damping, a dt of 0 or less covers
  // none.
  if (seconds <= 0 || dt <= 0) return dt <= 0 && seconds > 0 ? 0.0f : 1.0f;
  constexpr float kLn100 = 4.60517019f;
  // With 1 second of damping, a step of 0.5 s covers 0.9 of the distance. Two such steps leave 0.1
  // * 0.1 = 0.01, the same as one step of 1 s, so the lag behind a resting target does not depend
  // on the frame rate.
  return 1.0f - std::exp(-kLn100 / seconds * dt);
}

}  // namespace

Quat HeadingMemo::Of(const Transform& target) {
  const Quat r = target.Rotation();
  if (m_Valid && BitEqual(r, m_Rotation)) return m_Heading;
  Vec3 f = r * Vec3::Forward();  // the target's forward
  f.y = 0;
  // A target facing straight up or down has no horizontal direction to look along, so its heading
  // falls back to the identity.
  m_Heading = f.SqrLength() < 1e-10f ? Quat{} : Quat::LookRotation(f);
  m_Rotation = r;
  m_Valid = true;
  return m_Heading;
}

Transform* VirtualCamera::Follow() const {
  GameObject* o = m_Follow.Get();
  return o ? &o->GetTransform() : nullptr;
}

void VirtualCamera::SetFollow(Transform* target) { m_Follow = target ? &target->Object() : nullptr; }

Transform* VirtualCamera::LookAt() const {
  GameObject* o = m_LookAt.Get();
  return o ? &o->GetTransform() : nullptr;
}

void VirtualCamera::SetLookAt(Transform* target) { m_LookAt = target ? &target->Object() : nullptr; }

CameraState VirtualCamera::TransformState() const {
  const Transform& t = GetTransform();
  return {t.Position(), t.Rotation(), m_FieldOfView};
}

bool VirtualCamera::IsLive() const {
  // m_LiveIn names the last brain that showed this camera and is not cleared when another camera
  // takes over, hence the question back to the brain.
  const CameraBrain* brain = m_LiveIn.Get();
  return brain && brain->ActiveVirtualCamera() == this;
}

bool VirtualCamera::IsMixingChild() const {
  // Asked several times a frame; only the scene's shape can change the answer.
  const uint64_t shape = Object().GetEngine().StructureVersion();
  if (m_MixingChildShape != shape) {
    const Transform* parent = GetTransform().Parent();
    m_MixingChild = parent && parent->Object().GetComponent<MixingCamera>() != nullptr;
    m_MixingChildShape = shape;
  }
  return m_MixingChild;
}

float VirtualCamera::DampMemo::Share(float seconds, float dt) {
  // The initial members (0 s, dt 0, share 1) agree with DampShare(0, 0), so a match before the
  // first calculation is still right.
  if (!BitEqual(seconds, m_Seconds) || !BitEqual(dt, m_Dt)) {
    m_Seconds = seconds;
    m_Dt = dt;
    m_Share = DampShare(seconds, dt);
  }
  return m_Share;
}

CameraState VirtualCamera::ComputeState(float dt, HeadingMemo& headings) {
  return ComputeState(dt, Follow(), LookAt(), headings);
}

CameraState VirtualCamera::ComputeState(float dt, const Transform* follow, const Transform* look,
                                        HeadingMemo& headings) {
  const Transform& self = GetTransform();
  CameraState s;
  s.fieldOfView = m_FieldOfView;
  // The camera's own pose is read only for the parts no target replaces.
  Vec3 followPosition;
  if (follow) {
    const Quat frame =
        m_Body.BindingMode() == FollowBinding::WorldSpace ? Quat::Identity() : headings.Of(*follow);
    followPosition = follow->Position();
    const Vec3 desired = followPosition + frame * m_Body.FollowOffset();
    // The first update after enabling, or after gaining a follow target, lands on the desired
    // position without lag.
    if (!m_HasPrevious) {
      s.position = desired;
    } else {
      // The remaining distance is turned into the heading frame so that each axis gets its own
      // damping, and the step is turned back below. With 10 units left on local z and a share of
      // 0.9, the camera moves 9 along the target's heading.
      const Vec3 local = frame.Inverse() * (desired - m_PreviousPosition);
      const Vec3 step{local.x * m_Damp[0].Share(m_Body.XDamping(), dt),
                      local.y * m_Damp[1].Share(m_Body.YDamping(), dt),
                      local.z * m_Damp[2].Share(m_Body.ZDamping(), dt)};
      s.position = m_PreviousPosition + frame * step;
    }
    // The next step starts from this computed position, not from the transform, so moving the
    // transform by hand does not shift a following camera.
    m_PreviousPosition = s.position;
    m_HasPrevious = true;
  } else {
    s.position = self.Position();
    m_HasPrevious = false;
  }
  if (look) {
    // Nothing moves between the two reads when one target is both.
    const Vec3 to = (look == follow ? followPosition : look->Position()) - s.position;
    // A target at the camera's own position gives no direction to face; the camera then keeps its
    // transform's rotation.
    if (to.SqrLength() > 1e-10f) {
      s.rotation = Quat::LookRotation(to);
      return s;
    }
  }
  s.rotation = self.Rotation();
  return s;
}

bool VirtualCamera::WriteState(const CameraState& state) {
  m_State = state;
  m_HasState = true;
  return WritePoseIfChanged(GetTransform(), state.position, state.rotation);
}

void VirtualCamera::StoreState(const CameraState& state) {
  m_State = state;
  m_HasState = true;
  m_StillInputs.Forget();
}

void VirtualCamera::Advance(float dt, HeadingMemo& headings) {
  // Without targets the camera carries its transform's own pose. Found
  // unchanged by the write-back once, it stays so while its inputs keep every
  // bit, and the update would recompute the same pose.
  const Transform* follow = Follow();
  const Transform* look = LookAt();
  const bool still = !follow && !look;
  if (still && m_StillInputs.Matches(GetTransform())) {
    // Same effect as ComputeState without a follow target: one set later starts undamped.
    m_HasPrevious = false;
    m_State.fieldOfView = m_FieldOfView;  // the pose is the one recorded with the inputs
    m_HasState = true;
    return;
  }
  // The write stands first in the condition because it must run for cameras with targets too; only
  // the recording depends on still.
  if (!WriteState(ComputeState(dt, follow, look, headings)) && still)
    m_StillInputs.Record(GetTransform());
  else
    m_StillInputs.Forget();  // m_State no longer holds the recorded pose
}

void VirtualCamera::OnEnable() {
  m_HasPrevious = false;
  m_HasState = false;
  if (IsMixingChild()) return;
  // Reaches the brains that exist now; a brain enabled later collects the active cameras in its
  // own OnEnable.
  for (CameraBrain* brain : Object().GetEngine().FindObjectsOfType<CameraBrain>(true)) brain->Register(*this);
}

// State() then answers with the transform's pose until the next update.
void VirtualCamera::OnDisable() { m_HasState = false; }

// --- MixingCamera ---

float MixingCamera::Weight(int index) const {
  return index >= 0 && index < kMaxChildren ? m_Weights[size_t(index)] : 0.0f;
}

void MixingCamera::SetWeight(int index, float weight) {
  if (index >= 0 && index < kMaxChildren) m_Weights[size_t(index)] = weight < 0 ? 0 : weight;
}

std::array<VirtualCamera*, MixingCamera::kMaxChildren> MixingCamera::ChildCameras() const {
  return Children();
}

const std::array<VirtualCamera*, MixingCamera::kMaxChildren>& MixingCamera::Children() const {
  const uint64_t shape = Object().GetEngine().StructureVersion();
  if (m_ChildrenShape == shape) return m_Children;
  m_Children = {};
  size_t n = 0;
  for (Transform* child : GetTransform().Children()) {
    // Child cameras past the eighth are left out. Weights belong to slots, not cameras, so a child
    // that lands in another slot takes that slot's weight.
    if (n == m_Children.size()) break;
    if (auto* cam = child->Object().GetComponent<VirtualCamera>()) m_Children[n++] = cam;
  }
  m_ChildrenShape = shape;
  return m_Children;
}

int MixingCamera::IndexOf(const VirtualCamera& child) const {
  const auto& children = Children();
  for (int i = 0; i < kMaxChildren; ++i)
    if (children[size_t(i)] == &child) return i;
  // Weight reads -1 as 0 and SetWeight ignores it, so the overloads taking a camera need no check
  // of their own.
  return -1;
}

float MixingCamera::GetWeight(const VirtualCamera& child) const { return Weight(IndexOf(child)); }

void MixingCamera::SetWeight(const VirtualCamera& child, float weight) { SetWeight(IndexOf(child), weight); }

void MixingCamera::Advance(float dt, HeadingMemo& headings) {
  // Updating a child changes poses only, never which children there are.
  const auto& children = Children();
  float total = 0;
  Vec3 position{};
  float fov = 0;
  Quat rotation{};
  bool haveRotation = false;
  for (int i = 0; i < kMaxChildren; ++i) {
    VirtualCamera* cam = children[size_t(i)];
    // The list is filled without gaps, so the first null ends it.
    if (!cam) break;
    if (!cam->IsActiveAndEnabled()) continue;
    // Runs before the weight is checked, so a child at weight 0 keeps following its targets and
    // has a current pose when its weight rises.
    cam->Advance(dt, headings);
    const float w = m_Weights[size_t(i)];
    if (w <= 0) continue;
    const CameraState s = cam->State();
    // The total must include this child before the slerp divides by it: weights 1, 1 and 2 pull by
    // 1/2 and then 2/4, after the first child sets the rotation.
    total += w;
    position += s.position * w;
    fov += s.fieldOfView * w;
    // Running slerp: each child pulls the mix by its share of the weight so far.
    rotation = haveRotation ? Quat::Slerp(rotation, s.rotation, w / total) : s.rotation;
    haveRotation = true;
  }
  // With nothing to mix, the camera uses its own targets or transform, which also keeps the
  // divisions below away from zero.
  if (total <= 0) {
    StoreState(ComputeState(dt, headings));
    return;
  }
  StoreState({position / total, rotation, fov / total});
}

}  // namespace platform
