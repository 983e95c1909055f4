/*
 * Turns pointer movement around a centre into a clamped wheel angle and lets that angle fall back
 * to zero after release. The pointer handlers check which pointer is acting and convert its
 * position, then call PressAt, DragTo and Release, which change the hold state and the angle.
 * Update reads that state to run the recovery and writes the rotation. PressAt has to come before
 * DragTo, as it sets the direction that drags are measured from.
 */
#include "gameplay/steering_wheel.h"

#include <algorithm>
#include <cmath>

#include "core/game_events.h"
#include "gameplay/player_car_config.h"
#include "platform/base/time.h"
#include "platform/ui/rect_transform.h"

namespace gameplay {

namespace {
constexpr float kRadToDeg = 57.29578f;
}

void SteeringWheel::SetAngle(float degrees) {
  _angle = std::clamp(degrees, -_oneSideRotationDegree, _oneSideRotationDegree);
}

float SteeringWheel::AngleNormalized() const {
  if (_angle == 0) return 0;
  return std::copysign(std::fabs(_angle) / _oneSideRotationDegree, _angle);
}

void SteeringWheel::SetAngleNormalized(float v) {
  const float sign = v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
  // Magnitudes above 1 count as 1; with a side of 540 degrees, -0.5 gives -270.
  SetAngle(sign * std::min(std::fabs(v), 1.0f) * _oneSideRotationDegree);
}

float SteeringWheel::RecoverySpeed() const {
  return _carConfig ? _carConfig->RecoverySpeed : kDefaultRecoverySpeed;
}

void SteeringWheel::PressAt(platform::Vec2 p) {
  if (_isInputDisabled) return;
  // Makes the first drag after a press just record its difference, since the one left from an
  // earlier hold would turn the wheel by a false step.
  _isWheelRotating = false;
  _isEditing = true;
  _holdOpen = true;
  _firstAngle = std::atan2(p.y, p.x) * kRadToDeg;
  core::MessageBus::Publish(core::OnInputStarted{});
}

void SteeringWheel::DragTo(platform::Vec2 p) {
  if (_isInputDisabled) return;
  // Brings the difference into 0 to 360. After a press at 90 degrees, drags to 85 and 80 give 355
  // and 350, so the second adds 5 to the angle.
  float a = std::atan2(p.y, p.x) * kRadToDeg - _firstAngle;
  if (a < 0) a += 360;
  // A step of half a turn or more is the wrap across the first direction.
  if (_isWheelRotating && std::fabs(_previousDifference - a) < 180)
    SetAngle(_angle + _previousDifference - a);
  // Stored even when the step was skipped as a wrap, so the next drag is measured from the newest
  // direction.
  _previousDifference = a;
  _isWheelRotating = true;
}

void SteeringWheel::Release() {
  // A hold this wheel started always ends with its release, disabled or not,
  // so the car never keeps accelerating on a wheel nobody touches.
  if (_isInputDisabled && !_holdOpen) return;
  _holdOpen = false;
  _isEditing = false;
  core::MessageBus::Publish(core::OnInputFinished{});
}

bool SteeringWheel::ToLocal(platform::Vec2 screen, platform::Vec2& local) const {
  const platform::RectTransform* parent = _parentRect.Get();
  return parent && parent->ScreenPointToLocal(screen, local);
}

void SteeringWheel::OnPointerDown(const platform::PointerEvent& e) {
  if (_holdPointer) return;  // a second finger on a held wheel
  platform::Vec2 p;
  // A refused press leaves _holdPointer empty, so its later drags and lift are ignored too.
  if (_isInputDisabled || !ToLocal(e.position, p)) return;
  PressAt(p);
  _holdPointer = e.pointerId;
}

void SteeringWheel::OnDrag(const platform::PointerEvent& e) {
  if (_holdPointer != e.pointerId) return;
  platform::Vec2 p;
  if (!_isInputDisabled && ToLocal(e.position, p)) DragTo(p);
}

void SteeringWheel::OnPointerUp(const platform::PointerEvent& e) {
  if (_holdPointer != e.pointerId) return;
  _holdPointer.reset();
  Release();
}

void SteeringWheel::Awake() {
  if (platform::Transform* parent = GetTransform().Parent())
    _parentRect = parent->Object().GetComponent<platform::RectTransform>();
  _levelFinished = core::MessageBus::Receive<core::OnLevelFinished>().Subscribe(
      [this](const core::OnLevelFinished&) { _angle = 0; });
}

void SteeringWheel::Update() {
  if (_isInputDisabled) return;
  if (!_isEditing) {
    // At 50 degrees per second a wheel let go at 30 takes about 0.4 s to reach the threshold of
    // 10, then snaps to 0. The snap keeps it from swinging back and forth around zero.
    const float step = RecoverySpeed() * platform::Time::DeltaTime();
    if (_angle > kRecoveryThresholdAngle)
      SetAngle(_angle - step);
    else if (_angle < -kRecoveryThresholdAngle)
      SetAngle(_angle + step);
    else
      _angle = 0;
  }
  // What RectTransform::SetLocalRotationZ does, with or without a rectangle.
  GetTransform().SetLocalEulerAngles({0, 0, -_angle});
}

void SteeringWheel::OnDestroy() { _levelFinished.Reset(); }

}  // namespace gameplay
