/*
 * Copies the pose of a start object to the main-menu camera on Start and again whenever a progress
 * message reports the MainMenu state; the subscription lasts until OnDestroy.
 */
#include "gameplay/main_menu_cam_controller.h"

#include "core/game_events.h"
#include "gameplay/camera_manager.h"
#include "platform/cameras/virtual_camera.h"

namespace gameplay {

void MainMenuCamController::Start() {
  if (CameraManager* manager = CameraManager::Instance())
    _mainMenuCam = manager->GetCamera(CameraManager::CameraType::MainMenuCam);
  PlaceAtStart();
  _d2 = core::MessageBus::Receive<core::OnGameProgress>().Subscribe([this](const core::OnGameProgress& e) {
    if (e.ProgressedState == core::GameState::MainMenu) PlaceAtStart();
  });
}

void MainMenuCamController::PlaceAtStart() {
  platform::VirtualCamera* cam = _mainMenuCam.Get();
  const platform::GameObject* start = _mainMenuCamStartTransform.Get();
  // With no camera manager, camera or start object the camera keeps its pose, and later messages
  // try again.
  if (!cam || !start) return;
  cam->GetTransform().SetPosition(start->GetTransform().Position());
  cam->GetTransform().SetRotation(start->GetTransform().Rotation());
}

void MainMenuCamController::OnDestroy() { _d2.Reset(); }

}  // namespace gameplay
