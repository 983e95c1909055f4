/*
 * Edits the text of a field and keeps its label, placeholder and listeners in step. Text changes
 * from setters, typing and Backspace all end in Changed. Focus is held twice, in m_Focused and in
 * the current UiEventSystem, and ActivateInputField and DeactivateInputField update both.
 */
#include "platform/ui/input_field.h"

#include <cctype>

#include "platform/ui/event_system.h"

namespace platform {

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx. Counting the others counts code points: C3 A9
// is two bytes but one character.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

size_t Utf8Length(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += !IsContinuation(c);
  return n;
}

std::string_view Utf8Prefix(std::string_view s, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (!IsContinuation(s[i])) {
      // Cuts just before the lead byte of the next character, never inside one: two characters of
      // the bytes 61 C3 A9 62 give the first three bytes.
      if (seen == count) return s.substr(0, i);
      ++seen;
    }
  }
  return s;
}

void InputField::SetText(std::string text) {
  if (m_CharacterLimit > 0) text = std::string(Utf8Prefix(text, size_t(m_CharacterLimit)));
  if (text == m_Text) return;
  m_Text = std::move(text);
  Changed(true);
}

void InputField::SetTextWithoutNotify(std::string text) {
  if (m_CharacterLimit > 0) text = std::string(Utf8Prefix(text, size_t(m_CharacterLimit)));
  m_Text = std::move(text);
  Changed(false);
}

void InputField::SetCharacterLimit(int limit) {
  m_CharacterLimit = limit < 0 ? 0 : limit;
  if (m_CharacterLimit > 0 && Utf8Length(m_Text) > size_t(m_CharacterLimit)) SetText(m_Text);
}

void InputField::SetTextComponent(platform::Text* label) {
  m_TextComponent = label;
  if (label) label->SetRichText(false);
  Changed(false);
}

void InputField::SetPlaceholder(Graphic* g) {
  m_Placeholder = g;
  Changed(false);
}

void InputField::Changed(bool notify) {
  if (platform::Text* label = m_TextComponent.Get()) label->SetText(m_Text);
  if (Graphic* p = m_Placeholder.Get()) p->SetEnabled(m_Text.empty());
  // Listeners run last, when label and placeholder already match the text.
  if (notify) m_OnValueChanged.Invoke(m_Text);
}

void InputField::ActivateInputField() {
  if (m_Focused || !m_Interactable || !IsActiveAndEnabled()) return;
  UiEventSystem* events = UiEventSystem::Current();
  if (events) {
    if (InputField* other = events->Focused(); other && other != this) other->DeactivateInputField();
    events->SetFocus(this);
  }
  m_Focused = true;
}

void InputField::DeactivateInputField() {
  if (!m_Focused) return;
  // Cleared before OnEndEdit, so a listener that ends editing again returns at the check above
  // instead of firing twice.
  m_Focused = false;
  if (UiEventSystem* events = UiEventSystem::Current(); events && events->Focused() == this)
    events->SetFocus(nullptr);
  m_OnEndEdit.Invoke(m_Text);
}

bool InputField::Accepts(std::string_view cp) const {
  if (cp.size() == 1 && std::iscntrl(static_cast<unsigned char>(cp[0]))) return false;
  if (m_Validation == CharacterValidation::Alphanumeric)
    return cp.size() == 1 && std::isalnum(static_cast<unsigned char>(cp[0]));
  return true;
}

void InputField::Type(std::string_view utf8) {
  if (!m_Focused) return;
  // Works on a copy, so one call raises at most one OnValueChanged. With limit 5 and four
  // characters present, typing "ab" adds only "a".
  std::string text = m_Text;
  size_t length = Utf8Length(text);
  for (size_t i = 0; i < utf8.size();) {
    size_t j = i + 1;
    while (j < utf8.size() && IsContinuation(utf8[j])) ++j;
    const std::string_view cp = utf8.substr(i, j - i);
    i = j;
    if (m_CharacterLimit > 0 && length >= size_t(m_CharacterLimit)) break;
    if (!Accepts(cp)) continue;
    text += cp;
    ++length;
  }
  if (text != m_Text) {
    m_Text = std::move(text);
    Changed(true);
  }
}

void InputField::PressKey(Key key) {
  if (!m_Focused) return;
  switch (key) {
    case Key::Backspace:
      if (!m_Text.empty()) {
        // Steps back over continuation bytes to remove a whole character: 61 C3 A9 becomes 61.
        size_t cut = m_Text.size() - 1;
        while (cut > 0 && IsContinuation(m_Text[cut])) --cut;
        m_Text.erase(cut);
        Changed(true);
      }
      break;
    case Key::Enter:
      // Submit comes before OnEndEdit; if a listener already ended editing, the next call does
      // nothing.
      m_OnSubmit.Invoke(m_Text);
      DeactivateInputField();
      break;
    case Key::Escape:
      DeactivateInputField();
      break;
    default:
      break;
  }
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

}  // namespace platform
