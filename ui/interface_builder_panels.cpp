// The layouts of the four state panels.
#include <cmath>
#include <string>

#include "gameplay/gear_ui_controller.h"
#include "gameplay/player_health_ui_controller.h"
#include "gameplay/steering_wheel.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/claim_scale_behaviour.h"
#include "ui/gameover_panel.h"
#include "ui/gui_manager.h"
#include "ui/interface_builder_parts.h"
#include "ui/level_passed_panel.h"
#include "ui/main_menu_panel.h"
#include "ui/play_panel.h"
#include "ui/repair_panel.h"
#include "ui/retry_button.h"
#include "ui/skip_button.h"

namespace ui::build {

namespace {

using Anchor::Bottom;
using Anchor::BottomLeft;
using Anchor::BottomRight;
using Anchor::Center;
using Anchor::Top;
using Anchor::TopLeft;

// Width of the multiplier row per degree of the arrow's swing.
constexpr float kScalePixelsPerDegree = 7.5f;

// A full-screen panel, hidden until its state comes.
platform::RectTransform& StatePanel(platform::RectTransform& canvas, const std::string& name, bool dim) {
  // The backdrop image is added to the panel's own object, so it needs no extra child, and it lets
  // pointers through. The panel is already inactive when the caller adds its controller and
  // children.
  platform::RectTransform& panel = Stretched(canvas, name);
  if (dim) {
    platform::Image& back = panel.Object().AddComponent<platform::Image>();
    back.SetColor(Colors::Dim);
    back.SetRaycastTarget(false);
  }
  panel.Object().SetActive(false);
  return panel;
}

}  // namespace

// Builds the menu's elements and stores them in the fields of the MainMenuPanel component, which
// gui refers to. Clicks go to gui, not to the menu component.
void BuildMainMenuPanel(platform::RectTransform& canvas, GuiManager& gui) {
  platform::RectTransform& panel = StatePanel(canvas, "MainMenuPanel", false);
  MainMenuPanel& menu = panel.Object().AddComponent<MainMenuPanel>();
  gui.MainMenuPanel = menu;

  // The start area covers the middle of the screen; the side buttons lie over
  // it below the car, so the car on show is never hidden.
  platform::RectTransform& start = Element(panel, "StartButton", Center, {0, -120}, {1080, 1000});
  // The start element has no picture of its own, so the touch area gives its button something that
  // takes pointers without drawing over the car.
  TouchArea(start);
  OnClick(start.Object().AddComponent<platform::Button>(), gui,
          [](GuiManager& g) { g.OnMainMenuStartClicked(); });
  // Lies at -120 - 330 = -450 from the screen's centre, the same spot as the hold-and-move hint
  // below. That hint starts hidden, so the two do not overlap at first.
  menu.TapToStartText = &Label(start, "TapToStartText", "TAP TO START", 86, Center, {0, -330}, {900, 140});

  platform::RectTransform& hold = Element(panel, "HoldMove", Center, {0, -450}, {900, 200});
  Label(hold, "Caption", "HOLD AND MOVE", 60, Center, {0, 80}, {900, 80});
  // The hand's start comes from MainMenuPanel's own constants, so the layout and the code that
  // uses them share one position.
  menu.HoldMoveHand = &Box(hold, "Hand", Center, {MainMenuPanel::kHandStartX, MainMenuPanel::kHandStartY},
                           {90, 90}, Colors::Text);
  menu.HoldMoveContainer = hold.Object();
  hold.Object().SetActive(false);

  menu.LevelText = &Label(panel, "LevelText", "", 96, Top, {0, -300}, {900, 130});

  platform::Button& shop = TextButton(panel, "ShopButton", "SHOP", 52, Center,
                                      {MainMenuPanel::kButtonShownX, -175}, {300, 120}, Colors::Orange);
  OnClick(shop, gui, [](GuiManager& g) { g.ShopOpenClick(); });
  // HugEdge works out the pivot from the width, so it must come after TextButton has set the size.
  // It leaves the anchored x value as it is and changes what that value is measured from.
  HugEdge(RectOf(shop), -1);  // slides in from beyond the left edge at any window shape
  menu.ShopButton = RectOf(shop);
  // Pinned to the shop button's top right corner. With its centre 10 inside and a half size of 28,
  // it sticks out 18 on both sides, and as a child it moves with the button.
  platform::Image& badge = Box(RectOf(shop), "Badge", {1, 1}, {-10, -10}, {56, 56}, Colors::Red);
  Label(RectOf(badge), "Mark", "!", 44, Center, {0, 0}, {56, 56});
  menu.ShopEx = RectOf(badge);

  // Placed 135 below the shop button; both are 120 high, which leaves a gap of 15.
  platform::Button& plate = TextButton(panel, "PlateButton", "PLATE", 52, Center,
                                       {MainMenuPanel::kButtonShownX, -310}, {300, 120}, Colors::Blue);
  OnClick(plate, gui, [](GuiManager& g) { g.OpenPlatePanel(); });
  HugEdge(RectOf(plate), -1);
  menu.PlateButton = RectOf(plate);

  // Car-unlock bar: markers 0-4 stand at its left end, 5-9 at its right end.
  platform::RectTransform& unlock = Element(panel, "CarUnlock", Top, {0, -470}, {760, 90});
  Box(unlock, "Track", Center, {0, 0}, {600, 40}, Colors::Panel);
  // No fill amount is set here; the bar and its percentage text are handed to the menu through
  // CarUnlock.
  platform::Image& fill = Box(unlock, "Fill", Center, {0, 0}, {600, 40}, Colors::Green);
  fill.SetType(platform::ImageType::Filled);
  fill.SetFillMethod(platform::FillMethod::Horizontal);
  menu.CarUnlock.FillBar = fill;
  menu.CarUnlock.FillText = &Label(unlock, "Percent", "0%", 36, Center, {0, -60}, {300, 50});
  // Markers of one side share a single position, so showing two of the same side would stack them.
  // At 340 from the centre and 70 wide, they begin 5 beyond the ends of the 600-wide track.
  for (int i = 0; i < 10; ++i) {
    const bool left = i < CarUnlockBar::kSecondMarkerOffset;
    platform::Image& marker = Box(unlock, "Marker" + std::to_string(i), Center, {left ? -340.0f : 340.0f, 0},
                                  {70, 70}, left ? Colors::Grey : Colors::Gold);
    marker.Object().SetActive(false);
    // Pushed in loop order, so the index in Markers equals the number in the object's name.
    menu.CarUnlock.Markers.push_back(marker);
  }
  menu.CarUnlock.Parent = unlock.Object();
  unlock.Object().SetActive(false);

  // The repair-and-upgrade panel, shown while the remote repair switch is on.
  platform::RectTransform& repair = Element(panel, "RepairPanel", Bottom, {0, 330}, {900, 260});
  // BuildRepairContent must run first and set m_RepairButton, because the next line follows that
  // reference without a check.
  RepairPanel& repairPanel = BuildRepairContent(repair, gui, {0, -20}, {0, 95});
  menu.m_RepairButton = repairPanel.m_RepairButton->GetComponent<platform::RectTransform>();
  menu.m_RepairPanel = repair.Object();
  repair.Object().SetActive(false);
}

// Builds the driving controls and displays. Some references go to the PlayPanel component, others
// to gui, and the health bar and gear lever keep their parts in their own controllers.
void BuildPlayPanel(platform::RectTransform& canvas, GuiManager& gui) {
  platform::RectTransform& panel = StatePanel(canvas, "PlayPanel", false);
  PlayPanel& play = panel.Object().AddComponent<PlayPanel>();
  gui.PlayPanel = play;

  platform::Image& progress = Box(panel, "ProgressBar", Top, {0, -40}, {700, 20}, Colors::Green);
  progress.SetType(platform::ImageType::Filled);
  progress.Object().SetActive(false);
  play.ProgressBar = progress;

  // Health bar at the top; its controller hides it while the remote switch is off.
  platform::Image& health = Box(panel, "HealthBar", Top, {0, -110}, {600, 50}, Colors::Panel);
  platform::Image& healthFill = Box(RectOf(health), "Fill", Center, {0, 0}, {580, 34}, Colors::Green);
  healthFill.SetType(platform::ImageType::Filled);
  healthFill.SetFillMethod(platform::FillMethod::Horizontal);
  platform::Text& healthText = Label(RectOf(health), "Text", "", 30, Center, {0, 0}, {580, 40});
  // The controller sits on the bar's root and gets the fill and text as pointers. Both are
  // children of that root, so they show and hide with it.
  health.Object().AddComponent<gameplay::PlayerHealthUIController>().SetParts(&healthFill, &healthText);

  play.LevelText = &Label(panel, "LevelText", "", 64, Top, {0, -200}, {700, 90});

  // Starts at the hidden x, so the button is active but out of view until something moves it to a
  // shown position.
  platform::Button& skip = TextButton(panel, "SkipButton", "SKIP", 52, Center,
                                      {SkipLevelButton::kHiddenX, 250}, {250, 130}, Colors::Orange);
  HugEdge(RectOf(skip), +1);  // hidden beyond the right edge at any window shape
  // The component shares the button's object, and the click goes straight to it without passing
  // through gui.
  SkipLevelButton& skipper = skip.Object().AddComponent<SkipLevelButton>();
  OnClick(skip, skipper, [](SkipLevelButton& s) { s.SkipClick(); });
  play.SkipLevelButton = skipper;

  // The wheel turns about the centre of its area (the area's origin).
  platform::RectTransform& wheelArea = Element(panel, "WheelArea", BottomRight, {-260, 320}, {440, 440});
  // The wheel image takes pointers. The spoke and the red top mark are its children, so they turn
  // with it, and they let touches through to the wheel.
  platform::Image& wheel =
      Box(wheelArea, "SteeringWheel", Center, {0, 0}, {400, 400}, {0.2f, 0.22f, 0.27f, 1}, true);
  Box(RectOf(wheel), "Spoke", Center, {0, 0}, {360, 44}, Colors::Grey);
  Box(RectOf(wheel), "Top", Center, {0, 170}, {44, 60}, Colors::Red);
  wheel.Object().AddComponent<gameplay::SteeringWheel>();
  gui.WheelImage = wheel;

  // Gear lever: drive up, reverse down.
  platform::Image& lever = Box(panel, "GearLever", BottomLeft, {170, 320}, {170, 380}, Colors::Panel, true);
  platform::RectTransform& leverRect = RectOf(lever);
  // The two targets are bare elements without a picture and serve as positions for the knob. With
  // the knob's half height of 60, its far edge reaches 110 + 60 = 170, inside the lever's half
  // height of 190.
  platform::RectTransform& dTarget = Element(leverRect, "DTarget", Center, {0, 110}, {10, 10});
  platform::RectTransform& rTarget = Element(leverRect, "RTarget", Center, {0, -110}, {10, 10});
  // The knob starts exactly on the D target with the caption "D", so picture and text agree at the
  // start. Change its position and DTarget's together.
  platform::Image& knob = Box(leverRect, "Shift", Center, {0, 110}, {140, 120}, Colors::Grey, true);
  platform::Text& gearText = Label(RectOf(knob), "GearText", "D", 64, Center, {0, 0}, {140, 120});
  lever.Object().AddComponent<gameplay::GearUIController>().SetParts(&RectOf(knob), &dTarget, &rTarget,
                                                                     &gearText);
  // This is the moving knob, not the lever's background.
  gui.GearImage = knob;
  BuildGuidance(panel, gui);
}

// Builds the game-over screen. Continue and retry call the GameoverPanel component, while the
// level text is stored in gui instead.
void BuildGameoverPanel(platform::RectTransform& canvas, GuiManager& gui) {
  platform::RectTransform& panel = StatePanel(canvas, "GameoverPanel", true);
  GameoverPanel& over = panel.Object().AddComponent<GameoverPanel>();
  gui.GameoverPanel = over;

  platform::Image& glow = Box(panel, "Glow", Center, {0, 250}, {700, 700}, {1, 0.4f, 0.3f, 0.12f});
  over.m_Glow = RectOf(glow);
  gui.LevelText = &Label(panel, "LevelText", "", 80, Top, {0, -320}, {900, 120});

  // The fail texts and the repair panel below share the centre {0, 250} and would overlap if both
  // were shown. The fail texts start active and the repair panel hidden.
  platform::RectTransform& fail = Element(panel, "FailPanel", Center, {0, 250}, {900, 300});
  Label(fail, "Title", "WRECKED!", 120, Center, {0, 40}, {900, 160});
  Label(fail, "Hint", "YOUR CAR IS OUT OF HEALTH", 40, Center, {0, -90}, {900, 60});
  over.m_OldFailPanel = fail.Object();

  // The repair-and-upgrade panel with the damaged car, shown while the remote repair switch is on.
  platform::RectTransform& repair = Element(panel, "RepairPanel", Center, {0, 250}, {900, 400});
  BuildGameoverCarView(repair, {0, 80});
  // The buttons and the bar are placed below the car view, which sits at y 80. The returned
  // RepairPanel is not needed here, since GameoverPanel refers to the element's object instead.
  BuildRepairContent(repair, gui, {0, -260}, {0, -150});
  repair.Object().SetActive(false);
  over.m_RepairPanel = repair.Object();

  platform::Button& resume =
      TextButton(panel, "ContinueButton", "CONTINUE", 60, Center, {0, -250}, {520, 170}, Colors::Green);
  Label(RectOf(resume), "AdIcon", "AD", 28, {1, 1}, {-30, -26}, {60, 40});
  OnClick(resume, over, [](GameoverPanel& p) { p.Continue(); });
  over.m_ContinueButton = resume;

  platform::Button& retry =
      TextButton(panel, "RetryButton", "RETRY", 52, Center, {0, -480}, {400, 130}, Colors::Grey);
  OnClick(retry, over, [](GameoverPanel& p) { p.ReStart(); });
  over.m_RetryButton = retry;
}

// Builds the level-passed screen around three components that refer to one another:
// LevelPassedPanel on the root, MainLevelPassedPanel on the main sub-panel and ClaimScaleBehaviour
// on the claim. The extra and chest sub-panels are created empty and hidden here; BuildChestPanel
// has to run afterwards to fill the chest.
void BuildLevelPassedPanel(platform::RectTransform& canvas, GuiManager& gui) {
  platform::RectTransform& panel = StatePanel(canvas, "LevelPassedPanel", true);
  LevelPassedPanel& passed = panel.Object().AddComponent<LevelPassedPanel>();
  gui.LevelPassedPanel = passed;
  // The sprite lists go in pairs: a name and its "_closed" form stand at the same index. Add or
  // reorder entries in both lists together.
  passed.m_BonusSprites = {"bonus_vip", "bonus_truck"};
  passed.m_BonusSpritesBackGround = {"bonus_vip_closed", "bonus_truck_closed"};
  passed.m_CarSprites = {"car_basic", "car_muscle", "car_super"};
  passed.m_CarSpritesBackGround = {"car_basic_closed", "car_muscle_closed", "car_super_closed"};
  passed.ChestItem.ChestIcon = "chest";
  passed.ChestItem.ChestBWIcon = "chest_closed";

  platform::Image& rays = Box(panel, "Rays", Center, {0, 330}, {760, 760}, {1, 0.9f, 0.4f, 0.1f});
  passed.m_Glow2 = RectOf(rays);
  passed.LevelCompletedText = &Label(panel, "LevelCompletedText", "", 76, Top, {0, -260}, {1000, 120});

  // --- Main sub-panel ---
  platform::RectTransform& mainRect = Stretched(panel, "Main");
  MainLevelPassedPanel& main = mainRect.Object().AddComponent<MainLevelPassedPanel>();
  // The two panels refer to each other, so both components must exist before these two lines.
  main.m_LevelPassedPanel = passed;
  passed.m_MainMenuPanel = main;

  platform::RectTransform& progress = Element(mainRect, "Progress", Center, {0, 330}, {600, 600});
  platform::Image& glow = Box(progress, "Glow", Center, {0, 0}, {640, 640}, {1, 0.85f, 0.3f, 0.35f});
  glow.Object().SetActive(false);
  main.Glow = glow.Object();
  main.CarBackGround = Box(progress, "Back", Center, {0, 0}, {450, 450}, Colors::Grey);
  // Same size and place as the grey back, so the gold covers it from the bottom up as the amount
  // grows.
  platform::Image& fill = Box(progress, "Fill", Center, {0, 0}, {450, 450}, Colors::Gold);
  fill.SetType(platform::ImageType::Filled);
  fill.SetFillMethod(platform::FillMethod::Vertical);
  fill.SetFillOrigin(platform::FillOrigin::Bottom);
  main.CarProgress = fill;
  main.ChestPercentageText = &Label(progress, "Percent", "%0", 56, Center, {0, -270}, {300, 70});
  main.ChestProgressParent = progress.Object();

  // The claim: child 0 the scale with its arrow, child 1 the multiplied amount.
  platform::RectTransform& claimRect = Element(mainRect, "Claim", Center, {0, -110}, {900, 240});
  ClaimScaleBehaviour& claim = claimRect.Object().AddComponent<ClaimScaleBehaviour>();
  main.ClaimParent = claimRect.Object();
  claim.m_LevelPassedPanel = passed;
  // These are the borders of the segments, so there must be one more entry than in m_Multipliers:
  // segment i runs from entry i to entry i + 1. Six borders give five segments of 24 degrees, and
  // the loop below reads past the end if the list is shorter.
  claim.m_Degrees = {-60, -36, -12, 12, 36, 60};
  claim.m_Multipliers = {2, 3, 5, 3, 2};
  // Gives 0.6 at both ends and 0.6 + 1.2 = 1.8 in the middle, at t = 0.5. The clamp keeps the sine
  // from going negative when t is outside 0 to 1.
  claim.m_AnimationCurve = [](float t) {
    // Quicker in the middle, so the big multiplier is hard to hit.
    return 0.6f + 1.2f * std::sin(3.14159265f * std::clamp(t, 0.0f, 1.0f));
  };
  // Created before MultipliedText so that it becomes child 0 of the claim; a new child put in
  // before or between them would shift the indices.
  platform::RectTransform& scale = Element(claimRect, "Scale", Center, {0, 40}, {900, 160});
  for (size_t i = 0; i < claim.m_Multipliers.size(); ++i) {
    // Each segment stands where the arrow points over its range of angles;
    // positive angles turn the arrow left, so the first segment is on the right.
    const float middle = (claim.m_Degrees[i] + claim.m_Degrees[i + 1]) / 2;
    // The middles -48, -24, 0, 24 and 48 give x 360, 180, 0, -180 and -360. Segments are 170 wide,
    // so 10 units stay free between neighbours; a change of the degrees or the scale factor needs
    // a matching width.
    const float x = -middle * kScalePixelsPerDegree;
    platform::Image& segment =
        Box(scale, "Segment" + std::to_string(i), Center, {x, 0}, {170, 110}, platform::Color::White());
    // The label's default colour is white and would vanish on the white segment, so it is set to a
    // dark one.
    Label(RectOf(segment), "Label", "x" + std::to_string(claim.m_Multipliers[i]), 48, Center, {0, 0},
          {170, 110})
        .SetColor({0.1f, 0.12f, 0.2f, 1});
    // Images are added in the order of m_Multipliers, so one index serves both lists.
    claim.m_MultiplierImages.push_back(segment);
  }
  // The arrow pivots below the scale; positive angles turn it to the left.
  platform::RectTransform& pivot = Element(scale, "ArrowPivot", Center, {0, -360}, {10, 10});
  // The arrow is a child of the pivot, so turning the pivot swings it. Its centre is 330 above the
  // pivot and its half length 100, so upright it ends at -360 + 430 = 70 above the scale's centre,
  // over the middle segment.
  platform::Image& arrow = Box(pivot, "Arrow", Center, {0, 330}, {20, 200}, Colors::Red);
  claim.m_ArrowParent = pivot;
  claim.m_ScaleObjects.push_back(arrow.Object());
  claim.m_MultipliedText = &Label(claimRect, "MultipliedText", "", 64, Center, {0, -80}, {600, 80});

  platform::RectTransform& extra = Stretched(panel, "Extra");
  extra.Object().SetActive(false);
  platform::RectTransform& chest = Stretched(panel, "Chest");
  chest.Object().SetActive(false);
  // The order is main, extra, chest; keep it when adding a sub-panel.
  passed.m_Panels = {mainRect.Object(), extra.Object(), chest.Object()};

  // The claim, get, replay and hint stand on the panel's bottom edge, which
  // ends above the banner strip while it shows.
  platform::Button& multiply =
      TextButton(panel, "ClaimButton", "", 56, Bottom, {0, 500}, {560, 170}, Colors::Green);
  // The caption is looked up while it is the button's sole text. The ad icon added below brings a
  // second one, so keep this order.
  platform::Text& caption = *multiply.GetComponentInChildren<platform::Text>(true);
  caption.SetText("CLAIM");
  platform::Image& adIcon = Box(RectOf(multiply), "AdIcon", {1, 1}, {-34, -30}, {56, 44}, Colors::Orange);
  Label(RectOf(adIcon), "Text", "AD", 26, Center, {0, 0}, {56, 44});
  // The button is a child of the panel, outside the claim element, so hiding the claim does not
  // hide it. Its click still goes to the claim's component.
  OnClick(multiply, claim, [](ClaimScaleBehaviour& c) { c.Claim(); });
  claim.m_ClaimButton = multiply;
  claim.m_ClaimText = caption;
  // Holds the button's own background and the ad icon's image, so both must exist by now.
  claim.m_UIImages = {multiply.GetComponent<platform::Image>(), &adIcon};
  // Joins the arrow added earlier. The icon is made with the button, which is why the list is
  // filled in two places.
  claim.m_ScaleObjects.push_back(adIcon.Object());

  platform::Button& get = TextButton(panel, "GetButton", "", 48, Bottom, {0, 320}, {420, 120}, Colors::Panel);
  // The caption starts empty, and the claim component keeps the text to fill it in. The button
  // itself starts hidden.
  claim.m_GetText = get.GetComponentInChildren<platform::Text>(true);
  OnClick(get, claim, [](ClaimScaleBehaviour& c) { c.Get(); });
  claim.m_GetButton = get.Object();
  get.Object().SetActive(false);

  platform::Button& retry =
      TextButton(panel, "RetryButton", "REPLAY", 36, Bottom, {0, 170}, {260, 100}, Colors::Grey);
  // No click is connected here; the RetryButton component sits on the same object as the button.
  retry.Object().AddComponent<RetryButton>();

  platform::Text& hint = Label(panel, "NextHint", "COLLECT YOUR COINS", 40, Bottom, {0, 60}, {800, 70});
  // Despite the field's name this is a label's rectangle, and Label turns pointers off, so it
  // takes no touches itself.
  passed.TapToNextLevelButton = RectOf(hint);

  // Has the same centre as the claim element, {0, -110}. It starts hidden, and gui keeps its
  // rectangle.
  platform::Image& coin = Box(panel, "CoinIcon", Center, {0, -110}, {70, 70}, Colors::Gold);
  coin.Object().SetActive(false);
  gui.m_MoneyIcon = RectOf(coin);
}

}  // namespace ui::build
