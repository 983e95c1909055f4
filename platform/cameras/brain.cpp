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
  std::erase_if(m_Cameras, [&](const Entry& e) { return !e.ref.IsAlive() || e.ref.Get() == &camera; });
  m_Cameras.push_back({camera});
  m_Shape = 0;
}

void CameraBrain::SeeShape(uint64_t shape) {
  std::erase_if(m_Cameras, [](const Entry& e) { return !e.ref.IsAlive(); });
  for (Entry& e : m_Cameras) {
    VirtualCamera* cam = e.ref.Get();
    e.candidate = cam && !cam->IsMixingChild() ? cam : nullptr;
  }
  m_Lens = GetComponent<Camera>();
  m_Shape = shape;
}

void CameraBrain::AfterLateUpdate(float scaledDt) {
  if (IsActiveAndEnabled()) ManualUpdate(scaledDt);
}

void CameraBrain::ManualUpdate(float dt) {
  // What the candidates, the lens and the live camera's life rest on (parents,
  // components, teardown) changes the shape first, and memory is freed only
  // with a change of shape.
  const uint64_t shape = Object().GetEngine().StructureVersion();
  const bool newShape = shape != m_Shape;
  if (newShape) SeeShape(shape);
  // The live camera is picked in the same pass that updates the cameras:
  // updates move poses only, never what the pick reads.
  VirtualCamera* live = nullptr;
  for (const Entry& e : m_Cameras) {
    VirtualCamera* cam = e.candidate;
    if (!cam || !cam->IsActiveAndEnabled()) continue;
    // Later in the list is enabled later, and wins a tie.
    if (!cam->IsPendingDestroy() && (!live || cam->Priority() >= live->Priority())) live = cam;
    cam->Advance(dt, m_Headings);
  }
  if (!live) {
    m_Live.Reset();
    return;
  }
  // The same camera as in this shape before is alive still.
  if ((newShape || !(m_Live == live)) && m_Live.Get() != live) StartShowing(*live);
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

void CameraBrain::StartShowing(VirtualCamera& live) {
  if (m_HasOutput && m_Live.IsAlive() && !m_DefaultBlend.IsCut()) {
    m_BlendFrom = m_Output;
    m_BlendElapsed = 0;
    m_BlendDuration = m_DefaultBlend.time;
  } else {
    m_BlendDuration = 0;
  }
  m_Live = live;
  live.m_LiveIn = this;
}

void CameraBrain::Apply(const CameraState& state) {
  m_Output = state;
  m_HasOutput = true;
  WritePoseIfChanged(GetTransform(), state.position, state.rotation);
  // A lens torn down keeps its memory until the shape changes again.
  Camera* camera = m_Lens && m_Lens->IsPendingDestroy() ? GetComponent<Camera>() : m_Lens;
  if (camera) camera->SetFieldOfView(state.fieldOfView);
}

}  // namespace platform
