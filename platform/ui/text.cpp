/*
 * Holds a label's text and style settings and turns them into styled runs only when asked. The
 * setters here that affect parsing drop the cache and Runs rebuilds it.
 */
#include "platform/ui/text.h"

#include "platform/ui/draw.h"

namespace platform {

void Text::SetText(std::string text) {
  if (text == m_Text) return;
  m_Text = std::move(text);
  m_RunsValid = false;
}

void Text::SetFontSize(int size) {
  m_FontSize = size;
  m_RunsValid = false;
}

void Text::SetRichText(bool on) {
  m_RichText = on;
  m_RunsValid = false;
}

void Text::SetBold(bool on) {
  m_Bold = on;
  m_RunsValid = false;
}

const std::vector<TextRun>& Text::Runs() const {
  // The colour changes freely (fades), so it is checked rather than tracked.
  if (!m_RunsValid || m_RunsColor != Color()) {
    m_Runs = ParseRichText(m_Text, TextStyle{Color(), float(m_FontSize), m_Bold}, m_RichText);
    m_RunsColor = Color();
    m_RunsValid = true;
  }
  return m_Runs;
}

bool Text::Describe(UiDrawItem& item) const {
  item.kind = UiDrawKind::Text;
  // The item points into this label's cache, so a later change followed by another Runs call
  // alters what it refers to.
  item.runs = &Runs();
  item.alignment = m_Alignment;
  item.fontSize = m_FontSize;
  item.font = m_Font;
  return !m_Text.empty();
}

}  // namespace platform
