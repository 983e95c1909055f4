#include "ui/plate_panel.h"

#include "core/flow/game_manager.h"
#include "core/game_events.h"
#include "core/plate_text.h"
#include "core/registry.h"
#include "platform/engine/shown.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ui {

using platform::SetShown;

void PlatePanel::Awake() {
  m_PlateChanged = core::MessageBus::Receive<core::OnPlateTextChanged>().Subscribe(
      [this](const core::OnPlateTextChanged&) { RefreshPreview(); });
  if (platform::InputField* field = InputField.Get()) field->SetCharacterLimit(core::kPlateInputLimit);
  // The plate shows what was typed, never markup.
  if (platform::Text* preview = m_PreviewText.Get()) preview->SetRichText(false);
}

void PlatePanel::OnEnable() {
  SetShown(m_NoThanksUi, false);
  if (platform::InputField* field = InputField.Get()) field->SetText("");
  RefreshPreview();
  UpdateConfirm();
  // A routine of this panel: hiding the panel ends the wait.
  m_NoThanksRoutine = StartRoutine(RevealNoThanks());
}

platform::Routine PlatePanel::RevealNoThanks() {
  co_await m_Wait;
  SetShown(m_NoThanksUi, true);
}

void PlatePanel::Update() { UpdateConfirm(); }

void PlatePanel::UpdateConfirm() {
  const core::GameManager* gm = core::GameManager::Instance();
  platform::Button* confirm = m_ConfirmButton.Get();
  if (!confirm) return;
  const bool ready = gm && gm->RewardedReady();
  confirm->SetInteractable(ready);
  // Faded while it cannot be used, so a tap is not expected to buy anything.
  if (auto* image = confirm->GetComponent<platform::Image>()) image->SetAlpha(ready ? 1.0f : 0.45f);
}

void PlatePanel::RefreshPreview() {
  if (platform::Text* preview = m_PreviewText.Get()) preview->SetText(core::Registry::PlateText());
}

bool PlatePanel::SavePlateText() {
  const platform::InputField* field = InputField.Get();
  const std::string typed = field ? field->GetText() : std::string();
  // Blank is judged on what the plate would show, so six spaces and an X is blank.
  if (core::IsBlankText(core::PlateTextFrom(typed))) return false;
  core::GameManager* gm = core::GameManager::Instance();
  if (!gm || !gm->RewardedReady()) return false;
  gm->PlateText = typed;
  gm->PlayRewardedVideo(core::RewardReason::PlateChange);
  return true;
}

void PlatePanel::OnConfirmClicked() {
  if (SavePlateText()) Object().SetActive(false);
}

void PlatePanel::OnNoThanksClicked() { Object().SetActive(false); }

}  // namespace ui
