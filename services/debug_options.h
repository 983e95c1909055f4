#pragma once
// The game's developer controls in the debug options panel: jump to a level,
// set the coins, pass or fail the level, restart it, wipe the stored data and
// pick a test screen size. The panel (the window's F1) lists them; the runner
// sets them by name (--debug NAME=VALUE, the script command "debug").
namespace services {

namespace GameDebugOptions {
inline constexpr int kLevelMin = 1;
inline constexpr int kLevelMax = 175;  // the game manager narrows it to the active levels
// Adds the options to platform::DebugOptions (again: replaces them in place).
void Register();
}  // namespace GameDebugOptions

}  // namespace services
