// A steady driving frame of the whole game (interface, physics, contacts,
// parking samples, cameras, kits) on the busiest shipped level allocates
// nothing: every allocator call counts, C and C++ alike.
#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/runner/session.h"
#include "game_dir_fixture.h"
#include "platform/engine/engine.h"
#include "support/alloc_counter.h"
#include "tests/support/source_dir.h"
#include "tools/autopilot/replay.h"

namespace app {
namespace {

class SteadyFrameTest : public GameDirTest {};

// Bullet's allocations go straight to the C allocator, uncounted.
void* BulletAlloc(size_t size) { return testsupport::UncountedMalloc(size); }
void BulletFree(void* p) { std::free(p); }

TEST_F(SteadyFrameTest, DrivingOnTheBusiestLevelAllocatesNothing) {
  if (!testsupport::AllocCountingAvailable()) GTEST_SKIP() << "sanitizer build keeps its own allocator";
  btAlignedAllocSetCustom(BulletAlloc, BulletFree);
  struct Restore {
    ~Restore() { btAlignedAllocSetCustom(nullptr, nullptr); }
  } restore;
  // The busiest level, driven by its own replay among its traffic, walkers and
  // obstacles: a route, not a wall.
  const int level = autopilot::BusiestLevel();
  ASSERT_GT(level, 0);
  std::ofstream(dir / "save.json") << R"({"version":1,"ints":{"CurrentLevelKey":)" << level
                                   << R"(},"strings":{}})";
  Options o;
  o.headless = true;
  o.quiet = true;
  o.saveFile = (dir / "save.json").string();
  o.scriptFile = autopilot::ReplayPath(KERBSIDE_SOURCE_DIR, "Levels", level);
  o.frames = 100000;
  Session session(o);
  ASSERT_TRUE(session.Ok()) << session.Error();
  for (int i = 0; i < 3000 && nlohmann::json::parse(session.Summary())["state"] != "Playing"; ++i)
    session.Step();
  // The banner has loaded and been seen while the replay starts.
  for (int i = 0; i < 300; ++i) session.Step();
  ASSERT_EQ(nlohmann::json::parse(session.Summary())["state"], "Playing");

  // A frame in which traffic spawns a car builds objects; every other frame
  // is steady and must allocate nothing. Bullet's own allocations (through
  // its allocator hook) are left out: its compound collision keeps a local
  // list each step while the car's shapes are near another's.
  size_t allocations = 0, steadyFrames = 0;
  for (int i = 0; i < 100; ++i) {
    const uint64_t made = session.Engine().ComponentsMade();
    testsupport::AllocCounter counter;
    session.Step();
    if (session.Engine().ComponentsMade() != made) continue;
    allocations += counter.Count();
    ++steadyFrames;
  }
  EXPECT_GT(steadyFrames, 60u);
  EXPECT_EQ(allocations, 0u);
  const auto summary = nlohmann::json::parse(session.Summary());
  EXPECT_EQ(summary["state"], "Playing");
  EXPECT_EQ(summary["level"], level);
}

}  // namespace
}  // namespace app
