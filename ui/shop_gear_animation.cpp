/*
 * Slides a lever between two marker objects, flipping the stored position before the tween starts.
 */
#include "ui/shop_gear_animation.h"

#include <stdexcept>

namespace ui {

void ShopGearAnimation::Switch() {
  if (m_Tween.IsActive()) return;
  platform::GameObject* target = nullptr;
  switch (m_CurrentPos) {
    case GearPos::Drive:
      target = ReversePos.Get();
      m_CurrentPos = GearPos::Reverse;
      break;
    case GearPos::Reverse:
      target = DrivePos.Get();
      m_CurrentPos = GearPos::Drive;
      break;
    // Reached only by a value outside the enum; it throws before any state changes.
    default:
      throw std::out_of_range("ShopGearAnimation: unknown lever position");
  }
  platform::GameObject* lever = Sprite.Get();
  // The position has already flipped here, so without a lever or marker the state still
  // alternates, just without movement.
  if (!lever || !target) return;
  platform::Ref<platform::GameObject> ref = lever;
  m_Tween =
      platform::Tweens::To([ref] { return ref ? ref->GetTransform().LocalPosition() : platform::Vec3{}; },
                           [ref](platform::Vec3 p) {
                             if (ref) ref->GetTransform().SetLocalPosition(p);
                           },
                           target->GetTransform().LocalPosition(), kSwitchSeconds)
          .SetEase(platform::Ease::OutBack)
          .SetLink(GetLifeToken());
}

}  // namespace ui
