/*
 * Shows the current car's damage on a turntable. One component spins a pivot, lets it be turned by
 * hand and resumes the spin after a wait; the other builds a copy of the current car's body when
 * enabled, sets its blend shapes from the registry and destroys it when disabled. The two share no
 * state here.
 */
#include "ui/damaged_car.h"

#include <algorithm>

#include "core/flow/game_manager.h"
#include "core/registry.h"
#include "gameplay/deformable_car.h"
#include "platform/base/time.h"
#include "platform/engine/engine.h"
#include "platform/render/components.h"
#include "platform/render/mesh.h"

namespace ui {

// --- turntable ---

void DamagedCarCamera::OnEnable() {
  if (platform::GameObject* pivot = m_CarParentTransform.Get())
    pivot->GetTransform().SetRotation(platform::Quat::Identity());
}

void DamagedCarCamera::Update() {
  if (m_ShouldRotate) Turn(m_Speed * platform::Time::DeltaTime());
}

void DamagedCarCamera::Turn(float degrees) {
  if (platform::GameObject* pivot = m_CarParentTransform.Get())
    pivot->GetTransform().Rotate(platform::Vec3::Up(), degrees, platform::Space::World);
}

// Cancels the pending resume too; otherwise it would switch the spin back on during a drag.
void DamagedCarCamera::StopRotation() {
  m_ShouldRotate = false;
  StopRoutine(m_ResumeRoutine);
}

void DamagedCarCamera::RotateCar(float t) {
  Turn(-(m_ManualRotationMultiplier * t * platform::Time::DeltaTime()));
}

void DamagedCarCamera::StartRotationWithDelay() {
  // Only the latest lift counts: an older wait must not restart the spin mid-drag.
  StopRoutine(m_ResumeRoutine);
  m_ResumeRoutine = StartRoutine(Resume());
}

platform::Routine DamagedCarCamera::Resume() {
  co_await twopointfivesecs;
  m_ShouldRotate = true;
}

void DamagedCarCamera::PlayParticle(int i) {
  if (i < 0 || size_t(i) >= m_Particles.size()) return;
  platform::ParticleSystem* particles = m_Particles[size_t(i)].Get();
  if (!particles) return;
  particles->Play();
  // The timer holds a Ref rather than the raw pointer, so a particle system destroyed before the
  // burst ends is skipped.
  platform::Ref<platform::ParticleSystem> burst = *particles;
  m_BurstEnds[size_t(i)] = platform::Timer::After(kBurstSeconds, [burst] {
    if (burst) burst->Stop();
  });
}

// --- the damaged car ---

void DamagedCarDisplay::OnEnable() {
  const core::GameManager* gm = core::GameManager::Instance();
  const gameplay::DeformableCar* car = gm ? gm->CurrentCarInstance().Get() : nullptr;
  const platform::SkinnedMeshRenderer* source =
      car ? car->GetComponentInChildren<platform::SkinnedMeshRenderer>(true) : nullptr;
  // No car yet (or one without a body): nothing to show.
  if (!source) return;
  platform::GameObject& copy = Object().GetEngine().CreateObject("DamagedCarBody", &GetTransform());
  // The source's full world scale becomes a local scale here, so this object's own scale
  // multiplies it.
  copy.GetTransform().SetLocalScale(source->GetTransform().LossyScale());
  platform::SkinnedMeshRenderer& body = copy.AddComponent<platform::SkinnedMeshRenderer>();
  // The mesh is shared, but blend weights belong to the renderer, so denting this copy leaves the
  // source car's look alone.
  body.SetSharedMesh(source->SharedMesh());
  body.SetColor(source->GetColor());
  body.SetMaterial(source->Material());
  // Must be set before ChangeDamage, which changes nothing without a body.
  m_BodyMesh = body;
  ChangeDamage();
}

void DamagedCarDisplay::OnDisable() {
  if (platform::SkinnedMeshRenderer* body = m_BodyMesh.Get()) Object().GetEngine().Destroy(body->Object());
  m_BodyMesh.Reset();
}

void DamagedCarDisplay::ShowDamage(const std::array<int, 8>& blendArray) {
  platform::SkinnedMeshRenderer* body = m_BodyMesh.Get();
  if (!body) return;
  // A body with fewer shapes than zones takes the ones it has.
  const int count = std::min(body->BlendShapeCount(), int(blendArray.size()));
  // With five shapes and eight zones, shapes 0 to 4 are set and zones 5 to 7 are dropped.
  for (int k = 0; k < count; ++k) body->SetBlendShapeWeight(k, float(blendArray[size_t(k)]));
}

void DamagedCarDisplay::ChangeDamage() {
  const core::GameManager* gm = core::GameManager::Instance();
  if (!gm) return;
  ShowDamage(core::Registry::GetCarBlendShape(gm->CurrentCarId()));
}

}  // namespace ui
