/*
 * Prepares the fail screen each time it is enabled and routes its buttons onward. OnEnable reads
 * the repair switch to choose between two layouts, then asks the game manager whether a rewarded
 * video is ready, which decides between an immediate retry button and the delayed one from
 * RevealRetry. Start subscribes to coin changes, which pass through UpdateRepairPanel to a hook of
 * the GuiManager. The pulse and the coin subscription are held in fields, and OnDestroy ends both.
 */
#include "ui/gameover_panel.h"

#include "core/config.h"
#include "core/game_events.h"
#include "core/flow/game_manager.h"
#include "core/message_bus.h"
#include "gameplay/camera_manager.h"
#include "platform/render/camera.h"
#include "platform/base/time.h"
#include "platform/tween/ease.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tweens.h"
#include "ui/gui_manager.h"

namespace ui {

namespace {
constexpr float kTapPulseScale = 1.2f;
constexpr float kTapPulseSeconds = 0.9f;

bool RepairSwitch() { return core::Config::Instance().GetUseRepairSystem().value_or(false); }

void SetDamagedCarShown(bool shown) {
  const GuiManager* gui = GuiManager::Instance();
  if (platform::GameObject* car = gui ? gui->DamagedCar.Get() : nullptr) car->SetActive(shown);
}
}  // namespace

void GameoverPanel::OnEnable() {
  // Switched off first so that the call with true below is a real off-to-on change; an object
  // already active would not be enabled again. With the repair switch off, the car stays hidden.
  SetDamagedCarShown(false);
  m_UseRepairSystem = RepairSwitch();
  if (platform::GameObject* repair = m_RepairPanel.Get()) repair->SetActive(m_UseRepairSystem);
  if (platform::GameObject* fail = m_OldFailPanel.Get()) fail->SetActive(!m_UseRepairSystem);
  if (m_UseRepairSystem) {
    // Shown again, the display copies the current car afresh with its dents.
    SetDamagedCarShown(true);
    const gameplay::CameraManager* cameras = gameplay::CameraManager::Instance();
    if (platform::Camera* camera = cameras ? cameras->DamagedCarCamera.Get() : nullptr)
      camera->Object().SetActive(true);
    UpdateRepairPanel(true);
  }

  const core::GameManager* gm = core::GameManager::Instance();
  platform::Button* continueButton = m_ContinueButton.Get();
  platform::Button* retryButton = m_RetryButton.Get();
  if (!gm || !gm->RewardedReady()) {
    if (continueButton) continueButton->Object().SetActive(false);
    if (retryButton) retryButton->Object().SetActive(true);
    return;
  }
  if (continueButton) {
    if (auto* rect = continueButton->GetComponent<platform::RectTransform>()) {
      // The panel can be enabled many times. Ending the old loop before the scale returns to 1
      // keeps it from writing over that value, and the new pulse starts from full size.
      m_ContinuePulse.Kill();
      platform::UiTweens::Kill(*rect);
      rect->SetLocalScale({1, 1});
      continueButton->Object().SetActive(true);
      // Each way takes 0.5 s, so a beat from 1 to 1.1 and back lasts 1 s; -1 repeats it until the
      // tween is killed.
      m_ContinuePulse = platform::UiTweens::Scale(*rect, kContinuePulseScale, kContinuePulseSeconds)
                            .SetEase(platform::Ease::InOutSine)
                            .SetLoops(-1, platform::LoopType::Yoyo);
    } else {
      continueButton->Object().SetActive(true);
    }
  }
  if (retryButton) retryButton->Object().SetActive(false);
  // A routine of this panel: hiding the panel ends it, so a retry still
  // waiting stays hidden.
  m_RevealRoutine = StartRoutine(RevealRetry());
}

platform::Routine GameoverPanel::RevealRetry() {
  co_await delay;
  if (platform::Button* retryButton = m_RetryButton.Get()) retryButton->Object().SetActive(true);
}

void GameoverPanel::Start() {
  m_UseRepairSystem = RepairSwitch();
  if (!m_UseRepairSystem) return;
  if (core::GameManager* gm = core::GameManager::Instance())
    m_CoinSubscription = gm->OnCoinUpdated.Add([this](int coins) { OnCoinChanged(coins); });
}

void GameoverPanel::Update() {
  if (platform::RectTransform* glow = m_Glow.Get())
    glow->SetLocalRotationZ(glow->LocalRotationZ() + kGlowDegreesPerSecond * platform::Time::DeltaTime());
}

void GameoverPanel::OnDestroy() {
  // The callback captures this, so it must not outlast the component.
  m_CoinSubscription.Reset();
  m_ContinuePulse.Kill();
}

void GameoverPanel::OnCoinChanged(int) { UpdateRepairPanel(true); }

void GameoverPanel::UpdateRepairPanel(bool direct) {
  const GuiManager* gui = GuiManager::Instance();
  if (gui && gui->Hooks.updateGameoverRepairPanel) gui->Hooks.updateGameoverRepairPanel(direct);
}

void GameoverPanel::Continue() {
  core::GameManager* gm = core::GameManager::Instance();
  // Asked again at the press, because the video that was ready in OnEnable may no longer be.
  if (gm && gm->RewardedReady()) gm->PlayRewardedVideo(core::RewardReason::Repair);
}

void GameoverPanel::ReStart() {
  if (GuiManager* gui = GuiManager::Instance()) gui->OnGameOverRestartClicked();
}

void GameoverPanel::RestartRewardedWatched() { core::MessageBus::Publish(core::OnRestartAfterFail{}); }

void GameoverPanel::AnimateTapToRestart() {
  platform::RectTransform* rect = TapToRestartButton.Get();
  if (!rect) return;
  // This loop is not kept in a field; a repeated call ends the previous one through its rect.
  platform::UiTweens::Kill(*rect);
  rect->SetLocalScale({1, 1});
  platform::UiTweens::Scale(*rect, kTapPulseScale, kTapPulseSeconds).SetLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace ui
