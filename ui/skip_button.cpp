/*
 * Slides the skip button in from the side and routes its tap to the game manager. Calling Animate
 * again drops the running tween and starts over from the hidden position.
 */
#include "ui/skip_button.h"

#include "core/flow/game_manager.h"
#include "gameplay/level.h"
#include "platform/tween/ease.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tweens.h"

namespace ui {

platform::RectTransform* SkipLevelButton::Rect() {
  if (!m_Rect) m_Rect = GetComponent<platform::RectTransform>();
  return m_Rect.Get();
}

void SkipLevelButton::Animate(float delay) {
  platform::RectTransform* rect = Rect();
  if (!rect) return;
  m_Tween.Kill();
  // Moved out at once, so the button waits there during the delay; y is kept.
  rect->SetAnchoredPosition({kHiddenX, rect->AnchoredPosition().y});
  m_Tween = platform::UiTweens::AnchorPosX(*rect, kShownX, kSlideSeconds)
                .SetEase(platform::Ease::OutBack)
                .SetDelay(delay);
}

// Leaves the button wherever the slide had got to.
void SkipLevelButton::CancelAnimate() { m_Tween.Kill(); }

void SkipLevelButton::SkipClick() {
  core::GameManager* gm = core::GameManager::Instance();
  if (!gm) return;
  const gameplay::Level* level = gm->CurrentLevel();
  if (level && level->IsBonus())
    gm->SkipLevel();
  else
    gm->PlayRewardedVideo(core::RewardReason::SkipLevel);
}

}  // namespace ui
