// Play minutes against the stored total, and the level milestones.
#include <functional>
#include <string>
#include <vector>

#include "core/registry.h"
#include "tests/services/analytics_fixture.h"

namespace services {
namespace {

using core::Registry;
using Strings = std::vector<std::string>;

class AnalyticsMilestonesTest : public testing::AnalyticsWorld {};

// The expected line for a social event, which carries a name and nothing else.
std::string App(const std::string& name) { return R"(logAppEvent {"name":")" + name + R"("})"; }
// The expected publisher line; the level is a bare JSON number, without quotes.
std::string Custom(const std::string& name, int level) {
  return R"(customEvent {"name":")" + name + R"(","level":)" + std::to_string(level) + "}";
}

// One run, with 7 minutes stored at start-up; each row is a later moment.
TEST_F(AnalyticsMilestonesTest, PlayMinutesRoundHalfToEvenAndOnlyRaiseTheStoredTotal) {
  // The seconds are counted from start-up, not from the row before. Rows must stay in rising
  // order, as RunUntil can only step forward.
  struct Case {
    int seconds;
    const char* label;
    std::function<void(Analytics&)> send;
    int stored;
    Strings social;  // the time event, when one is sent
  };
  // The total is the 7 minutes from start-up plus the rounded minutes of this run, stored only
  // when it is higher. At 210 seconds that is 7 + 4 = 11, not 9 + 4. At 150 seconds 2.5 goes down
  // to the even 2, giving 9 again, where rounding up would give 10. The failure at 90 seconds
  // would otherwise have stored 9, and the pickup at 420 would have stored 14.
  const std::vector<Case> cases = {
      {20, "0.33 rounds to 0", [](Analytics& a) { a.SendStartLevel(); }, 7, {}},
      {30, "0.5 rounds to 0", [](Analytics& a) { a.SendStartLevel(); }, 7, {}},
      {90, "a failure never counts time", [](Analytics& a) { a.SendFailLevel(); }, 7, {}},
      {100, "1.67 rounds to 2", [](Analytics& a) { a.SendStartLevel(); }, 9, {"time_spent_9"}},
      {110, "1.83 rounds to 2, already stored", [](Analytics& a) { a.SendPassLevel(); }, 9, {}},
      {150, "2.5 rounds to 2", [](Analytics& a) { a.SendPassLevel(); }, 9, {}},
      {210, "3.5 rounds to 4", [](Analytics& a) { a.SendSkipLevel(); }, 11, {"time_spent_11"}},
      {280, "4.67 rounds to 5", [](Analytics& a) { a.SendSkipBonusLevel(); }, 12, {"time_spent_12"}},
      {420, "other senders never count time", [](Analytics& a) { a.SendCoinPickup(); }, 12, {}},
  };

  // These values must be in place before StartUp, since the run's minutes are added to the total
  // found there. Level 3 is the one expected in the publisher's time event.
  Registry::SetTimeSpentInApp(7);
  Registry::SetCurrentLevelNo(3);
  Registry::Save();
  StartUp();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RunUntil(c.seconds);
    // Drops the events of earlier rows, so a time event found below was sent by this row's call.
    ClearRecords();
    c.send(hub());
    // Reopening the store first makes the check cover the saved total.
    m_Store.Reopen();
    EXPECT_EQ(Registry::TimeSpentInApp(), c.stored);
    // The social list is compared whole, so a sender that logs anything beyond the expected time
    // event fails its row.
    EXPECT_EQ(Social(), [&] {
      Strings out;
      for (const std::string& name : c.social) out.push_back(App(name));
      return out;
    }());
    // The publisher may record other custom events for the same call, so only the exact time event
    // is counted.
    const Strings publisher = Publisher("customEvent");
    EXPECT_EQ(std::count(publisher.begin(), publisher.end(),
                         c.social.empty() ? std::string() : Custom(c.social[0], 3)),
              c.social.empty() ? 0 : 1);
  }
}

TEST_F(AnalyticsMilestonesTest, WithoutTheSocialClientTheTotalGrowsButNoTimeEventIsSent) {
  platform::KitsSettings settings;
  // The client never comes up, however long the run lasts.
  settings.socialAppEvents.initSucceeds = false;
  Registry::SetTimeSpentInApp(7);
  Registry::Save();
  StartUp(settings);
  // 100 seconds round to 2 minutes, the same step from 7 to 9 as with a working client; only the
  // event is held back.
  RunUntil(100);
  hub().SendStartLevel();
  m_Store.Reopen();
  EXPECT_EQ(Registry::TimeSpentInApp(), 9);
  // Searches the publisher's complete record, not just its custom events, because the time event
  // must be missing there as well.
  for (const std::string& line : Publisher()) EXPECT_EQ(line.find("time_spent"), std::string::npos) << line;
}

// A long-lived save at the top of the store's range stays there and stops
// sending, instead of wrapping to a negative total.
TEST_F(AnalyticsMilestonesTest, AFullMinutesCounterStaysAtTheTop) {
  // One below the largest 32-bit int. Three minutes would go past the top, so the total stops at
  // 2147483647, and that one step still counts as a rise and is sent.
  Registry::SetTimeSpentInApp(2147483646);
  StartUp();
  RunUntil(180);
  hub().SendStartLevel();
  EXPECT_EQ(Social(), Strings{App("time_spent_2147483647")});
  // Five minutes reach the same ceiling. The total no longer rises, so no event follows.
  RunUntil(300);
  ClearRecords();
  hub().SendStartLevel();
  EXPECT_EQ(Registry::TimeSpentInApp(), 2147483647);
  EXPECT_EQ(Social(), Strings{});
}

TEST_F(AnalyticsMilestonesTest, MilestoneLevelsTrackTheirTokenAndLogTheirName) {
  struct Case {
    int level;
    Strings attribution;
    bool milestone;
  };
  // Being a milestone and having a token are separate things: 5, 60, 120 and 150 are logged
  // without one. Levels 11 and 151 sit just past a milestone and must send nothing.
  const std::vector<Case> cases = {
      {5, {}, true},
      {10, {R"(trackEvent {"token":"q4tnw2"})"}, true},
      {11, {}, false},
      {20, {R"(trackEvent {"token":"h8dcya"})"}, true},
      {30, {R"(trackEvent {"token":"m1gzvo"})"}, true},
      {40, {R"(trackEvent {"token":"k5pexr"})"}, true},
      {50, {R"(trackEvent {"token":"w9jufl"})"}, true},
      {60, {}, true},
      {120, {}, true},
      {150, {}, true},
      {151, {}, false},
  };
  // Differs from the levels in the table to show where each number comes from: for 10 the event is
  // named level_started_10, yet its level field says 4.
  Registry::SetCurrentLevelNo(4);
  StartUpAndSettle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Also removes what start-up recorded, which matters because the lists below are compared
    // whole.
    ClearRecords();
    hub().SendLevelMilestoneEvent(c.level);
    const std::string name = "level_started_" + std::to_string(c.level);
    // No call filter is given, so any attribution call other than the expected one fails the row.
    EXPECT_EQ(testing::Lines(kits().Attribution().Recorder()), c.attribution);
    EXPECT_EQ(Service(),
              c.milestone ? Strings{R"(logEvent {"name":")" + name + R"(","params":[]})"} : Strings{});
    EXPECT_EQ(Social(), c.milestone ? Strings{App(name)} : Strings{});
    EXPECT_EQ(Publisher(), c.milestone ? Strings{Custom(name, 4)} : Strings{});
  }
}

TEST_F(AnalyticsMilestonesTest, AFailingAttributionClientStillLeavesAMilestone) {
  platform::KitsSettings settings;
  // Only trackEvent fails. Level 10 is used because it has a token and therefore reaches that
  // call.
  settings.attribution.throws = {"trackEvent"};
  StartUpAndSettle(settings);
  EXPECT_NO_THROW(hub().SendLevelMilestoneEvent(10));
  // The throw is caught inside the hub and costs only the attribution event; the social event for
  // the same milestone still goes out.
  EXPECT_EQ(Social(), Strings{App("level_started_10")});
}

}  // namespace
}  // namespace services
