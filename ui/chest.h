#pragma once
// The gift chest model's component: its three timelines (each optional) and
// the place inside it where the won item is put.
#include "platform/engine/object.h"
#include "platform/render/animation.h"

namespace ui {

class Chest : public platform::Component {
 public:
  platform::Ref<platform::Timeline> ShakeAnimation;
  platform::Ref<platform::Timeline> ProgressAnimation;
  platform::Ref<platform::Timeline> OpenAnimation;
  platform::Ref<platform::GameObject> RewardParent;
};

}  // namespace ui
