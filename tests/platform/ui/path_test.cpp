/*
 * Checks how slash-separated element names are resolved to objects and how a click by path is
 * delivered or refused. SetUp builds two canvases, with a hidden settings panel and an inactive
 * cover that individual tests rely on. Delivery is seen through `clicks`, which the start button's
 * handler raises.
 */
#include "platform/ui/path.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "tests/platform/ui/fixture.h"

namespace platform::test {
namespace {

class UiPathTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas& canvas = MakeCanvas("GuiCanvas");
    RectTransform& menu = Box(canvas.Rect(), "MainMenuPanel", 0, 0, 1080, 1920);
    // Without this the panel's image would take the pointer, and the click on the panel itself
    // could not report NoTarget.
    menu.GetComponent<Image>()->SetRaycastTarget(false);
    start = &Box(menu, "StartButton", 0, -500, 400, 150).Object().AddComponent<Button>();
    conn = start->OnClick().Connect([this] { ++clicks; });
    RectTransform& settings = Box(canvas.Rect(), "SettingsPanel", 0, 0, 600, 600);
    settings.Object().SetActive(false);
    Box(settings, "CloseButton", 0, 0, 100, 100);
    Canvas& popup = MakeCanvas("Popup", 10);
    // Same centre as the start button, on a canvas with sort order 10 against 0, so once active it
    // lies over the button's middle.
    cover = &Box(popup.Rect(), "Cover", 0, -500, 100, 100).Object();
    cover->SetActive(false);
  }
  Button* start = nullptr;
  GameObject* cover = nullptr;
  UiConnection conn;
  int clicks = 0;
};

TEST_F(UiPathTest, FindsFromACanvasOrItsTopLevelChildrenHiddenOnesToo) {
  GameObject* viaChild = UiPath::Find("MainMenuPanel/StartButton");
  ASSERT_NE(viaChild, nullptr);
  EXPECT_EQ(viaChild, &start->Object());
  EXPECT_EQ(UiPath::Find("GuiCanvas/MainMenuPanel/StartButton"), viaChild);
  EXPECT_EQ(UiPath::Find("Popup")->Name(), "Popup");
  // The panel is inactive at this point, yet Find still returns its child; Click on the same path
  // reports Hidden instead.
  ASSERT_NE(UiPath::Find("SettingsPanel/CloseButton"), nullptr);
  EXPECT_EQ(UiPath::Find("MainMenuPanel/Nope"), nullptr);
  EXPECT_EQ(UiPath::Find("StartButton"), nullptr) << "not a top-level child";
  EXPECT_EQ(UiPath::Find(""), nullptr);
  EXPECT_EQ(UiPath::Of(*viaChild), "GuiCanvas/MainMenuPanel/StartButton");
}

TEST_F(UiPathTest, ClickTapsTheElementThroughTheNormalRouting) {
  // The outcome converts to true for a delivered click; the cases below read its `result` to tell
  // the failures apart.
  EXPECT_TRUE(UiPath::Click("MainMenuPanel/StartButton"));
  EXPECT_EQ(clicks, 1);

  const struct {
    const char* path;
    UiClickResult result;
  } failures[] = {
      {"MainMenuPanel/Missing", UiClickResult::NotFound},
      {"SettingsPanel/CloseButton", UiClickResult::Hidden},
      {"MainMenuPanel", UiClickResult::NoTarget},  // its image takes no pointers
  };
  for (const auto& f : failures) EXPECT_EQ(UiPath::Click(f.path).result, f.result) << f.path;

  cover->SetActive(true);
  const UiClickOutcome blocked = UiPath::Click("MainMenuPanel/StartButton");
  EXPECT_EQ(blocked.result, UiClickResult::Blocked);
  EXPECT_EQ(blocked.blocker, "Popup/Cover");
  EXPECT_EQ(clicks, 1) << "a blocked click sends nothing";
  EXPECT_EQ(UiPath::Describe(blocked.result), "blocked");
}

TEST_F(UiPathTest, ANameThatIsNotAChildIsLookedForDeeperBelowTheElementBeforeIt) {
  RectTransform& menu = *UiPath::Find("MainMenuPanel")->GetComponent<RectTransform>();
  RectTransform& page = Box(Box(menu, "Grid", 0, 0, 800, 400), "Page0", 0, 0, 800, 400);
  GameObject& tile = Box(page, "car_a", 0, 0, 100, 100).Object();
  GameObject& mark = Box(*tile.GetComponent<RectTransform>(), "Lock", 0, 0, 10, 10).Object();
  EXPECT_EQ(UiPath::Find("MainMenuPanel/Grid/car_a"), &tile);
  // The search from MainMenuPanel passes through Grid and Page0 to reach car_a, and Lock is then a
  // direct child of that tile.
  EXPECT_EQ(UiPath::Find("MainMenuPanel/car_a/Lock"), &mark);
  EXPECT_EQ(UiPath::Find("MainMenuPanel/Grid/car_b"), nullptr);
  EXPECT_EQ(UiPath::Find("SettingsPanel/car_a"), nullptr) << "only below the element named before";
  EXPECT_EQ(UiPath::Find("MainMenuPanel/StartButton"), &start->Object()) << "a direct child first";
}

}  // namespace
}  // namespace platform::test
