#pragma once
// The level-success confetti: emitters placed at the four corners of the
// target park spot, fired one after another with a haptic each.
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace platform {
class ParticleSystem;
}

namespace gameplay {

class Level;
class ParkSpot;

class ConfettiManager : public platform::Component {
 public:
  static constexpr float kFirstDelay = 0.2f;
  static constexpr float kBetween = 0.5f;

  static ConfettiManager* Instance() { return m_Instance.Get(); }

  std::vector<platform::Ref<platform::ParticleSystem>> Confettis;

  // The level whose target spot is decorated; the game manager's current one when unset.
  void SetLevel(Level* level);
  void StartConfetti();
  void ResetConfettis() { StopAllRoutines(); }

  // Half the x and z sizes of the spot's world-aligned box, from its collider's
  // shape (so also while the collider is switched off).
  static platform::Vec3 SpotExtents(const ParkSpot& spot);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Level* CurrentLevel() const;
  platform::Routine Fire();

  static inline platform::Ref<ConfettiManager> m_Instance;
  platform::Ref<Level> _level;
  platform::WaitForSeconds _first{kFirstDelay}, _between{kBetween};
};

}  // namespace gameplay
