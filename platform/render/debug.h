#pragma once
// Debug lines that gameplay asks for and the desktop front end draws; each
// lasts a while in game time. Headless they are only collected.
#include <vector>

#include "platform/base/math.h"

namespace platform {

struct DebugLine {
  Vec3 from, to;
  Color colour;
  double until;  // game time (Time::TimeSinceStart) when it disappears
};

namespace DebugLines {
void Add(Vec3 from, Vec3 to, Color colour, float seconds);
// The lines still showing; expired ones are dropped on the way.
const std::vector<DebugLine>& Live();
void Clear();
}  // namespace DebugLines

}  // namespace platform
