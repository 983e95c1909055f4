#pragma once
// The game-over screen: continue where the car stopped after a rewarded
// video, or retry the level. With a video ready the continue button pulses and
// the retry button follows 1.5 s later, so the continue offer is seen first.
#include "core/callback_list.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class RectTransform;
}  // namespace platform

namespace ui {

class GameoverPanel : public platform::Component {
 public:
  static constexpr float kRetryRevealSeconds = 1.5f;
  static constexpr float kContinuePulseScale = 1.1f;
  static constexpr float kContinuePulseSeconds = 0.5f;
  static constexpr float kGlowDegreesPerSecond = 20;

  // --- scene settings ---
  platform::Ref<platform::RectTransform> TapToRestartButton;
  platform::Ref<platform::RectTransform> m_Glow;
  platform::Ref<platform::GameObject> m_RepairPanel;
  platform::Ref<platform::GameObject> m_OldFailPanel;
  platform::Ref<platform::Button> m_ContinueButton;
  platform::Ref<platform::Button> m_RetryButton;

  bool UseRepairSystem() const { return m_UseRepairSystem; }
  bool IsRetryRevealPending() const { return m_RevealRoutine.IsRunning(); }

  void Continue();
  void ReStart();
  void RestartRewardedWatched();
  void UpdateRepairPanel(bool direct);
  void OnCoinChanged(int coins);
  void UpdatePanel() {}
  void AnimateTapToRestart();

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  platform::Routine RevealRetry();

  const platform::WaitForSeconds delay{kRetryRevealSeconds};
  platform::RoutineHandle m_RevealRoutine;
  platform::ScopedTween m_ContinuePulse;
  bool m_UseRepairSystem = false;
  core::Subscription m_CoinSubscription;
};

}  // namespace ui
