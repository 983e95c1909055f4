// The play screen's guidance: the parking display and the tutorial hints.
#include "gameplay/car_lights_controller.h"
#include "gameplay/parking_percentage_ui_controller.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/gui_manager.h"
#include "ui/interface_builder_parts.h"

namespace ui::build {

namespace {
using Anchor::BottomLeft;
using Anchor::BottomRight;
using Anchor::Center;

}  // namespace

// Adds its elements under the play panel and hands the references to gui and the parking
// controller. The parking display, brake hints, finger and gear overlay start hidden, while the
// mirror is left active.
void BuildGuidance(platform::RectTransform& panel, GuiManager& gui) {
  // Parking display: the percentage over a fill, three stars above it.
  platform::RectTransform& parking = Element(panel, "ParkingPercentage", Center, {0, 420}, {520, 240});
  Box(parking, "Back", Center, {0, -40}, {460, 60}, Colors::Panel);
  // The fill is 440 by 44 inside a 460 by 60 back, so a rim of 10 units at the sides and 8 above
  // and below stays visible. Its amount starts at 0 to agree with the "0%" text.
  platform::Image& fill = Box(parking, "Fill", Center, {0, -40}, {440, 44}, Colors::Green);
  fill.SetType(platform::ImageType::Filled);
  fill.SetFillMethod(platform::FillMethod::Horizontal);
  fill.SetFillAmount(0);
  platform::Text& text = Label(parking, "Text", "0%", 64, Center, {0, -40}, {440, 70});
  platform::GameObject* stars[3] = {};
  // Stars stand at x -130, 0 and 130, named Star1 to Star3. Each is hidden on its own, so showing
  // the display does not reveal them.
  for (int i = 0; i < 3; ++i) {
    platform::Image& star = Box(parking, "Star" + std::to_string(i + 1), Center,
                                {-130.0f + 130.0f * float(i), 60}, {90, 90}, Colors::Gold);
    star.Object().SetActive(false);
    stars[i] = &star.Object();
  }
  parking.Object().SetActive(false);
  // The controller sits on the panel, not on the display it is given, so hiding the display leaves
  // the controller's own object active.
  auto& display = panel.Object().AddComponent<gameplay::ParkingPercentageUIController>();
  display.SetParts(&parking.Object(), &text, stars[0], stars[1], stars[2], &fill);
  gui.ParkingPercentageUI = display;

  // Rear mirror: the mirror camera's picture, shown in reverse.
  platform::RectTransform& mirror = Element(panel, "RearMirror", Anchor::Top, {0, -330}, {560, 200});
  platform::RectTransform& view = platform::CreateUiObject(mirror, "View");
  view.SetSizeDelta({560, 200});
  auto& picture = view.Object().AddComponent<platform::RawImage>();
  picture.SetTexture("RearMirror");
  picture.SetRaycastTarget(false);
  mirror.Object().AddComponent<gameplay::RearMirrorController>();

  // Brake tutorial: "hold the wheel" with a finger on it, and the brake hint.
  platform::RectTransform& accelerate =
      Element(panel, "AccelerateHint", BottomRight, {-260, 640}, {700, 160});
  // The hint's centre is 260 from the right edge, so a centred label 700 wide would run 90 past
  // it. The shift of -120 brings its right end to 30 inside.
  Label(accelerate, "Text", "HOLD THE WHEEL TO DRIVE", 48, Center, {-120, 0}, {700, 80});
  // The finger has the same anchor and position as the wheel area in BuildPlayPanel, so move both
  // together. It is a child of the panel, not of the hint, and therefore needs its own hiding and
  // its own reference in gui.
  platform::Image& finger = Box(panel, "Finger", BottomRight, {-260, 320}, {110, 110}, Colors::Text);
  finger.Object().SetActive(false);
  accelerate.Object().SetActive(false);
  platform::RectTransform& brake = Element(panel, "BrakeHint", Center, {0, 200}, {900, 200});
  Box(brake, "Back", Center, {0, 0}, {900, 200}, Colors::Dim);
  Label(brake, "Text", "LET GO OF THE WHEEL TO BRAKE", 52, Center, {0, 0}, {880, 120});
  brake.Object().SetActive(false);
  gui.BrakeTutorialAccelerate = accelerate.Object();
  gui.BrakeTutorialFinger = RectOf(finger);
  gui.BrakeTutorialBrake = brake.Object();

  // Gear tutorial: the overlay with a hand over the lever.
  platform::RectTransform& gear = Element(panel, "GearTutorial", BottomLeft, {170, 700}, {400, 200});
  Label(gear, "Text", "TAP TO CHANGE GEAR", 44, Center, {60, 60}, {500, 70});
  // The hand is a child of the overlay, so it shows and hides with it. Its centre lies at 700 -
  // 120 = 580 from the bottom, just above the lever, whose top is at 320 + 190 = 510.
  platform::Image& hand = Box(gear, "Hand", Center, {0, -120}, {90, 90}, Colors::Text);
  gear.Object().SetActive(false);
  gui.TutorialUI = gear.Object();
  gui.TutorialHand = RectOf(hand);
}

}  // namespace ui::build
