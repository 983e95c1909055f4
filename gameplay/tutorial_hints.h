#pragma once
// The play screen's tutorial hints, handed to the tutorials that levels carry.
// The interface fills them in when it is built; a missing hint is skipped.
#include "platform/engine/object.h"
#include "platform/ui/rect_transform.h"

namespace gameplay {

struct TutorialHints {
  platform::Ref<platform::GameObject> accelerate;  // "hold the wheel", with its finger
  platform::Ref<platform::RectTransform> finger;
  platform::Ref<platform::GameObject> brake;  // shown while the game is frozen
  platform::Ref<platform::GameObject> gearOverlay;
  platform::Ref<platform::RectTransform> gearHand;
  float gearHandBaseY = 0;  // where the hand rests, so a new bob starts from there
};

}  // namespace gameplay
