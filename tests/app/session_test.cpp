#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/runner/session.h"
#include "game_dir_fixture.h"
#include "platform/base/log.h"

namespace app {
namespace {

class SessionTest : public GameDirTest {
 protected:
  nlohmann::json Run(Options o) {
    o.headless = true;
    o.quiet = true;
    if (o.saveFile.empty()) o.saveFile = (dir / "save.json").string();
    Session session(o);
    EXPECT_TRUE(session.Ok()) << session.Error();
    while (session.Step()) {
    }
    return nlohmann::json::parse(session.Summary());
  }
};

TEST_F(SessionTest, AFreshSaveOpensTheMainMenuOnLevelOne) {
  Options o;
  o.frames = 120;
  const auto s = Run(o);
  EXPECT_EQ(s["scene"], "Game");
  EXPECT_EQ(s["state"], "MainMenu");
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(s["levelLoaded"], true);
}

TEST_F(SessionTest, AStoredLevelIsResumed) {
  std::ofstream(dir / "level7.json") << R"({"version":1,"ints":{"CurrentLevelKey":7},"strings":{}})";
  Options o;
  o.frames = 120;
  o.saveFile = (dir / "level7.json").string();
  const auto s = Run(o);
  EXPECT_EQ(s["state"], "MainMenu");
  EXPECT_EQ(s["level"], 7);
}

TEST_F(SessionTest, ABadScriptIsRefusedWithItsLine) {
  std::ofstream(dir / "bad.txt") << "wait 3\nfly away\n";
  Options o;
  o.headless = true;
  o.scriptFile = (dir / "bad.txt").string();
  Session session(o);
  EXPECT_FALSE(session.Ok());
  EXPECT_NE(session.Error().find("bad.txt:2: unknown command 'fly'"), std::string::npos) << session.Error();
}

}  // namespace
}  // namespace app
