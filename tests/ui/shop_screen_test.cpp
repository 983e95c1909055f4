// The shop screen inside the scene "Game" with the shipped catalogue: what it
// shows for the selected item, buying with coins and with videos, what opens
// it and what it leaves behind when it closes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/scenes/scenes.h"
#include "core/registry.h"
#include "gameplay/camera_manager.h"
#include "platform/cameras/virtual_camera.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/path.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/core/flow/game_manager_fixture.h"
#include "tests/support/source_dir.h"
#include "ui/gui_manager.h"
#include "ui/shop_element_container.h"
#include "ui/shop_filter.h"
#include "ui/shop_manager.h"
#include "ui/shop_panel.h"

namespace ui {
namespace {

// Runs the shop screen inside the whole game scene. A test calls Boot first, because the pointers
// to the manager, shop, gui and panel are null until then; after that it works the screen through
// UI paths.
class ShopScreenTest : public core::testing::GameFlowTest {
 protected:
  ShopScreenTest() {
    // The three singletons are reset before and after each test, so no selection or ownership they
    // hold passes from one test to the next.
    ShopManager::ResetForTests();
    GuiManager::ResetForTests();
    ShopElementContainer::ResetForTests();
    // The data root is the source tree's own data folder, which makes the shipped catalogue load
    // whatever directory the test is run from.
    platform::Resources::SetDataRoot(std::string(KERBSIDE_SOURCE_DIR) + "/data");
  }
  ~ShopScreenTest() override {
    ShopManager::ResetForTests();
    GuiManager::ResetForTests();
    ShopElementContainer::ResetForTests();
  }

  // The scene on a stored level with coins, through its first frames (main
  // menu); `remote` is in before the shop starts. With `videos` a rewarded
  // video is always on offer.
  void Boot(int level, int coins, bool videos = false,
            const std::map<std::string, std::string>& remote = {}) {
    // Level and coins go into the registry before the scene loads, because the game manager starts
    // from the stored values.
    core::Registry::SetCurrentLevelNo(level);
    core::Registry::SetCoinCount(coins);
    core::Registry::SetRateusGiven(true);  // no rating prompt over the shop on the rating levels
    core::Registry::Save();
    if (!remote.empty()) LoadRemote(remote);
    // The flag is set right after the scene is built and before its first frame. It is written for
    // false as well, so a test without videos doesn't depend on the default.
    engine.RegisterScene("Game", [videos](platform::Engine& e) {
      core::BuildGameScene(e);
      if (auto* gm = e.FindObjectOfType<core::GameManager>(true)) gm->SimulatedRewardVideoReady = videos;
    });
    engine.LoadScene("Game");
    // The instances belong to the loaded scene, so they can only be fetched after LoadScene.
    manager = core::GameManager::Instance();
    shop = ShopManager::Instance();
    gui = GuiManager::Instance();
    ASSERT_TRUE(manager && shop && gui);
    Frames(2);
    if (videos) WaitForAds();
    panel = gui->ShopPanel->GetComponent<ShopPanel>();
  }

  platform::GameObject& At(const std::string& path) {
    platform::GameObject* o = platform::UiPath::Find(engine, path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // This looks at the whole chain of parents: an element that is switched on inside a closed panel
  // counts as not shown.
  bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
  // The text may sit on a child, so the path of a button is enough to read its label.
  std::string TextOf(const std::string& path) {
    return At(path).GetComponentInChildren<platform::Text>(true)->GetText();
  }
  // The click goes through the input system and not straight to the handler, so a covered or
  // missing button fails the test and the message names what was in the way. It returns void
  // because the ASSERT macros need that.
  void Click(const std::string& path) {
    const platform::UiClickOutcome outcome = platform::UiPath::Click(input.Ui(), path);
    ASSERT_TRUE(outcome) << path << ": " << platform::UiPath::Describe(outcome.result) << " "
                         << outcome.blocker;
  }
  // An empty string stands for no selection, so tests can compare names without a null check.
  std::string Selected() const {
    const auto item = panel->Selected();
    return item ? item->UniqueName : "";
  }
  // The "method" of every purchase event the mobile analytics service got.
  std::vector<std::string> PurchaseMethods() const {
    // The list keeps the order of the events and has one entry for each purchase, so comparing it
    // with a one-element list also proves that nothing was reported twice.
    std::vector<std::string> out;
    for (const auto& r : kits->Analytics().Recorder().RecordsOf("logEvent"))
      if (r.args["name"] == "shopBuyItem")
        for (const auto& p : r.args["params"])
          if (p["name"] == "method") out.push_back(p["value"]);
    return out;
  }
  const platform::VirtualCamera* LiveCamera() const {
    return gameplay::CameraManager::Instance()->CurrentVirtualCamera();
  }
  const platform::VirtualCamera* Camera(gameplay::CameraManager::CameraType type) const {
    return gameplay::CameraManager::Instance()->GetCamera(type);
  }

  platform::Input input{engine};
  ShopManager* shop = nullptr;
  GuiManager* gui = nullptr;
  ShopPanel* panel = nullptr;
};

TEST_F(ShopScreenTest, TheScreenShowsWhatTheSelectedItemOffers) {
  Boot(3, 0);
  gui->OpenShop();
  struct Case {
    const char* item;
    bool name, lock, buy, video;
    const char* videoLabel;
  } cases[] = {
      {"car_pebble", true, false, false, false, ""},       // owned
      {"car_comet", true, false, false, true, "0/2"},      // videos only
      {"car_scout", true, false, true, true, "0/2"},       // coins or videos
      {"wheel_rally", true, false, true, true, "FREE"},    // one video
      {"wheel_butterfly", false, true, false, false, ""},  // locked until level 10
      {"car_phantom", false, false, false, false, ""},     // a question mark
  };
  // All cases run in one open panel, so each preview must also hide what the case before it
  // showed. The player has 0 coins, yet car_scout expects its buy button: the price is on offer
  // whether or not the coins cover it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    shop->PreviewItem(*shop->GetShopItem(c.item));
    EXPECT_EQ(Shown("ShopPanel/NameText"), c.name);
    EXPECT_EQ(Shown("ShopPanel/LockImage"), c.lock);
    EXPECT_EQ(Shown("ShopPanel/ProgressToUnlockText"), c.lock);
    EXPECT_EQ(Shown("ShopPanel/BuyButton"), c.buy);
    // The "or" stands between a price and a video. In this table each item with a price has a
    // video too, while car_comet has only the video and so shows no "or".
    EXPECT_EQ(Shown("ShopPanel/OrText"), c.buy);
    EXPECT_EQ(Shown("ShopPanel/WatchAdButton"), c.video);
    if (c.video) {
      EXPECT_EQ(TextOf("ShopPanel/WatchAdButton"), c.videoLabel);
    }
    // Where the name is hidden the rarity must be hidden as well, for the locked wheel and for the
    // question mark.
    if (!c.name) {
      EXPECT_FALSE(Shown("ShopPanel/RarityBG"));
    }
    // The level booted is 3, below the 10 this item needs.
    if (c.lock) {
      EXPECT_EQ(TextOf("ShopPanel/ProgressToUnlockText"), "UNLOCKS AT LEVEL 10");
    }
  }
  shop->PreviewItem(*shop->GetShopItem("car_scout"));
  // The label is compared as raw text, so the sprite tag after the price is part of the expected
  // string.
  EXPECT_EQ(TextOf("ShopPanel/BuyButton"), "500<sprite index=0>");
  EXPECT_EQ(TextOf("ShopPanel/NameText"), "SCOUT");
  shop->PreviewItem(*shop->GetShopItem("car_cheetah"));
  EXPECT_EQ(TextOf("ShopPanel/BonusText"), "20% BONUS CASH");
  EXPECT_EQ(TextOf("ShopPanel/RarityBG"), "EPIC");
}

// One coin short, and just enough.
class ShopBuyTest : public ShopScreenTest, public ::testing::WithParamInterface<int> {};

// The remote string sets the price of gear_cube to 100, which keeps the test independent of the
// catalogue's own price. With 100 coins the purchase leaves 0; with 90 it is refused and all 90
// stay.
TEST_P(ShopBuyTest, CoinsBuyOnlyWhenTheyCoverThePriceAndAShortfallRaisesTheMessage) {
  const int coins = GetParam();
  Boot(3, coins, false, {{"shopInventoryData", "gear_cube-100-2"}});
  gui->OpenShop();
  // The knob's tile is in the grid only while its tab is chosen, so the tab has to be clicked
  // before the tile.
  Click("ShopPanel/Tabs/Knobs");
  Click("ShopPanel/Grid/gear_cube");
  ASSERT_EQ(Selected(), "gear_cube");
  Click("ShopPanel/BuyButton");
  const ShopItem& cube = *shop->GetShopItem("gear_cube");
  const bool bought = coins >= 100;
  EXPECT_EQ(cube.IsOwned, bought);
  // Buying equips the item at once, with no second tap.
  EXPECT_EQ(cube.IsEquipped, bought);
  EXPECT_EQ(manager->CoinCount(), bought ? 0 : 90);
  // The stored count must match the live one straight after the click, without waiting for a later
  // save.
  EXPECT_EQ(core::Registry::CoinCount(), bought ? 0 : 90);
  EXPECT_EQ(CustomEvents("shopBuyItem"), bought ? 1u : 0u);
  EXPECT_EQ(PurchaseMethods(), bought ? std::vector<std::string>{"buy"} : std::vector<std::string>{});
  EXPECT_EQ(Shown("ShopPanel/BuyButton"), !bought);
  // This tells only that the message object is active. Its fading is a matter of alpha, which is
  // checked separately below.
  EXPECT_EQ(Shown("ShopPanel/YouNeedMore/YouNeedMoreText"), !bought);
  if (!bought) {
    platform::Text& message = *At("ShopPanel/YouNeedMore/YouNeedMoreText").GetComponent<platform::Text>();
    platform::RectTransform& rect = *message.GetComponent<platform::RectTransform>();
    // Sixty frames are one second, when the rise is complete but the fade is not.
    Frames(60);
    EXPECT_NEAR(rect.AnchoredPosition().y, kYouNeedMoreRise, 1) << "up in one second";
    EXPECT_GT(message.Alpha(), 0.2f) << "still fading";
    Click("ShopPanel/BuyButton");  // again: the message starts over
    // No frame runs between the click and these two checks, so the restart must happen in the
    // click itself.
    EXPECT_FLOAT_EQ(message.Alpha(), 1);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 0);
    // By now the second message has had 160 frames, enough for the fade that was still under way
    // after 60.
    Frames(160);
    EXPECT_FLOAT_EQ(message.Alpha(), 0);
    EXPECT_TRUE(message.Object().ActiveSelf()) << "left on, transparent";
  } else {
    Frames(6 * 60);  // the money batch goes out after its interval
    bool spent = false;
    // Spending is reported as a negative amount, here -100. Other transactions may be in the same
    // batch, so one match is enough.
    for (const auto& r : kits->Publisher().Recorder().RecordsOf("transaction"))
      spent = spent || (r.args["source"] == "GearUnlock" && r.args["amount"] == -100);
    EXPECT_TRUE(spent);
  }
}

// 100 meets the price exactly, which counts as enough; 90 falls short.
INSTANTIATE_TEST_SUITE_P(Coins, ShopBuyTest, ::testing::Values(90, 100));

// The checks in the loop come before each click, so at "2/3" the car must still not be owned. Only
// the third video, started from that label, gives it.
TEST_F(ShopScreenTest, EachFinishedVideoCountsOneAndTheLastOwnsAndEquipsTheItem) {
  Boot(3, 0, true);
  gui->OpenShop();
  Click("ShopPanel/Grid/car_cyber");
  ASSERT_EQ(Selected(), "car_cyber");
  for (const char* label : {"0/3", "1/3", "2/3"}) {
    SCOPED_TRACE(label);
    EXPECT_EQ(TextOf("ShopPanel/WatchAdButton"), label);
    EXPECT_FALSE(shop->GetShopItem("car_cyber")->IsOwned);
    Click("ShopPanel/WatchAdButton");
    // Two seconds of frames leave room for the one-second video and its reward before the next
    // label is read.
    Frames(120);  // the video runs a second and pays
  }
  const ShopItem& cyber = *shop->GetShopItem("car_cyber");
  EXPECT_TRUE(cyber.IsOwned);
  EXPECT_TRUE(cyber.IsEquipped);
  EXPECT_EQ(manager->CurrentCarId(), "car_cyber");
  // Three videos make one purchase event, sent when the item becomes owned, and its method tells
  // it apart from a purchase with coins.
  EXPECT_EQ(CustomEvents("shopBuyItem"), 1u);
  EXPECT_EQ(PurchaseMethods(), std::vector<std::string>{"watchAd"});
  EXPECT_FALSE(Shown("ShopPanel/BuyButton"));
  EXPECT_FALSE(Shown("ShopPanel/WatchAdButton"));
  EXPECT_TRUE(Shown("ShopPanel/Grid/car_cyber/Selected")) << "its tile shows it equipped";

  // Equipping a car in the shop keeps the view on the shop stage.
  EXPECT_EQ(LiveCamera(), Camera(gameplay::CameraManager::CameraType::Shop));
}

// Whether a video is on offer.
class ShopVideoTapTest : public ShopScreenTest, public ::testing::WithParamInterface<bool> {};

// Tapping the tile is the only click here: for an item that can be had by videos alone, the tap
// itself must request the video. Without one ready the tap only previews, the watch button can't
// be pressed and the count stays at 0.
TEST_P(ShopVideoTapTest, AVideoOnlyTileAsksForItsVideoAtOnceWhenOneIsReady) {
  const bool ready = GetParam();
  Boot(3, 0, ready);
  gui->OpenShop();
  Click("ShopPanel/Grid/car_comet");
  EXPECT_EQ(Selected(), "car_comet") << "previewed either way";
  EXPECT_EQ(AdsCalls("showRewardedVideo"), ready ? 1u : 0u);
  EXPECT_EQ(At("ShopPanel/WatchAdButton").GetComponent<platform::Button>()->Interactable(), ready);
  Frames(120);
  EXPECT_EQ(shop->GetShopItem("car_comet")->AdWatchCount, ready ? 1 : 0);
  EXPECT_EQ(TextOf("ShopPanel/WatchAdButton"), ready ? "1/2" : "0/2");

  // Closing keeps the tab that was active for the screen's next opening.
  ShopFilter* active = panel->ActiveFilter();
  Click("ShopPanel/CloseButton");
  // The panel goes on pointing at the same filter although that filter has been switched off, so
  // the pointer alone doesn't tell whether a tab is active.
  EXPECT_EQ(panel->ActiveFilter(), active);
  EXPECT_FALSE(active->IsActive());
}

INSTANTIATE_TEST_SUITE_P(Videos, ShopVideoTapTest, ::testing::Bool());

TEST_F(ShopScreenTest, TheGridOpensOnTheGiftElseTheEquippedItemElseTheFirstShowableOne) {
  // A cheap question mark heads the super cars; it must not be offered.
  Boot(30, 0, false, {{"shopInventoryData", "car_phantom-100-1"}});
  gui->OpenShop();
  EXPECT_EQ(Selected(), "car_pebble") << "the equipped car";
  Click("ShopPanel/Tabs/Muscle");
  EXPECT_EQ(Selected(), "car_bison") << "the cheapest";
  Click("ShopPanel/Tabs/Super");
  EXPECT_EQ(Selected(), "car_cheetah");
  // This fails only when both are up at once; either one alone is accepted.
  EXPECT_FALSE(Shown("ShopPanel/BuyButton") && Shown("ShopPanel/Grid/car_phantom/MoneyBorder"));
  Click("ShopPanel/Grid/car_phantom");
  EXPECT_EQ(Selected(), "car_cheetah") << "a question mark ignores taps";
  Click("ShopPanel/CloseButton");

  // The gift is a knob while the equipped item shown before was a car, so opening on it must also
  // switch to the gift's own tab.
  manager->SetLastReceivedGift(shop->GetShopItem("gear_tall"));
  gui->OpenShop();
  EXPECT_EQ(Selected(), "gear_tall");
  EXPECT_TRUE(At("ShopPanel/Tabs/KnobTier3").GetComponent<ShopFilter>()->IsActive());
  Click("ShopPanel/CloseButton");
  // Closing clears the gift; otherwise each later opening would go back to it instead of the
  // equipped item.
  EXPECT_EQ(manager->LastReceivedGift(), nullptr);
  gui->OpenShop();
  EXPECT_EQ(Selected(), "car_pebble") << "the gift went with the close";
}

// The player has 5000 coins and a video ready, so only the missing selection can hold back a
// purchase. The handlers are called directly, including the video's reward without a video,
// because each must cope with a null selection by itself.
TEST_F(ShopScreenTest, WithNothingSelectedTheScreenOffersAndTakesNothing) {
  Boot(3, 5000, true);
  gui->OpenShop();
  panel->ElementContainer->ClearItems();
  panel->FilterSelected();  // no tab active now: an empty grid
  panel->ElementContainer->ClearItems();
  // The calls below prove something only if the selection is really gone, so the test stops here
  // when it isn't.
  ASSERT_EQ(panel->Selected(), nullptr);
  panel->BuyClick();
  panel->WatchAdClick();
  panel->WatchAdSuccess();
  Frames(120);
  EXPECT_EQ(manager->CoinCount(), 5000);
  EXPECT_EQ(AdsCalls("showRewardedVideo"), 0u);
  EXPECT_EQ(CustomEvents("shopBuyItem"), 0u);
}

TEST_F(ShopScreenTest, TheMenusShopButtonOpensTheShopAndItsCloseButtonBringsTheMenuBack) {
  Boot(2, 3000);
  // The camera is remembered by pointer, so the check after closing can ask for the very same one.
  const auto* menuCamera = LiveCamera();
  EXPECT_EQ(menuCamera, Camera(gameplay::CameraManager::CameraType::MainMenuCam));
  Frames(90);  // the menu's buttons slide in
  Click("MainMenuPanel/ShopButton");
  EXPECT_TRUE(Shown("ShopPanel"));
  EXPECT_FALSE(Shown("MainMenuPanel"));
  EXPECT_EQ(CustomEvents("shopOpen"), 1u);
  EXPECT_EQ(LiveCamera(), Camera(gameplay::CameraManager::CameraType::Shop));

  // The 3000 coins cover the car at 500 and still leave enough for the wheel bought further down.
  Click("ShopPanel/Grid/car_scout");
  Click("ShopPanel/BuyButton");
  EXPECT_EQ(manager->CurrentCarId(), "car_scout");
  // Two frames give the newly equipped car the chance to pull the camera to itself, which must not
  // happen.
  Frames(2);
  EXPECT_EQ(LiveCamera(), Camera(gameplay::CameraManager::CameraType::Shop))
      << "the new car stays off screen";

  Click("ShopPanel/Tabs/Wheels");
  Click("ShopPanel/Grid/wheel_rally");
  Click("ShopPanel/BuyButton");
  // The wheel image of the game's own interface must change at the purchase, while the shop is
  // still open.
  EXPECT_EQ(gui->WheelImage->Sprite(), shop->GetShopItem("wheel_rally")->Sprite);

  Click("ShopPanel/CloseButton");
  EXPECT_FALSE(Shown("ShopPanel"));
  EXPECT_TRUE(Shown("MainMenuPanel"));
  EXPECT_TRUE(Shown("MainMenuPanel/ShopButton"));
  EXPECT_EQ(CustomEvents("shopClose"), 1u);
  // Closing has to undo both halves of the opening, the panels and the camera, and leave the game
  // state at the main menu.
  EXPECT_EQ(LiveCamera(), menuCamera);
  EXPECT_EQ(manager->GameState(), core::GameState::MainMenu);
}

}  // namespace
}  // namespace ui
