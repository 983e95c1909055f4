/*
 * Animates the lens through a captured raw pointer, which is why the tween is linked to the
 * camera's life token.
 */
#include "platform/cameras/virtual_camera_tweens.h"

namespace platform::VirtualCameraExtensions {

Tween DOFieldOfView(VirtualCamera& camera, float end, float duration) {
  VirtualCamera* cam = &camera;
  return Tweens::To([cam] { return cam->FieldOfView(); }, [cam](float v) { cam->SetFieldOfView(v); }, end,
                    duration)
      .SetTarget(cam)
      .SetLink(camera.GetLifeToken());
}

}  // namespace platform::VirtualCameraExtensions
