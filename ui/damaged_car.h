#pragma once
// The game-over screen's view of the damaged car: a copy of the car's body
// with its stored dents (DamagedCarDisplay) on a turntable that spins by
// itself, stops under a finger, turns with a drag and spins again 2.5 s after
// the finger is lifted (DamagedCarCamera), with a particle burst per body zone.
#include <array>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/timer.h"

namespace platform {
class ParticleSystem;
class SkinnedMeshRenderer;
}  // namespace platform

namespace ui {

class DamagedCarCamera : public platform::Component {
 public:
  static constexpr float kResumeSeconds = 2.5f;
  static constexpr float kBurstSeconds = 0.6f;

  // --- scene settings ---
  platform::Ref<platform::GameObject> m_CarParentTransform;  // the turntable pivot
  float m_Speed = 15;                                        // degrees per second
  float m_ManualRotationMultiplier = 1000;
  std::array<platform::Ref<platform::ParticleSystem>, 8> m_Particles;  // by body zone

  bool ShouldRotate() const { return m_ShouldRotate; }
  bool IsResumePending() const { return m_ResumeRoutine.IsRunning(); }

  void StopRotation();
  // t: twice the horizontal drag step over the screen width.
  void RotateCar(float t);
  void StartRotationWithDelay();
  // A short burst of the zone's particles.
  void PlayParticle(int i);

  void OnEnable() override;
  void Update() override;

 private:
  platform::Routine Resume();
  void Turn(float degrees);

  bool m_ShouldRotate = true;
  const platform::WaitForSeconds twopointfivesecs{kResumeSeconds};
  platform::RoutineHandle m_ResumeRoutine;
  std::array<platform::TimerHandle, 8> m_BurstEnds;
};

class DamagedCarDisplay : public platform::Component {
 public:
  // The copy of the car's body, while the display is shown and a car exists.
  platform::SkinnedMeshRenderer* BodyMesh() const { return m_BodyMesh.Get(); }

  void ShowDamage(const std::array<int, 8>& blendArray);
  void ChangeDamage();

  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Ref<platform::SkinnedMeshRenderer> m_BodyMesh;
};

}  // namespace ui
