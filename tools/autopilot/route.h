#pragma once
// A level's route: the steps the autopilot drives, written by
// tools/gen_levels.py beside each level (tools/routes/<folder>/LevelNNN.json).
#include <optional>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace autopilot {

enum class StepKind { Go, Back, Park, Hold, Clear };

struct Step {
  StepKind kind = StepKind::Park;
  platform::Vec2 to{};         // Go, Back: the point (x, z); Clear: the point watched
  std::optional<float> speed;  // m/s
  int frames = 0;              // Hold
  float radius = 0;            // Clear
};

struct Route {
  std::string level;
  std::vector<Step> steps;
};

// A whole text file; none when it cannot be read.
std::optional<std::string> ReadText(const std::string& file);

// Reads a route file; on failure returns none and sets error to "FILE: field: problem".
std::optional<Route> LoadRoute(const std::string& file, std::string& error);
std::optional<Route> ParseRoute(const std::string& text, const std::string& file, std::string& error);

}  // namespace autopilot
