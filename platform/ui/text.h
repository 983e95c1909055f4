#pragma once
// A text label. The label never shrinks text to fit (no best fit); the
// renderer lays out the runs inside the element's rectangle by Alignment.
// The accessors are GetText/SetText because a member named Text would clash
// with the class.
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"

namespace platform {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  const std::string& GetText() const { return m_Text; }
  void SetText(std::string text);
  int FontSize() const { return m_FontSize; }
  void SetFontSize(int size);
  TextAlignment Alignment() const { return m_Alignment; }
  void SetAlignment(TextAlignment a) { m_Alignment = a; }
  bool RichText() const { return m_RichText; }
  void SetRichText(bool on);
  const std::string& Font() const { return m_Font; }
  void SetFont(std::string name) { m_Font = std::move(name); }
  // Bold for the whole label.
  bool Bold() const { return m_Bold; }
  void SetBold(bool on);

  // The text split into styled runs (colour, size, bold, inline sprites); the
  // label colour and font size are the base style.
  const std::vector<TextRun>& Runs() const;
  // What a reader sees: the text without tags and sprites.
  std::string Plain() const { return PlainText(Runs()); }

  bool Describe(UiDrawItem& item) const override;

 private:
  std::string m_Text;
  std::string m_Font;
  int m_FontSize = 14;
  TextAlignment m_Alignment = TextAlignment::UpperLeft;
  bool m_RichText = true;
  bool m_Bold = false;
  // Parsed on demand; the key tells whether the cache still fits.
  mutable std::vector<TextRun> m_Runs;
  mutable bool m_RunsValid = false;
  mutable platform::Color m_RunsColor;
};

}  // namespace platform
