/*
 * Runs one Session to its end for its exit code; failed setup gives 2, and data problems are
 * printed before their own code is returned.
 */
#include "app/runner/headless.h"

#include <cstdio>

#include "app/runner/session.h"

namespace app {

int RunHeadless(const Options& options) {
  Session session(options);
  if (!session.Ok()) {
    std::fprintf(stderr, "kerbside: %s\n", session.Error().c_str());
    return 2;
  }
  if (!session.DataProblems().empty()) {
    for (const std::string& line : session.DataProblems())
      std::fprintf(stderr, "kerbside: %s\n", line.c_str());
    return Session::kDataProblemExitCode;
  }
  return session.RunToEnd();
}

}  // namespace app
