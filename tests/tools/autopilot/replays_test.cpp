// Every shipped level is passed by its committed replay (tests/app/replays),
// started the way a player reaches it: a save on the level, or the bonus offer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/level_info.h"
#include "tests/support/source_dir.h"
#include "tools/autopilot/replay.h"

namespace autopilot {
namespace {

// Names one level by its folder and its number, counted from 1. It is the parameter of the
// EveryLevel tests.
struct LevelId {
  std::string set;
  int level;
  std::string Name() const { return gameplay::LevelInfo::TemplatePath(set, level); }
};

// GoogleTest finds this by argument-dependent lookup and prints the level's name in place of the
// object's raw bytes.
void PrintTo(const LevelId& id, std::ostream* os) { *os << id.Name(); }

// Called while the parameterized tests are being set up, where no assertion can fail, so a load
// error gives an empty list. ShippedLevelCount turns that empty list into a failure.
std::vector<LevelId> ShippedLevels() {
  std::string error;
  const auto info = gameplay::LevelInfo::Load(error);
  std::vector<LevelId> out;
  if (!info) return out;
  const std::pair<const char*, int> sets[] = {{gameplay::LevelInfo::kNormalFolder, info->LevelCount},
                                              {gameplay::LevelInfo::kVipFolder, info->VipLevelCount},
                                              {gameplay::LevelInfo::kTruckFolder, info->TruckLevelCount}};
  for (const auto& [set, count] : sets)
    for (int i = 1; i <= count; ++i) out.push_back({set, i});
  return out;
}

class EveryLevel : public ::testing::TestWithParam<LevelId> {};

TEST_P(EveryLevel, IsPassedByItsReplay) {
  const LevelId& id = GetParam();
  const std::string file = ReplayPath(KERBSIDE_SOURCE_DIR, id.set, id.level);
  ASSERT_TRUE(std::filesystem::exists(file))
      << id.Name() << " has no replay (tools/make_replays.py makes one)";
  std::string error;
  const auto c = ReplayCase::For(id.set, id.level, error);
  ASSERT_TRUE(c) << error;
  // A read without a value is replayed as an empty script.
  const ReplayOutcome outcome = Replay(*c, ReadText(file).value_or(""));
  EXPECT_TRUE(outcome.passed) << id.Name() << " is not passed by its replay: " << outcome.why;
}

// Test names may hold only letters, digits and underscores, so the slash of Name() cannot be used:
// level 3 of "Vip_Levels" becomes Vip_Levels_3.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, ::testing::ValuesIn(ShippedLevels()), [](const auto& info) {
  return info.param.set + "_" + std::to_string(info.param.level);
});

TEST(ShippedLevelCount, EveryLevelFileHasItsReplayAndNoReplayIsLeftOver) {
  const std::string root = KERBSIDE_SOURCE_DIR;
  const auto levels = ShippedLevels();
  ASSERT_FALSE(levels.empty()) << "data/LevelInfo.json could not be read";
  std::vector<std::string> replays;
  // Folder and stem give the same form as LevelId::Name: Vip_Levels/Level003.txt becomes
  // "Vip_Levels/Level003".
  for (const auto& e : std::filesystem::recursive_directory_iterator(root + "/tests/app/replays"))
    if (e.path().extension() == ".txt")
      replays.push_back(e.path().parent_path().filename().string() + "/" + e.path().stem().string());
  for (const auto& id : levels) {
    EXPECT_TRUE(std::filesystem::exists(root + "/data/" + id.Name() + ".json"))
        << id.Name() << " is counted but missing";
    // What is left after each shipped level has struck out its own name belongs to no level. A
    // level without a replay strikes out nothing here and fails in EveryLevel instead.
    std::erase(replays, id.Name());
  }
  // The message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(replays.empty()) << "a replay of a level that is not shipped: " << replays.front();
}

}  // namespace
}  // namespace autopilot
