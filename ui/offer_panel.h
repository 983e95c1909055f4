#pragma once
// The bonus-level offer of one bonus type: a speech balloon with a random line
// of its type, a pulsing claim button (a rewarded video) while a video is
// ready, and a no-thanks button that follows the balloon after a short wait.
// A finished video loads the bonus level; declining returns to the main menu.
#include <string>
#include <vector>

#include "core/bonus_level_type.h"
#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class RectTransform;
class Text;
}  // namespace platform

namespace ui {

class OfferPanel : public platform::Component {
 public:
  static constexpr float kBalloonSeconds = 0.5f;
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseSeconds = 0.5f;

  // --- scene settings ---
  platform::Ref<platform::RectTransform> m_Balloon;
  platform::Ref<platform::Text> m_CharText;
  std::vector<std::string> m_VIPMessages;
  std::vector<std::string> m_TruckerMessages;
  platform::Ref<platform::Button> m_ClaimButton;
  platform::Ref<platform::Button> m_NoThanksButton;
  const platform::WaitForSeconds delay{1.5f};
  core::BonusLevelType m_OfferType = core::BonusLevelType::Vip;

  // Starts the balloon and the no-thanks wait (right after the panel is shown).
  void OpenText();
  void AcceptOffer();
  // After a finished bonus-level video.
  void StartBonusLevel();
  void NoThanks();
  bool IsNoThanksPending() const { return m_NoThanksRoutine.IsRunning(); }
  platform::Vec3 BalloonOriginalScale() const { return m_BalloonOrginalScale; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Routine ShowNoThanksLater();
  void StopNoThanks();

  platform::RoutineHandle m_NoThanksRoutine;
  platform::ScopedTween m_ClaimPulse;
  platform::ScopedTween m_BalloonTween;
  platform::Vec3 m_BalloonOrginalScale{1, 1, 1};
};

}  // namespace ui
