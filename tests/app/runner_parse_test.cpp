/*
 * Feeds literal text to the runner's parsers for the command line, the drive script and the debug
 * settings, then reads back the parsed fields or the error. Failures come back as values:
 * ParseOptions carries an error string in its result, while ParseScript and LoadScript return
 * something that tests false and fill a string passed by reference. Debug settings take two steps,
 * parsed first and then applied to options registered in platform::DebugOptions. That registry is
 * static state shared by the whole process, so the test using it resets it before and after.
 */
#include <gtest/gtest.h>

#include "app/runner/options.h"
#include "app/runner/script.h"
#include "app/runner/debug_setting.h"
#include "platform/debug/options.h"

namespace app {
namespace {

TEST(RunnerOptions, GoodCommandLines) {
  auto r =
      ParseOptions({"--headless", "--frames", "120", "--summary", "--seed", "7", "--save", "/tmp/s.json"});
  // An empty error means the command line was accepted. The assertion stops the test here, since
  // the fields below say little after a refusal.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_TRUE(r.options.summary);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.saveFile, "/tmp/s.json");
  EXPECT_EQ(ParseOptions({"--size", "720x1280"}).options.width, 720);
}

TEST(RunnerOptions, BadCommandLinesSayWhatIsWrong) {
  // The error need only contain the flag at fault, so its wording is free to change. "12x" must be
  // refused as a whole and not read as 12, and "nan" is refused although number parsers commonly
  // accept it.
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--frames"}, "--frames"},        {{"--frames", "-3"}, "--frames"},
      {{"--frames", "12x"}, "--frames"}, {{"--seconds", "nan"}, "--seconds"},
      {{"--bogus"}, "--bogus"},          {{"--save"}, "--save"},
      {{"--size", "5x5"}, "--size"},     {{"--debug"}, "--debug"},
      {{"--debug", "=3"}, "--debug"},    {{"--debug", "Level="}, "--debug"},
  };
  for (const auto& c : cases) {
    const auto r = ParseOptions(c.args);
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << r.error;
  }
}

TEST(RunnerScript, ParsesEveryCommand) {
  std::string error;
  const auto s = ParseScript(
      "# drive level 1\n"
      "wait 30\n"
      "seconds 1.5   # ninety frames\n"
      "click MainMenuPanel/StartButton\n"
      "down 540 1700 2\n"
      "move 600 1700 2\n"
      "up 600 1700 2\n"
      "key down Up\n"
      "until state LevelPassed max 900\n"
      "expect coins 100\n"
      "log reached the spot\n"
      "pause\n"
      "resume\n"
      "quit\n",
      "drive.txt", error);
  ASSERT_TRUE(s) << error;
  // The script has fourteen lines, but the comment on the first yields no command, which leaves
  // thirteen.
  ASSERT_EQ(s->commands.size(), 13u);
  // Seconds are stored as frames: 1.5 at 60 frames a second gives 90.
  EXPECT_EQ(s->commands[1].number, 90);
  EXPECT_EQ(s->commands[2].text, "MainMenuPanel/StartButton");
  EXPECT_EQ(s->commands[3].pointerId, 2);
  EXPECT_EQ(s->commands[6].op, ScriptOp::KeyDown);
  EXPECT_EQ(s->commands[7].maxFrames, 900);
  EXPECT_EQ(s->commands[9].text, "reached the spot");
  EXPECT_EQ(s->commands[9].line, 11);
  EXPECT_EQ(s->commands[10].op, ScriptOp::Pause);
  EXPECT_EQ(s->commands[11].op, ScriptOp::Resume);
}

TEST(RunnerScript, TypeTakesTheRestOfTheLineWithItsInnerSpaces) {
  std::string error;
  // The spaces before the text and those before the # are dropped, while the two between "abc" and
  // "def" stay.
  const auto s = ParseScript("type  abc  def gh   # the plate\n", "t.txt", error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->commands.at(0).op, ScriptOp::Type);
  EXPECT_EQ(s->commands.at(0).text, "abc  def gh");
  EXPECT_FALSE(ParseScript("type   \n", "t.txt", error));
  EXPECT_EQ(error, "t.txt:1: type needs a text");
}

TEST(RunnerScript, ErrorsNameFileAndLine) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"wait\n", "s.txt:1: wait"},
      {"\n\nfly 3\n", "s.txt:3: unknown command 'fly'"},
      {"down 1\n", "s.txt:1: down"},
      {"key sideways Up\n", "s.txt:1: key"},
      {"until state\n", "s.txt:1: until"},
      {"until level 3 max x\n", "s.txt:1: until"},
      {"expect coins many\n", "s.txt:1: expect coins"},
      {"pause 3\n", "s.txt:1: pause takes nothing"},
      {"debug\n", "s.txt:1: debug"},
      {"wait 1\nkey down Hyperspace\n", "s.txt:2: unknown key 'Hyperspace'"},
      {"down nan 3\n", "s.txt:1: down: X, Y"},
      {"move 3 inf\n", "s.txt:1: move: X, Y"},
      {"up 1e39 3\n", "s.txt:1: up: X, Y"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "s.txt", error)) << c.text;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
}

TEST(RunnerDebugSettings, SetOptionsByTheirPanelNames) {
  platform::DebugOptions::ResetForTests();
  // The options registered below read and write these locals through reference captures, so they
  // must not be used once the test has returned.
  int level = 1, presses = 0, preset = 0;
  platform::DebugOptions::AddInt(
      "Set Level", "Level", [&] { return level; }, [&](int v) { level = v; },
      platform::DebugOptionRange{1, 20});
  platform::DebugOptions::AddButton("Settings", "Reset Data", [&] { ++presses; });
  platform::DebugOptions::AddChoice(
      "Screen", "ResolutionPreset", {"None", "SS_621x1104", "P_1080x1920"}, [&] { return preset; },
      [&](int v) { preset = v; });
  const struct {
    const char* text;
    bool ok;
    const char* mentions;
  } cases[] = {
      {"Level=12", true, ""},
      {"level=99", true, ""},  // kept inside the panel's range
      {"ResetData", true, ""},
      {"reset data", true, ""},
      {"ResolutionPreset=P_1080x1920", true, ""},
      {"Level=many", false, "needs a number"},
      {"ResetData=1", false, "takes no value"},
      {"ResolutionPreset=Huge", false, "choice"},
      {"Gems=3", false, "no option 'Gems'"},
  };
  for (const auto& c : cases) {
    DebugSetting setting;
    std::string error;
    // Even the settings that fail must parse: an unknown name, a bad value or an unwanted value is
    // found only when the setting is applied.
    ASSERT_TRUE(ParseDebugSetting(c.text, setting)) << c.text;
    EXPECT_EQ(ApplyDebugSetting(setting, error), c.ok) << c.text;
    // An empty `mentions` is found in every string, so this check bites only for the refused
    // settings.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << ": " << error;
  }
  // 12 was set first, then 99 was held to 20, and the refused "many" left that value alone.
  EXPECT_EQ(level, 20);
  // Both spellings of the button press it; "ResetData=1" is refused without a press.
  EXPECT_EQ(presses, 2);
  // A choice is passed on as its index from zero, and P_1080x1920 is the third.
  EXPECT_EQ(preset, 2);
  platform::DebugOptions::ResetForTests();
}

// 1e-320 fits a double but lies far below the smallest float, about 1.4e-45. Such input must not
// be refused like 1e39. A negative zero passes as well, since it compares equal to 0.0f.
TEST(RunnerScript, CoordinatesTooSmallForAFloatReadAsZero) {
  std::string error;
  const auto s = ParseScript("down 1e-320 -1e-320\nmove 540.5 -2e-45\n", "s.txt", error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->commands[0].x, 0.0f);
  EXPECT_EQ(s->commands[0].y, 0.0f);
  EXPECT_EQ(s->commands[1].x, 540.5f);
}

TEST(RunnerScript, AFolderIsNoScript) {
  std::string error;
  const std::string folder = ::testing::TempDir();
  EXPECT_FALSE(LoadScript(folder, error));
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace app
