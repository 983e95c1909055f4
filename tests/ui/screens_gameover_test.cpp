// The game-over screen: continue after a video, retry, the retry's late reveal.
#include "core/game_events.h"
#include "platform/tween/tween.h"
#include "tests/ui/screens_fixture.h"

namespace ui::testing {
namespace {

using core::testing::Recorded;

class ScreensGameoverTest : public ScreensTest {
 protected:
  // Expects the main menu on screen. A failed ASSERT returns from this helper alone, so the
  // calling test still runs on.
  void Wreck() {
    Click("MainMenuPanel/StartButton");
    manager->GameOver();
    ASSERT_EQ(manager->GameState(), core::GameState::GameOver);
  }
};

TEST_F(ScreensGameoverTest, WithoutVideoOnlyRetryIsOfferedAndRestartsTheSameLevel) {
  core::Registry::SetCurrentLevelNo(2);
  BootScreens(false);
  Recorded<core::OnRestart> restarts;
  Wreck();
  EXPECT_FALSE(Shown("GameoverPanel/ContinueButton"));
  EXPECT_TRUE(Shown("GameoverPanel/RetryButton"));
  EXPECT_TRUE(Shown("GameoverPanel/FailPanel")) << "repair system off";
  EXPECT_FALSE(Shown("GameoverPanel/RepairPanel"));

  Click("GameoverPanel/RetryButton");
  EXPECT_EQ(manager->GameState(), core::GameState::MainMenu);
  EXPECT_EQ(core::Registry::CurrentLevelNo(), 2);
  EXPECT_EQ(restarts.seen.size(), 1u);
}

TEST_F(ScreensGameoverTest, ContinueIsPaidByARepairVideoAndRetryFollowsLater) {
  UseVideos(1.0);
  BootScreens(true);
  Recorded<core::OnRestartAfterFail> continues;
  Wreck();
  EXPECT_TRUE(Shown("GameoverPanel/ContinueButton"));
  EXPECT_FALSE(Shown("GameoverPanel/RetryButton"));
  Seconds(1.6f);
  EXPECT_TRUE(Shown("GameoverPanel/RetryButton"));

  Click("GameoverPanel/ContinueButton");
  EXPECT_EQ(manager->PendingRewardReason(), core::RewardReason::Repair);
  ASSERT_TRUE(Until([&] { return !continues.seen.empty(); }, 3));
  EXPECT_EQ(continues.seen.size(), 1u);
}

TEST_F(ScreensGameoverTest, RetryRevealEndsWithTheScreenAndEachShowingHasOnePulse) {
  BootScreens(true);
  Wreck();
  // Left within the wait (the restart routine): the retry is never revealed.
  manager->ProgressGame();
  // Longer than the 1.6 s after which the test above finds the retry shown, so a reveal left
  // running would have fired by now.
  Seconds(2);
  ASSERT_EQ(manager->GameState(), core::GameState::Playing);
  // ActiveSelf reads the button's own flag; Shown would be false during play anyway, because the
  // panel around it is hidden.
  EXPECT_FALSE(At("GameoverPanel/RetryButton").ActiveSelf());

  manager->GameOver();
  // Second showing of the screen: Kill returns how many tweens it ended on that transform, so 2
  // would mean the first showing's pulse still ran beside the new one.
  EXPECT_EQ(platform::Tweens::Kill(&At("GameoverPanel/ContinueButton").GetTransform()), 1);
}

}  // namespace
}  // namespace ui::testing
