/*
 * Keeps a fixed list of praise words and hands out one of them, drawn at random, with an
 * exclamation mark added.
 */
#include "ui/level_text_generator.h"

#include "platform/base/random.h"

namespace ui {

std::vector<std::string> LevelTextGenerator::InitLevelTexts() {
  return {"Great",       "Terrific",    "Insane",      "Crazy",      "Awesome",  "Superb",
          "Smashing",    "Easy",        "Perfect",     "Fantastic",  "Amazing",  "Tremendous",
          "Stunning",    "Splendid",    "Outstanding", "Impressive", "Skillful", "Excellent",
          "Exceptional", "Magnificent", "Glorious",    "Incredible"};
}

const std::vector<std::string>& LevelTextGenerator::levelTexts() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> words = InitLevelTexts();
  return words;
}

std::string LevelTextGenerator::GetLevelText() {
  const std::vector<std::string>& words = levelTexts();
  // The range follows the list's size, so a word added above joins the draw by itself.
  return words[size_t(platform::Random::Range(0, int(words.size())))] + "!";
}

}  // namespace ui
