#pragma once
// A one-line text field. A click focuses it; typed text goes to the focused
// field (through the UiEventSystem); Enter submits and ends editing, Escape or
// a press elsewhere ends editing. The shown label (rich text off, so the text
// shows as typed) and the placeholder follow the text.
#include <string>
#include <string_view>

#include "platform/base/key.h"
#include "platform/ui/callbacks.h"
#include "platform/ui/pointer.h"
#include "platform/ui/text.h"

namespace platform {

enum class CharacterValidation { None, Alphanumeric };

class InputField : public Component, public IPointerClickHandler {
 public:
  const std::string& GetText() const { return m_Text; }
  // Cut to the character limit; calls OnValueChanged when the text changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // In characters (UTF-8 code points); 0 is no limit.
  int CharacterLimit() const { return m_CharacterLimit; }
  void SetCharacterLimit(int limit);
  CharacterValidation Validation() const { return m_Validation; }
  void SetValidation(CharacterValidation v) { m_Validation = v; }
  bool Interactable() const { return m_Interactable; }
  void SetInteractable(bool on) { m_Interactable = on; }
  platform::Text* TextComponent() const { return m_TextComponent.Get(); }
  void SetTextComponent(platform::Text* label);
  Graphic* Placeholder() const { return m_Placeholder.Get(); }
  void SetPlaceholder(Graphic* g);

  bool IsFocused() const { return m_Focused; }
  void ActivateInputField();
  // Ends editing (OnEndEdit) when focused.
  void DeactivateInputField();

  UiCallbacks<const std::string&>& OnValueChanged() { return m_OnValueChanged; }
  UiCallbacks<const std::string&>& OnSubmit() { return m_OnSubmit; }
  UiCallbacks<const std::string&>& OnEndEdit() { return m_OnEndEdit; }

  // Typing into the focused field (from the event system).
  void Type(std::string_view utf8);
  void PressKey(Key key);

  void OnPointerClick(const PointerEvent& e) override;
  void OnDisable() override;

 private:
  void Changed(bool notify);
  bool Accepts(std::string_view codePoint) const;

  std::string m_Text;
  int m_CharacterLimit = 0;
  CharacterValidation m_Validation = CharacterValidation::None;
  Ref<platform::Text> m_TextComponent;
  Ref<Graphic> m_Placeholder;
  bool m_Interactable = true;
  bool m_Focused = false;
  UiCallbacks<const std::string&> m_OnValueChanged;
  UiCallbacks<const std::string&> m_OnSubmit;
  UiCallbacks<const std::string&> m_OnEndEdit;
};

// UTF-8 helpers: code points in a text, and its first `count` code points.
size_t Utf8Length(std::string_view s);
std::string_view Utf8Prefix(std::string_view s, size_t count);

}  // namespace platform
