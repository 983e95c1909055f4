#pragma once
// The scene's cameras: makes one virtual camera live by rewriting all their
// priorities (the brain on the main camera shows the live one), points the
// driving camera at each car placed, and holds the plain cameras the screens
// switch on and off.
//
// The fields are scene settings: build the manager inside Engine::Instantiate
// (or set them before it wakes), since waking reads them.
#include <string>
#include <string_view>
#include <vector>

#include "core/message_bus.h"
#include "platform/cameras/brain.h"
#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "platform/engine/timer.h"
#include "platform/cameras/virtual_camera.h"

namespace platform {
class Camera;
}

namespace gameplay {

class CameraManager : public platform::Component {
 public:
  // The value indexes VirtualCameras.
  enum class CameraType { MainCam = 0, MainMenuCam = 1, Shop = 2, BonusLevelCam = 3 };
  static constexpr float kDampingPause = 0.5f;

  static CameraManager* Instance() { return m_Instance.Get(); }
  static void ResetForTests() { m_Instance.Reset(); }
  static std::string TypeName(CameraType type);

  // --- settings ---
  platform::Ref<platform::Camera> UICamera;
  platform::Ref<platform::Camera> MainCamera;
  platform::Ref<platform::Camera> DamagedCarCamera;
  platform::Ref<platform::Camera> ChestCamera;
  std::vector<platform::Ref<platform::VirtualCamera>> VirtualCameras;  // in CameraType order
  platform::CameraBlendDefinition m_DefaultBlend;

  // The follow offset of the driving camera as set up in the scene.
  platform::Vec3 MainCamOffset() const { return _mainCamOffset; }
  platform::VirtualCamera* CurrentVirtualCamera() const { return m_CurrentVirtualCamera.Get(); }
  platform::CameraBrain* CameraBrain() const { return m_CameraBrain.Get(); }
  float DefaultTime() const { return m_DefaultTime; }
  int CurrentCameraPriority() const { return m_CurrentCameraPriority; }

  // The camera at index gets the number of cameras + 1, every other camera i
  // the number of cameras - i.
  void ChangeCamera(int index);
  // As above, then CheckCamera.
  int ChangeCamera(CameraType cameraType);
  // Switches, then moves the live camera there; -1 for a type without a camera, else 1.
  int ChangeCamera(CameraType cameraType, platform::Vec3 position, platform::Quat rotation);
  // Switches and, when delay > 0, switches to revertCamera after delay seconds.
  int ChangeCamera(CameraType cameraType, CameraType revertCamera, float delay);
  int ChangeCamera(CameraType cameraType, CameraType revertCamera, float delay, platform::Vec3 position,
                   platform::Quat rotation);
  // The type's index when a camera is there, else logs "Camera not found: {0}" and -1.
  int CheckCamera(CameraType cameraType) const;
  // Null for a type without a camera.
  platform::VirtualCamera* GetCamera(CameraType cameraType) const;
  void SetCameraTarget(int index, platform::Transform* target);
  // The driving camera follows and looks at the car, without damping for 0.5 s.
  void SetCameraFollowAndLookAt(platform::Transform& playerCar);

  void ChangeCameraWithBlend(platform::VirtualCamera& camera, float time);
  void ChangeCameraWithDefault(platform::VirtualCamera& camera);
  int GenerateCamPriority() { return ++m_CurrentCameraPriority; }

  void Awake() override;
  void OnDestroy() override;

 private:
  platform::VirtualCamera* At(int index) const;
  void MakeCurrent(platform::VirtualCamera& camera, const platform::CameraBlendDefinition& blend);

  static inline platform::Ref<CameraManager> m_Instance;
  platform::Ref<platform::VirtualCamera> m_CurrentVirtualCamera;
  platform::Ref<platform::CameraBrain> m_CameraBrain;
  float m_DefaultTime = 0;
  int m_CurrentCameraPriority = 0;
  core::Subscription _d1;
  platform::Vec3 _mainCamOffset{};
  platform::TimerHandle _dampingRestore;
  platform::Vec3 _savedDamping{};
  platform::TimerHandle _revert;
};

}  // namespace gameplay
