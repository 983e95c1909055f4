#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/runner/process_reset.h"
#include "app/runner/session.h"
#include "platform/log.h"

namespace app {
namespace {

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    dir = std::filesystem::temp_directory_path() /
          ("kerbside-session-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
  }
  void TearDown() override {
    ResetGameStatics();
    std::filesystem::remove_all(dir);
  }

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

  platform::LogCapture log;
  std::filesystem::path dir;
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
