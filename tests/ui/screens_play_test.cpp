// The play screen: the skip button's slide-in, skipping a normal and a bonus
// level, and the controls it offers.
#include "core/game_events.h"
#include "core/message_bus.h"
#include "gameplay/steering_wheel.h"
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

TEST_F(ScreensPlayTest, TheWheelFollowsTheFingerThatTookItAndNoOther) {
  BootScreens(false);
  Click("MainMenuPanel/StartButton");
  auto& wheel = *At("PlayPanel/WheelArea/SteeringWheel").GetComponent<gameplay::SteeringWheel>();
  Seconds(1);  // the banner in: the controls stand above it
  int started = 0, finished = 0;
  const core::Subscription s1 =
      core::MessageBus::Receive<core::OnInputStarted>().Subscribe([&](const auto&) { ++started; });
  const core::Subscription s2 =
      core::MessageBus::Receive<core::OnInputFinished>().Subscribe([&](const auto&) { ++finished; });
  auto finger = [&](platform::PointerPhase phase, int id, platform::Vec2 at) {
    input.QueuePointer(phase, id, wheel.GetComponent<platform::RectTransform>()->ScreenCenter() + at);
    engine.Step();
  };
  const float r = 60;
  finger(platform::PointerPhase::Down, 1, {r, 0});
  finger(platform::PointerPhase::Down, 2, {0, r});
  for (const platform::Vec2 at : {platform::Vec2{-r, 0}, platform::Vec2{0, -r}, platform::Vec2{r, 0}})
    finger(platform::PointerPhase::Move, 2, at);
  EXPECT_FLOAT_EQ(wheel.Angle(), 0) << "the second finger does not turn the wheel";
  finger(platform::PointerPhase::Up, 2, {r, 0});
  EXPECT_EQ(started, 1);
  EXPECT_EQ(finished, 0) << "the first finger still holds the accelerator";
  EXPECT_TRUE(wheel.IsEditing());

  // Screen y points down: from the right to the bottom is clockwise, a right turn.
  for (const platform::Vec2 at : {platform::Vec2{r, r / 2}, platform::Vec2{r, r}, platform::Vec2{0, r}})
    finger(platform::PointerPhase::Move, 1, at);
  EXPECT_GT(wheel.Angle(), 45);
  finger(platform::PointerPhase::Up, 1, {0, r});
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(wheel.IsEditing());
}

}  // namespace
}  // namespace ui::testing
