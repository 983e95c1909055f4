#include "gameplay/pedestrian.h"

#include <cmath>

#include "core/extensions.h"
#include "core/layer.h"
#include "gameplay/traffic.h"
#include "platform/base/math.h"
#include "platform/base/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/types.h"
#include "platform/render/animation.h"

namespace gameplay {

using platform::Vec3;

void NPCPedestrian::Awake() {
  m_Rigidbody = GetComponent<platform::Rigidbody>();
  m_Collider = GetComponent<platform::Collider>();
  for (platform::Rigidbody* b : Object().GetComponentsInChildren<platform::Rigidbody>(true))
    m_Rigidbodies.emplace_back(b);
  for (platform::Collider* c : Object().GetComponentsInChildren<platform::Collider>(true))
    m_Colliders.emplace_back(c);
  m_Animator = Object().GetComponentInChildren<platform::Animator>(true);
  DeactivateRagdoll();
  m_ObjectMover = GetComponent<ObjectMover>();
}

void NPCPedestrian::DeactivateRagdoll() {
  for (const auto& b : m_Rigidbodies)
    if (b) b->SetIsKinematic(true);
  for (const auto& c : m_Colliders)
    if (c) c->SetEnabled(false);
  // The root's own settings come last and win.
  if (m_Rigidbody) m_Rigidbody->SetIsKinematic(true);
  if (m_Collider) m_Collider->SetEnabled(true);
  if (m_Animator) m_Animator->SetEnabled(true);
  _isRagdoll = false;
}

void NPCPedestrian::ActivateRagdoll() {
  core::Extensions::SetLayerRecursively(Object(), int(core::Layer::Pedestrian));
  if (ObjectMover* mover = m_ObjectMover.Get()) mover->KillTween();
  for (const auto& b : m_Rigidbodies)
    if (b) b->SetIsKinematic(false);
  for (const auto& c : m_Colliders)
    if (c) c->SetEnabled(true);
  if (m_Rigidbody) m_Rigidbody->SetIsKinematic(true);
  if (m_Collider) m_Collider->SetEnabled(false);
  if (m_Animator) m_Animator->SetEnabled(false);
  _isRagdoll = true;
}

void NPCPedestrian::Explode(float forceAmount, Vec3 explosionPosition) {
  ActivateRagdoll();
  for (const auto& b : m_Rigidbodies)
    if (b)
      b->AddExplosionForce(forceAmount, explosionPosition, kExplosionRadius, kUpwardsModifier,
                           platform::ForceMode::VelocityChange);
}

float NPCPedestrian::HitForce(Vec3 v) const { return ForceAmount * Vec3{v.x, 0, v.z}.Length(); }

void NPCPedestrian::OnCollisionEnter(const platform::Collision& collision) {
  if (collision.OtherLayer() != int(core::Layer::Car)) return;
  // A hitter without a body of its own (a static part on the car layer) pushes with speed 0.
  const Vec3 velocity = collision.OtherRigidbody() ? collision.OtherVelocity() : Vec3{};
  const Vec3 point = collision.ContactCount() > 0 ? collision.GetContact(0).point : GetTransform().Position();
  Explode(HitForce(velocity), point);
}

void PedestrianSkinSelector::Start() {
  if (platform::GameObject* parent = _skinsParent.Get())
    for (platform::Transform* child : parent->GetTransform().Children()) child->Object().SetActive(false);
  platform::GameObject* skin = (_skin == EPedestrianSkin::Boy ? _boySkin : _girlSkin).Get();
  if (skin) skin->SetActive(true);
}

void WalkCycle::SetAnimator(platform::Animator& animator) { _animator = &animator; }

void WalkCycle::Update() {
  // A fallen pedestrian's limbs belong to the simulation.
  const platform::Animator* animator = _animator.Get();
  if (!animator || !animator->Enabled()) return;
  _time += platform::Time::DeltaTime();
  constexpr float kStepsPerSecond = 1.6f, kSwing = 30;
  // Limbs of one phase swing alike (both skins, a leg and the other arm): one
  // sine per phase.
  for (Phase& p : _phases) p.angle = kSwing * std::sin((_time * kStepsPerSecond + p.phase) * 2 * 3.14159265f);
  // A hidden limb (the skin not chosen) is not swung: nothing looks at it, and
  // one shown again takes up the swing at the next update.
  for (const Limb& l : _limbs)
    if (platform::GameObject* o = l.object.Get(); o && o->ActiveInHierarchy())
      o->GetTransform().SetLocalEulerAngles({_phases[l.phaseIndex].angle, 0, 0});
}

void WalkCycle::AddLimb(platform::Transform& limb, float phase) {
  size_t i = 0;
  while (i < _phases.size() && !platform::BitEqual(_phases[i].phase, phase)) ++i;
  if (i == _phases.size()) _phases.push_back({phase, 0});
  _limbs.push_back({&limb.Object(), i});
}

}  // namespace gameplay
