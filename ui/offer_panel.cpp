/*
 * Runs the bonus-level offer from showing to answer. OnEnable comes first: it hides the balloon,
 * records its scale and chooses which button is visible; OpenText then grows the balloon, picks a
 * line and starts the no-thanks wait. AcceptOffer only asks for the video, and StartBonusLevel or
 * NoThanks closes the panel. Closing leads to OnDisable, which ends the tweens and the wait.
 */
#include "ui/offer_panel.h"

#include "core/flow/game_manager.h"
#include "gameplay/camera_manager.h"
#include "gameplay/steering_wheel.h"
#include "platform/base/random.h"
#include "platform/engine/shown.h"
#include "platform/tween/ease.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/tweens.h"
#include "ui/bonus_level_manager.h"
#include "ui/gui_manager.h"
#include "ui/main_menu_panel.h"
#include "ui/play_panel.h"

namespace ui {

namespace {

using platform::SetShown;

// Null when the button is not set or has no rectangle, so callers test a single pointer.
platform::RectTransform* RectOf(const platform::Ref<platform::Button>& button) {
  platform::Button* b = button.Get();
  return b ? b->GetComponent<platform::RectTransform>() : nullptr;
}

void ShowPlayPanel(bool shown) {
  const GuiManager* gui = GuiManager::Instance();
  if (ui::PlayPanel* play = gui ? gui->PlayPanel.Get() : nullptr) play->Object().SetActive(shown);
}

}  // namespace

void OfferPanel::OnEnable() {
  if (platform::RectTransform* balloon = m_Balloon.Get()) {
    m_BalloonOrginalScale = balloon->GetTransform().LocalScale();
    balloon->Object().SetActive(false);
  }
  // The play panel stays hidden behind the offer; StartBonusLevel brings it back, while NoThanks
  // opens the main menu instead.
  ShowPlayPanel(false);
  const core::GameManager* gm = core::GameManager::Instance();
  const bool ready = gm && gm->RewardedReady();
  if (ready) {
    if (platform::RectTransform* claim = RectOf(m_ClaimButton)) {
      // One pulse at a time, however often the panel opens.
      m_ClaimPulse.Kill();
      platform::UiTweens::Kill(*claim);
      // A killed pulse can leave the button anywhere between 1 and 1.1, and the new one would then
      // swing from there.
      claim->SetLocalScale({1, 1});
      claim->Object().SetActive(true);
      m_ClaimPulse = platform::UiTweens::Scale(*claim, kPulseScale, kPulseSeconds)
                         .SetEase(platform::Ease::InOutSine)
                         .SetLoops(-1, platform::LoopType::Yoyo);
    }
    // Hidden only while there is a video to claim; ShowNoThanksLater reveals it after the wait.
    SetShown(m_NoThanksButton, false);
  } else {
    // With no video there is nothing to claim, so the way out is offered at once.
    SetShown(m_ClaimButton, false);
    SetShown(m_NoThanksButton, true);
  }
}

void OfferPanel::OnDisable() {
  m_ClaimPulse.Kill();
  m_BalloonTween.Kill();
  StopNoThanks();
  // Accepting and declining both close the panel, so steering input is given back here for either
  // answer.
  if (gameplay::SteeringWheel* wheel = gameplay::SteeringWheel::Instance()) wheel->SetIsInputDisabled(false);
}

void OfferPanel::OpenText() {
  if (platform::RectTransform* balloon = m_Balloon.Get()) {
    balloon->Object().SetActive(true);
    m_BalloonTween.Kill();
    // Starts flat in x and y but keeps its depth, then grows to the scale recorded in OnEnable.
    balloon->GetTransform().SetLocalScale({0, 0, m_BalloonOrginalScale.z});
    m_BalloonTween = platform::UiTweens::Scale(*balloon, {m_BalloonOrginalScale.x, m_BalloonOrginalScale.y},
                                               kBalloonSeconds)
                         .SetEase(platform::Ease::OutCubic);
  }
  // Any type other than Truck speaks the VIP lines.
  const std::vector<std::string>& lines =
      m_OfferType == core::BonusLevelType::Truck ? m_TruckerMessages : m_VIPMessages;
  // An empty list gives an empty balloon; drawing an index from it would read past its end.
  if (platform::Text* text = m_CharText.Get())
    text->SetText(lines.empty() ? std::string()
                                : lines[size_t(platform::Random::Range(0, int(lines.size())))]);
  // Ends an earlier wait, so that calling OpenText twice leaves one routine and the full delay
  // counts again.
  StopNoThanks();
  m_NoThanksRoutine = StartRoutine(ShowNoThanksLater());
}

platform::Routine OfferPanel::ShowNoThanksLater() {
  co_await delay;
  SetShown(m_NoThanksButton, true);
}

void OfferPanel::StopNoThanks() {
  if (m_NoThanksRoutine) StopRoutine(m_NoThanksRoutine);
  m_NoThanksRoutine.Reset();
}

void OfferPanel::AcceptOffer() {
  if (core::GameManager* gm = core::GameManager::Instance())
    gm->PlayRewardedVideo(core::RewardReason::BonusLevel);
}

void OfferPanel::StartBonusLevel() {
  if (core::GameManager* gm = core::GameManager::Instance()) {
    const BonusLevelManager* schedule = BonusLevelManager::Instance();
    // Without a schedule the bonus level at index 0 is loaded.
    gm->GoToBonusLevel(schedule ? schedule->GetIndex(m_OfferType) : 0, m_OfferType, -1, false);
  }
  ShowPlayPanel(true);
  if (gameplay::CameraManager* cameras = gameplay::CameraManager::Instance()) cameras->ChangeCamera(0);
  Object().SetActive(false);
}

void OfferPanel::NoThanks() {
  // The refusal is reported to the interface and the schedule before the menu opens, as the menu
  // refreshes itself on being shown.
  if (GuiManager* gui = GuiManager::Instance()) gui->BonusLevelDeclined(m_OfferType);
  if (BonusLevelManager* schedule = BonusLevelManager::Instance()) schedule->OnBonusLevelRejected();
  if (const GuiManager* gui = GuiManager::Instance()) {
    if (ui::MainMenuPanel* menu = gui->MainMenuPanel.Get()) menu->Object().SetActive(true);
  }
  Object().SetActive(false);
}

}  // namespace ui
