// The play screen: the skip button's slide-in, skipping a normal and a bonus
// level, and the controls it offers.
#include "platform/ui/rect_transform.h"
#include "tests/ui/screens_fixture.h"
#include "ui/skip_button.h"

namespace ui::testing {
namespace {

class ScreensPlayTest : public ScreensTest {
 protected:
  float SkipX() {
    return At("PlayPanel/SkipButton").GetComponent<platform::RectTransform>()->AnchoredPosition().x;
  }
};

TEST_F(ScreensPlayTest, SkipButtonSlidesInAfterTheDelayOfEachShowing) {
  BootScreens(false);
  Click("MainMenuPanel/StartButton");
  EXPECT_FLOAT_EQ(SkipX(), SkipLevelButton::kHiddenX);
  Seconds(5);
  manager->GameOver();  // the play screen goes before the delay has run out
  Seconds(20);
  EXPECT_FLOAT_EQ(SkipX(), SkipLevelButton::kHiddenX) << "never moved in";

  manager->ProgressGame();  // the same level again
  engine.Step();
  ASSERT_EQ(manager->GameState(), core::GameState::Playing);
  Seconds(14.9f);
  EXPECT_FLOAT_EQ(SkipX(), SkipLevelButton::kHiddenX);
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(SkipX(), SkipLevelButton::kShownX);
}

TEST_F(ScreensPlayTest, SkipOnANormalLevelNeedsAVideo) {
  UseVideos(1.0);
  BootScreens(true);
  Click("MainMenuPanel/StartButton");
  Seconds(16.2f);
  const size_t shown = AdsCalls("showRewardedVideo");
  Click("PlayPanel/SkipButton");
  EXPECT_EQ(AdsCalls("showRewardedVideo"), shown + 1);
  EXPECT_EQ(manager->GameState(), core::GameState::Playing);
  ASSERT_TRUE(Until([&] { return manager->GameState() == core::GameState::MainMenu; }, 3));
  EXPECT_EQ(core::Registry::CurrentLevelNo(), 2);
}

TEST_F(ScreensPlayTest, SkipOnABonusLevelIsFree) {
  BootScreens(true);
  manager->GoToBonusLevel(0, core::BonusLevelType::Vip, -1, false);
  manager->SetGameState(core::GameState::Playing);
  Seconds(16.2f);
  const size_t shown = AdsCalls("showRewardedVideo");
  Click("PlayPanel/SkipButton");
  EXPECT_EQ(AdsCalls("showRewardedVideo"), shown);
  EXPECT_EQ(manager->GameState(), core::GameState::MainMenu);
  EXPECT_EQ(core::Registry::CurrentLevelNo(), 2);
}

TEST_F(ScreensPlayTest, ThePlayScreenOffersTheSkipButNoRetry) {
  BootScreens(false);
  Click("MainMenuPanel/StartButton");
  EXPECT_TRUE(Shown("PlayPanel/SkipButton"));
  EXPECT_TRUE(Shown("PlayPanel/LevelText"));
  EXPECT_EQ(platform::UiPath::Find(engine, "PlayPanel/RetryButton"), nullptr);
  EXPECT_NE(platform::UiPath::Find(engine, "LevelPassedPanel/RetryButton"), nullptr)
      << "the replay stays on the level-passed screen";
}

}  // namespace
}  // namespace ui::testing
