/*
 * Runs the screen shown after a passed level and decides whether the chest or the reward comes
 * first. OnEnable fixes the level number, UpdatePanel picks a state from it, and SetState switches
 * the sub-panels and tells the listeners. ProgressPanel then steps from the chest to Main, and
 * from Main on to GuiManager. The Main sub-panel reads the level number and pictures from the
 * screen, and its own delayed ProgressPanel calls back into the screen's. The number must be taken
 * before UpdatePanel runs, because the chest decision depends on it.
 */
#include "ui/level_passed_panel.h"

#include <algorithm>

#include "core/flow/game_manager.h"
#include "core/game_events.h"
#include "core/message_bus.h"
#include "core/registry.h"
#include "gameplay/camera_manager.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/engine/shown.h"
#include "platform/render/camera.h"
#include "platform/tween/ease.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/tweens.h"
#include "ui/claim_scale_behaviour.h"
#include "ui/gui_manager.h"
#include "ui/level_passed_panel_schedule.h"
#include "ui/level_text.h"
#include "ui/number_format.h"
#include "ui/shop_manager.h"

namespace ui {

namespace {

using platform::SetShown;

void SetCameraShown(platform::Camera* camera, bool shown) {
  if (camera) camera->Object().SetActive(shown);
}

// Without a shop the answer is false, so the chest and its progress stay available.
bool AllShopItemsOwned() {
  const ShopManager* shop = ShopManager::Instance();
  return shop && shop->IsAllOwned();
}

// Scaled by frame time, so the speed does not depend on the frame rate: at 20 degrees per second a
// full turn takes 18 seconds. An unset glow is skipped.
void Spin(const platform::Ref<platform::RectTransform>& glow, float degreesPerSecond) {
  if (platform::RectTransform* rect = glow.Get())
    rect->SetLocalRotationZ(rect->LocalRotationZ() + degreesPerSecond * platform::Time::DeltaTime());
}

// Gives null both for an index beyond the list and for an empty reference, so callers need just
// one check.
platform::GameObject* PanelAt(const std::vector<platform::Ref<platform::GameObject>>& panels, size_t i) {
  return i < panels.size() ? panels[i].Get() : nullptr;
}

}  // namespace

// --- LevelPassedPanel ---

void LevelPassedPanel::OnEnable() {
  if (gameplay::CameraManager* cameras = gameplay::CameraManager::Instance()) {
    cameras->ChangeCamera(int(gameplay::CameraManager::CameraType::MainCam));
    SetCameraShown(cameras->ChestCamera.Get(), true);
  }
  // If level 7 was passed and the registry has moved on to 8 by the time the shop closes, the
  // screen still works with 7. BeginStay clears the flag for the next level.
  if (!m_EntryTaken) {
    m_CompletedLevel = core::Registry::CurrentLevelNo();
    m_EntryTaken = true;
  }
  if (platform::GameObject* main = PanelAt(m_Panels, 0)) main->SetActive(true);
  if (platform::GameObject* extra = PanelAt(m_Panels, 1)) extra->SetActive(false);
  if (platform::RectTransform* tap = TapToNextLevelButton.Get()) tap->Object().SetActive(true);
  if (platform::RectTransform* glow = m_Glow.Get()) glow->Object().SetActive(true);
  if (const GuiManager* gui = GuiManager::Instance()) SetShown(gui->DamagedCar, false);
}

void LevelPassedPanel::OnDisable() {
  if (platform::RectTransform* glow = m_Glow.Get()) glow->Object().SetActive(false);
  // The Main sub-panel is left as it is: hidden with the screen, and switched
  // off from here its components would miss their own disable and the next
  // enable (the engine skips a child deactivated during its parent's).
  // OnEnable shows it again anyway.
  if (platform::GameObject* extra = PanelAt(m_Panels, 1)) extra->SetActive(false);
  if (platform::RectTransform* tap = TapToNextLevelButton.Get()) {
    // The pulse loops without end, so it has to be stopped here; AnimateTapToNextLevel starts a
    // new one.
    platform::UiTweens::Kill(*tap);
    tap->Object().SetActive(false);
  }
  if (gameplay::CameraManager* cameras = gameplay::CameraManager::Instance()) {
    SetCameraShown(cameras->ChestCamera.Get(), false);
    SetCameraShown(cameras->DamagedCarCamera.Get(), false);
  }
}

void LevelPassedPanel::BeginStay() { m_EntryTaken = false; }

void LevelPassedPanel::Update() {
  Spin(m_Glow, kGlowDegreesPerSecond);
  Spin(m_Glow2, kGlowDegreesPerSecond);
}

// The order matters: the state is stored and the sub-panels switched before the listeners run, so
// they see both in place. Setting the same state again is not filtered out; a repeated Main
// redraws the sub-panel and restarts its fill.
void LevelPassedPanel::SetState(LevelPassedPanelState state) {
  _state = state;
  OnStateChanged();
  StateChanged.Invoke();
}

void LevelPassedPanel::UpdatePanel() {
  if (platform::Text* caption = LevelCompletedText.Get())
    caption->SetText(ui::LevelCompletedText(core::Registry::CurrentLevelNo()));
  AnimateTapToNextLevel();
  const GuiManager* gui = GuiManager::Instance();
  // The flag is set by OnRetryClicked. A replayed level goes straight to Main, even if the
  // schedule has a chest for it.
  const bool replay = gui && gui->CurrentLevelRestarted;
  SetState(IsChestOpenReady() && !replay ? LevelPassedPanelState::ChestOpen : LevelPassedPanelState::Main);
  UpdateProgress();
}

void LevelPassedPanel::AnimateTapToNextLevel() {
  platform::RectTransform* tap = TapToNextLevelButton.Get();
  if (!tap) return;
  platform::UiTweens::Kill(*tap);
  // A pulse killed halfway leaves the button at some scale in between, and the new one would swing
  // from there. From 1 it grows to 1.2 in 0.9 seconds and shrinks back in the same time.
  tap->SetLocalScale({1, 1});
  platform::UiTweens::Scale(*tap, kTapPulseScale, kTapPulseSeconds).SetLoops(-1, platform::LoopType::Yoyo);
}

void LevelPassedPanel::UpdateProgress() {
  // Brings back the caption that OnProgressClicked hides.
  if (platform::Text* caption = LevelCompletedText.Get()) caption->Object().SetActive(true);
}

bool LevelPassedPanel::IsChestOpenReady() const {
  // Without the chest sub-panel there is nothing to open the chest with.
  const GuiManager* gui = GuiManager::Instance();
  if (!gui || !gui->Hooks.updateChestPanel) return false;
  return GetResultChestStatus().ShouldOpen() && !AllShopItemsOwned();
}

// Works from the number taken on entry, not from the registry, so the result stays the same for
// the whole stay.
ChestOpenStatus LevelPassedPanel::GetResultChestStatus() const {
  const ChestSchedule s = ChestScheduleFor(m_CompletedLevel, core::GameManager::GiftBoxStart,
                                           core::GameManager::GiftBoxFrequency);
  return ChestOpenStatus(s.previous, s.target, ChestItem, s.shouldOpen);
}

void LevelPassedPanel::OnStateChanged() {
  platform::GameObject* main = PanelAt(m_Panels, 0);
  platform::GameObject* chest = PanelAt(m_Panels, 2);
  if (_state == LevelPassedPanelState::ChestOpen) {
    if (main) main->SetActive(false);
    // The chest sub-panel is activated before the hook runs, so the hook finds it already active.
    if (chest) chest->SetActive(true);
    const GuiManager* gui = GuiManager::Instance();
    if (gui && gui->Hooks.updateChestPanel) gui->Hooks.updateChestPanel();
  } else {
    if (main) main->SetActive(true);
    if (chest) chest->SetActive(false);
    if (MainLevelPassedPanel* panel = m_MainMenuPanel.Get()) panel->UpdatePanel();
  }
}

// Moves on by one step per call: from the chest to Main, and only from Main out of the screen. A
// chest level therefore needs two calls.
void LevelPassedPanel::ProgressPanel() {
  if (_state == LevelPassedPanelState::Main)
    ProgressGame();
  else
    SetState(LevelPassedPanelState::Main);
}

void LevelPassedPanel::ProgressGame() {
  if (GuiManager* gui = GuiManager::Instance()) gui->OnLevelPassedClicked();
}

// Leaves the screen as ProgressGame does, but first announces the claim, hides the caption and
// starts the money animation.
void LevelPassedPanel::OnProgressClicked() {
  core::MessageBus::Publish(core::OnClaimClicked{});
  if (platform::Text* caption = LevelCompletedText.Get()) caption->Object().SetActive(false);
  if (GuiManager* gui = GuiManager::Instance()) {
    gui->AnimateClaimMoney();
    gui->OnLevelPassedClicked();
  }
}

void LevelPassedPanel::OnRewardedClaimPaid() {
  if (ClaimScaleBehaviour* claim = Object().GetComponentInChildren<ClaimScaleBehaviour>(true))
    claim->RewardedClaimFinished();
}

int LevelPassedPanel::GetNextChestDistance() const {
  const int start = core::GameManager::GiftBoxStart;
  const int frequency = core::GameManager::GiftBoxFrequency;
  platform::Log::Info("current level: " + std::to_string(m_CompletedLevel) +
                      "   start level: " + std::to_string(start));
  if (m_CompletedLevel < start) return start;
  // Counts down to the next chest: with a frequency of 5, a remainder of 2 leaves 3 levels. A
  // remainder of 0 gives the full 5, not 0.
  return frequency - ScheduleMod(m_CompletedLevel - start, frequency);
}

// --- MainLevelPassedPanel ---

void MainLevelPassedPanel::UpdatePanel() {
  SetShown(ClaimParent, true);
  // With everything owned there is no chest to work towards, so the progress is hidden and the
  // picture is not updated at all.
  if (AllShopItemsOwned()) {
    SetShown(ChestProgressParent, false);
    return;
  }
  SetShown(ChestProgressParent, true);
  UpdateCarImage(true);
}

void MainLevelPassedPanel::UpdateCarImage(bool animate) {
  const ui::LevelPassedPanel* screen = m_LevelPassedPanel.Get();
  if (!screen) return;
  const GuiManager* gui = GuiManager::Instance();
  const BonusSchedule bonus =
      gui && gui->Hooks.bonusSchedule ? gui->Hooks.bonusSchedule() : DefaultBonusSchedule();
  // A bonus type indexes both lists, so only the length they share counts: lists of 3 and 1 give
  // 1. The call below is told at most 2.
  const int pictures = int(std::min(screen->m_BonusSprites.size(), screen->m_BonusSpritesBackGround.size()));
  const ProgressPicture picture =
      ProgressPictureFor(screen->CompletedLevel(), bonus, core::GameManager::GiftBoxStart,
                         core::GameManager::GiftBoxFrequency, std::min(pictures, 2));
  platform::Image* background = CarBackGround.Get();
  platform::Image* progress = CarProgress.Get();
  // Gives both images the same size, so that the filled picture lies exactly over its background.
  const auto dress = [&](const std::string& back, const std::string& fill, float size) {
    for (platform::Image* image : {background, progress}) {
      if (!image) continue;
      image->SetSprite(image == background ? back : fill);
      if (auto* rect = image->GetComponent<platform::RectTransform>()) rect->SetSize({size, size});
    }
  };
  float fill = 0;
  float target = 0;
  if (picture.bonus) {
    const auto type = size_t(picture.type);
    dress(screen->m_BonusSpritesBackGround[type], screen->m_BonusSprites[type], kBonusPictureSize);
    // Squeezes the share into the range above the floor: 0.5 becomes 0.2 + 0.8 * 0.5 = 0.6, and a
    // negative share counts as 0 and gives 0.2.
    fill = kBonusFloor + (1 - kBonusFloor) * std::max(picture.previous, 0.0f);
    target = kBonusFloor + (1 - kBonusFloor) * std::max(picture.target, 0.0f);
  } else {
    dress(screen->ChestItem.ChestBWIcon, screen->ChestItem.ChestIcon, kChestPictureSize);
    fill = picture.previous;
    target = picture.target;
  }
  if (progress) progress->SetFillAmount(fill);
  // The text takes the share itself, not the raised fill, so a bonus car drawn at 0.6 is still
  // labelled as 0.5.
  if (platform::Text* text = ChestPercentageText.Get()) text->SetText(FormatPercentPrefix(picture.previous));
  if (animate) AnimateCarTypePercentage(target, picture.bonus);
}

void MainLevelPassedPanel::AnimateCarTypePercentage(float targetPerc, bool carImage) {
  platform::Image* progress = CarProgress.Get();
  if (!progress) return;
  // A full share maps to 1 for cars and chests alike, so one test serves both. The glow appears at
  // once, ahead of the delayed fill.
  if (targetPerc >= 1) SetShown(Glow, true);
  // Two fills on one image would work against each other, so the earlier one ends first.
  m_FillTween.Kill();
  platform::Ref<platform::Text> text = ChestPercentageText;
  m_FillTween = platform::UiTweens::FillAmount(*progress, targetPerc, kFillSeconds)
                    .SetEase(platform::Ease::Linear)
                    .SetDelay(kFillDelay)
                    .OnUpdate([progress, text, carImage] {
                      float shown = progress->FillAmount();
                      // Undoes the floor for the label: a fill of 0.6 reads (0.6 - 0.2) / 0.8 =
                      // 0.5. The clamp keeps fills at or below the floor at 0.
                      if (carImage) shown = std::clamp((shown - kBonusFloor) / (1 - kBonusFloor), 0.0f, 1.0f);
                      if (platform::Text* label = text.Get()) label->SetText(FormatPercentPrefix(shown));
                    });
}

void MainLevelPassedPanel::ProgressPanel() {
  // A second call within the 0.2 seconds restarts the wait, so the screen advances once, not
  // twice.
  m_ProgressSequence.Kill();
  platform::Ref<ui::LevelPassedPanel> screen = m_LevelPassedPanel;
  platform::Sequence sequence = platform::Tweens::NewSequence();
  sequence.AppendInterval(kProgressDelay).AppendCallback([screen] {
    if (ui::LevelPassedPanel* panel = screen.Get()) panel->ProgressPanel();
  });
  // Ties the wait to the life of this component, in addition to the kills in OnDisable and
  // OnDestroy.
  sequence.SetLink(GetLifeToken());
  m_ProgressSequence = platform::Tween(sequence);
}

void MainLevelPassedPanel::OnRetryClicked() {
  core::GameManager* gm = core::GameManager::Instance();
  if (!gm) return;
  gm->Restart(true);
  if (GuiManager* gui = GuiManager::Instance()) gui->CurrentLevelRestarted = true;
}

void MainLevelPassedPanel::Update() { Spin(m_Glow, LevelPassedPanel::kGlowDegreesPerSecond); }

void MainLevelPassedPanel::OnDisable() {
  // Only a full share turns the glow on, so it is reset here; otherwise it would still be lit at
  // the next showing.
  SetShown(Glow, false);
  // A hidden screen moves nothing on later.
  m_ProgressSequence.Kill();
  m_FillTween.Kill();
}

void MainLevelPassedPanel::OnDestroy() {
  m_ProgressSequence.Kill();
  m_FillTween.Kill();
}

}  // namespace ui
