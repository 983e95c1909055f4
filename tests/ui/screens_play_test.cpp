// The play screen: the skip button's slide-in, skipping a normal and a bonus
// level, and the controls it offers.
#include <cmath>
#include <string>

#include "core/game_events.h"
#include "core/message_bus.h"
#include "core/registry.h"
#include "gameplay/steering_wheel.h"
#include "platform/engine/screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/ui/screens_fixture.h"
#include "ui/main_menu_panel.h"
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

// Buttons waiting beyond an edge stay out of sight in a landscape or wide
// window too, and come fully into sight when they slide in.
TEST_F(ScreensPlayTest, HiddenSideButtonsStayBeyondTheEdgeAtAnyScreenShape) {
  standInScreens = true;  // the SHOP button shows only with a shop screen
  BootScreens(false);
  const struct { int width, height; } shapes[] = {{1080, 1920}, {720, 1600}, {1920, 1080}, {2560, 1080}};
  const auto rect = [&](const char* path) {
    return At(path).GetComponent<platform::RectTransform>()->ScreenRect();
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
    platform::Screen::SetResolution(shape.width, shape.height, false);
    const float width = float(shape.width);
    gui->MainMenuPanel->AnimateMainButtons();
    EXPECT_LE(rect("MainMenuPanel/ShopButton").Max().x, 0.0f) << "before it slides in";
    Seconds(1.5f);
    EXPECT_GE(rect("MainMenuPanel/ShopButton").x, 0.0f);

    Click("MainMenuPanel/StartButton");
    EXPECT_GE(rect("PlayPanel/SkipButton").x, width) << "waiting for its delay";
    Seconds(16.5f);
    EXPECT_LE(rect("PlayPanel/SkipButton").Max().x, width);
    EXPECT_GT(rect("PlayPanel/SkipButton").x, width / 2) << "on the right-hand side";
    manager->Restart(false);
    ASSERT_EQ(manager->GameState(), core::GameState::MainMenu);
  }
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

// The health bar: shown only with its remote switch; it shows the stored
// health on the level's start (the previous one on a restarted level), slides
// to each new health in 0.2 s and never shows less than nothing.
class HealthBarTest : public ScreensPlayTest {
 protected:
  void SetUp() override {
    core::Registry::SetRepairSystemSource([] { return true; });  // stored health counts only then
  }
  void TearDown() override { core::Registry::SetRepairSystemSource({}); }
  float Fill() { return At("PlayPanel/HealthBar/Fill").GetComponent<platform::Image>()->FillAmount(); }
  platform::Color Colour() { return At("PlayPanel/HealthBar/Fill").GetComponent<platform::Image>()->Color(); }
  void Damaged(int remaining) { core::MessageBus::Publish(core::OnPlayerCarDamaged(remaining)); }
};

TEST_F(HealthBarTest, WithTheSwitchOffTheBarIsHiddenAndIgnoresHealth) {
  BootScreens(false);
  Click("MainMenuPanel/StartButton");
  engine.Step();
  EXPECT_FALSE(Shown("PlayPanel/HealthBar"));
  const float before = Fill();
  Damaged(10);
  Seconds(0.5f);
  EXPECT_EQ(Fill(), before);
}

TEST_F(HealthBarTest, ItShowsTheStoredHealthAndSlidesToEachChange) {
  LoadRemote({{"v1.4_useHealthBar", "1"}});
  BootScreens(false);
  const std::string car = manager->CurrentCarId();
  core::Registry::SaveHealthLimit(car, 120);
  core::Registry::SaveCurrentHealth(car, 60);
  core::Registry::SavePreviousHealth(car, 90);
  Click("MainMenuPanel/StartButton");
  engine.Step();  // the bar started
  ASSERT_TRUE(Shown("PlayPanel/HealthBar"));
  EXPECT_FLOAT_EQ(Fill(), 0.5f);
  EXPECT_EQ(TextOf("PlayPanel/HealthBar/Text"), "60");
  const platform::Color half = Colour();
  EXPECT_NEAR(half.r, 0.5f, 0.01f) << "half way from the empty colour to the full one";
  EXPECT_NEAR(half.g, 0.5f, 0.01f);

  Damaged(30);
  Seconds(0.1f);
  EXPECT_GT(Fill(), 0.25f);
  EXPECT_LT(Fill(), 0.5f) << "sliding";
  EXPECT_EQ(TextOf("PlayPanel/HealthBar/Text"), std::to_string(int(std::lround(Fill() * 120))));
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(Fill(), 0.25f);
  EXPECT_EQ(TextOf("PlayPanel/HealthBar/Text"), "30");
  EXPECT_GT(Colour().r, Colour().g) << "towards the empty colour";

  Damaged(30 - 99999);  // a fail volume
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(Fill(), 0);
  EXPECT_EQ(TextOf("PlayPanel/HealthBar/Text"), "0") << "never below nothing";

  manager->Restart(false);  // the same level again: the health it started with
  engine.Step();
  EXPECT_FLOAT_EQ(Fill(), 0.75f);
  EXPECT_EQ(TextOf("PlayPanel/HealthBar/Text"), "90");
}

}  // namespace
}  // namespace ui::testing
