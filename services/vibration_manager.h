#pragma once
// The game's haptic feedback: one named operation per game moment, each a
// preset of platform::Haptics, played only while the player's vibration
// setting is on. It also reacts to a passed level and to every gear change.
//
// Creates its own object on first use of Instance() and survives scene loads;
// a second manager placed in a scene removes its own object when it wakes.
#include "core/message_bus.h"
#include "platform/engine/object.h"
#include "platform/feedback/haptics.h"

namespace services {

class VibrationManager : public platform::Component {
 public:
  static VibrationManager& Instance();
  static bool Exists() { return m_instance.IsAlive(); }
  static void ResetForTests();

  void HapticLevelPass();        // heavy impact
  void HapticClaimMultiplier();  // medium impact
  void HapticCoinCollect();      // soft impact
  void HapticConfetti();         // success
  void HapticCollect();          // light impact
  void HapticGearChange();       // soft impact

  bool DebugEnabled() const { return m_DebugEnabled; }
  void SetDebugEnabled(bool on) { m_DebugEnabled = on; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool IsRegistered() const { return m_instance.Get() == this; }
  void Play(platform::HapticPreset preset) const;

  static inline platform::Ref<VibrationManager> m_instance;
  bool m_DebugEnabled = false;
  core::Subscription m_LevelFinished, m_GearChanged;
};

}  // namespace services
