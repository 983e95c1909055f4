/*
 * Takes the rating dialog from opening to one delivered rating or a cancel. Open resets the stars,
 * texts and state, a star tap records its index and enables the submit button, and a submit starts
 * a timer that ends in SubmitAction. Open also clears the callback, so SetOnRatingGiven must be
 * called after Open, not before.
 */
#include "ui/rateus_panel.h"

#include "platform/engine/shown.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "services/analytics.h"

namespace ui {

namespace {

using platform::SetShown;

constexpr platform::Color kPressedColour{1, 0.82f, 0.2f, 1};
constexpr platform::Color kUnpressedColour{0.45f, 0.48f, 0.55f, 1};

void ShowStar(platform::Button& star, bool pressed, const std::string& pressedSprite,
              const std::string& unpressedSprite) {
  if (auto* image = star.GetComponent<platform::Image>()) {
    image->SetSprite(pressed ? pressedSprite : unpressedSprite);
    image->SetColor(pressed ? kPressedColour : kUnpressedColour);
  }
}

}  // namespace

void RateusPanel::Open() {
  // A submission still waiting from an earlier opening must not close this one.
  m_SubmitTimer.Cancel();
  for (const auto& ref : StarButtons) {
    platform::Button* star = ref.Get();
    if (!star) continue;
    ShowStar(*star, false, PressedSprite, UnpressedSprite);
    // Without this, each opening would add one more listener and a single tap would call
    // OnStarPressed several times.
    star->OnClick().RemoveAllListeners();
    platform::Ref<platform::Button> self = *star;
    platform::Ref<RateusPanel> panel = *this;
    star->OnClick().AddListener(*this, [self, panel] {
      if (panel && self) panel->OnStarPressed(*self);
    });
  }
  ActiveSubmitButton(false);
  ActivateSubmitTexts(false);
  Object().SetActive(true);
  OnRatingGiven = nullptr;
  m_ActionSubmitted = false;
}

void RateusPanel::Close() {
  m_SubmitTimer.Cancel();
  OnRatingGiven = nullptr;
  Object().SetActive(false);
}

void RateusPanel::ActiveSubmitButton(bool active) {
  platform::Button* submit = SubmitButton.Get();
  if (!submit) return;
  submit->SetInteractable(active);
  const platform::Transform& t = submit->GetTransform();
  // A button without a child still changes its interactable state; only the label colour is
  // skipped.
  if (t.ChildCount() == 0) return;
  if (auto* label = t.GetChild(0).Object().GetComponent<platform::Text>())
    label->SetColor(active ? kSubmitActiveColour : kSubmitInactiveColour);
}

void RateusPanel::ActivateSubmitTexts(bool active) {
  SetShown(ThankyouText, active);
  SetShown(EnjoyingText, !active);
  SetShown(RateText, !active);
}

void RateusPanel::OnStarPressed(const platform::Button& pressedButton) {
  // Stays -1 for a button that is not in the list, and then nothing changes. A tap on the third
  // star gives k = 2, lights stars 0 to 2 and is later delivered as rating 3.
  int k = -1;
  for (size_t i = 0; i < StarButtons.size(); ++i)
    if (StarButtons[i].Get() == &pressedButton) k = int(i);
  if (k < 0) return;
  for (size_t i = 0; i < StarButtons.size(); ++i)
    if (platform::Button* star = StarButtons[i].Get())
      ShowStar(*star, int(i) <= k, PressedSprite, UnpressedSprite);
  ActiveSubmitButton(true);
  m_PressedIndex = k;
}

void RateusPanel::SubmitAction() {
  m_SubmitTimer.Cancel();
  const int rating = m_PressedIndex + 1;
  // Hidden before the callback runs, so a callback that opens the dialog again does not find it
  // closed afterwards.
  Object().SetActive(false);
  // Taken first: the callback may open the dialog again.
  const std::function<void(int)> callback = std::move(OnRatingGiven);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly, and before
  // the call, so that a callback set during it survives.
  OnRatingGiven = nullptr;
  if (callback) callback(rating);
  services::Analytics::Instance().SendRateSubmit(rating);
}

void RateusPanel::OnSubmitButtonPressed() {
  ActivateSubmitTexts(true);
  if (m_ActionSubmitted) {
    SubmitAction();
    return;
  }
  m_ActionSubmitted = true;
  // The lambda holds a bare this, which is why OnDestroy cancels the timer.
  m_SubmitTimer = platform::Timer::After(kSubmitDelay, [this] { SubmitAction(); });
}

void RateusPanel::OnCancelButtonPressed() {
  // The pending submission goes too: one opening reports once.
  m_SubmitTimer.Cancel();
  OnRatingGiven = nullptr;
  Object().SetActive(false);
  services::Analytics::Instance().SendRateCancel();
}

}  // namespace ui
