/*
 * Builds the level captions as strings. Two of them pass their label and the number through
 * FillLabel; the two-digit caption is joined directly, since FillLabel knows only the bare {0}.
 */
#include "ui/level_text.h"

#include "ui/number_format.h"

namespace ui {

std::string FillLabel(std::string_view label, std::string_view value) {
  constexpr std::string_view kPlaceholder = "{0}";
  std::string out;
  size_t from = 0;
  for (size_t at = label.find(kPlaceholder); at != std::string_view::npos;
       at = label.find(kPlaceholder, from)) {
    out.append(label.substr(from, at - from));
    out.append(value);
    // The search goes on in the label, past the placeholder, so a {0} inside the value is not
    // replaced again.
    from = at + kPlaceholder.size();
  }
  out.append(label.substr(from));
  return out;
}

std::string LevelNumberText(int level) { return FillLabel(Labels::LevelNumber, std::to_string(level)); }

std::string LevelCaptionText(int level) { return "LEVEL " + FormatTwoDigits(level); }

std::string LevelCompletedText(int level) { return FillLabel(Labels::LevelCompleted, std::to_string(level)); }

}  // namespace ui
