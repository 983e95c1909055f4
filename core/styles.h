#pragma once
// Style settings held for the scenes; the game logic reads none of them.
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace core {

struct GameplayStyles {
  platform::Color PlayerColor;
  std::vector<platform::Color> LevelColors;
  std::string LevelSetForEditor;
  int LevelCountForEditor = 10;
};

struct UIStyles {
  platform::Color UIProgressFillColor;
  platform::Color UIProgressUnFillColor;
};

}  // namespace core
