#pragma once
// The desktop front end: a window to play the game in.
#include "app/runner/options.h"

namespace app {

// Opens the window and runs the game in real time until it is closed, the
// frame limit or a script ends the run. With --screenshot the frames are
// fixed 1/60 s steps and the last one is saved as a PNG. Returns the exit
// code (2 when no window could be opened).
int RunWindow(const Options& options);

}  // namespace app
