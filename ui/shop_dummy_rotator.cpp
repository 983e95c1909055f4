/*
 * Turns pointer input over the shop preview into movement, according to the category of the item
 * shown. For a steering wheel, OnPointerDown stores the grab angle, OnDrag adds each change to
 * _angle, and Update writes _angle to the model and brings it back to zero after release. A car's
 * turntable is turned directly by the drag, and a gear switches on the press.
 */
#include "ui/shop_dummy_rotator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/time.h"
#include "platform/ui/rect_transform.h"
#include "ui/gui_manager.h"
#include "ui/shop_gear_animation.h"
#include "ui/shop_manager.h"

namespace ui {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

float SignOf(float v) { return v < 0 ? -1.0f : 1.0f; }  // zero counts as positive

}  // namespace

void ShopDummyRotator::SetAngle(float degrees) {
  _angle = std::clamp(degrees, -_oneSideRotationDegree, _oneSideRotationDegree);
}

float ShopDummyRotator::AngleNormalized() const {
  // The signed share of the range: -135 of 270 gives -0.5. A range of zero gives 0 instead of a
  // division by zero.
  return _oneSideRotationDegree != 0 ? SignOf(_angle) * std::fabs(_angle) / _oneSideRotationDegree : 0;
}

void ShopDummyRotator::SetAngleNormalized(float value) {
  // Values beyond 1 are cut: with a range of 270, 1.5 gives 270 and -0.5 gives -135.
  SetAngle(SignOf(value) * std::min(std::fabs(value), 1.0f) * _oneSideRotationDegree);
}

float ShopDummyRotator::PointerAngle(platform::Vec2 screen) const {
  const platform::RectTransform* pivot = _pivotTransform.Get();
  const GuiManager* gui = GuiManager::Instance();
  platform::Vec2 local{};
  if (pivot && gui)
    local = gui->GetMouseRectPosition(*pivot, screen);
  else if (pivot)
    pivot->ScreenPointToLocal(screen, local);
  // In the range -180 to 180. Without a pivot the point stays at the origin and the angle is 0.
  return std::atan2(local.y, local.x) * kDegreesPerRadian;
}

void ShopDummyRotator::OnPointerDown(const platform::PointerEvent& e) {
  ShopManager* shop = ShopManager::Instance();
  if (!shop) return;
  shop->SetMouseDownOnDummyArea(true);
  switch (shop->CurrentPreviewItemCategory()) {
    case ShopItemCategory::SteeringWheel:
      _firstAngle = PointerAngle(e.position);
      // Makes the first drag event only record its difference, so the wheel does not jump by a
      // value left from an earlier grab.
      _isWheelRotating = false;
      m_IsEditing = true;
      break;
    case ShopItemCategory::Gear:
      if (platform::GameObject* model = shop->CurrentPreviewItem())
        if (ShopGearAnimation* gear = model->GetComponent<ShopGearAnimation>()) gear->Switch();
      break;
    case ShopItemCategory::Car:
      break;
  }
}

void ShopDummyRotator::OnDrag(const platform::PointerEvent& e) {
  ShopManager* shop = ShopManager::Instance();
  platform::GameObject* turntable = shop ? shop->RotatorParent.Get() : nullptr;
  if (!turntable) return;
  switch (shop->CurrentPreviewItemCategory()) {
    case ShopItemCategory::Car:
      turntable->GetTransform().Rotate(platform::Vec3::Up(), e.delta.x * kDragDegreesPerPixel,
                                       platform::Space::Self);
      break;
    case ShopItemCategory::SteeringWheel: {
      float a = PointerAngle(e.position) - _firstAngle;
      // Brings the difference into 0 to 360: grabbed at 170 and now at -170, -340 becomes 20.
      if (a < 0) a += 360;
      // A jump of 180 or more, such as 350 to 10, means the difference wrapped round; that event
      // only sets the new reference. Otherwise, when a grows by 10, _angle falls by 10, and the
      // minus in Update turns the model by +10.
      if (_isWheelRotating && std::fabs(_previousDifference - a) < 180)
        _angle =
            std::clamp(_previousDifference - a + _angle, -_oneSideRotationDegree, _oneSideRotationDegree);
      _previousDifference = a;
      _isWheelRotating = true;
      break;
    }
    case ShopItemCategory::Gear:
      break;
  }
}

void ShopDummyRotator::OnPointerUp(const platform::PointerEvent&) {
  ShopManager* shop = ShopManager::Instance();
  if (!shop) return;
  shop->SetMouseDownOnDummyArea(false);
  if (shop->CurrentPreviewItemCategory() == ShopItemCategory::SteeringWheel) m_IsEditing = false;
}

void ShopDummyRotator::Update() {
  ShopManager* shop = ShopManager::Instance();
  if (!shop || shop->CurrentPreviewItemCategory() != ShopItemCategory::SteeringWheel) return;
  if (!m_IsEditing) {
    // At 1000 degrees per second a frame of 0.016 s takes off 16 degrees. Within 10 degrees of the
    // middle the angle snaps to zero, so the wheel does not swing to and fro around it.
    const float step = _recoverySpeed * platform::Time::DeltaTime();
    if (_angle > _recoveryThresholdAngle)
      _angle -= step;
    else if (_angle < -_recoveryThresholdAngle)
      _angle += step;
    else
      _angle = 0;
    _angle = std::clamp(_angle, -_oneSideRotationDegree, _oneSideRotationDegree);
  }
  // The wheel's model may be gone (an item without a model on the stage).
  if (platform::GameObject* model = shop->CurrentPreviewItem())
    model->GetTransform().SetLocalEulerAngles({0, 0, -_angle});
}

}  // namespace ui
