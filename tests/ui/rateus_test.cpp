// The rating dialog and the rule that opens it.
#include <string>
#include <vector>

#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "tests/ui/panels_fixture.h"
#include "ui/rateus_panel.h"

namespace ui::testing {
namespace {

// Opens the rating dialog by entering the main menu on chosen levels, taps stars, submit or
// cancel, and checks what was delivered. A delivery shows in three places: the custom event, the
// stored rating flag and the list of opened addresses, which a scoped handler fills instead of a
// browser. Submitting starts a wait of about a second before delivery, so the tests step time to
// either side of it. The stored flag silences later prompts, so a test that wants the dialog again
// has to clear it.
class RateusTest : public PanelsTest {
 protected:
  RateusTest() : m_Urls([this](std::string_view url) { opened.emplace_back(url); }) {}

  RateusPanel& Panel() { return Get<RateusPanel>("RateusPanel"); }
  std::string Star(int n) { return "RateusPanel/Star" + std::to_string(n); }
  // Reads the stars from their sprites, so index 0 of the result is star 1.
  std::vector<bool> Pressed() {
    std::vector<bool> out;
    for (int n = 1; n <= 5; ++n)
      out.push_back(At(Star(n)).GetComponent<platform::Image>()->Sprite() == Panel().PressedSprite);
    return out;
  }
  bool SubmitEnabled() { return Get<platform::Button>("RateusPanel/SubmitButton").Interactable(); }
  // The main menu entered anew at `level`.
  void MenuAt(int level) {
    // The level is set first because entering the menu is what decides whether the dialog opens.
    core::Registry::SetCurrentLevelNo(level);
    gui->OnGameStateChanged(core::GameState::MainMenu);
  }

  std::vector<std::string> opened;

 private:
  // Declared after the list its handler writes to, so it is built after that list and destroyed
  // before it.
  platform::Application::ScopedUrlHandler m_Urls;
};

TEST_F(RateusTest, OpeningShowsFiveBlankStarsAndAGreyDisabledSubmit) {
  core::Registry::SetCurrentLevelNo(3);
  BootScreens(false);
  ASSERT_TRUE(Shown("RateusPanel")) << "level 3 asks before the configuration is read";
  // Leaves four pressed stars and an enabled submit behind, so the blank state checked next has to
  // come from the reopening.
  Click(Star(4));
  Panel().Open();  // whatever the last opening left
  EXPECT_EQ(Pressed(), std::vector<bool>(5, false));
  EXPECT_FALSE(SubmitEnabled());
  const platform::Color label = Get<platform::Text>("RateusPanel/SubmitButton/Label").Color();
  EXPECT_EQ(label.r, RateusPanel::kSubmitInactiveColour.r);
  EXPECT_EQ(label.b, RateusPanel::kSubmitInactiveColour.b);
  EXPECT_TRUE(Shown("RateusPanel/EnjoyingText"));
  EXPECT_TRUE(Shown("RateusPanel/RateText"));
  EXPECT_FALSE(Shown("RateusPanel/ThankyouText"));
}

TEST_F(RateusTest, StarsUpToTheChosenOneArePressedAndTheLastChoiceIsDelivered) {
  core::Registry::SetCurrentLevelNo(3);
  BootScreens(false);
  Click(Star(3));
  EXPECT_EQ(Pressed(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_TRUE(SubmitEnabled());
  // Choosing a lower star takes back the higher ones: after 3 and then 1, just the first stays
  // pressed.
  Click(Star(1));
  EXPECT_EQ(Pressed(), (std::vector<bool>{true, false, false, false, false}));
  Click("RateusPanel/SubmitButton");
  Seconds(1.1f);
  EXPECT_FALSE(Shown("RateusPanel"));
  EXPECT_EQ(CustomEvents("rate_us_submitted"), 1u);
  EXPECT_TRUE(core::Registry::RateusGiven());
  EXPECT_TRUE(opened.empty()) << "one star opens no store page";
}

TEST_F(RateusTest, SubmitThanksAtOnceAndDeliversOnceAfterASecondOrAtTheSecondTap) {
  for (const bool doubleTap : {false, true}) {
    SCOPED_TRACE(doubleTap ? "double tap" : "single tap");
    // The first pass stored a rating, which would keep the dialog closed in the second.
    core::Registry::SetRateusGiven(false);
    core::Registry::SetCurrentLevelNo(3);
    if (!gui)
      BootScreens(false);
    else
      MenuAt(3);
    // Both passes share one booted scene, so the records and addresses are emptied to make the
    // counts below belong to a single pass.
    kits->Publisher().Recorder().ClearRecords();
    opened.clear();
    Click(Star(5));
    Click("RateusPanel/SubmitButton");
    EXPECT_TRUE(Shown("RateusPanel/ThankyouText"));
    EXPECT_FALSE(Shown("RateusPanel/EnjoyingText"));
    if (doubleTap) {
      // Half a second is inside the wait, so the delivery seen after this tap comes from the tap
      // and not from the timer.
      Seconds(0.5f);
      Click("RateusPanel/SubmitButton");
      EXPECT_FALSE(Shown("RateusPanel")) << "the second tap delivers at once";
      EXPECT_EQ(opened.size(), 1u);
    } else {
      Seconds(0.9f);
      EXPECT_TRUE(opened.empty());
    }
    // Goes past the first tap's one-second mark in both passes: 0.5 + 1.2 = 1.7 s or 0.9 + 1.2 =
    // 2.1 s. A timer left running by the double tap would show up as a second address and event.
    Seconds(1.2f);
    EXPECT_FALSE(Shown("RateusPanel"));
    EXPECT_EQ(opened, std::vector<std::string>{std::string(services::RateusManager::GooglePlayUrl)});
    EXPECT_EQ(CustomEvents("rate_us_submitted"), 1u);
  }
}

TEST_F(RateusTest, CancelDeliversNothingEvenWithASubmissionWaiting) {
  core::Registry::SetCurrentLevelNo(3);
  BootScreens(false);
  Click(Star(5));
  Click("RateusPanel/SubmitButton");
  Click("RateusPanel/CancelButton");
  // Long enough for the waiting submission to have fired if cancelling had left it alive.
  Seconds(1.5f);
  EXPECT_FALSE(Shown("RateusPanel"));
  EXPECT_EQ(CustomEvents("rate_us_later_tapped"), 1u);
  EXPECT_EQ(CustomEvents("rate_us_submitted"), 0u) << "one opening reports once";
  EXPECT_FALSE(core::Registry::RateusGiven());
  EXPECT_TRUE(opened.empty());
  // Asked again at the next check on the same level.
  MenuAt(3);
  EXPECT_TRUE(Shown("RateusPanel"));
  // A reopening drops what an earlier opening left waiting.
  Click(Star(4));
  Click("RateusPanel/SubmitButton");
  Panel().Open();
  Seconds(1.5f);
  EXPECT_TRUE(Shown("RateusPanel"));
  EXPECT_EQ(CustomEvents("rate_us_submitted"), 0u);
}

TEST_F(RateusTest, PromptLevelsFollowTheConfigurationAndARatingEndsThemForGood) {
  core::Registry::SetCurrentLevelNo(1);
  BootScreens(false);
  // Held by reference, so the same object is read before and after the configuration replaces its
  // list.
  const auto& rule = services::RateusManager::Instance();
  EXPECT_EQ(*rule.m_RateUsLevels, (std::vector<int>{3, 12, 22})) << "before the configuration is read";
  LoadRemote({});
  EXPECT_EQ(*rule.m_RateUsLevels, (std::vector<int>{5, 12, 22})) << "the configuration's default";
  struct Visit {
    int level;
    bool asked;
    int stars;  // 0: cancel
  } visits[] = {{3, false, 0}, {5, true, 0}, {5, true, 3}, {12, false, 0}, {22, false, 0}};
  // Level 3 is silent since 5 took its place. Level 5 asks, is cancelled, and asks again. The
  // three stars submitted there end the prompts, so 12 and 22 stay silent although both are on the
  // list.
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.level);
    MenuAt(v.level);
    ASSERT_EQ(Shown("RateusPanel"), v.asked);
    if (!v.asked) continue;
    if (v.stars == 0) {
      Click("RateusPanel/CancelButton");
    } else {
      Click(Star(v.stars));
      Click("RateusPanel/SubmitButton");
      Seconds(1.1f);
    }
  }
  EXPECT_TRUE(core::Registry::RateusGiven());
  EXPECT_TRUE(opened.empty()) << "three stars open nothing";
  store.Reopen();
  EXPECT_TRUE(core::Registry::RateusGiven()) << "flushed";
}

TEST_F(RateusTest, ARemoteListReplacesThePromptLevels) {
  BootScreens(false);
  LoadRemote({{"rateUsLevels", "2,7"}});
  MenuAt(7);
  ASSERT_TRUE(Shown("RateusPanel"));
  // Four is the lowest rating that opens the store page; the three stars of the previous test
  // opened nothing.
  Click(Star(4));
  Click("RateusPanel/SubmitButton");
  Seconds(1.1f);
  EXPECT_EQ(opened.size(), 1u) << "four stars open the store page";
}

}  // namespace
}  // namespace ui::testing
