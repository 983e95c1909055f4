// The play screen: the skip button's slide-in, skipping a normal and a bonus
// level, and the play screen's retry.
#include <string>

#include "platform/engine/screen.h"
#include "platform/ui/rect_transform.h"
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

TEST_F(ScreensPlayTest, PlayRetryRestartsTheLevelFromTheMenu) {
  core::Registry::SetCurrentLevelNo(2);
  BootScreens(false);
  Click("MainMenuPanel/StartButton");
  Click("PlayPanel/RetryButton");
  EXPECT_EQ(manager->GameState(), core::GameState::MainMenu);
  EXPECT_EQ(core::Registry::CurrentLevelNo(), 2);
}

}  // namespace
}  // namespace ui::testing
