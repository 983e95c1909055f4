// The game's debug options without a game manager (the play-throughs drive
// them with one).
#include <gtest/gtest.h>

#include "core/registry.h"
#include "platform/debug/options.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "services/debug_options.h"

namespace services {
namespace {

// Registers the game's debug options over an empty store and works them through the platform's
// option panel, by category and name. No game manager exists here, so the tests show which options
// still act: reads and the data reset do, while setting a value or pressing Restart leaves the
// store as it was. The option list is shared static state, which is why it is cleared on both
// sides of each test.
class GameDebugOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::DebugOptions::ResetForTests();
    GameDebugOptions::Register();
  }
  void TearDown() override { platform::DebugOptions::ResetForTests(); }
  platform::Engine engine;
  platform::Store store;
  // Declared after the store it points to, so it is undone before that store is destroyed.
  platform::Store::ScopedCurrent current{store};
};

TEST_F(GameDebugOptionsTest, ThePanelListsEveryOptionByCategory) {
  EXPECT_EQ(platform::DebugOptions::Categories(),
            (std::vector<std::string>{"Set Level", "Set Coins", "Level", "Settings", "Screen"}));
  std::vector<std::string> names;
  for (const auto* o : platform::DebugOptions::Options()) names.push_back(o->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Level", "Coins", "ProgressGame", "Fail", "Reset Data", "Restart",
                                             "ResolutionPreset"}));
  EXPECT_EQ(platform::DebugOptions::Find("Set Level", "Level")->range, (platform::DebugOptionRange{1, 175}));
}

TEST_F(GameDebugOptionsTest, WithoutAGameManagerValuesReadTheStoreAndWritesChangeNothing) {
  core::Registry::SetCoinCount(40);
  core::Registry::SetCurrentLevelNo(7);
  // True means the option was found and ran, not that the value changed: coins are still 40 and
  // the level still 7 below.
  EXPECT_TRUE(platform::DebugOptions::SetValue("Set Coins", "Coins", 900));
  EXPECT_TRUE(platform::DebugOptions::SetValue("Set Level", "Level", 12));
  EXPECT_TRUE(platform::DebugOptions::Press("Settings", "Restart"));
  EXPECT_EQ(platform::DebugOptions::GetValue("Set Coins", "Coins"), 40);
  EXPECT_EQ(platform::DebugOptions::GetValue("Set Level", "Level"), 7);

  // The reset needs no manager. It works on the store directly, taking the level from 7 to 1 and
  // the coins from 40 to 0.
  EXPECT_TRUE(platform::DebugOptions::Press("Settings", "Reset Data"));
  EXPECT_EQ(platform::DebugOptions::GetValue("Set Level", "Level"), 1) << "the defaults at once";
  EXPECT_EQ(platform::DebugOptions::GetValue("Set Coins", "Coins"), 0);
}

}  // namespace
}  // namespace services
