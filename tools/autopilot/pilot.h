#pragma once
// Drives a level along its route in a running session and writes down every
// input it gives as a runner script, so that the script alone replays the run.
//
// Everything it does goes through script commands run the way the runner runs
// them (key presses, clicks, waits for a state), one frame at a time; only the
// choice of what to press comes from looking at the car.
#include <memory>
#include <string>
#include <vector>

#include "tools/autopilot/route.h"

namespace app {
class Session;
class ScriptRunner;
}  // namespace app

namespace autopilot {

struct PilotSettings {
  // Where the car's centre stops beyond a spot's centre, along the car (the
  // truck's trailer puts its footprint behind the cab).
  float stopAhead = 0;
  // A truck: it looks further ahead and drives slower.
  bool truck = false;
  int maxFrames = 60 * 180;
};

struct PilotResult {
  bool passed = false;
  std::string why;                 // when not passed: what happened, where
  bool inPrelude = false;          // it failed before the driving began
  size_t preludeLines = 0;         // lines of `lines` before the driving
  std::vector<std::string> lines;  // the script, prelude included
};

class Pilot {
 public:
  Pilot(app::Session& session, Route route, PilotSettings settings);
  ~Pilot();
  PilotResult Run(const std::vector<std::string>& prelude, const std::vector<std::string>& epilogue);

 private:
  struct State;
  std::unique_ptr<State> m;
};

}  // namespace autopilot
