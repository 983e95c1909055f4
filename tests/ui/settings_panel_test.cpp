// The settings window: toggles that take effect at once and survive a restart.
#include "ui/settings_panel.h"

#include "platform/system/application.h"
#include "platform/ui/graphic.h"
#include "tests/ui/panels_fixture.h"

namespace ui::testing {
namespace {

class SettingsPanelTest : public PanelsTest {
 protected:
  void Open() {
    Click("SettingsButton");
    // The window reaches full scale 0.4 seconds after the click, the same 0.15 + 0.25 that the
    // growth test below adds up, so taps made after Open() land on a window that has stopped
    // moving.
    Seconds(0.4f);  // the window has grown
  }
  std::string Word(const std::string& toggle) { return TextOf("SettingsPanel/" + toggle + "Text"); }
  platform::Vec3 Scale() { return At("SettingsPanel").GetTransform().LocalScale(); }
};

TEST_F(SettingsPanelTest, AFreshGameHasSoundOnAndVibrationOffFromStartUp) {
  // The listener's volume is static and outlives a single test. Starting from 0.3, which is
  // neither the "on" value 1 nor the "off" value 0, means the check can pass only if booting
  // really set the volume.
  platform::AudioListener::SetVolume(0.3f);
  BootScreens(false);
  EXPECT_EQ(platform::AudioListener::Volume(), 1.0f) << "applied before the window was ever opened";
  Open();
  EXPECT_EQ(Word("SoundButton"), "ON");
  EXPECT_EQ(Word("VibrationButton"), "OFF");
  EXPECT_EQ(At("SettingsPanel/SoundButton").GetComponent<platform::Image>()->Sprite(), "toggle_on");
}

TEST_F(SettingsPanelTest, EachTapFlipsItsOwnSettingFlushedAtOnce) {
  BootScreens(false);
  Open();
  // Each row holds the state expected after its tap, and the state carries over from row to row.
  // From sound on and vibration off, the third tap turns sound back on while vibration stays on
  // from the second.
  struct Step {
    const char* tap;
    bool sound, vibration;
  } steps[] = {{"SoundButton", false, false},
               {"VibrationButton", false, true},
               {"SoundButton", true, true},
               {"VibrationButton", true, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tap);
    Click(std::string("SettingsPanel/") + s.tap);
    EXPECT_EQ(platform::AudioListener::Volume(), s.sound ? 1.0f : 0.0f);
    EXPECT_EQ(Word("SoundButton"), s.sound ? "ON" : "OFF");
    EXPECT_EQ(Word("VibrationButton"), s.vibration ? "ON" : "OFF");
    store.Reopen();  // a killed process keeps every tap
    EXPECT_EQ(core::Registry::SoundEnabled(), s.sound);
    EXPECT_EQ(core::Registry::VibrationEnabled(), s.vibration);
    // The fallback of -1 tells a missing key from a stored 0, so a setting that was never written
    // fails here instead of passing as "off".
    EXPECT_EQ(store.GetInt("SoundPrefKey", -1), s.sound ? 1 : 0);
  }
}

TEST_F(SettingsPanelTest, StoredSettingsAreAppliedWhenTheGameStartsAgain) {
  // Both values are the opposite of what a fresh game starts with, so falling back to the defaults
  // cannot pass. They are saved before booting because the volume is applied during start-up.
  core::Registry::SetSoundEnabled(false);
  core::Registry::SetVibrationEnabled(true);
  core::Registry::Save();
  store.Reopen();
  BootScreens(false);
  EXPECT_EQ(platform::AudioListener::Volume(), 0.0f);
  Open();
  EXPECT_EQ(Word("SoundButton"), "OFF");
  EXPECT_EQ(Word("VibrationButton"), "ON");
}

TEST_F(SettingsPanelTest, OpeningGrowsTheWindowClosingHidesItAtOnce) {
  BootScreens(false);
  // The second round proves that closing put the scale back to zero; a window left at full size
  // would fail the first scale check.
  for (int opening = 0; opening < 2; ++opening) {
    Click("SettingsButton");
    EXPECT_FALSE(Shown("SettingsButton"));
    EXPECT_EQ(Scale().x, 0.0f) << "every opening grows from nothing";
    Seconds(0.15f);
    EXPECT_GT(Scale().x, 0.0f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Scale().x, 1.0f);
    Click("SettingsPanel/CloseButton");
    EXPECT_FALSE(Shown("SettingsPanel"));
    EXPECT_EQ(Scale().x, 0.0f);
    EXPECT_TRUE(Shown("SettingsButton"));
  }
}

TEST_F(SettingsPanelTest, ThePrivacyButtonOpensThePolicyPage) {
  std::vector<std::string> opened;
  // The handler writes into the vector by reference, so the vector is declared first and outlives
  // it. It has to be in place before the click that opens the page.
  platform::Application::ScopedUrlHandler urls([&](std::string_view url) { opened.emplace_back(url); });
  BootScreens(false);
  Open();
  Click("SettingsPanel/PrivacyButton");
  EXPECT_EQ(opened, std::vector<std::string>{std::string(SettingsPanel::PrivacyPolicyUrl)});
}

}  // namespace
}  // namespace ui::testing
