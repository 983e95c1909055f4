/*
 * Clicks reach a button's listeners through Press and flip a toggle through SetIsOn, which updates
 * the check graphic before notifying.
 */
#include "platform/ui/button.h"

namespace platform {

void Button::SetInteractable(bool on) {
  m_Interactable = on;
  if (!on) m_Pressed = false;
}

void Button::Press() {
  // Tested at the click itself, so a button turned off mid-press does not fire.
  if (m_Interactable && IsActiveAndEnabled()) m_OnClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) { m_Pressed = m_Interactable; }

void Button::OnPointerUp(const PointerEvent&) { m_Pressed = false; }

void Button::OnPointerClick(const PointerEvent&) { Press(); }

void Toggle::SetIsOn(bool on) {
  if (on == m_IsOn) return;
  // Stored before listeners run, so one that sets the same value again returns above instead of
  // recursing.
  m_IsOn = on;
  ShowState();
  m_OnValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  m_IsOn = on;
  ShowState();
}

void Toggle::SetCheckGraphic(Graphic* g) {
  m_Graphic = g;
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* g = m_Graphic.Get()) g->SetEnabled(m_IsOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (m_Interactable) SetIsOn(!m_IsOn);
}

}  // namespace platform
