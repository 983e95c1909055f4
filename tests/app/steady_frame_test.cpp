// A steady driving frame of the whole game (interface, physics, contacts,
// parking samples, cameras, kits) on the busiest shipped level allocates
// nothing: every allocator call counts, C and C++ alike.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/runner/session.h"
#include "game_dir_fixture.h"
#include "support/alloc_counter.h"

namespace app {
namespace {

class SteadyFrameTest : public GameDirTest {};

TEST_F(SteadyFrameTest, DrivingOnTheBusiestLevelAllocatesNothing) {
  if (!testsupport::AllocCountingAvailable()) GTEST_SKIP() << "sanitizer build keeps its own allocator";
  std::ofstream(dir / "save.json") << R"({"version":1,"ints":{"CurrentLevelKey":20},"strings":{}})";
  // Start and wait until the banner has loaded and been seen, then drive a
  // curve through the open part of the car park: a route, not a wall.
  std::ofstream(dir / "drive.txt") << "wait 30\nclick MainMenuPanel/StartButton\nwait 300\n"
                                      "key down Up\nkey down Right\nwait 60\nkey up Right\n"
                                      "wait 100000\n";
  Options o;
  o.headless = true;
  o.quiet = true;
  o.saveFile = (dir / "save.json").string();
  o.scriptFile = (dir / "drive.txt").string();
  Session session(o);
  ASSERT_TRUE(session.Ok()) << session.Error();
  for (int i = 0; i < 420; ++i) session.Step();  // under way
  ASSERT_EQ(nlohmann::json::parse(session.Summary())["state"], "Playing");

  size_t allocations = 0;
  {
    testsupport::AllocCounter counter;
    for (int i = 0; i < 100; ++i) session.Step();
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
  const auto summary = nlohmann::json::parse(session.Summary());
  EXPECT_EQ(summary["state"], "Playing");
  EXPECT_EQ(summary["level"], 20);
}

}  // namespace
}  // namespace app
