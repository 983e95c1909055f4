/*
 * Runs a coin from waiting to collected. Start either removes it or sets it spinning, and the
 * first contact from a player car layer pays the reward, reports it and hangs the coin on the
 * object that was hit. From there one of two animations plays: a tweened rise and fall that ends
 * by destroying the coin, or an Animator flag with a glide to that object's origin.
 */
#include "gameplay/collectible.h"

#include "core/config.h"
#include "core/extensions.h"
#include "core/flow/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/animation.h"
#include "services/analytics.h"
#include "services/vibration_manager.h"

namespace gameplay {

using platform::GameObject;
using platform::Ref;
using platform::Vec3;

int Collectible::_coinPickupHash = platform::Animator::StringToHash("CoinPickup");

// Turns the visual a full 360 degrees about y from its present angles, so each restart of the
// endless loop joins without a jump. The lambdas hold a plain reference to the transform; the link
// to the visual's life token ends the tween before that reference can dangle. Without a visual the
// tween is empty.
platform::Tween Collectible::Spin(float period) {
  GameObject* visual = _collectibleVisual.Get();
  if (!visual) return {};
  platform::Transform& t = visual->GetTransform();
  return platform::Tweens::Rotation(
             [&t] { return t.LocalRotation(); }, [&t](platform::Quat q) { t.SetLocalRotation(q); },
             t.LocalEulerAngles() + Vec3{0, 360, 0}, period, platform::RotateMode::FastBeyond360)
      .SetEase(platform::Ease::Linear)
      .SetLoops(-1, platform::LoopType::Restart)
      .SetLink(visual->GetLifeToken());
}

void Collectible::Start() {
  // With the switch off (or unset) the coin is gone for the whole level.
  if (!core::Config::Instance().GetUseCollectableMoney().value_or(false)) {
    Object().SetActive(false);
    return;
  }
  if (_tweenOverride) _collectibleSpinTween = Spin(_collectibleSpinPeriod);
}

void Collectible::OnTriggerEnter(platform::Collider& other) {
  // The car has several colliders on its layers: the first one in pays, the
  // others find the coin taken.
  if (_isPickedUp || !core::Extensions::Contains(_playerCarLayer, other.Object().Layer())) return;
  // Set before any payment, so later contacts return at the top.
  _isPickedUp = true;
  if (auto* trigger = GetComponent<platform::Collider>()) trigger->SetEnabled(false);

  if (GameObject* vfx = _coinVFX.Get()) vfx->SetActive(true);
  const int reward = core::Config::Instance().GetRewardPerCoin().value_or(kDefaultReward);
  if (core::GameManager* gm = core::GameManager::Instance()) gm->UpdateCoinsDiff(reward, true);
  services::Analytics::Instance().MoneyEarned(services::EconomyCurrencyEarned::CoinPickup, reward);
  services::VibrationManager::Instance().HapticCoinCollect();
  // From here on local positions are relative to the object that was hit, so the tweens below
  // follow the moving car.
  GetTransform().SetParent(&other.Object().GetTransform(), true);

  GameObject* visual = _collectibleVisual.Get();
  if (_tweenOverride && visual) {
    // The multiplier shortens the period: 1 s divided by 4 is a turn every 0.25 s.
    _collectibleSpinTween = Spin(_collectibleSpinPeriod / _collectibleSpinMultiplier);
    // The sequence is linked to the coin, not to the visual, so the visual may vanish first; weak
    // references let each step check.
    Ref<GameObject> v(visual);
    Ref<GameObject> self(Object());
    platform::Sequence s = platform::Tweens::NewSequence();
    // Two steps of one move period each. With the defaults the visual goes to {0, 1, 0} in the
    // first second and its y to -3.5 in the next, then the coin is destroyed. The descend "speed"
    // is thus a target depth, not a rate.
    s.Append(platform::Tweens::To([v] { return v ? v->GetTransform().LocalPosition() : Vec3{}; },
                                  [v](Vec3 p) {
                                    if (v) v->GetTransform().SetLocalPosition(p);
                                  },
                                  Vec3{0, _collectibleMoveYOffset, 0}, _collectibleMovePeriod))
        .Append(platform::Tweens::To([v] { return v ? v->GetTransform().LocalPosition().y : 0.0f; },
                                     [v](float y) {
                                       if (!v) return;
                                       Vec3 p = v->GetTransform().LocalPosition();
                                       p.y = y;
                                       v->GetTransform().SetLocalPosition(p);
                                     },
                                     -_collectibleDescendSpeed, _collectibleMovePeriod))
        .AppendCallback([self] {
          if (GameObject* o = self.Get()) o->GetEngine().Destroy(*o);
        })
        .SetLink(GetLifeToken());
    _collectibleMoveTween = platform::Tween(s);
  } else {
    if (platform::Animator* animator = _coinAnimator.Get()) animator->SetBool(_coinPickupHash, true);
    platform::Transform& t = GetTransform();
    _collectibleMoveTween =
        platform::Tweens::To([&t] { return t.LocalPosition(); }, [&t](Vec3 p) { t.SetLocalPosition(p); },
                             Vec3{}, _collectibleMovePeriod)
            .SetLink(GetLifeToken());
  }
  services::Analytics::Instance().SendCoinPickup();
}

void Collectible::OnDestroy() {
  _collectibleMoveTween.Kill();
  _collectibleSpinTween.Kill();
}

}  // namespace gameplay
