/*
 * Runs the level-end payout: a plain sum, or that sum times the segment under a swinging arrow
 * after a rewarded video. Enabling works out the sum, resets the arrow and greys the claim button;
 * Update then follows video readiness and moves the arrow. Claiming stops the arrow, stores the
 * multiplied sum in the game manager and starts a routine that asks for the video. The pending
 * flag decides who finishes: RewardedClaimFinished clears it and moves the screen on, while taking
 * the plain sum or hiding the component abandons the claim.
 */
#include "ui/claim_scale_behaviour.h"

#include "core/config.h"
#include "core/config_numbers.h"
#include "core/flow/game_manager.h"
#include "core/registry.h"
#include "platform/base/time.h"
#include "platform/engine/shown.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/tweens.h"
#include "services/analytics.h"
#include "ui/gui_manager.h"
#include "ui/level_passed_panel.h"
#include "ui/number_format.h"

namespace ui {

namespace {

using platform::SetShown;
platform::Color Tinted(platform::Color own, platform::Color tint) {
  return {own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a};
}
void SetChildShown(platform::Transform& parent, size_t i, bool shown) {
  if (i < parent.ChildCount()) parent.GetChild(i).Object().SetActive(shown);
}
}  // namespace

platform::Image* ClaimScaleBehaviour::ImageAt(const std::vector<platform::Ref<platform::Image>>& list,
                                              size_t i) const {
  return i < list.size() ? list[i].Get() : nullptr;
}

void ClaimScaleBehaviour::OnEnable() {
  const ui::LevelPassedPanel* screen = m_LevelPassedPanel.Get();
  int level = screen ? screen->CompletedLevel() : 0;
  if (level == 0) level = core::Registry::CurrentLevelNo();
  const int base = core::Config::Instance().GetRewardPerLevel().value_or(kDefaultLevelBaseReward);
  // The product is taken in 64 bits and clamped to int, so a huge level or base reward can't wrap.
  // Level 3 at base 100 gives 300.
  m_EndMoney = core::SaturateToInt(int64_t(level) * base);

  m_Rotation = m_Degrees.empty() ? 0 : m_Degrees.front();
  if (platform::RectTransform* arrow = m_ArrowParent.Get()) arrow->SetLocalRotationZ(m_Rotation);

  SetShown(m_GetButton, false);
  core::GameManager* gm = core::GameManager::Instance();
  // With a video ready, the plain button waits for the configured delay; without one it shows at
  // once, because the claim button stays locked until a video is ready.
  if (gm && gm->RewardedReady()) {
    const float delay = core::Config::Instance().GetGetButtonDelay().value_or(kDefaultGetButtonDelay);
    Invoke([this] { OpenGetButton(); }, delay);
  } else {
    OpenGetButton();
  }
  if (platform::Text* get = m_GetText.Get()) get->SetText(FormatCoinGain(m_EndMoney));
  m_Min = m_Degrees.empty() ? 0 : m_Degrees.front();
  m_Max = m_Degrees.empty() ? 0 : m_Degrees.back();
  MultiplierChanged(kFirstMultiplier);
  // False matches the greyed look painted below. Update compares against it, so a video that is
  // already ready still counts as a change and unlocks the button.
  m_RewardedReady = false;
  m_ClaimPending = false;
  if (gm) gm->WaitingForReward = false;
  if (platform::Button* claim = m_ClaimButton.Get()) {
    claim->Object().SetActive(true);
    claim->SetInteractable(false);
  }
  for (size_t i = 0; i < 2; ++i)
    if (i < m_ScaleObjects.size()) SetShown(m_ScaleObjects[i], false);
  PaintReadiness(false);
  m_ShouldMoveScale = true;
  m_Index = 1;
}

void ClaimScaleBehaviour::OnDisable() {
  SetShown(m_GetButton, false);
  // The claim button stands beside the sub-panel; it goes with it.
  if (platform::Button* claim = m_ClaimButton.Get()) claim->Object().SetActive(false);
  if (m_ClaimPending) AbandonClaim();
}

void ClaimScaleBehaviour::OpenGetButton() { SetShown(m_GetButton, true); }

void ClaimScaleBehaviour::MultiplierChanged(int multiplier) {
  m_Multiplier = multiplier;
  if (platform::Text* text = m_MultipliedText.Get())
    text->SetText(FormatCoinGain(int64_t(multiplier) * m_EndMoney));
  const GuiManager* gui = GuiManager::Instance();
  if (gui && gui->Hooks.hapticClaimMultiplier) gui->Hooks.hapticClaimMultiplier();
}

void ClaimScaleBehaviour::Claim() {
  core::GameManager* gm = core::GameManager::Instance();
  if (!gm || gm->WaitingForReward) return;
  m_ShouldMoveScale = false;
  m_ClaimTime = platform::Time::TimeSinceStart();
  // The amount is fixed here from the multiplier last set: 300 at 3 stores 900.
  gm->CoinToReward = core::SaturateToInt(int64_t(m_EndMoney) * m_Multiplier);
  m_ClaimPending = true;
  StartRoutine(PlayRewardedVideo());
}

platform::Routine ClaimScaleBehaviour::PlayRewardedVideo() {
  if (core::GameManager* gm = core::GameManager::Instance()) gm->WaitingForReward = true;
  co_await platform::WaitForSeconds{kClaimVideoDelay};
  if (core::GameManager* gm = core::GameManager::Instance())
    gm->PlayRewardedVideo(core::RewardReason::CoinRewardX);
}

void ClaimScaleBehaviour::AbandonClaim() {
  m_ClaimPending = false;
  // Ends a PlayRewardedVideo still in its half-second wait, so no video is asked for after the
  // claim was dropped.
  StopAllRoutines();
  if (core::GameManager* gm = core::GameManager::Instance()) {
    // A video that still finishes pays nothing and reports nothing.
    gm->AbandonRewardedVideo(core::RewardReason::CoinRewardX);
    gm->CoinToReward = 0;
    gm->WaitingForReward = false;
  }
}

void ClaimScaleBehaviour::Get() {
  core::GameManager* gm = core::GameManager::Instance();
  if (!gm) return;
  const double now = platform::Time::TimeSinceStart();
  // Only a waiting claim locks this button: 3 s after the claim a tap is ignored, at 5 s it goes
  // through.
  if (gm->WaitingForReward && now - m_ClaimTime < kGetLockSeconds) return;
  m_ClaimTime = now;
  AbandonClaim();
  if (platform::Button* claim = m_ClaimButton.Get()) claim->Object().SetActive(false);
  SetChildShown(GetTransform(), 0, false);
  SetChildShown(GetTransform(), 1, false);
  gm->UpdateCoinsDiff(m_EndMoney, true);
  services::Analytics::Instance().MoneyEarned(services::EconomyCurrencyEarned::LevelEndClaim, m_EndMoney);
  if (ui::LevelPassedPanel* screen = m_LevelPassedPanel.Get()) screen->OnProgressClicked();
}

void ClaimScaleBehaviour::RewardedClaimFinished() {
  if (!m_ClaimPending) return;
  // Cleared before moving on: if that hides this component, OnDisable must not find a claim to
  // abandon.
  m_ClaimPending = false;
  if (ui::LevelPassedPanel* screen = m_LevelPassedPanel.Get()) screen->OnProgressClicked();
}

// Fills four slots in a fixed order, images at 0 and 1, captions at 2 and 3, with white for a
// missing element so that later ones keep their index. It has to run before the first
// PaintReadiness, which overwrites the colours read here.
void ClaimScaleBehaviour::Awake() {
  m_OwnColors.clear();
  for (size_t i = 0; i < 2; ++i) {
    const platform::Image* image = ImageAt(m_UIImages, i);
    m_OwnColors.push_back(image ? image->Color() : platform::Color::White());
  }
  for (const auto* text : {m_MultipliedText.Get(), m_ClaimText.Get()})
    m_OwnColors.push_back(text ? text->Color() : platform::Color::White());
}

// Tints from the stored colours, not the current ones, so repeated calls don't darken further: a
// red of 0.5 under a tint of 0.63 gives 0.315 each time.
void ClaimScaleBehaviour::PaintReadiness(bool ready) {
  // White multiplies to the element's own colour, as a tint over its picture.
  const platform::Color tint = ready ? platform::Color::White() : m_DisabledColor;
  auto own = [&](size_t i) { return i < m_OwnColors.size() ? m_OwnColors[i] : platform::Color::White(); };
  for (size_t i = 0; i < 2; ++i)
    if (platform::Image* image = ImageAt(m_UIImages, i)) image->SetColor(Tinted(own(i), tint));
  if (platform::Text* text = m_MultipliedText.Get()) text->SetColor(Tinted(own(2), tint));
  if (platform::Text* text = m_ClaimText.Get()) text->SetColor(Tinted(own(3), tint));
}

void ClaimScaleBehaviour::ShowReadiness(bool ready) {
  if (platform::Button* claim = m_ClaimButton.Get()) claim->SetInteractable(ready);
  for (size_t i = 0; i < 2; ++i) {
    if (i < m_ScaleObjects.size()) SetShown(m_ScaleObjects[i], ready);
    SetChildShown(GetTransform(), i, true);
  }
  PaintReadiness(ready);
}

// The multiplier changes only when the lit segment has both an image and a multiplier; otherwise
// the previous one stays in force.
void ClaimScaleBehaviour::Highlight(size_t on, size_t off) {
  if (platform::Image* image = ImageAt(m_MultiplierImages, on)) {
    if (on < m_Multipliers.size()) MultiplierChanged(m_Multipliers[on]);
    if (auto* rect = image->GetComponent<platform::RectTransform>())
      platform::UiTweens::Scale(*rect, kHighlightScale, kHighlightSeconds);
    image->SetColor(m_BlueColor);
  }
  if (platform::Image* image = ImageAt(m_MultiplierImages, off)) {
    image->SetColor(platform::Color::White());
    if (auto* rect = image->GetComponent<platform::RectTransform>())
      platform::UiTweens::Scale(*rect, 1, kHighlightSeconds);
  }
}

void ClaimScaleBehaviour::Update() {
  core::GameManager* gm = core::GameManager::Instance();
  if (!gm || gm->WaitingForReward) return;
  const bool ready = gm->RewardedReady();
  if (ready != m_RewardedReady) {
    m_RewardedReady = ready;
    ShowReadiness(ready);
  }
  if (!ready || !m_ShouldMoveScale) return;
  const int count = int(m_Multipliers.size());
  if (count < 1 || int(m_Degrees.size()) < count + 1) return;  // no scale to swing over

  const float span = m_Max - m_Min;
  // Equal end boundaries would divide by zero, so the curve is then read at 0. With ends at -80
  // and 80, a rotation of -40 gives 0.25.
  const float t = span != 0 ? (m_Rotation - m_Min) / span : 0;
  const float speed = m_AnimationCurve ? m_AnimationCurve(t) : 1.0f;
  const float step = m_RotationAmount * speed * platform::Time::DeltaTime();
  if (m_Direction) {
    m_Rotation += step;
    if (platform::RectTransform* arrow = m_ArrowParent.Get()) arrow->SetLocalRotationZ(m_Rotation);
    // Going up, the segment entered has the new index. With five multipliers and six boundaries,
    // passing boundary 4 lights segment 4; passing boundary 5 makes m_Index equal count, and the
    // arrow turns back with the highlight unchanged.
    if (m_Index + 1 < int(m_Degrees.size()) && m_Rotation >= m_Degrees[size_t(m_Index + 1)]) {
      ++m_Index;
      if (m_Index == count)
        m_Direction = false;
      else if (size_t(m_Index) < m_MultiplierImages.size())
        Highlight(size_t(m_Index), size_t(m_Index - 1));
    }
  } else {
    m_Rotation -= step;
    if (platform::RectTransform* arrow = m_ArrowParent.Get()) arrow->SetLocalRotationZ(m_Rotation);
    // Going down, m_Index is the upper boundary of the current segment, so the segment is m_Index
    // - 1: from 5, falling to boundary 4 lights segment 3 and resets segment 4. Reaching boundary
    // 0 turns the arrow upwards again.
    if (m_Index - 1 >= 0 && m_Rotation <= m_Degrees[size_t(m_Index - 1)]) {
      --m_Index;
      if (m_Index == 0)
        m_Direction = true;
      else
        Highlight(size_t(m_Index - 1), size_t(m_Index));
    }
  }
}

}  // namespace ui
