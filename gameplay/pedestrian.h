#pragma once
// Pedestrians that walk their path (an ObjectMover on the same object) and fall
// as ragdolls when the player's car hits them, and the skin chooser.
#include <vector>

#include "platform/engine/object.h"
#include "platform/render/animation.h"

namespace platform {
class Collider;
class Rigidbody;
}  // namespace platform

namespace gameplay {

class ObjectMover;

enum class EPedestrianSkin { Boy = 0, Girl = 1 };

class NPCPedestrian : public platform::Component {
 public:
  static constexpr float kExplosionRadius = 20;
  static constexpr float kUpwardsModifier = 1;

  float ForceAmount = 50;

  void DeactivateRagdoll();
  void ActivateRagdoll();
  void Explode(float forceAmount, platform::Vec3 explosionPosition);
  bool IsRagdoll() const { return _isRagdoll; }
  // The push a hit at this velocity gives: ForceAmount per unit of ground speed.
  float HitForce(platform::Vec3 hitterVelocity) const;

  void Awake() override;
  void OnCollisionEnter(const platform::Collision& collision) override;

 private:
  platform::Ref<platform::Rigidbody> m_Rigidbody;
  platform::Ref<platform::Collider> m_Collider;
  std::vector<platform::Ref<platform::Rigidbody>> m_Rigidbodies;
  std::vector<platform::Ref<platform::Collider>> m_Colliders;
  platform::Ref<platform::Animator> m_Animator;
  platform::Ref<ObjectMover> m_ObjectMover;
  bool _isRagdoll = false;
};

class PedestrianSkinSelector : public platform::Component {
 public:
  void SetSkin(EPedestrianSkin skin) { _skin = skin; }
  void SetSkins(platform::Transform& parent, platform::GameObject& boy, platform::GameObject& girl) {
    _skinsParent = &parent.Object();
    _boySkin = &boy;
    _girlSkin = &girl;
  }
  void Start() override;

 private:
  EPedestrianSkin _skin = EPedestrianSkin::Boy;
  platform::Ref<platform::GameObject> _skinsParent, _boySkin, _girlSkin;
};

// Swings the legs and arms of a walking pedestrian while its animator is on.
class WalkCycle : public platform::Component {
 public:
  void SetAnimator(platform::Animator& animator);
  void AddLimb(platform::Transform& limb, float phase);
  void Update() override;

 private:
  platform::Ref<platform::Animator> _animator;
  struct Phase {
    float phase;
    float angle;  // this frame's swing
  };
  struct Limb {
    platform::Ref<platform::GameObject> object;
    size_t phaseIndex = 0;
  };
  std::vector<Phase> _phases;
  std::vector<Limb> _limbs;
  float _time = 0;
};

}  // namespace gameplay
