#pragma once
// The lever of a gear-knob model on the shop stage: a tap moves it between
// drive and reverse with a short overshooting slide.
#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace ui {

class ShopGearAnimation : public platform::Component {
 public:
  enum class GearPos { Drive = 0, Reverse = 1 };
  static constexpr float kSwitchSeconds = 0.5f;

  // --- scene settings ---
  platform::Ref<platform::GameObject> Sprite;  // the lever that moves
  platform::Ref<platform::GameObject> DrivePos;
  platform::Ref<platform::GameObject> ReversePos;

  GearPos CurrentPos() const { return m_CurrentPos; }
  // Ignored while the previous move runs; the state changes at once.
  void Switch();

  void OnDestroy() override { m_Tween.Kill(); }

 private:
  GearPos m_CurrentPos = GearPos::Drive;
  platform::ScopedTween m_Tween;
};

}  // namespace ui
