#pragma once
// A fresh data directory and fresh game statics for each test that runs whole
// sessions, as if the game were started for the first time on a new machine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/runner/process_reset.h"
#include "platform/base/log.h"

namespace app {

class GameDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    dir = std::filesystem::temp_directory_path() /
          ("kerbside-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
           std::to_string(getpid()));  // other checkouts on the machine run the same tests
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
  }
  void TearDown() override {
    ResetGameStatics();
    std::filesystem::remove_all(dir);
  }

  platform::LogCapture log;
  std::filesystem::path dir;
};

}  // namespace app
