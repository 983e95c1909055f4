/*
 * Tests the autopilot from route text to a finished replay. ParseRoute turns JSON into steps,
 * ReplayCase::For finds the save a level starts from, Drive plays a route and writes down script
 * lines, and Replay plays such a script again. Parsing and lookup report failure by a false result
 * and a message in the caller's error string, and the tests compare those messages word for word.
 */
#include "tools/autopilot/route.h"

#include <gtest/gtest.h>

#include "tools/autopilot/replay.h"

namespace autopilot {
namespace {

TEST(Route, ReadsEveryStep) {
  std::string error;
  const auto r =
      ParseRoute(R"({"level":"Level009","steps":[{"do":"go","to":[1,2],"speed":3},{"do":"back","to":[4,5]},
    {"do":"clear","at":[0,9],"radius":6},{"do":"hold","frames":30},{"do":"park"}]})",
                 "r.json", error);
  ASSERT_TRUE(r) << error;
  // Has to stop the test on failure, since the lines below index five steps.
  ASSERT_EQ(r->steps.size(), 5u);
  EXPECT_EQ(r->steps[0].kind, StepKind::Go);
  EXPECT_EQ(r->steps[0].speed, 3.0f);
  EXPECT_EQ(r->steps[1].kind, StepKind::Back);
  // A step that names no speed tests as false. This cannot be mistaken for a given speed, because
  // 0 is refused as input.
  EXPECT_FALSE(r->steps[1].speed);
  EXPECT_EQ(r->steps[2].radius, 6.0f);
  EXPECT_EQ(r->steps[3].frames, 30);
  EXPECT_EQ(r->steps[4].kind, StepKind::Park);
}

TEST(Route, BadStepsAreNamedWithTheirField) {
  // Each message gives the file, the place and the reason. Steps count from 0, so an unknown
  // second step is reported as steps[1].do.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"[]", "r.json: not a JSON object"},
      {R"({"steps":3})", "r.json: steps: missing or not a list"},
      {R"({"steps":[{"to":[1,2]}]})", "r.json: steps[0].do: missing"},
      {R"({"steps":[{"do":"park"},{"do":"fly"}]})", "r.json: steps[1].do: unknown step \"fly\""},
      {R"({"steps":[{"do":"go","to":[1]}]})", "r.json: steps[0].to: needs [x, z]"},
      {R"({"steps":[{"do":"go","to":[1,2],"speed":0}]})", "r.json: steps[0].speed: must be a number above 0"},
      {R"({"steps":[{"do":"hold","frames":1.5}]})",
       "r.json: steps[0].frames: needs a whole number of frames"},
      {R"({"steps":[{"do":"clear","at":[1,2]}]})",
       "r.json: steps[0]: clear needs at [x, z] and a radius above 0"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so that no message carries over from the one before.
    std::string error;
    EXPECT_FALSE(ParseRoute(c.text, "r.json", error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// A normal level starts from a save on itself, a bonus level from the level that offers it. The
// expected saves lie 8 levels apart: the fifth VIP level is at 4 + 4 * 8 = 36, the fourth truck
// level at 6 + 3 * 8 = 30.
TEST(ReplayCase, BonusLevelsStartFromTheirOfferLevel) {
  const struct {
    const char* set;
    int level, save;
  } cases[] = {{"Levels", 17, 17},
               {"Vip_Levels", 1, 4},
               {"Vip_Levels", 5, 36},
               {"Truck_Levels", 1, 6},
               {"Truck_Levels", 4, 30}};
  for (const auto& c : cases) {
    std::string error;
    const auto rc = ReplayCase::For(c.set, c.level, error);
    ASSERT_TRUE(rc) << error;
    EXPECT_EQ(rc->saveLevel, c.save) << c.set << " " << c.level;
  }
  std::string error;
  EXPECT_FALSE(ReplayCase::For("Secret_Levels", 1, error));
  EXPECT_EQ(error, "no such level set: Secret_Levels");
}

// The tool end to end on the first level: it drives the default route into the
// spot, and what it wrote down passes on its own.
TEST(Pilot, DrivesTheFirstLevelAndItsScriptPassesAlone) {
  std::string error;
  const auto c = ReplayCase::For("Levels", 1, error);
  ASSERT_TRUE(c) << error;
  const auto route = ParseRoute(R"({"steps":[{"do":"park"}]})", "r.json", error);
  ASSERT_TRUE(route) << error;
  const PilotResult driven = Drive(*c, *route, c->Preludes().front());
  ASSERT_TRUE(driven.passed) << driven.why;
  // The driven lines carry no line ends; the script needs one after each.
  std::string script;
  for (const auto& line : driven.lines) script += line + "\n";
  EXPECT_NE(script.find("key down Up"), std::string::npos);
  // The second run gets the case and the text but nothing else from the drive, so the script has
  // to be complete in itself. It must also end with health at 100.
  const ReplayOutcome replayed = Replay(*c, script);
  EXPECT_TRUE(replayed.passed) << replayed.why;
  EXPECT_EQ(replayed.health, 100);
}

}  // namespace
}  // namespace autopilot
