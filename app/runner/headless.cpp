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
  return session.RunToEnd();
}

}  // namespace app
