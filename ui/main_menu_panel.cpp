/*
 * Refreshes and animates the main menu. Each showing runs OnEnable, which reads the repair switch,
 * fills in the panel through UpdatePanel and then slides the buttons in through
 * AnimateMainButtons, ending with the shop badge. AnimateStart is separate and picks one of two
 * looping start hints. The button sequence and the hint are held in members, so that a new run can
 * kill the one before it and OnDestroy can end both.
 */
#include "ui/main_menu_panel.h"

#include "core/config.h"
#include "core/extensions_tween.h"
#include "core/flow/game_manager.h"
#include "core/registry.h"
#include "platform/tween/ease.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/tweens.h"
#include "ui/gui_manager.h"
#include "ui/level_text.h"
#include "ui/shop_manager.h"

namespace ui {

namespace {
constexpr float kBadgePulseScale = 1.3f;
constexpr float kBadgePulseSeconds = 0.4f;
constexpr float kTapHintSeconds = 0.9f;
constexpr float kHandSeconds = 1.5f;

// Without a game manager no video counts as ready.
bool RewardedReady() {
  const core::GameManager* gm = core::GameManager::Instance();
  return gm && gm->RewardedReady();
}

void SetAnchoredX(platform::RectTransform& rect, float x) {
  rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
}
}  // namespace

bool MainMenuPanel::RepairShown() const {
  return m_UseRepairSystem && GuiManager::ScreenBuilt(GuiScreen::Repair);
}

void MainMenuPanel::OnEnable() {
  // Read before UpdatePanel, because RepairShown depends on it.
  m_UseRepairSystem = core::Config::Instance().GetUseRepairSystem().value_or(false);
  UpdatePanel();
  AnimateMainButtons();
}

void MainMenuPanel::Start() {
  // The callback captures this panel, so OnDestroy has to drop the subscription. OnDisable leaves
  // it in place.
  if (core::GameManager* gm = core::GameManager::Instance())
    m_CoinSubscription = gm->OnCoinUpdated.Add([this](int coins) { OnCoinChanged(coins); });
}

void MainMenuPanel::OnDisable() { CarUnlock.HideMarkers(); }

void MainMenuPanel::OnDestroy() {
  m_CoinSubscription.Reset();
  m_MainSequence.Kill();
  m_HintTween.Kill();
  CarUnlock.StopAnimation();
}

void MainMenuPanel::OnCoinChanged(int) {
  // The new amount is not used here; a coin change only asks the repair panel to redraw.
  if (RepairShown()) UpdateRepairPanel(true);
}

void MainMenuPanel::UpdateRepairPanel(bool direct) {
  const GuiManager* gui = GuiManager::Instance();
  if (gui && gui->Hooks.updateMenuRepairPanel) gui->Hooks.updateMenuRepairPanel(direct);
}

void MainMenuPanel::UpdatePanel() {
  const int level = core::Registry::CurrentLevelNo();
  if (platform::Text* text = LevelText.Get()) text->SetText(LevelNumberText(level));
  m_UseCarProgress = core::Config::Instance().GetUseCarProgress().value_or(false);
  CarUnlock.Refresh(m_UseCarProgress, core::GameManager::CarUnlockLevels, level);
  if (platform::GameObject* repair = m_RepairPanel.Get()) {
    repair->SetActive(RepairShown());
    if (RepairShown()) {
      if (platform::RectTransform* button = m_RepairButton.Get()) {
        // A tween stopped halfway would leave the button at an odd size, so the scale goes back to
        // 1 after the kill.
        platform::UiTweens::Kill(*button);
        button->SetLocalScale({1, 1});
      }
      UpdateRepairPanel(true);
    }
  }
}

void MainMenuPanel::AnimateMainButtons() {
  // Killed first, or a slide still running would move the buttons away from the hidden position
  // set below.
  m_MainSequence.Kill();
  platform::RectTransform* shop = ShopButton.Get();
  platform::RectTransform* plate = PlateButton.Get();
  // A button slides in only when the screen it opens is built.
  if (shop) shop->Object().SetActive(GuiManager::ScreenBuilt(GuiScreen::Shop));
  if (plate) plate->Object().SetActive(GuiManager::ScreenBuilt(GuiScreen::Plate));
  // A button left inactive is dropped here, so that the steps below skip it.
  if (shop && !shop->Object().ActiveSelf()) shop = nullptr;
  if (plate && !plate->Object().ActiveSelf()) plate = nullptr;
  const bool ready = RewardedReady();
  if (shop) SetAnchoredX(*shop, kButtonHiddenX);
  // The plate panel is paid for with a video. With none ready, the plate button is neither moved
  // out nor slid in and stays where it is.
  if (plate && ready) SetAnchoredX(*plate, kButtonHiddenX);
  platform::Sequence sequence = platform::Tweens::NewSequence();
  // The slides are appended, so the plate follows the shop: with both shown, the sequence takes
  // two seconds.
  if (shop)
    sequence.Append(platform::UiTweens::AnchorPosX(*shop, kButtonShownX, kButtonSlideSeconds)
                        .SetEase(platform::Ease::OutBack));
  if (plate && ready)
    sequence.Append(platform::UiTweens::AnchorPosX(*plate, kButtonShownX, kButtonSlideSeconds)
                        .SetEase(platform::Ease::OutBack));
  sequence.SetLink(GetLifeToken());
  m_MainSequence = platform::Tween(sequence);
  CheckExc();
}

void MainMenuPanel::CheckExc() {
  platform::RectTransform* badge = ShopEx.Get();
  if (!badge) return;
  const ShopManager* shop = ShopManager::Instance();
  // With no shop manager nothing counts as owned, and the badge stays visible.
  const bool all = shop && shop->IsAllOwned();
  badge->Object().SetActive(!all);
  // The pulse loops without end and this method runs on each showing, so a badge already pulsing
  // is left alone; a second tween would drive the same scale.
  if (all || platform::Tweens::IsTweening(&badge->GetTransform())) return;
  badge->SetLocalScale({1, 1});
  platform::UiTweens::Scale(*badge, kBadgePulseScale, kBadgePulseSeconds)
      .SetLoops(-1, platform::LoopType::Yoyo);
}

void MainMenuPanel::AnimateStart() {
  const bool tap = MainMenuType == ui::MainMenuType::TapToStart;
  if (platform::Text* hint = TapToStartText.Get()) hint->Object().SetActive(tap);
  if (platform::GameObject* hold = HoldMoveContainer.Get()) hold->SetActive(!tap);
  // Both hint kinds share this member, so changing the type also ends the other kind's loop.
  m_HintTween.Kill();
  if (tap) {
    platform::Text* hint = TapToStartText.Get();
    if (!hint) return;
    // Finds tweens by the target that SetTarget gives the new one below.
    platform::Tweens::Kill(hint);
    // The loop swings between the size it starts from and the larger one, so it has to start from
    // 86 each time.
    hint->SetFontSize(kTapHintFontSize);
    m_HintTween = core::TweenHelper::DoFontSize(*hint, float(kTapHintPulseFontSize), kTapHintSeconds)
                      .SetTarget(hint)
                      .SetLoops(-1, platform::LoopType::Yoyo);
  } else {
    platform::Image* hand = HoldMoveHand.Get();
    platform::RectTransform* rect = hand ? hand->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return;
    platform::UiTweens::Kill(*rect);
    // The hand sweeps from x = -305 to 400 and back, 1.5 seconds each way, at a constant height.
    rect->SetAnchoredPosition({kHandStartX, kHandStartY});
    m_HintTween = platform::UiTweens::AnchorPosX(*rect, kHandEndX, kHandSeconds)
                      .SetEase(platform::Ease::Linear)
                      .SetLoops(-1, platform::LoopType::Yoyo);
  }
}

}  // namespace ui
