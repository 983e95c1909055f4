#pragma once
// Command-line options of the kerbside executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  uint64_t seed = 1;
  std::string dataDir;        // data root; the shipped data/ when empty
  std::string saveFile;       // key-value store file; the data directory's when empty
  std::string remoteConfig;   // file or http:// URL; the shipped file when empty
  int remoteConfigDelayFrames = 0;  // announce the configuration this many frames late
  bool remoteConfigNever = false;   // the configuration never arrives
  std::string kitsFile;       // kits settings; the shipped data/kits.json when empty
  std::string adsKey;         // overrides the kits settings' application key
  std::string scriptFile;
  std::string eventsFile;
  bool summary = false;
  bool quiet = false;
  std::string screenshotFile;  // window: PNG after --frames
  std::vector<std::string> debugSettings;  // --debug NAME=VALUE, in order, once the game is up
  int width = 540, height = 960;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
