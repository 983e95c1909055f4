/*
 * Connects the button on its own object to Retry, which restarts the level and flags the replay;
 * the reference found in Start lets OnDestroy remove the listener.
 */
#include "ui/retry_button.h"

#include "core/flow/game_manager.h"
#include "platform/ui/button.h"
#include "ui/gui_manager.h"

namespace ui {

void RetryButton::Start() {
  _retryButton = GetComponent<platform::Button>();
  if (platform::Button* button = _retryButton.Get())
    button->OnClick().AddListener(*this, [this] { Retry(); });
}

void RetryButton::OnDestroy() {
  if (platform::Button* button = _retryButton.Get()) button->OnClick().RemoveAllListeners();
}

void RetryButton::Retry() {
  core::GameManager* gm = core::GameManager::Instance();
  // With no game manager nothing restarts, so the flag stays untouched.
  if (!gm) return;
  gm->Restart(true);
  // After the restart: entering the main menu clears the flag.
  if (GuiManager* gui = GuiManager::Instance()) gui->CurrentLevelRestarted = true;
}

}  // namespace ui
