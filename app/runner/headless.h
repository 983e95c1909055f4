#pragma once
#include "app/runner/options.h"

namespace app {

// Runs the game without a window; returns the process exit code.
int RunHeadless(const Options& options);

}  // namespace app
