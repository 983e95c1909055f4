#pragma once
// Icons the interface's buttons and badges carry, drawn from primitives since
// the game ships no pictures: which element shows which, and their outlines
// in the element's unit square (u right, v up).
#include <vector>

#include "platform/base/math.h"

namespace platform {
struct UiDrawItem;
}

namespace app::window {

// Ad: the badge behind an "AD" caption; Video: the same mark with a play sign, where no caption says it.
enum class UiIcon { None, Coin, Ad, Video, Lock, Star, Gear, Plate };

struct UiDecoration {
  UiIcon icon = UiIcon::None;
  bool roundedButton = false;  // a plain button image: rounded, with a lip
  bool hideText = false;       // a caption the icon stands for ("LOCK", "SET")
  bool chest = false;          // the level-passed progress towards the next chest
};

// What the painter adds to one draw item, from its element's name, its
// parent's, its sprite and whether it is a button.
UiDecoration DecorationOf(const platform::UiDrawItem& item);

// A five-pointed star round the square's centre, outer points first.
std::vector<platform::Vec2> StarOutline();
// The teeth of a gear: one quad per tooth, four corners each.
std::vector<platform::Vec2> GearTeeth(int teeth);

}  // namespace app::window
