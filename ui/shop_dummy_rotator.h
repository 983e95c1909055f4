#pragma once
// The touch area over the shop's preview: dragging turns a car's turntable, a
// steering wheel can be grabbed and turned and springs back when let go, and a
// tap on a gear knob moves its lever.
#include "platform/engine/object.h"
#include "platform/ui/pointer.h"

namespace platform {
class RectTransform;
}

namespace ui {

class ShopDummyRotator : public platform::Component,
                         public platform::IPointerDownHandler,
                         public platform::IDragHandler,
                         public platform::IPointerUpHandler {
 public:
  static constexpr float _recoveryThresholdAngle = 10;
  static constexpr float kDragDegreesPerPixel = -0.5f;

  // --- scene settings ---
  // Its local origin is the wheel's centre; the grab angle is measured in it.
  platform::Ref<platform::RectTransform> _pivotTransform;
  float _oneSideRotationDegree = 270;
  float _recoverySpeed = 1000;  // degrees per second

  bool IsEditing() const { return m_IsEditing; }
  float Angle() const { return _angle; }
  void SetAngle(float degrees);
  float AngleNormalized() const;
  void SetAngleNormalized(float value);

  void OnPointerDown(const platform::PointerEvent& e) override;
  void OnDrag(const platform::PointerEvent& e) override;
  void OnPointerUp(const platform::PointerEvent& e) override;
  void Update() override;

 private:
  // The pointer's angle about the wheel centre, degrees.
  float PointerAngle(platform::Vec2 screen) const;

  float _firstAngle = 0;
  float _previousDifference = 0;
  bool _isWheelRotating = false;
  float _angle = 0;
  bool m_IsEditing = false;
};

}  // namespace ui
