#pragma once
// Praise words for a passed level: one drawn at random, with "!".
#include <string>
#include <vector>

namespace ui {

class LevelTextGenerator {
 public:
  static const std::vector<std::string>& levelTexts();
  // One of the words followed by "!", drawn with the game's random source.
  static std::string GetLevelText();

 private:
  static std::vector<std::string> InitLevelTexts();
};

}  // namespace ui
