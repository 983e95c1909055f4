/*
 * Celebrates at the target park spot with particle bursts. StartConfetti finds the spot through
 * CurrentLevel, moves the emitters to its corners and then starts Fire, a routine that plays them
 * in list order between waits. Without a level or a spot, the emitters fire where they already
 * stand.
 */
#include "gameplay/confetti_manager.h"

#include <algorithm>
#include <cmath>

#include "core/flow/game_manager.h"
#include "gameplay/level.h"
#include "gameplay/park_spot.h"
#include "platform/physics/collider.h"
#include "platform/render/components.h"
#include "services/vibration_manager.h"

namespace gameplay {

using platform::Vec3;

void ConfettiManager::SetLevel(Level* level) { _level = level; }

Level* ConfettiManager::CurrentLevel() const {
  if (Level* level = _level.Get()) return level;
  const core::GameManager* gm = core::GameManager::Instance();
  return gm ? gm->CurrentLevel() : nullptr;
}

Vec3 ConfettiManager::SpotExtents(const ParkSpot& spot) {
  const platform::Collider* collider = spot.Collider();
  // Zero extents put all the emitters on the spot's own position.
  if (!collider) return {};
  if (const auto* box = dynamic_cast<const platform::BoxCollider*>(collider)) {
    const platform::Transform& t = box->GetTransform();
    const Vec3 half = box->Size() * 0.5f;
    Vec3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
    for (int i = 0; i < 8; ++i) {
      // The bits of i choose the signs: i = 5 is binary 101, so +x, -y, +z. Taking all eight
      // corners to world space covers a turned box: at unit scale, half sizes 1 and 2 in x and z
      // become 2 and 1 after a quarter turn about y.
      const Vec3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
      const Vec3 p = t.TransformPoint(box->Center() + corner);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return (hi - lo) * 0.5f;
  }
  return collider->Bounds().Extents();
}

void ConfettiManager::StartConfetti() {
  const Level* level = CurrentLevel();
  const ParkSpot* spot = level ? level->TargetParkSpot() : nullptr;
  if (spot) {
    const Vec3 p = spot->GetTransform().Position();
    const Vec3 e = SpotExtents(*spot);
    const Vec3 corners[4] = {{-e.x, 0, -e.z}, {e.x, 0, -e.z}, {-e.x, 0, e.z}, {e.x, 0, e.z}};
    // Fewer than four emitters: those present take the first corners.
    for (size_t i = 0; i < Confettis.size() && i < 4; ++i)
      if (platform::ParticleSystem* c = Confettis[i].Get()) c->GetTransform().SetPosition(p + corners[i]);
  }
  StartRoutine(Fire());
}

platform::Routine ConfettiManager::Fire() {
  co_await _first;
  for (size_t i = 0; i < Confettis.size(); ++i) {
    platform::ParticleSystem* c = Confettis[i].Get();
    // An empty slot costs neither a haptic nor a wait.
    if (!c) continue;
    c->Play();
    services::VibrationManager::Instance().HapticConfetti();
    co_await _between;
  }
}

void ConfettiManager::Awake() { m_Instance = this; }
void ConfettiManager::Start() { StopAllRoutines(); }
void ConfettiManager::OnDestroy() {
  // Another instance may have taken over in Awake by now; its registration must survive this one's
  // end.
  if (m_Instance.Get() == this) m_Instance.Reset();
}

}  // namespace gameplay
