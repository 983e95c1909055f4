// Long random play, as a tester would script it: random keys, pointer drags
// on the canvas and presses on the menu's and screens' buttons, seeded so
// every run is the same. Whatever grows with play time must stay bounded:
// resident memory at the end is within 10 % of its value at frame 20,000.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/game_dir_fixture.h"
#include "app/runner/session.h"

// Freed blocks wait in the address sanitizer's quarantine (256 MB by
// default), which would read as growth here; a small one still catches use
// after free.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

namespace app {
namespace {

constexpr int64_t kFrames = 200000;
constexpr int64_t kBaselineFrame = 20000;

// Resident memory in bytes.
size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t total = 0, resident = 0;
  statm >> total >> resident;
  return resident * size_t(sysconf(_SC_PAGESIZE));
}

std::string RandomPlayScript(uint64_t seed, int64_t frames) {
  static constexpr std::array kKeys = {"Up", "Down", "Left", "Right", "Z", "Space", "Escape", "Enter"};
  static constexpr std::array kButtons = {
      "MainMenuPanel/StartButton",
      "MainMenuPanel/ShopButton",
      "PlayPanel/SkipButton",
      "PlayPanel/WheelArea/SteeringWheel",
      "PlayPanel/GearLever",
      "LevelPassedPanel/ClaimButton",
      "LevelPassedPanel/GetButton",
      "LevelPassedPanel/RetryButton",
      "GameoverPanel/ContinueButton",
      "GameoverPanel/RetryButton",
      "SettingsButton",
      "BannerBackground",
  };
  std::mt19937_64 random(seed);
  auto pick = [&](int n) { return int(random() % uint64_t(n)); };
  auto point = [&] { return std::to_string(pick(1080)) + " " + std::to_string(pick(1920)); };
  std::string script = "# random play, seed " + std::to_string(seed) + "\n";
  for (int64_t at = 0; at < frames;) {
    const int wait = 1 + pick(40);
    script += "wait " + std::to_string(wait) + "\n";
    at += wait;
    switch (pick(7)) {
      case 0:
      case 1: {  // a key held for a while, most often the accelerator
        const std::string key = pick(2) ? "Up" : kKeys[size_t(pick(int(kKeys.size())))];
        const int hold = 1 + pick(400);
        script += "key down " + key + "\nwait " + std::to_string(hold) + "\nkey up " + key + "\n";
        at += hold;
        break;
      }
      case 2: {  // a drag across the canvas
        script += "down " + point() + "\n";
        for (int moves = pick(6); moves > 0; --moves) script += "wait 2\nmove " + point() + "\n";
        script += "up " + point() + "\n";
        break;
      }
      case 3:
      case 4:
      case 5: {  // a button, pressed and let go
        const std::string path = kButtons[size_t(pick(int(kButtons.size())))];
        const int hold = pick(30);
        script += "press " + path + "\nwait " + std::to_string(hold) + "\nrelease " + path + "\n";
        at += hold;
        break;
      }
      default:  // a second finger tapping while the first may be down
        script += "down " + point() + " 1\nup " + point() + " 1\n";
        break;
    }
  }
  return script;
}

class Soak : public GameDirTest {};

TEST_F(Soak, RandomPlayKeepsResidentMemoryFlat) {
  const std::string file = (dir / "random_play.txt").string();
  {
    std::ofstream out(file);
    out << RandomPlayScript(20261230, kFrames);
  }
  if (const char* keep = std::getenv("KERBSIDE_SOAK_SCRIPT_COPY"))
    std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
  Options o;
  o.headless = true;
  o.quiet = true;
  o.scriptFile = file;
  o.saveFile = (dir / "save.json").string();
  o.frames = kFrames;
  Session session(o);
  ASSERT_TRUE(session.Ok()) << session.Error();
  ASSERT_TRUE(session.DataProblems().empty());
  size_t baseline = 0;
  while (session.Step())
    if (session.FramesRun() == kBaselineFrame) baseline = ResidentBytes();
  const size_t end = ResidentBytes();
  EXPECT_EQ(session.ExitCode(), 0) << "the script failed; see the log";
  EXPECT_EQ(session.FramesRun(), kFrames);
  ASSERT_GT(baseline, 0u);
  std::printf("soak: %s\n", session.Summary().c_str());
  std::printf("soak: resident %.1f MB at frame %lld, %.1f MB at frame %lld\n", double(baseline) / 1e6,
              (long long)kBaselineFrame, double(end) / 1e6, (long long)kFrames);
  EXPECT_LE(double(end), double(baseline) * 1.10) << "resident memory grew with play";
}

}  // namespace
}  // namespace app
