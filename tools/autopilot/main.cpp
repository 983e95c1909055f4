// Makes a level's replay: drives the level along its route (tools/routes),
// writes the inputs as a runner script, then plays the script back to see
// that it passes.
//
// The replay must also pass when the driving starts 1, 2 or 3 frames late
// or early.
//
//   kerbside_autopilot --set Levels --level 21 --route R.json --out T.txt
//   kerbside_autopilot --set Levels --level 21 --check T.txt   (replay only)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gameplay/level_info.h"
#include "platform/base/log.h"
#include "tools/autopilot/replay.h"
#include "tools/autopilot/route.h"

namespace {

using autopilot::ReplayCase;

struct Args {
  std::string set = "Levels";
  int level = 0;
  std::string route, out, check;
};

bool ParseArgs(int argc, char** argv, Args& a, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string k = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (k == "--set")
      a.set = next();
    else if (k == "--level")
      a.level = std::atoi(next().c_str());
    else if (k == "--route")
      a.route = next();
    else if (k == "--out")
      a.out = next();
    else if (k == "--check")
      a.check = next();
    else {
      error = "unknown option " + k;
      return false;
    }
  }
  if (a.level < 1)
    error = "--level N is needed";
  else if (a.check.empty() && (a.route.empty() || a.out.empty()))
    error = "--route and --out are needed";
  return error.empty();
}

// The driving part started `shift` frames later (or earlier): the prelude
// ends in a wait of more than 3 frames, which takes the difference.
std::vector<std::string> Shift(const std::vector<std::string>& lines, size_t driveFrom, int shift) {
  std::vector<std::string> out = lines;
  std::string& last = out[driveFrom - 1];
  if (last.rfind("wait ", 0) != 0) return out;
  last = "wait " + std::to_string(std::max(0LL, std::atoll(last.c_str() + 5) + shift));
  return out;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  std::string error;
  if (!ParseArgs(argc, argv, args, error)) {
    std::fprintf(stderr, "autopilot: %s\n", error.c_str());
    return 2;
  }
  const auto c = ReplayCase::For(args.set, args.level, error);
  if (!c) {
    std::fprintf(stderr, "autopilot: %s\n", error.c_str());
    return 2;
  }
  const std::string name = gameplay::LevelInfo::TemplatePath(args.set, args.level);
  platform::LogCapture quiet;  // the game's own lines stay out of the report

  if (!args.check.empty()) {
    if (!std::filesystem::exists(args.check)) {
      std::printf("%s: FAILED: no replay at %s\n", name.c_str(), args.check.c_str());
      return 1;
    }
    const auto outcome = autopilot::Replay(*c, autopilot::ReadText(args.check).value_or(""));
    std::printf("%s: %s\n", name.c_str(), outcome.passed ? "passed" : outcome.why.c_str());
    return outcome.passed ? 0 : 1;
  }

  const auto route = autopilot::LoadRoute(args.route, error);
  if (!route) {
    std::fprintf(stderr, "autopilot: %s\n", error.c_str());
    return 2;
  }
  autopilot::PilotResult result;
  std::string preludeFailures;
  for (const auto& prelude : c->Preludes()) {
    result = autopilot::Drive(*c, *route, prelude);
    if (result.passed || !result.inPrelude) break;
    preludeFailures += " [" + result.why + "]";
  }
  if (!result.passed && result.inPrelude) result.why = "no way into the level:" + preludeFailures;
  if (!result.passed) {
    std::printf("%s: FAILED driving: %s\n", name.c_str(), result.why.c_str());
    return 1;
  }
  std::vector<std::string> lines = {"# " + c->Header(name)};
  const size_t driveFrom = 1 + result.preludeLines;
  lines.insert(lines.end(), result.lines.begin(), result.lines.end());
  const auto outcome = autopilot::Replay(*c, Join(lines));
  if (!outcome.passed) {
    std::printf("%s: FAILED replaying: %s\n", name.c_str(), outcome.why.c_str());
    return 1;
  }
  // A player a little late or early on the same inputs still passes: the
  // level is not timed to the frame (traffic gaps, moving obstacles).
  int tight = 0;
  std::string tightWhy;
  const int shifts[] = {-3, -2, -1, 1, 2, 3};
  for (const int shift : shifts) {
    const std::string text = Join(Shift(lines, driveFrom, shift));
    // AUTOPILOT_KEEP=1 keeps the shifted scripts beside the replay, to look at.
    if (std::getenv("AUTOPILOT_KEEP")) std::ofstream(args.out + ".shifted" + std::to_string(shift)) << text;
    const auto shifted = autopilot::Replay(*c, text);
    if (!shifted.passed) {
      ++tight;
      tightWhy = "started " + std::to_string(shift) + " frames: " + shifted.why;
    }
  }
  std::filesystem::create_directories(std::filesystem::path(args.out).parent_path());
  std::ofstream(args.out) << Join(lines);
  if (tight) {
    std::printf("%s: TIGHT: passes as recorded, but not %s\n", name.c_str(), tightWhy.c_str());
    return 1;
  }
  std::printf("%s: passed (%zu lines, health %d)\n", name.c_str(), lines.size(), outcome.health);
  return 0;
}
