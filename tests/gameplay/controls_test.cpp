/*
 * Drives the steering wheel, the gear lever and the keyboard through their public input calls and
 * checks the angle, the gear and the events they publish. Wheel tests build a bare engine with one
 * wheel, while lever and keyboard tests boot a whole level through DrivingTest. Seen counters
 * subscribe to the message bus, so the bus has to be reset before they are constructed. Time moves
 * only when the engine is stepped, at 60 frames a second, which lets spring-back and key steering
 * be checked by counting frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "driving_fixture.h"
#include "gameplay/gear_controller.h"
#include "gameplay/gear_ui_controller.h"
#include "gameplay/keyboard_input_controller.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gameplay::testing {
namespace {

using platform::Vec2;

// A point on the unit circle around the wheel's centre, degrees counter-clockwise.
Vec2 At(float degrees) { return {std::cos(degrees * platform::kDeg2Rad), std::sin(degrees * platform::kDeg2Rad)}; }

// Clears the bus before the members that subscribe are made.
struct FreshBus {
  // Must stay a base class of the fixture: C++ constructs bases before members, so the reset
  // cannot wipe out the subscriptions of the Seen members.
  FreshBus() {
    core::MessageBus::ResetForTests();
    SteeringWheel::ResetForTests();
  }
};

class WheelTest : public ::testing::Test, protected FreshBus {
 protected:
  // The one step lets the wheel go through its first frame before a test touches it.
  void SetUp() override {
    wheel = &engine.CreateObject("Wheel").AddComponent<SteeringWheel>();
    engine.Step();
  }
  void TearDown() override {
    core::MessageBus::ResetForTests();
    platform::Time::Reset();
  }
  // Presses at 0 degrees and drags clockwise through `steps` points `step` apart.
  void TurnClockwise(int steps, float step = 35) {
    wheel->PressAt(At(0));
    // Runs from 0 to steps inclusive, which makes steps + 1 drags. The first one repeats the press
    // point and turns nothing.
    for (int i = 0; i <= steps; ++i) wheel->DragTo(At(-step * float(i)));
  }

  platform::Engine engine;
  SteeringWheel* wheel = nullptr;
  Seen<core::OnInputStarted> started;
  Seen<core::OnInputFinished> finished;
};

TEST_F(WheelTest, DragTurnsByTheSweptAngleAndClampsAtOneAndAHalfTurns) {
  // With steps of 35 degrees, 3 steps sweep 105 and lose one crossing, which gives 70. 11 steps
  // sweep 385 and lose two, giving 315, and the 12th adds 35 again. 40 steps sweep 1400 and lose
  // four, which leaves 1260, far past the clamp at 540.
  struct Case {
    int steps;
    float expected;
  } cases[] = {
      // The first drag only records the direction, and the first clockwise
      // step crosses the direction of the press: that step is lost.
      {1, 0},
      {3, 70},
      {10, 315},
      {11, 315},  // and so is each later crossing
      {12, 350},
      {40, 540},
  };
  for (const Case& c : cases) {
    wheel->SetAngle(0);
    TurnClockwise(c.steps);
    EXPECT_FLOAT_EQ(wheel->Angle(), c.expected) << c.steps << " steps";
    wheel->Release();
  }
  // The last case left the wheel at 540, and no frame has been stepped since its release, so it
  // has not begun to spring back.
  EXPECT_FLOAT_EQ(wheel->AngleNormalized(), 1);
  // Turning back acts at once from the clamp.
  wheel->PressAt(At(0));
  wheel->DragTo(At(0));
  wheel->DragTo(At(45));
  // The clamp stores no overshoot: 45 degrees back from 540 is 495, however far the hand went past
  // the end.
  EXPECT_FLOAT_EQ(wheel->Angle(), 495);
  wheel->PressAt(At(0));
  // From 495 to the other clamp at -540 is 1035 degrees. The loop makes 71 sweeps of 35, or 2485
  // degrees, so the crossings it loses do not matter.
  for (float a = 10; a < 2500; a += 35) wheel->DragTo(At(a));  // counter-clockwise
  EXPECT_FLOAT_EQ(wheel->AngleNormalized(), -1);
  // Six presses from the table and two made by hand. A press counts even when the one before it
  // was not released.
  EXPECT_EQ(started.count, 8);
}

TEST_F(WheelTest, ReleasedWheelSpringsBackAndSnapsInsideTenDegrees) {
  // Spring-back runs at 50 degrees a second, so one frame takes off 50/60 of a degree and 60
  // frames bring 300 down to 250. At 10 or less the next frame snaps to 0, while 10.5 first makes
  // an ordinary step to about 9.67.
  struct Case {
    float from;
    int frames;
    float expected;
  } cases[] = {
      {10, 1, 0}, {-10, 1, 0}, {10.5f, 1, 10.5f - 50.0f / 60}, {300, 60, 250}, {-300, 60, -250},
  };
  for (const Case& c : cases) {
    wheel->SetIsEditing(false);
    wheel->SetAngle(c.from);
    engine.RunFrames(c.frames);
    EXPECT_NEAR(wheel->Angle(), c.expected, 0.05f) << "from " << c.from << " after " << c.frames;
  }
  // 300 degrees: within 10 after 5.8 s, straight the frame after.
  wheel->SetAngle(300);
  int frames = 0;
  // The frame limit ends the loop if the wheel stops moving, and the frame count below then
  // reports it.
  while (wheel->Angle() > 10 && frames < 1000) {
    engine.Step();
    ++frames;
  }
  // From 300 to 10 at 50 degrees a second takes 5.8 s, or 348 frames. One frame of slack covers
  // summed float rounding.
  EXPECT_NEAR(frames, 348, 1);
  // The step that passes 10 is a normal one of about 0.83 degrees and does not snap; the snap
  // belongs to the following frame.
  EXPECT_GT(wheel->Angle(), 9);
  engine.Step();
  EXPECT_EQ(wheel->Angle(), 0);

  wheel->SetAngle(200);
  wheel->SetIsEditing(true);
  engine.RunFrames(10);
  EXPECT_FLOAT_EQ(wheel->Angle(), 200) << "no spring-back while held";
}

TEST_F(WheelTest, DisabledWheelFreezesButAReleaseStillEndsItsOwnHold) {
  // The first drag only records a direction, so the turn is from 170 to 80, which is 90 degrees.
  // Both points keep away from the direction of the press, where a step would be lost.
  wheel->PressAt(At(0));
  wheel->DragTo(At(170));
  wheel->DragTo(At(80));
  ASSERT_FLOAT_EQ(wheel->Angle(), 90);
  wheel->SetIsInputDisabled(true);
  wheel->Release();
  EXPECT_EQ(finished.count, 1) << "the accelerator never stays held on a frozen wheel";
  EXPECT_FALSE(wheel->IsEditing());
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(wheel->Angle(), 90) << "frozen: no spring-back";

  wheel->Release();  // no hold open: nothing to end
  wheel->PressAt(At(0));
  EXPECT_EQ(finished.count, 1);
  EXPECT_EQ(started.count, 1) << "presses are ignored while disabled";
  wheel->SetIsInputDisabled(false);
  // Half a second of spring-back is worth about 25 degrees, so the freeze has to have ended for
  // the angle to drop.
  engine.RunFrames(30);
  EXPECT_LT(wheel->Angle(), 90);
}

TEST_F(WheelTest, LevelEndStraightensTheWheel) {
  wheel->SetAngle(-250);
  // The angle is read without stepping the engine, so the wheel must straighten inside the event
  // handler and not by springing back.
  core::MessageBus::Publish(core::OnLevelFinished(false));
  EXPECT_EQ(wheel->Angle(), 0);
}

// Uses no fixture, so it resets the bus itself, before the counter subscribes and again at the
// end.
TEST(GearControllerTest, SwitchAlwaysAnnouncesSetOnlyOnAChange) {
  core::MessageBus::ResetForTests();
  platform::Engine engine;
  Seen<core::OnGearChanged> changes;
  auto& gear = engine.CreateObject("Gear").AddComponent<GearController>();
  EXPECT_EQ(gear.CurrentGear(), EGear::D);
  gear.SetGear(EGear::D);
  EXPECT_EQ(changes.count, 0);
  gear.SwitchGear();
  EXPECT_EQ(gear.CurrentGear(), EGear::R);
  gear.SwitchGear();
  gear.SetGear(EGear::None);
  gear.SwitchGear();
  EXPECT_EQ(gear.CurrentGear(), EGear::D) << "None switches to D";
  // Three switches and the set to None. The first SetGear asked for the gear already in use and
  // announced nothing.
  EXPECT_EQ(changes.count, 4);
  core::MessageBus::ResetForTests();
}

class LeverTest : public DrivingTest {};

TEST_F(LeverTest, TapTogglesAndDragsPickTheirGear) {
  Boot();
  GearController& gear = *playerCar().GetGearController();
  // No parts are attached here: picking a gear must work for a lever without a knob or label.
  auto& lever = engine.CreateObject("Lever").AddComponent<GearUIController>();
  Seen<core::OnGearChanged> changes;
  struct Case {
    EGear before;
    Vec2 move;  // screen pixels, y down
    EGear after;
    int announced;
  } cases[] = {
      {EGear::D, {0.05f, 0}, EGear::R, 1},  // a tap
      {EGear::R, {0, 0}, EGear::D, 1},
      {EGear::D, {0, 30}, EGear::R, 1},  // dragged down
      {EGear::R, {0, 30}, EGear::R, 0},
      {EGear::D, {0, -30}, EGear::D, 0},  // dragged up, already in D
      {EGear::R, {0, -30}, EGear::D, 1},
      {EGear::R, {30, 0}, EGear::R, 0},  // sideways does nothing
  };
  for (const Case& c : cases) {
    gear.SetGear(c.before);
    // Cleared after SetGear, because setting up the case may itself announce a change.
    changes.count = 0;
    lever.PressAt({100, 100});
    // The gear is decided on release from the offset to the press point. Downward is positive
    // here, so +30 picks R and -30 picks D, while 0.05 pixels still counts as a tap and toggles.
    lever.ReleaseAt(Vec2{100, 100} + c.move);
    EXPECT_EQ(gear.CurrentGear(), c.after) << c.move.x << "," << c.move.y;
    EXPECT_EQ(changes.count, c.announced) << c.move.x << "," << c.move.y;
  }
}

TEST_F(LeverTest, KnobAndLabelFollowTheGearAndALevelLoadShowsDrive) {
  Boot();
  platform::RectTransform& root = platform::CreateUiObject(engine, "Lever");
  platform::RectTransform& knob = platform::CreateUiObject(root, "Knob");
  platform::RectTransform& d = platform::CreateUiObject(root, "D");
  // UI positions grow upward, unlike the screen pixels of a drag: D stands at +40 above R at -40,
  // so dragging down moves towards R.
  d.SetAnchoredPosition({0, 40});
  platform::RectTransform& r = platform::CreateUiObject(root, "R");
  r.SetAnchoredPosition({0, -40});
  auto& label = platform::CreateUiObject(root, "Label").Object().AddComponent<platform::Text>();
  // The parts are handed over while the object is being set up, so the lever has them before its
  // first frame.
  platform::GameObject& leverObject = engine.Instantiate("LeverModel", [&](platform::GameObject& o) {
    o.AddComponent<GearUIController>().SetParts(&knob, &d, &r, &label);
  });
  auto& lever = *leverObject.GetComponent<GearUIController>();
  engine.Step();
  playerCar().GetGearController()->SetGear(EGear::R);
  engine.RunFrames(40);
  EXPECT_NEAR(knob.AnchoredPosition().y, -40, 1e-3f);
  EXPECT_EQ(label.GetText(), "R");
  EXPECT_EQ(label.Color(), lever._gearRColor);

  gm->LevelLoaded.Invoke();  // a new level: drive again, without an event
  // Three frames are far fewer than the forty allowed for the gear change above, so the knob has
  // to be back at D almost at once after a load.
  engine.RunFrames(3);
  EXPECT_NEAR(knob.AnchoredPosition().y, 40, 1e-3f);
  EXPECT_EQ(label.GetText(), "D");
}

TEST_F(LeverTest, KeyboardDrivesTheSameControlsWhateverTheWheelSays) {
  Boot();
  platform::Input input(engine);
  Seen<core::OnInputStarted> started;
  Seen<core::OnInputFinished> finished;
  wheel->SetIsInputDisabled(true);  // the keyboard does not ask
  wheel->SetIsInputDisabled(false);
  input.QueueKey(platform::Key::Z, true);
  input.QueueKey(platform::Key::Up, true);
  input.QueueKey(platform::Key::Left, true);
  // One step handles the three queued keys: Z switches D to R, and Up and Left together report a
  // single start.
  engine.Step();
  EXPECT_EQ(playerCar().GetGearController()->CurrentGear(), EGear::R);
  EXPECT_EQ(started.count, 1);
  // With the step above this makes 60 frames, one second of turning left, hence -200.
  engine.RunFrames(59);
  EXPECT_NEAR(wheel->Angle(), -200, 0.5f) << "200 degrees a second";
  EXPECT_TRUE(wheel->IsEditing());
  input.QueueKey(platform::Key::Left, false);
  input.QueueKey(platform::Key::Up, false);
  engine.Step();
  EXPECT_FALSE(wheel->IsEditing());
  EXPECT_EQ(finished.count, 1);
}

}  // namespace
}  // namespace gameplay::testing
