/*
 * Shows the current level number and ties the skip button's animation to the panel being enabled
 * and disabled.
 */
#include "ui/play_panel.h"

#include "core/config.h"
#include "core/flow/game_manager.h"
#include "core/registry.h"
#include "platform/ui/text.h"
#include "ui/level_text.h"
#include "ui/skip_button.h"

namespace ui {

// The config's own value wins whenever it holds one, even 0; only an empty one falls back to 15.
int PlayPanel::SkipLevelButtonDelay() const {
  return core::Config::Instance().GetSkipLevelButtonDelay().value_or(kDefaultSkipLevelButtonDelay);
}

void PlayPanel::OnEnable() {
  if (ui::SkipLevelButton* skip = SkipLevelButton.Get()) skip->Animate(float(SkipLevelButtonDelay()));
}

void PlayPanel::OnDisable() {
  if (ui::SkipLevelButton* skip = SkipLevelButton.Get()) skip->CancelAnimate();
}

void PlayPanel::UpdatePanel() {
  if (platform::Text* text = LevelText.Get())
    text->SetText(LevelNumberText(core::Registry::CurrentLevelNo()));
}

}  // namespace ui
