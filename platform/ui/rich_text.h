#pragma once
// The rich-text subset of interface labels:
//   <color=#rrggbb> <color=#rrggbbaa> <color=red> ... </color>
//   <size=N> <size=N%> ... </size>
//   <b> ... </b>
//   <sprite name="coin"> <sprite index=0> <sprite=0>   (inline pictures)
// A tag colour's alpha is multiplied by the label's alpha. Anything else, an unmatched closing tag or a
// malformed tag, is shown as typed. Tags left open run to the end of the text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace platform {

struct TextRun {
  std::string text;  // empty for an inline sprite
  Color color;
  float fontSize = 0;
  bool bold = false;
  std::string sprite;    // inline sprite by name
  int spriteIndex = -1;  // inline sprite by index in the label's sprite sheet
  bool IsSprite() const { return !sprite.empty() || spriteIndex >= 0; }
  bool operator==(const TextRun&) const = default;
};

struct TextStyle {
  Color color = Color::White();
  float fontSize = 14;
  bool bold = false;
};

// Splits text into runs of one style; neighbouring runs of the same style are
// merged. With rich false the whole text is one run, tags and all.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool rich = true);
// The text without its tags, sprites left out (what a reader sees).
std::string PlainText(const std::vector<TextRun>& runs);

}  // namespace platform
