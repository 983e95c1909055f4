/*
 * Turns the command line into an exit code, either directly for errors and help or through the
 * window or headless runner.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/headless.h"
#include "app/runner/options.h"

#if KERBSIDE_WITH_WINDOW
#include "app/window/window_main.h"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseOptions(args);
  // The error is tested before help, so a bad option next to --help still gives 2.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "kerbside: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
#if KERBSIDE_WITH_WINDOW
  if (!parsed.options.headless) return app::RunWindow(parsed.options);
#else
  if (!parsed.options.headless) std::fprintf(stderr, "kerbside: built without a window; running headless\n");
#endif
  return app::RunHeadless(parsed.options);
}
