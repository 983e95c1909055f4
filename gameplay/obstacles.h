#pragma once
// Moving obstacles (the swinging axe, the sliding block, rotators) and the
// barriers that react to the player's car: posts that sink while it passes
// and a gate arm that opens as it comes.
#include <vector>

#include "platform/base/key.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace gameplay {

class AxeObstacle : public platform::Component {
 public:
  static constexpr float kSwingSeconds = 1.15f;
  // Above this the shorter way between the two ends swings over the top.
  static constexpr float kMaxSwing = 90;

  float m_MaxAngle = 45;
  // The heading it was placed with; the swing turns about its own z.
  void SetHeading(float degrees) { _heading = degrees; }
  void Awake() override;

 private:
  float _heading = 0;
  platform::ScopedTween _tween;
};

class ObstacleMover : public platform::Component {
 public:
  static constexpr float kTravelSeconds = 0.4f;
  float m_MinX = -2, m_MaxX = 2;
  void Awake() override;

 private:
  platform::ScopedTween _tween;
};

class ObstacleRotator : public platform::Component {
 public:
  float m_RotationAmount = 90;  // degrees per second about its own z
  void Update() override;
};

class AutoRotator : public platform::Component {
 public:
  float AngularSpeed = 20;  // degrees per second about its own up axis
  void Update() override;
};

class InvisibleBarrier : public platform::Component {
 public:
  static constexpr float kDownHeight = -0.75f;

  bool UseInput = false;
  float AnimationDuration = 0.2f;

  void AddPost(platform::Transform& post) { m_Capsules.emplace_back(&post.Object()); }
  void SetKeyCode(platform::Key key) { m_KeyCode = key; }
  bool IsOpen() const { return m_IsOpen; }

  void LiftUp();
  void LiftDown();
  void ToggleLift();

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  void MovePosts(float height);

  std::vector<platform::Ref<platform::GameObject>> m_Capsules;
  std::vector<platform::ScopedTween> _tweens;
  bool m_IsOpen = false;
  platform::Key m_KeyCode = platform::Key::T;
};

class TriggerBarrier : public platform::Component {
 public:
  static constexpr float kOpenAngle = -70;
  static constexpr float kSeconds = 1;

  void SetBarrier(platform::Transform& arm) { Barrier = &arm.Object(); }
  bool IsOpen() const { return m_IsOpen; }

  void OpenTheGate();
  void CloseTheGate();

  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  void TurnTo(float z);

  platform::Ref<platform::GameObject> Barrier;
  bool m_IsOpen = false;
  platform::ScopedTween _tween;
};

enum class EStyle { None = 0, Realistic = 10, Hypercasual = 20 };

// An object that belongs to one visual style.
class ChangeableObject : public platform::Component {
 public:
  void SetStyle(EStyle style) { _style = style; }
  void SwitchStyle(EStyle style) { Object().SetActive(style == _style); }

 private:
  EStyle _style = EStyle::None;
};

}  // namespace gameplay
