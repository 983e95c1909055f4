// The licence-plate panel: typed, confirmed, paid with a video, stored safe.
#include "ui/plate_panel.h"

#include "core/game_events.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "tests/ui/panels_fixture.h"

namespace ui::testing {
namespace {

// Opens the panel from the main menu, types through the input queue, confirms, and reads the
// outcome from the panel's widgets and the registry. A purchase runs from the confirm click
// through a rewarded video to the stored plate, so the store is checked on both sides of the
// video. Tests that need a given video length or result set it before the screens are booted. Time
// moves on by stepping the engine, which lets the waits be measured from both sides.
class PlatePanelTest : public PanelsTest {
 protected:
  // Starts from the main menu with the panel closed. The click on the field comes before the
  // typing, and the queued text reaches the field during the step that follows.
  void OpenAndType(const std::string& text) {
    Click("MainMenuPanel/PlateButton");
    Click("PlatePanel/InputField");
    input.QueueText(text);
    engine.Step();
  }
  platform::InputField& Field() { return Get<platform::InputField>("PlatePanel/InputField"); }
  bool ConfirmInteractable() { return Get<platform::Button>("PlatePanel/ConfirmButton").Interactable(); }
};

TEST_F(PlatePanelTest, EveryShowingClearsTheInputAndHoldsNoThanksBackForHalfASecondMore) {
  BootScreens(true);
  // The second showing matters most: the first one left "kerb" in the field, so an empty field
  // there proves the clearing.
  for (int showing = 0; showing < 2; ++showing) {
    Click("MainMenuPanel/PlateButton");
    EXPECT_EQ(Field().GetText(), "") << "showing " << showing;
    Click("PlatePanel/InputField");
    input.QueueText("kerb");
    engine.Step();
    EXPECT_FALSE(Shown("PlatePanel/NoThanksButton"));
    // Still hidden after 1.4 s and visible 0.2 s later, so the wait ends between about 1.4 and 1.6
    // s.
    Seconds(1.4f);
    EXPECT_FALSE(Shown("PlatePanel/NoThanksButton"));
    Seconds(0.2f);
    ASSERT_TRUE(Shown("PlatePanel/NoThanksButton"));
    Click("PlatePanel/NoThanksButton");
    EXPECT_FALSE(Shown("PlatePanel"));
  }
  // Hidden before the wait is over, the panel never reveals the control late.
  Click("MainMenuPanel/PlateButton");
  // One second is shorter than the wait, so the reveal is still pending when the panel is hidden.
  Seconds(1);
  At("PlatePanel").SetActive(false);
  EXPECT_FALSE(Get<PlatePanel>("PlatePanel").IsNoThanksPending());
}

TEST_F(PlatePanelTest, AFinishedVideoStoresTheSafePlateFlushedAndShowsIt) {
  UseVideos(1.0);
  BootScreens(true);
  core::testing::Recorded<core::OnPlateTextChanged> changed;
  Click("MainMenuPanel/PlateButton");
  Click("PlatePanel/InputField");
  // Ten characters stay in the field as typed, but the plate takes the first six in capitals: "abc
  // def gh" becomes "ABC DE", with the space counted.
  input.QueueText("abc def gh");
  engine.Step();
  EXPECT_EQ(Field().GetText(), "abc def gh");
  Click("PlatePanel/ConfirmButton");
  EXPECT_FALSE(Shown("PlatePanel")) << "the video is on its way";
  EXPECT_EQ(core::Registry::PlateText(), "PLAYER") << "nothing is stored before the video has run";
  Seconds(1.5f);
  store.Reopen();  // what a killed process would find
  EXPECT_EQ(core::Registry::PlateText(), "ABC DE");
  EXPECT_EQ(changed.seen.size(), 1u);
  Click("MainMenuPanel/PlateButton");
  EXPECT_EQ(TextOf("PlatePanel/Preview"), "ABC DE");
  EXPECT_FALSE(Get<platform::Text>("PlatePanel/Preview/Text").RichText())
      << "a typed <b> is shown, not parsed";
}

TEST_F(PlatePanelTest, BlankPlatesAndMissingVideosBuyNothing) {
  UseVideos(1.0, platform::RewardedVideoResult::Skipped);
  BootScreens(true);
  // The last entry has its X in seventh place. Cut to the six characters of a plate, it is all
  // spaces and counts as blank.
  for (const char* blank : {"", "   ", "      X"}) {
    SCOPED_TRACE(blank);
    OpenAndType(blank);
    Click("PlatePanel/ConfirmButton");
    EXPECT_TRUE(Shown("PlatePanel")) << "no video for a plate that would show nothing";
    EXPECT_EQ(AdsCalls("showRewardedVideo"), 0u);
    // The refused confirm left the panel open, so it is closed by hand before the next text is
    // typed from the menu.
    At("PlatePanel").SetActive(false);
  }
  OpenAndType("kerb");
  Click("PlatePanel/ConfirmButton");
  // Outlasts the one-second video, so its skipped result has arrived by the check.
  Seconds(1.5f);
  EXPECT_EQ(core::Registry::PlateText(), "PLAYER") << "a skipped video leaves the plate";
}

TEST_F(PlatePanelTest, WithoutAVideoOnOfferConfirmIsNotInteractable) {
  BootScreens(false);
  Frames(120);
  OpenAndType("kerb");
  EXPECT_FALSE(ConfirmInteractable());
  EXPECT_LT(Get<platform::Image>("PlatePanel/ConfirmButton").Alpha(), 1.0f) << "it looks unusable too";
  Click("PlatePanel/ConfirmButton");
  EXPECT_TRUE(Shown("PlatePanel")) << "the panel stays: nothing was bought";
}

TEST_F(PlatePanelTest, TheFieldTakesAtMostThirtyTwoCharacters) {
  BootScreens(true);
  // Of 40 queued characters the field keeps 32. This limit is separate from the six-character cut
  // made when the plate is stored.
  OpenAndType(std::string(40, 'k'));
  EXPECT_EQ(Field().GetText(), std::string(32, 'k'));
}

}  // namespace
}  // namespace ui::testing
