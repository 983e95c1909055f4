#pragma once
// The gear tutorial a level can carry: the play screen's gear overlay with a
// bobbing hand until the player first changes gear, remembered in the store
// under "Tutorial". The wait for that change outlives the level (the tutorial
// manager keeps it), so a level left early ends it at the next gear change.
#include <memory>

#include "gameplay/tutorial_hints.h"
#include "platform/engine/object.h"

namespace gameplay {

class GearTutorialController : public platform::Component {
 public:
  static constexpr const char* kTutorialKey = "Tutorial";
  static constexpr float kHandRise = 100;
  static constexpr float kHandPeriod = 1;

  static bool HasTutorialPassed();
  static void SetHasTutorialPassed(bool passed);  // not flushed
  // Stores the pass, hides the overlay and stops the hand.
  static void EndTutorial(const TutorialHints& hints);

  void SetHints(std::shared_ptr<TutorialHints> hints) { _hints = std::move(hints); }

  void Awake() override;

 private:
  std::shared_ptr<TutorialHints> _hints;
};

}  // namespace gameplay
