#pragma once
// The on-screen steering wheel. Turned by dragging a pointer around its
// centre; while it is held it is the accelerator (OnInputStarted and
// OnInputFinished); let go, it springs back to straight ahead.
//
// The wheel follows the pointer that pressed it; other pointers do nothing
// until that one lifts.
//
// Pointer positions are taken in the parent rectangle's local space, whose
// origin is the wheel's centre of rotation. Angles are degrees; a positive
// angle turns the image clockwise and steers right.
#include <memory>
#include <optional>

#include "core/message_bus.h"
#include "core/singleton.h"
#include "platform/ui/pointer.h"

namespace platform {
class RectTransform;
}

namespace gameplay {

class PlayerCarConfigSO;

class SteeringWheel : public core::Singleton<SteeringWheel>,
                      public platform::IPointerDownHandler,
                      public platform::IPointerUpHandler,
                      public platform::IDragHandler {
 public:
  static constexpr float kOneSideRotationDegree = 540;
  static constexpr float kRecoveryThresholdAngle = 10;  // _recoveryThresholdAngle
  static constexpr float kDefaultRecoverySpeed = 50;    // without a tuning asset

  void SetCarConfig(std::shared_ptr<const PlayerCarConfigSO> config) { _carConfig = std::move(config); }

  float Angle() const { return _angle; }
  void SetAngle(float degrees);  // clamped to +-540
  // -1..1: the angle over 540.
  float AngleNormalized() const;
  void SetAngleNormalized(float v);
  bool IsEditing() const { return _isEditing; }
  void SetIsEditing(bool editing) { _isEditing = editing; }
  // Frozen: pointer presses and drags are ignored and the wheel stays as it is.
  bool IsInputDisabled() const { return _isInputDisabled; }
  void SetIsInputDisabled(bool disabled) { _isInputDisabled = disabled; }

  // The pointer in the parent's local space (what the handlers pass on).
  void PressAt(platform::Vec2 local);
  void DragTo(platform::Vec2 local);
  void Release();

  void OnPointerDown(const platform::PointerEvent& e) override;
  void OnPointerUp(const platform::PointerEvent& e) override;
  void OnDrag(const platform::PointerEvent& e) override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool ToLocal(platform::Vec2 screen, platform::Vec2& local) const;
  float RecoverySpeed() const;

  std::shared_ptr<const PlayerCarConfigSO> _carConfig;
  float _oneSideRotationDegree = kOneSideRotationDegree;
  float _firstAngle = 0;
  float _previousDifference = 0;
  bool _isWheelRotating = false;
  float _angle = 0;
  platform::Ref<platform::RectTransform> _parentRect;
  bool _isEditing = false;
  bool _isInputDisabled = false;
  // A press of this wheel is open: its release always ends it.
  bool _holdOpen = false;
  // The pointer that holds the wheel, while a pointer does.
  std::optional<int> _holdPointer;
  core::Subscription _levelFinished;
};

}  // namespace gameplay
