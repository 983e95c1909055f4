// The level reward: plain, multiplied through a video by each segment under
// the arrow, and a video that fails, is skipped or finishes too late.
#include <cmath>
#include <vector>

#include "core/game_events.h"
#include "platform/ui/button.h"
#include "tests/ui/screens_fixture.h"
#include "ui/number_format.h"

namespace ui::testing {
namespace {

using core::testing::Recorded;

// Passes levels and takes the reward, either plain through the get button or multiplied through a
// rewarded video, then compares coins, labels and game state. The reward is 100 coins per level
// number, and the arrow's position picks the multiplier. Two timers shape the flow: the get button
// appears late when a video is on offer, and a started claim blocks it for five seconds. The video
// length set before booting decides which side of these limits a result falls on.
class ScreensClaimTest : public ScreensTest {
 protected:
  int CoinCopies() { return int(At("CoinCounter").GetTransform().ChildCount()) - 2; }  // beside Icon and Text
  bool MultiplyInteractable() {
    return At("LevelPassedPanel/ClaimButton").GetComponent<platform::Button>()->Interactable();
  }
};

TEST_F(ScreensClaimTest, PlainClaimWithoutVideoPaysTheLevelRewardAndMovesOn) {
  core::Registry::SetCurrentLevelNo(3);
  core::Registry::SetRateusGiven(true);  // no rating prompt over the menu of level 3
  BootScreens(false);
  Recorded<core::OnClaimClicked> claims;
  PassLevel();
  engine.Step();
  EXPECT_TRUE(Shown("LevelPassedPanel/GetButton")) << "at once without a video";
  EXPECT_TRUE(Shown("LevelPassedPanel/ClaimButton"));
  EXPECT_FALSE(MultiplyInteractable());
  // Level 3 pays 3 x 100 = 300, and the label beside it shows that amount times the first
  // multiplier, 600.
  EXPECT_EQ(TextOf("LevelPassedPanel/GetButton"), "+300");
  EXPECT_EQ(TextOf("LevelPassedPanel/Main/Claim/MultipliedText"), "+600") << "multiplier 2 first";
  const float rotation = Claim().Rotation();
  Seconds(1);
  EXPECT_EQ(Claim().Rotation(), rotation) << "the arrow stands still without a video";

  Click("LevelPassedPanel/GetButton");
  EXPECT_EQ(manager->CoinCount(), 300);
  EXPECT_EQ(core::Registry::CoinCount(), 300);
  EXPECT_EQ(claims.seen.size(), 1u);
  EXPECT_EQ(manager->GameState(), core::GameState::MainMenu);
  EXPECT_EQ(TextOf("CoinCounter/Text"), "300");
  // The payment is already complete in the manager, the registry and the label while the ten coin
  // copies are still on screen; they are gone within 1.3 s.
  EXPECT_EQ(CoinCopies(), 10);
  Seconds(1.3f);
  EXPECT_EQ(CoinCopies(), 0);
}

TEST_F(ScreensClaimTest, GetButtonWaitsForItsDelayWhileAVideoIsOnOffer) {
  BootScreens(true);
  PassLevel();
  EXPECT_FALSE(Shown("LevelPassedPanel/GetButton"));
  // Hidden at 1.4 s and shown 0.2 s later, which brackets the delay between about 1.4 and 1.6 s.
  Seconds(1.4f);
  EXPECT_FALSE(Shown("LevelPassedPanel/GetButton"));
  Seconds(0.2f);
  EXPECT_TRUE(Shown("LevelPassedPanel/GetButton"));
  EXPECT_TRUE(MultiplyInteractable());
}

TEST_F(ScreensClaimTest, MultipliedClaimPaysTheSegmentUnderTheArrow) {
  UseVideos(1.0);
  core::Registry::SetRateusGiven(true);  // the levels pass through 3, which asks for a rating
  BootScreens(true);
  ClaimScaleBehaviour* claim = nullptr;
  // Every segment, each on its own level; the arrow sweeps up then down.
  for (size_t segment = 0; segment < 5; ++segment) {
    PassLevel();
    // Passing a level has already moved the stored number on, so the level being paid is one less.
    const int level = core::Registry::CurrentLevelNo() - 1;
    claim = &Claim();
    // Neighbouring entries bound a segment, so five segments need six degrees. The wait below
    // accepts an arrow strictly between them, away from the borders where two multipliers meet.
    const float low = claim->m_Degrees[segment];
    const float high = claim->m_Degrees[segment + 1];
    const int multiplier = claim->m_Multipliers[segment];
    ASSERT_TRUE(Until([&] {
      return claim->Multiplier() == multiplier && claim->Rotation() > low && claim->Rotation() < high;
    })) << "segment "
        << segment;
    // The second level at a multiplier of 3, for example, would pay 2 x 100 x 3 = 600.
    const int expected = level * 100 * multiplier;
    EXPECT_EQ(TextOf("LevelPassedPanel/Main/Claim/MultipliedText"), ui::FormatCoinGain(expected));
    // Coins add up over the five levels, so the gain is measured as a difference.
    const int before = manager->CoinCount();

    Click("LevelPassedPanel/ClaimButton");
    const float frozen = claim->Rotation();
    // The video takes a second, so the arrow is checked while the claim is still waiting for it.
    Seconds(0.3f);
    EXPECT_EQ(claim->Rotation(), frozen) << "the arrow stops at the claim";
    ASSERT_TRUE(Until([&] { return manager->GameState() == core::GameState::MainMenu; }, 5)) << segment;
    EXPECT_EQ(manager->CoinCount() - before, expected) << "segment " << segment;
    EXPECT_EQ(core::Registry::CoinCount(), manager->CoinCount());
  }
}

// Runs the same steps for a failed and for a skipped video, since neither may pay the multiplied
// reward or leave the player stuck on the screen.
class VideoWithoutRewardTest : public ScreensClaimTest,
                               public ::testing::WithParamInterface<platform::RewardedVideoResult> {};

TEST_P(VideoWithoutRewardTest, LeavesTheClaimFrozenUntilGetIsAllowedAfterFiveSeconds) {
  UseVideos(1.0, GetParam());
  BootScreens(true);
  PassLevel();
  Seconds(2);  // the get button is up
  Click("LevelPassedPanel/ClaimButton");
  Seconds(2);  // the video has ended without a reward
  EXPECT_EQ(manager->CoinCount(), 0);
  EXPECT_TRUE(manager->WaitingForReward);
  EXPECT_EQ(manager->GameState(), core::GameState::LevelPassed);

  // About two seconds into the claim, both buttons are tried and neither moves the game on.
  Click("LevelPassedPanel/ClaimButton");
  Click("LevelPassedPanel/GetButton");
  EXPECT_EQ(manager->GameState(), core::GameState::LevelPassed) << "within 5 s of the claim";
  // Together with the two seconds above this makes 5.1 s since the first claim. The repeated claim
  // click did not restart the block, or get would still be refused.
  Seconds(3.1f);
  Click("LevelPassedPanel/GetButton");
  EXPECT_EQ(manager->CoinCount(), 100) << "the plain amount";
  EXPECT_EQ(manager->GameState(), core::GameState::MainMenu);
}

INSTANTIATE_TEST_SUITE_P(FailedOrSkipped, VideoWithoutRewardTest,
                         ::testing::Values(platform::RewardedVideoResult::Failed,
                                           platform::RewardedVideoResult::Skipped));

TEST_F(ScreensClaimTest, TheLitSegmentAndItsMultiplierAreTheOnesUnderTheArrow) {
  BootScreens(true);
  ClaimScaleBehaviour& claim = Claim();
  claim.m_Multipliers = {2, 3, 4, 5, 6};  // asymmetric: a mirrored row pays the wrong one
  PassLevel();
  const auto screenX = [&](const std::string& path) {
    return At(path).GetComponent<platform::RectTransform>()->ScreenCenter().x;
  };
  const float pivot = screenX("LevelPassedPanel/Main/Claim/Scale/ArrowPivot");
  int checked[2] = {0, 0};  // frames with the arrow far left, far right
  // Steps through twelve seconds at 60 frames a second, so that the arrow swings to both ends.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    engine.Step();
    // Far out, the arrow is over an end segment: the lit one on its side
    // (once a segment is lit: the first swing starts with none).
    bool lit = false;
    for (const auto& image : claim.m_MultiplierImages) lit = lit || image->Color() == claim.m_BlueColor;
    if (!lit || std::abs(claim.Rotation()) < 40) continue;
    // Measured from the pivot, so a negative value means the arrow points left.
    const float arrow = screenX("LevelPassedPanel/Main/Claim/Scale/ArrowPivot/Arrow") - pivot;
    size_t end = 0;  // the end segment on the arrow's side
    for (size_t i = 0; i < claim.m_MultiplierImages.size(); ++i) {
      const float x =
          claim.m_MultiplierImages[i]->GetComponent<platform::RectTransform>()->ScreenCenter().x - pivot;
      const float best =
          claim.m_MultiplierImages[end]->GetComponent<platform::RectTransform>()->ScreenCenter().x - pivot;
      // Multiplying by the arrow's offset makes one comparison serve both sides. With the arrow at
      // -50, images at -120 and 120 give 6000 and -6000, so the leftmost wins; with the arrow at
      // 50 the signs swap and the rightmost wins.
      if (x * arrow > best * arrow) end = i;
    }
    ASSERT_EQ(claim.m_MultiplierImages[end]->Color(), claim.m_BlueColor)
        << "frame " << frame << ", arrow at " << claim.Rotation() << " degrees";
    ASSERT_EQ(claim.Multiplier(), claim.m_Multipliers[end]) << "frame " << frame;
    // Most frames may be skipped by the test above, so the frames checked are counted per side;
    // otherwise the loop could pass without comparing anything.
    ++checked[arrow < 0 ? 0 : 1];
  }
  EXPECT_GT(checked[0], 0) << "the arrow reached the left end";
  EXPECT_GT(checked[1], 0) << "the arrow reached the right end";
}

TEST_F(ScreensClaimTest, VideoFinishingAfterGetPaysNothingAndMovesNothingOn) {
  // Eight seconds is longer than the five-second block, so get becomes usable while the video is
  // still showing.
  UseVideos(8.0);
  BootScreens(true);
  Recorded<core::OnClaimClicked> claims;
  PassLevel();
  Seconds(2);
  Click("LevelPassedPanel/ClaimButton");
  Seconds(5.5f);
  ASSERT_TRUE(ads().IsShowingRewarded());
  Click("LevelPassedPanel/GetButton");
  EXPECT_EQ(manager->CoinCount(), 100);
  const int levelAfterClaim = core::Registry::CurrentLevelNo();

  // Taken while the video still runs, so a late completion that counted as a watched reward would
  // raise it.
  const int watched = core::Registry::RewardedWatchedCount();
  ASSERT_TRUE(Until([&] { return !ads().IsShowingRewarded(); }, 5));
  // Gives a late result time to arrive before the coins, events and level are checked.
  Seconds(0.5f);
  EXPECT_EQ(manager->CoinCount(), 100) << "the abandoned multiplied claim is not paid";
  EXPECT_EQ(CustomEvents("rw_CoinRewardX_ad_completed"), 0u) << "nor reported as given";
  EXPECT_EQ(core::Registry::RewardedWatchedCount(), watched);
  EXPECT_EQ(claims.seen.size(), 1u);
  EXPECT_EQ(core::Registry::CurrentLevelNo(), levelAfterClaim);
  EXPECT_EQ(manager->GameState(), core::GameState::MainMenu);
}

TEST_F(ScreensClaimTest, LeavingTheScreenEndsItsPendingWaits) {
  UseVideos(1.0);
  BootScreens(true);
  PassLevel();
  Seconds(0.5f);
  ui::MainLevelPassedPanel& main = *gui->LevelPassedPanel->m_MainMenuPanel;
  main.ProgressPanel();  // moves the screen on 0.2 s later
  // Replayed before the get button's delay: nothing of that screen runs on.
  Click("LevelPassedPanel/RetryButton");
  // The replay has to cancel the pending move itself, as the 0.2 s may not have run out yet.
  EXPECT_FALSE(main.IsProgressPending());
  EXPECT_EQ(manager->GameState(), core::GameState::MainMenu);
  EXPECT_TRUE(gui->CurrentLevelRestarted);
  // Longer than both the 0.2 s move and the get button's delay. ActiveSelf reads the button's own
  // flag, which a late reveal would set even with the panel around it hidden.
  Seconds(2);
  EXPECT_FALSE(At("LevelPassedPanel/GetButton").ActiveSelf());
}

}  // namespace
}  // namespace ui::testing
