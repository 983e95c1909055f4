#pragma once
// A level's replay: how a run reaches the level (a save, the menu, the bonus
// offer), what counts as passing it, and playing a replay script to its end.
// Shared by the autopilot and the test that plays every committed replay.
#include <optional>
#include <string>
#include <vector>

#include "tools/autopilot/pilot.h"
#include "tools/autopilot/route.h"

namespace autopilot {

struct ReplayCase {
  std::string set;        // Levels, Vip_Levels, Truck_Levels
  int level = 0;          // in its set
  int saveLevel = 0;      // the normal level the save stands on
  std::string bonusType;  // "Vip", "Truck"; empty for a normal level

  // The shipped bonus schedule (data/remote-config.json): VIP offers from
  // level 4 and trucks from 6, every 8 levels.
  static std::optional<ReplayCase> For(const std::string& set, int level, std::string& error);
  // Ways to the start of play, tried in order (the shop lands on some menus).
  std::vector<std::vector<std::string>> Preludes() const;
  std::vector<std::string> Epilogue() const;
  std::string Header(const std::string& name) const;
  // The save the run starts from.
  std::string SaveJson() const;
};

struct ReplayOutcome {
  bool passed = false;
  std::string why;
  int health = -1;
};

// The shipped normal level with the most in it (colliders, lanes, walkers),
// from the game's data folder; 0 when none can be read.
int BusiestLevel();
// The committed replay of a level of the source tree at `sourceDir`.
std::string ReplayPath(const std::string& sourceDir, const std::string& set, int level);

// Plays `script` on a fresh save; passed when the script ran to its end with
// the level passed, on the right level and with the right car.
ReplayOutcome Replay(const ReplayCase& c, const std::string& script);
// Drives the route after the prelude, in a fresh session.
PilotResult Drive(const ReplayCase& c, const Route& route, const std::vector<std::string>& prelude);

}  // namespace autopilot
