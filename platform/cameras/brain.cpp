#include "platform/cameras/brain.h"

#include <algorithm>

#include "platform/cameras/pose_write.h"
#include "platform/render/camera.h"
#include "platform/tween/ease.h"

namespace platform {

namespace {
constexpr float kBlendEpsilon = 1e-4f;
}

CameraBrain::~CameraBrain() = default;

void CameraBrain::Awake() {
  Object().GetEngine().AddSystem(*this);
  m_System = true;
}

void CameraBrain::OnEnable() {
  for (VirtualCamera* cam : Object().GetEngine().FindObjectsOfType<VirtualCamera>(true))
    if (cam->IsActiveAndEnabled() && !cam->IsMixingChild()) Register(*cam);
}

void CameraBrain::OnDestroy() {
  if (m_System) Object().GetEngine().RemoveSystem(*this);
  m_System = false;
}

void CameraBrain::Register(VirtualCamera& camera) {
  std::erase_if(m_Cameras, [&](const Ref<VirtualCamera>& r) { return !r.IsAlive() || r.Get() == &camera; });
  m_Cameras.emplace_back(camera);
}

void CameraBrain::AfterLateUpdate(float scaledDt) {
  if (IsActiveAndEnabled()) ManualUpdate(scaledDt);
}

void CameraBrain::ManualUpdate(float dt) {
  std::erase_if(m_Cameras, [](const Ref<VirtualCamera>& r) { return !r.IsAlive(); });
  // The live camera is picked in the same pass that updates the cameras:
  // updates move poses only, never what the pick reads.
  VirtualCamera* live = nullptr;
  for (const Ref<VirtualCamera>& r : m_Cameras) {
    VirtualCamera* cam = r.Get();
    if (!cam || !cam->IsActiveAndEnabled() || cam->IsMixingChild()) continue;
    // Later in the list is enabled later, and wins a tie.
    if (!cam->IsPendingDestroy() && (!live || cam->Priority() >= live->Priority())) live = cam;
    cam->UpdateCameraState(dt);
  }
  if (!live) {
    m_Live.Reset();
    return;
  }
  if (m_Live.Get() != live) {
    if (m_HasOutput && m_Live.IsAlive() && !m_DefaultBlend.IsCut()) {
      m_BlendFrom = m_Output;
      m_BlendElapsed = 0;
      m_BlendDuration = m_DefaultBlend.time;
    } else {
      m_BlendDuration = 0;
    }
    m_Live = live;
    live->m_LiveIn = this;
  }
  if (m_BlendDuration > 0) m_BlendElapsed += dt;
  const CameraState target = live->State();
  // A blend of whole frames ends on its last frame, float sums or not.
  if (m_BlendDuration <= 0 || m_BlendElapsed + kBlendEpsilon >= m_BlendDuration) {
    m_BlendDuration = 0;
    Apply(target);
    return;
  }
  const float t = EaseValue(Ease::InOutCubic, std::clamp(m_BlendElapsed / m_BlendDuration, 0.0f, 1.0f));
  Apply({Lerp(m_BlendFrom.position, target.position, t),
         Quat::Slerp(m_BlendFrom.rotation, target.rotation, t),
         Lerp(m_BlendFrom.fieldOfView, target.fieldOfView, t)});
}

void CameraBrain::Apply(const CameraState& state) {
  m_Output = state;
  m_HasOutput = true;
  WritePoseIfChanged(GetTransform(), state.position, state.rotation);
  if (auto* camera = GetComponent<Camera>()) camera->SetFieldOfView(state.fieldOfView);
}

}  // namespace platform
