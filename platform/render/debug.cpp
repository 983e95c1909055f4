/*
 * Keeps one process-wide list of timed lines; Add stamps each with its expiry, and expired ones
 * stay until the next Live or Clear.
 */
#include "platform/render/debug.h"

#include <algorithm>

#include "platform/base/time.h"

namespace platform {

namespace {
std::vector<DebugLine>& Lines() {
  static std::vector<DebugLine> lines;
  return lines;
}
}  // namespace

void DebugLines::Add(Vec3 from, Vec3 to, Color colour, float seconds) {
  Lines().push_back({from, to, colour, Time::TimeSinceStart() + seconds});
}

// Returns the shared list itself, so an Add or Clear during iteration invalidates the caller's
// iterators.
const std::vector<DebugLine>& DebugLines::Live() {
  const double now = Time::TimeSinceStart();
  auto& lines = Lines();
  lines.erase(
      std::remove_if(lines.begin(), lines.end(), [now](const DebugLine& l) { return l.until <= now; }),
      lines.end());
  return lines;
}

void DebugLines::Clear() { Lines().clear(); }

}  // namespace platform
