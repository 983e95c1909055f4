// The level-passed screen's video claim as the window draws it: a green button
// whose "CLAIM" caption and AD mark stand out, greyed while no video is ready.
#include <gtest/gtest.h>

#include "platform/ui/path.h"
#include "platform/ui/rect_transform.h"
#include "tests/app/window/gl_fixture.h"
#include "ui/claim_scale_behaviour.h"
#include "ui/gui_manager.h"
#include "ui/interface_builder.h"
#include "ui/level_passed_panel.h"

namespace app::window::test {
namespace {

bool Light(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Green(Rgb c) { return c.g > c.r + 60 && c.g > c.b + 60; }
bool Orange(Rgb c) { return c.r > c.g + 40 && c.g > c.b + 40; }

class ClaimLookTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    ui::GuiManager& gui = ui::BuildInterface(engine);
    gui.LevelPassedPanel->Object().SetActive(true);
    claim = platform::UiPath::Find(engine, "LevelPassedPanel/Main/Claim")
                ->GetComponent<ui::ClaimScaleBehaviour>();
    button = platform::UiPath::Find(engine, "LevelPassedPanel/ClaimButton")
                 ->GetComponent<platform::RectTransform>();
  }
  // Draws the screen with the video ready or not; the button's area in window pixels.
  platform::UiRect Show(bool ready) {
    claim->ShowReadiness(ready);
    Draw();
    return button->ScreenRect();
  }
  template <class Pred>
  int CountIn(const platform::UiRect& r, Pred pred) const {
    return Count(int(r.x) + 1, int(r.y) + 1, int(r.Max().x) - 1, int(r.Max().y) - 1, pred);
  }
  // The button's face, at its lower left corner (away from caption and badge).
  Rgb Face(const platform::UiRect& r) const { return At(int(r.x) + 3, int(r.Max().y) - 3); }
  // Pixels of the button that stand apart from its face.
  int Marks(const platform::UiRect& r) const {
    const Rgb face = Face(r);
    return CountIn(r, [&](Rgb c) {
      return std::abs(c.r - face.r) + std::abs(c.g - face.g) + std::abs(c.b - face.b) > 90;
    });
  }

  ui::ClaimScaleBehaviour* claim = nullptr;
  platform::RectTransform* button = nullptr;
};

TEST_F(ClaimLookTest, AReadyVideoShowsAGreenButtonWithItsCaptionAndAdMarkAndGreyedOtherwise) {
  const platform::UiRect r = Show(true);
  const Rgb ready = Face(r);
  EXPECT_TRUE(Green(ready)) << ready.r << "," << ready.g << "," << ready.b;
  EXPECT_GT(CountIn(r, Light), 10) << "the caption's pixels differ from the button's";
  EXPECT_GT(CountIn(r, Orange), 10) << "the AD mark shows";
  EXPECT_GT(Marks(r), 30);

  Show(false);
  const Rgb greyed = Face(r);
  EXPECT_LT(greyed.r + greyed.g + greyed.b, (ready.r + ready.g + ready.b) * 3 / 4)
      << "the same button, greyed";
  EXPECT_EQ(CountIn(r, Light), 0) << "the caption greyed too";
  EXPECT_EQ(CountIn(r, Orange), 0) << "and the AD mark";
  EXPECT_GT(Marks(r), 30) << "yet the caption still reads";
}

}  // namespace
}  // namespace app::window::test
