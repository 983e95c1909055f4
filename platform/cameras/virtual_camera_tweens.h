#pragma once
// Tween builders for virtual cameras.
#include "platform/cameras/virtual_camera.h"
#include "platform/tween/tween.h"

namespace platform::VirtualCameraExtensions {

// The lens's field of view to `end` degrees in `duration` seconds. The tween
// targets the camera (Tweens::Kill(&camera) stops it) and dies with it.
Tween DOFieldOfView(VirtualCamera& camera, float end, float duration);

}  // namespace platform::VirtualCameraExtensions
