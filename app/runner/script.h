#pragma once
// Timed input scripts for the headless runner and the window. One command per
// line; '#' starts a comment. Commands run in order; waiting commands hold
// the script for frames, plain commands run in the frame they are reached.
//
//   wait N                      hold for N frames
//   seconds S                   hold for S seconds (60 frames a second)
//   click PATH                  press and release the element PATH
//   press PATH / release PATH   pointer down / up at the element's centre
//   down X Y [ID]               pointer down at canvas point (1080 x 1920, y down)
//   move X Y [ID]               pointer drag to a canvas point
//   up X Y [ID]                 pointer up at a canvas point
//   key down NAME / key up NAME keyboard (Up, Down, Left, Right, W, A, S, D, Space, ...)
//   until state STATE [max N]   hold until the game state is STATE; fails after N frames (default 1800)
//   until level N [max N]       hold until the stored level number is N
//   until shown PATH [max N]    hold until the interface element PATH is shown
//   expect state STATE          fail unless the game state is STATE now
//   expect level N              fail unless the stored level number is N
//   expect coins N              fail unless the coin count is N
//   debug NAME[=VALUE]          set a debug option (or press a debug button) by name
//   equip NAME                  equip an owned shop item by unique name
//   type TEXT                   type TEXT (the rest of the line) into the focused text field
//   pause / resume              the application pauses (minimised, focus lost) / resumes
//   log TEXT                    write TEXT to the log
//   quit                        stop the run (exit code 0)
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class ScriptOp {
  Wait,
  Click,
  Press,
  Release,
  PointerDown,
  PointerMove,
  PointerUp,
  KeyDown,
  KeyUp,
  UntilState,
  UntilLevel,
  UntilShown,
  ExpectState,
  ExpectLevel,
  ExpectCoins,
  Debug,
  Equip,
  Type,
  Pause,
  Resume,
  Log,
  Quit,
};

struct ScriptCommand {
  ScriptOp op = ScriptOp::Wait;
  int line = 0;
  std::string text;  // path, key name, state name, item name or log text
  float x = 0, y = 0;
  int pointerId = 0;
  long long number = 0;  // frames to wait, level, coins
  long long maxFrames = 1800;
};

struct Script {
  std::string file;
  std::vector<ScriptCommand> commands;
};

// Parses a script; on failure returns none and sets error to "FILE:LINE: problem".
std::optional<Script> ParseScript(const std::string& text, const std::string& file, std::string& error);
std::optional<Script> LoadScript(const std::string& file, std::string& error);

}  // namespace app
