/*
 * Switches between the virtual cameras by rewriting their priorities, and keeps the driving
 * camera, slot 0, on the car in play. The overloads of ChangeCamera that take a type all end in
 * the index version, which ranks the whole list and records the camera chosen.
 * ChangeCameraWithBlend and ChangeCameraWithDefault instead take any camera and draw its priority
 * from a running counter. OnCarSelected brings each new car to SetCameraFollowAndLookAt. Two
 * timers, one for the damping and one for the timed switch back, call into this object and are
 * cancelled when it is destroyed.
 */
#include "gameplay/camera_manager.h"

#include "core/game_events.h"
#include "gameplay/deformable_car.h"
#include "platform/base/log.h"
#include "platform/render/camera.h"

namespace gameplay {

std::string CameraManager::TypeName(CameraType type) {
  switch (type) {
    case CameraType::MainCam:
      return "MainCam";
    case CameraType::MainMenuCam:
      return "MainMenuCam";
    case CameraType::Shop:
      return "Shop";
    case CameraType::BonusLevelCam:
      return "BonusLevelCam";
  }
  return std::to_string(int(type));  // a value without a name reads as its number
}

void CameraManager::Awake() {
  m_Instance = this;
  // The brain sits on the main camera, so MainCamera must be set by now; without it m_DefaultTime
  // stays 0.
  if (platform::Camera* main = MainCamera.Get()) m_CameraBrain = main->GetComponent<platform::CameraBrain>();
  if (platform::CameraBrain* brain = m_CameraBrain.Get()) m_DefaultTime = brain->DefaultBlend().time;
  _d1 = core::MessageBus::Receive<core::OnCarSelected>().Subscribe([this](const core::OnCarSelected& e) {
    if (e.SelectedCar) SetCameraFollowAndLookAt(e.SelectedCar->GetTransform());
  });
  if (platform::Camera* chest = ChestCamera.Get()) chest->Object().SetActive(false);
  if (platform::VirtualCamera* driving = At(0)) _mainCamOffset = driving->Body().FollowOffset();
}

void CameraManager::OnDestroy() {
  // A manager that woke later has already put itself in m_Instance, and the older one must not
  // clear that entry on its way out.
  if (m_Instance.Get() == this) m_Instance.Reset();
  _d1.Reset();
  _dampingRestore.Cancel();
  _revert.Cancel();
}

platform::VirtualCamera* CameraManager::At(int index) const {
  if (index < 0 || size_t(index) >= VirtualCameras.size()) return nullptr;
  return VirtualCameras[size_t(index)].Get();
}

// The chosen camera ends above all others, which keep their list order. With four cameras and
// index 1 the priorities become 4, 5, 2, 1. An index outside the list raises none: the order is
// then 4, 3, 2, 1 and m_CurrentVirtualCamera keeps its value.
void CameraManager::ChangeCamera(int index) {
  const int count = int(VirtualCameras.size());
  for (int i = 0; i < count; ++i) {
    platform::VirtualCamera* cam = At(i);
    if (!cam) continue;
    if (i == index) {
      cam->SetPriority(count + 1);
      m_CurrentVirtualCamera = cam;
    } else {
      cam->SetPriority(count - i);
    }
  }
}

int CameraManager::CheckCamera(CameraType cameraType) const {
  const int index = int(cameraType);
  if (index >= 0 && size_t(index) < VirtualCameras.size()) return index;
  platform::Log::Error("Camera not found: " + TypeName(cameraType));
  return -1;
}

int CameraManager::ChangeCamera(CameraType cameraType) {
  // The priorities are rewritten before the type is checked, so a result of -1 does not mean that
  // nothing changed.
  ChangeCamera(int(cameraType));
  return CheckCamera(cameraType);
}

int CameraManager::ChangeCamera(CameraType cameraType, platform::Vec3 position, platform::Quat rotation) {
  if (ChangeCamera(cameraType) < 0) return -1;
  if (platform::VirtualCamera* live = m_CurrentVirtualCamera.Get())
    live->GetTransform().SetPositionAndRotation(position, rotation);
  return 1;
}

int CameraManager::ChangeCamera(CameraType cameraType, CameraType revertCamera, float delay) {
  if (ChangeCamera(cameraType) < 0) return -1;
  // A delay of 0 or less arms no timer here, and the new camera is not switched back by this call.
  if (delay > 0) _revert = platform::Timer::After(delay, [this, revertCamera] { ChangeCamera(revertCamera); });
  return 1;
}

int CameraManager::ChangeCamera(CameraType cameraType, CameraType revertCamera, float delay,
                                platform::Vec3 position, platform::Quat rotation) {
  if (ChangeCamera(cameraType, position, rotation) < 0) return -1;
  if (delay > 0) _revert = platform::Timer::After(delay, [this, revertCamera] { ChangeCamera(revertCamera); });
  return 1;
}

platform::VirtualCamera* CameraManager::GetCamera(CameraType cameraType) const {
  // CheckCamera's -1 is out of range for At, which turns it into null.
  return At(CheckCamera(cameraType));
}

void CameraManager::SetCameraTarget(int index, platform::Transform* target) {
  if (platform::VirtualCamera* cam = At(index)) {
    cam->SetFollow(target);
    cam->SetLookAt(target);
  }
}

void CameraManager::SetCameraFollowAndLookAt(platform::Transform& playerCar) {
  platform::VirtualCamera* driving = At(0);
  if (!driving) return;
  platform::Transposer& body = driving->Body();
  // A second placement inside the pause finds the damping at zero: the values
  // to put back are still the ones saved by the first.
  if (!_dampingRestore.IsPending()) _savedDamping = {body.XDamping(), body.YDamping(), body.ZDamping()};
  // Without damping the camera takes up its place at the car at once instead of gliding over from
  // the last one.
  body.SetXDamping(0);
  body.SetYDamping(0);
  body.SetZDamping(0);
  driving->SetFollow(&playerCar);
  driving->SetLookAt(&playerCar);
  _dampingRestore = platform::Timer::After(kDampingPause, [this] {
    // The camera is looked up again because it may have gone during the pause.
    if (platform::VirtualCamera* cam = At(0)) {
      cam->Body().SetXDamping(_savedDamping.x);
      cam->Body().SetYDamping(_savedDamping.y);
      cam->Body().SetZDamping(_savedDamping.z);
    }
  });
}

void CameraManager::MakeCurrent(platform::VirtualCamera& camera, const platform::CameraBlendDefinition& blend) {
  // The blend goes in before the priority, so that a switch caused by the new priority already
  // finds it. It stays the brain's default until the next call replaces it.
  if (platform::CameraBrain* brain = m_CameraBrain.Get()) brain->SetDefaultBlend(blend);
  camera.SetPriority(++m_CurrentCameraPriority);
  m_CurrentVirtualCamera = &camera;
}

void CameraManager::ChangeCameraWithBlend(platform::VirtualCamera& camera, float time) {
  MakeCurrent(camera, platform::CameraBlendDefinition::EaseInOut(time));
}

void CameraManager::ChangeCameraWithDefault(platform::VirtualCamera& camera) { MakeCurrent(camera, m_DefaultBlend); }

}  // namespace gameplay
