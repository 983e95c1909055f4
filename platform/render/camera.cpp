/*
 * Searches for the main camera afresh on each call, so tag and enabled changes show at once.
 */
#include "platform/render/camera.h"

#include "platform/engine/engine.h"

namespace platform {

Camera* Camera::Main() {
  if (!Engine::HasCurrent()) return nullptr;
  for (Camera* c : Engine::Current().FindObjectsOfType<Camera>())
    if (c->Enabled() && !c->IsPendingDestroy() && c->Object().Tag() == kMainCameraTag) return c;
  return nullptr;
}

}  // namespace platform
