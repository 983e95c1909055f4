/*
 * Walks the argument list once, from left to right, and fills an Options that starts out with its
 * defaults. The first argument that is unknown or has a bad value stops the walk with a message in
 * the result's error. Values are checked for form and range here, while files and debug option
 * names are left to the code that uses them. When an option is repeated the last value counts,
 * except for --debug, which collects them all.
 */
#include "app/runner/options.h"
#include "app/runner/debug_setting.h"

#include <charconv>

namespace app {

namespace {
// Accepts the text only if the number uses all of it: "12" passes, while "12a", " 12" and an empty
// text fail. from_chars ignores the locale and reports a value too large for T as an error.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}
}  // namespace

std::string HelpText() {
  return R"(kerbside - a driving and parking game

usage: kerbside [options]

  --headless             run without a window, a fixed 1/60 s per frame
  --frames N             stop after N frames
  --seconds S            stop after S seconds of game frames (60 per second)
  --seed N               seed of the game's random numbers (default 1)
  --data DIR             data folder (default: the shipped data/)
  --save FILE            save file (default: $XDG_DATA_HOME/kerbside/save.json,
                         else ~/.local/share/kerbside/save.json)
  --remote-config SRC    remote configuration: a JSON file or an http:// URL
  --remote-config-delay N  announce the remote configuration N frames late
  --no-remote-config     the remote configuration never arrives
  --kits FILE            advertising and analytics kits settings
  --ads-key KEY          advertising application key (overrides the kits file)
  --script FILE          timed input script (see README, "Scripts")
  --events FILE          write every game and analytics event as JSON lines
  --summary              print one JSON line describing the game at exit
  --quiet                no log lines on stderr
  --screenshot FILE      window: save a PNG after --frames frames
  --debug NAME=VALUE     set a debug option once the game is up (a button: --debug NAME)
  --size WxH             window size (default 540x960)
  --help                 this text
)";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // Returns a copy of the result, so the options read before the error are still in it; callers
  // have to look at the error first.
  auto fail = [&](const std::string& message) {
    r.error = message;
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, even one starting with "--", and moves i on
    // so that the loop does not read it as an option. It returns false when the option is the last
    // argument.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--summary") {
      o.summary = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--frames") {
      int64_t n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 0) return fail("--frames needs a whole number of frames, 0 or more");
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      // Written as !(s >= 0) because from_chars also reads "nan", for which s < 0 would be false
      // and let it through.
      if (!value(v) || !ParseNumber(v, s) || !(s >= 0)) return fail("--seconds needs a number of seconds, 0 or more");
      o.seconds = s;
    } else if (a == "--no-remote-config") {
      o.remoteConfigNever = true;
    } else if (a == "--remote-config-delay") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 0) return fail("--remote-config-delay needs a whole number of frames");
      o.remoteConfigDelayFrames = n;
    } else if (a == "--seed") {
      uint64_t s = 0;
      // For an unsigned type from_chars takes no minus sign, so "-1" is an error and does not wrap
      // to a huge seed.
      if (!value(v) || !ParseNumber(v, s)) return fail("--seed needs a whole number");
      o.seed = s;
    } else if (a == "--size") {
      // A missing value is treated like a missing 'x'. "540x960" splits at 3 into 540 and 960;
      // "540x960x2" fails, as "960x2" is not wholly a number. Each side must lie within 64 to
      // 8192.
      const size_t x = (value(v) ? v.find('x') : std::string::npos);
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 64 ||
          h < 64 || w > 8192 || h > 8192)
        return fail("--size needs WIDTHxHEIGHT, for example 540x960");
      o.width = w;
      o.height = h;
    } else if (a == "--debug") {
      std::string v;
      DebugSetting setting;
      // The parsed setting is used for the check alone. The raw text is what gets stored, and the
      // session parses it again when it applies it.
      if (!value(v) || !ParseDebugSetting(v, setting))
        return fail("--debug needs NAME=VALUE or a button's NAME");
      o.debugSettings.push_back(v);
    } else {
      // The remaining options each store one text, so they share a single check: an empty value is
      // refused, because an empty field stands for the default.
      std::string* target = nullptr;
      if (a == "--data") target = &o.dataDir;
      else if (a == "--save") target = &o.saveFile;
      else if (a == "--remote-config") target = &o.remoteConfig;
      else if (a == "--kits") target = &o.kitsFile;
      else if (a == "--ads-key") target = &o.adsKey;
      else if (a == "--script") target = &o.scriptFile;
      else if (a == "--events") target = &o.eventsFile;
      else if (a == "--screenshot") target = &o.screenshotFile;
      if (!target) return fail("unknown option '" + a + "' (see --help)");
      if (!value(*target) || target->empty()) return fail(a + " needs a value");
    }
  }
  return r;
}

}  // namespace app
