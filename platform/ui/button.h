#pragma once
// Buttons and toggles. Both need a pointer target (a Graphic with
// RaycastTarget) on their object or below it to be hit. When not interactable
// they still take presses (and so block what lies under them) but do nothing.
#include "platform/ui/callbacks.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer.h"

namespace platform {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  bool Interactable() const { return m_Interactable; }
  void SetInteractable(bool on);
  // Held down by a pointer right now (for the renderer's pressed look).
  bool IsPressed() const { return m_Pressed; }
  UiCallbacks<>& OnClick() { return m_OnClick; }
  // Runs the click as a tap would (when interactable).
  void Press();

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnDisable() override { m_Pressed = false; }

 private:
  UiCallbacks<> m_OnClick;
  bool m_Interactable = true;
  bool m_Pressed = false;
};

// A click flips IsOn. The optional Graphic (a check mark) is enabled exactly
// while the toggle is on.
class Toggle : public Component, public IPointerClickHandler {
 public:
  bool IsOn() const { return m_IsOn; }
  // Calls OnValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  bool Interactable() const { return m_Interactable; }
  void SetInteractable(bool on) { m_Interactable = on; }
  Graphic* CheckGraphic() const { return m_Graphic.Get(); }
  void SetCheckGraphic(Graphic* g);
  UiCallbacks<bool>& OnValueChanged() { return m_OnValueChanged; }

  void OnPointerClick(const PointerEvent& e) override;

 private:
  void ShowState();

  UiCallbacks<bool> m_OnValueChanged;
  Ref<Graphic> m_Graphic;
  bool m_IsOn = false;
  bool m_Interactable = true;
};

}  // namespace platform
