#pragma once
// The driving groups of the scene "Game": the cameras and the level-build
// hooks that put the car, its health and the level's volumes into every level
// the game manager creates.
#include <memory>

namespace platform {
class Engine;
}
namespace core {
class GameManager;
}

namespace gameplay {

class CameraManager;
struct DrivingSetup;

// Main camera with its brain, the four virtual cameras in camera-type order
// and their manager, and the menu camera's controller.
CameraManager& BuildCameras(platform::Engine& engine);

// The driving tuning shared by every level, the bonus cars and the game
// manager's level-build and camera hooks.
std::shared_ptr<DrivingSetup> BuildDriving(platform::Engine& engine, core::GameManager& manager,
                                           CameraManager& cameras);

}  // namespace gameplay
