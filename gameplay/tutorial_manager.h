#pragma once
// The long-lived tutorial manager: answers whether the current level teaches
// the controls, and keeps the gear tutorial's wait for the first gear change,
// which outlives the level that started it.
#include "core/message_bus.h"
#include "platform/engine/object.h"

namespace gameplay {

class TutorialManager : public platform::Component {
 public:
  static TutorialManager& Instance();
  static bool Exists() { return m_instance.IsAlive(); }
  static void ResetForTests();

  // Levels 1, 2 and 6.
  static bool IsTutorialActive();

  // The gear tutorial's wait; a new one replaces the old.
  void SetGearChangeWait(core::Subscription wait) { m_GearChangeWait = std::move(wait); }
  void EndGearChangeWait() { m_GearChangeWait.Reset(); }
  bool IsWaitingForGearChange() const { return m_GearChangeWait.IsActive(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline platform::Ref<TutorialManager> m_instance;
  core::Subscription m_GearChangeWait;
};

}  // namespace gameplay
