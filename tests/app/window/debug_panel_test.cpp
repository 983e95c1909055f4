// The debug panel drives the registered options the way a developer does
// with the mouse.
#include "app/window/debug_panel.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <vector>

#include "platform/debug/options.h"
#include "tests/app/window/gl_fixture.h"

namespace app::window::test {
namespace {

using platform::DebugOptions;

class DebugPanelTest : public GlTest {
 protected:
  // The registered options are static, so they are cleared on both sides of a test; otherwise one
  // test's controls would turn up in the next one's panel.
  void SetUp() override {
    GlTest::SetUp();
    DebugOptions::ResetForTests();
    panel.SetOpen(true);
  }
  void TearDown() override {
    DebugOptions::ResetForTests();
    GlTest::TearDown();
  }
  void Frame(float x, float y, bool down) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(x, y);
    io.MouseDown[0] = down;
    // The display is given as larger than the test window, which leaves the panel room for its
    // controls.
    s_ImGui->NewFrame(float(kWidth) * 3, float(kHeight) * 2, 1.0f / 60.0f);
    panel.Draw({});
    s_ImGui->Render();
  }

  DebugPanel panel;
};

TEST_F(DebugPanelTest, ALevelDraggedAcrossItsRangeLoadsOnlyWhereItIsLetGo) {
  int level = 1;
  std::vector<int> loads;
  DebugOptions::AddInt(
      "Set Level", "Level", [&] { return level; },
      [&](int v) {
        level = v;
        loads.push_back(v);
      },
      platform::DebugOptionRange{1, 175});
  // Narrows the range registered as 1 to 175, so the slider's right end now stands for 20.
  DebugOptions::AddOptionRange("Level", 1, 20);  // the game's own level count
  int restarts = 0;
  DebugOptions::AddButton("Settings", "Restart", [&] { ++restarts; });

  // A control's box is known only after it has been drawn, so one frame runs with the mouse out of
  // the way.
  Frame(-1, -1, false);
  const auto slider = panel.ControlBox("Set Level", "Level");
  ASSERT_TRUE(slider.has_value());
  const float y = (slider->y0 + slider->y1) * 0.5f;
  Frame(slider->x0 + 2, y, false);
  Frame(slider->x0 + 2, y, true);
  // Drags through four places on the slider, each of which would load a level if changes were
  // applied at once.
  for (float f : {0.2f, 0.4f, 0.6f, 0.8f}) Frame(slider->x0 + (slider->x1 - slider->x0) * f, y, true);
  EXPECT_TRUE(loads.empty()) << "nothing loads while the slider is held";
  // Still held, the mouse goes past the right end, which must give the top of the range; only the
  // release in the next frame applies it.
  Frame(slider->x1 + 50, y, true);
  Frame(slider->x1 + 50, y, false);
  // An idle frame more, in which a repeated load would show up.
  Frame(-1, -1, false);
  EXPECT_EQ(loads, (std::vector<int>{20})) << "one load, bounded by the game's range";

  const auto button = panel.ControlBox("Settings", "Restart");
  ASSERT_TRUE(button.has_value());
  const float bx = (button->x0 + button->x1) * 0.5f, by = (button->y0 + button->y1) * 0.5f;
  Frame(bx, by, false);
  Frame(bx, by, true);
  Frame(bx, by, false);
  EXPECT_EQ(restarts, 1);
}

// The option stays registered, so its missing box comes from the panel being closed.
TEST_F(DebugPanelTest, AClosedPanelDrawsNoControls) {
  DebugOptions::AddButton("Level", "Fail", [] {});
  panel.SetOpen(false);
  Frame(-1, -1, false);
  EXPECT_FALSE(panel.ControlBox("Level", "Fail").has_value());
}

}  // namespace
}  // namespace app::window::test
