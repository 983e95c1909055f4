// The debug options registry that the window's panel lists.
#include <gtest/gtest.h>

#include <memory>

#include "platform/debug/options.h"

namespace platform {
namespace {

// The registry is static and shared by all tests. Clearing it afterwards matters as much as
// before: the options hold lambdas that refer to a test's local variables, which are gone once its
// body returns.
class DebugOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { DebugOptions::ResetForTests(); }
  void TearDown() override { DebugOptions::ResetForTests(); }
};

TEST_F(DebugOptionsTest, OptionsListByCategoryAndAddingAgainReplacesInPlace) {
  int level = 3, coins = 0, restarts = 0;
  DebugOptions::AddInt(
      "Set Level", "Level", [&] { return level; }, [&](int v) { level = v; }, DebugOptionRange{1, 175});
  DebugOptions::AddInt(
      "Set Coins", "Coins", [&] { return coins; }, [&](int v) { coins = v; });
  DebugOptions::AddButton("Settings", "Restart", [&] { ++restarts; });
  // Same category and name as the first option, but a getter that multiplies by ten. Reading 30
  // below while level is still 3 shows that the new getter is in use.
  DebugOptions::AddInt(
      "Set Level", "Level", [&] { return level * 10; }, [&](int v) { level = v; });

  EXPECT_EQ(DebugOptions::Categories(), (std::vector<std::string>{"Set Level", "Set Coins", "Settings"}));
  const auto options = DebugOptions::Options();
  ASSERT_EQ(options.size(), 3u);
  EXPECT_EQ(options[0]->name, "Level") << "the replacement keeps its place";
  EXPECT_EQ(DebugOptions::GetValue("Set Level", "Level"), 30.0);
  // The first version had a range of 1 to 175; nothing of it is merged into the replacement.
  EXPECT_FALSE(options[0]->range.has_value()) << "the replacement's own range";

  EXPECT_TRUE(DebugOptions::Press("Settings", "Restart"));
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(DebugOptions::Press("Set Coins", "Coins")) << "not a button";
  EXPECT_FALSE(DebugOptions::SetValue("Settings", "Restart", 1)) << "not a value";
  EXPECT_FALSE(DebugOptions::SetValue("Set Coins", "Gems", 1));
  EXPECT_TRUE(DebugOptions::Remove("Set Coins", "Coins"));
  EXPECT_EQ(DebugOptions::Find("Set Coins", "Coins"), nullptr);
}

TEST_F(DebugOptionsTest, ValuesAreRoundedAndKeptInsideTheRangeTable) {
  int level = 1;
  double speed = 0;
  int preset = 0;
  bool on = false;
  DebugOptions::AddInt(
      "Set Level", "Level", [&] { return level; }, [&](int v) { level = v; }, DebugOptionRange{1, 175});
  DebugOptions::AddFloat(
      "Tuning", "Speed", [&] { return speed; }, [&](double v) { speed = v; }, DebugOptionRange{0, 2});
  DebugOptions::AddChoice(
      "Screen", "Preset", {"None", "A", "B"}, [&] { return preset; }, [&](int v) { preset = v; });
  DebugOptions::AddBool(
      "Audio", "Sound", [&] { return on; }, [&](bool v) { on = v; });
  // The table may arrive before or after its option, and wins over the option's own range.
  DebugOptions::AddOptionRange("Level", 1, 20);
  // The table is keyed by the option's name without its category, and a second entry for a name
  // replaces the first.
  DebugOptions::AddOptionRange("Level", 1, 40);
  EXPECT_EQ(DebugOptions::GetOptionRange("Level"), (DebugOptionRange{1, 40}));
  EXPECT_FALSE(DebugOptions::GetOptionRange("Coins").has_value());

  // The cases run in order on the same variables. The level 99 ends at 40, the table's limit, not
  // the option's 175. A choice is held to its indices, so 5 becomes 2 with three entries. The bool
  // takes 0.2 as true instead of rounding it to 0. NaN reads back as 1, the low end of the range
  // and also what the -5 before it left.
  struct Case {
    const char* category;
    const char* name;
    double value;
    double expected;
  } cases[] = {
      {"Set Level", "Level", 12.6, 13}, {"Set Level", "Level", 99, 40}, {"Set Level", "Level", -5, 1},
      {"Tuning", "Speed", 1.25, 1.25},  {"Tuning", "Speed", 7, 2},      {"Screen", "Preset", 5, 2},
      {"Screen", "Preset", -1, 0},      {"Audio", "Sound", 0.2, 1},     {"Set Level", "Level", NAN, 1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(DebugOptions::SetValue(c.category, c.name, c.value));
    EXPECT_EQ(DebugOptions::GetValue(c.category, c.name), c.expected) << c.name << " set to " << c.value;
  }
}

TEST_F(DebugOptionsTest, OptionsOfAnOwnerThatIsGoneDropOut) {
  // Only the lifetime of this object counts, not its value. The registry must not keep it alive
  // itself, or the reset below would not make the option drop out.
  auto owner = std::make_shared<const char>(0);
  int calls = 0;
  DebugOptions::AddButton("Level", "Fail", [&] { ++calls; });
  DebugOptions::SetOwner("Level", "Fail", owner);
  EXPECT_TRUE(DebugOptions::Press("Level", "Fail"));
  owner.reset();
  EXPECT_FALSE(DebugOptions::Press("Level", "Fail"));
  EXPECT_TRUE(DebugOptions::Options().empty());
  EXPECT_TRUE(DebugOptions::Categories().empty());
  // The second press returned false without running the action.
  EXPECT_EQ(calls, 1);
}

TEST_F(DebugOptionsTest, AnActionMayChangeTheOptionsWhileItRuns) {
  int rebuilt = 0;
  // The action removes its own option and then still uses its capture, so Press() has to keep the
  // callable alive until it returns. The 50 additions make the registry grow in the middle of the
  // call, so no reference into it may be relied on afterwards.
  DebugOptions::AddButton("Settings", "Reset Data", [&] {
    // Dropping and re-adding itself, as a screen that rebuilds its options would.
    DebugOptions::Remove("Settings", "Reset Data");
    for (int i = 0; i < 50; ++i) DebugOptions::AddButton("More", "B" + std::to_string(i), [] {});
    ++rebuilt;
  });
  EXPECT_TRUE(DebugOptions::Press("Settings", "Reset Data"));
  EXPECT_EQ(rebuilt, 1);
  // Only the options under "More" are left; the pressed one stays removed.
  EXPECT_EQ(DebugOptions::Options().size(), 50u);
}

}  // namespace
}  // namespace platform
