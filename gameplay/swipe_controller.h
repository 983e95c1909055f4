#pragma once
// A swipe sampler: pointer travel in inches since the last sample that moved
// far enough. Nothing in the game reads it.
#include "core/singleton.h"
#include "platform/base/math.h"

namespace gameplay {

enum class SwipeControllerUpdateMode { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

class SwipeController : public core::Singleton<SwipeController> {
 public:
  float MoveThreshold = 0.01f;  // inches
  SwipeControllerUpdateMode UpdateMode = SwipeControllerUpdateMode::Update;

  bool IsDown() const { return _isDown; }
  bool IsHold() const { return _isHold; }
  bool IsUp() const { return _isUp; }
  platform::Vec2 Vector() const { return _vector; }
  platform::Vec3 WorldVector() const { return _worldVector; }
  bool IsSleeping() const { return !_isDown && !_isHold && !_isUp; }
  float HorizontalInch() const { return _vector.x; }
  float VerticalInch() const { return _vector.y; }
  bool HasMagnitude() const { return _vector.x * _vector.x + _vector.y * _vector.y >= 1e-10f; }

  // One sample of the pointer (what the chosen update runs).
  void Sample();

  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  bool _isDown = false, _isHold = false, _isUp = false;
  platform::Vec2 _vector{};
  platform::Vec3 _worldVector{};
  platform::Vec3 m_PreviousMouse{};
};

}  // namespace gameplay
