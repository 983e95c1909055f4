/*
 * Checks how queued key and pointer events turn into the per-frame state that the static Input
 * reads return. Most tests queue events on the fixture's input system, step the engine so that the
 * queue is applied, and then read the result. The last two tests need no engine: they cover the
 * key names and what the reads give when no input system exists.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/fixture.h"

namespace platform::test {
namespace {

using InputTest = UiTest;

TEST_F(InputTest, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  input.QueueKey(Key::Left, true);
  EXPECT_FALSE(Input::GetKey(Key::Left)) << "queued input waits for the frame";
  engine.Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::Left));
  EXPECT_TRUE(Input::GetKey(Key::Left));
  // A second press of a key already held must not count as a new one, or held keys would fire
  // again at the window's repeat rate.
  input.QueueKey(Key::Left, true);  // a repeat from the window
  engine.Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::Left));
  EXPECT_TRUE(Input::GetKey(Key::Left));
  input.QueueKey(Key::Left, false);
  engine.Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::Left));
  EXPECT_FALSE(Input::GetKey(Key::Left));
  engine.Step();
  EXPECT_FALSE(Input::GetKeyUp(Key::Left));

  // A tap within one frame is seen both ways.
  input.QueueKey(Key::Z, true);
  // Down and up are kept as separate marks for the frame, so the tap is not lost although the key
  // ends the frame released.
  input.QueueKey(Key::Z, false);
  engine.Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::Z));
  EXPECT_TRUE(Input::GetKeyUp(Key::Z));
  EXPECT_FALSE(Input::GetKey(Key::Z));
  EXPECT_FALSE(Input::GetKeyDown(Key::Up)) << "other keys untouched";
}

TEST_F(InputTest, BlockedInputReleasesWhatIsHeldAndTakesNothingNew) {
  input.QueueKey(Key::Up, true);
  input.QueuePointer(PointerPhase::Down, 2, {100, 200});
  engine.Step();
  ASSERT_TRUE(Input::GetKey(Key::Up));
  ASSERT_EQ(Input::PointerCount(), 1);

  input.QueueKey(Key::Left, true);  // queued before the cover: dropped
  // Blocking acts as a release: what was held gets its normal up on the next step, so nothing
  // stays stuck down behind the cover.
  input.SetBlocked(true);
  input.QueueKey(Key::Right, true);
  input.QueuePointer(PointerPhase::Down, 3, {10, 20});
  engine.Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::Up));
  EXPECT_FALSE(Input::GetKey(Key::Up));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::PointerCount(), 0);
  EXPECT_FALSE(Input::GetKey(Key::Left));
  EXPECT_FALSE(Input::GetKey(Key::Right));

  input.SetBlocked(false);
  input.QueueKey(Key::Right, true);
  engine.Step();
  EXPECT_TRUE(Input::GetKey(Key::Right));
}

TEST_F(InputTest, TouchesActAsTheMouse) {
  input.QueuePointer(PointerPhase::Down, 4, {100, 200});
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::MousePosition(), (Vec2{100, 200}));

  input.QueuePointer(PointerPhase::Down, 5, {300, 400});  // a second finger
  // Button 0 stands for all fingers together: it goes up only when the last one lifts. The
  // position follows the last queued event, even though that finger is the one leaving.
  input.QueuePointer(PointerPhase::Up, 4, {110, 210});
  engine.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "one finger is still down";
  EXPECT_EQ(Input::PointerCount(), 1);
  EXPECT_EQ(Input::MousePosition(), (Vec2{110, 210})) << "the latest pointer event";

  input.QueuePointer(PointerPhase::Up, 5, {300, 400});
  // If this stray release were applied, the mouse position below would read 0, 0.
  input.QueuePointer(PointerPhase::Up, 9, {0, 0});  // never went down: ignored
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::MousePosition(), (Vec2{300, 400}));
}

TEST_F(InputTest, QueuedPointersReachTheInterfaceBeforeTheUpdate) {
  // A component that looks, in its Update, at what the input stage delivered.
  struct Checker : Component {
    explicit Checker(std::vector<std::string>& log) : log(log) {}
    void Update() override {
      // The guard keeps the first step out of the log. In the second step "Update" is written only
      // if the pointer events came earlier in the same frame, so a wrong order would leave it
      // missing.
      if (!log.empty()) log.push_back("Update");
    }
    std::vector<std::string>& log;
  };
  Canvas& canvas = MakeCanvas();
  Box(canvas.Rect(), "button", 0, 0, 100, 100).Object().AddComponent<PointerLog>(log);
  engine.CreateObject("checker").AddComponent<Checker>(log);
  engine.Step();
  input.QueuePointer(PointerPhase::Down, 0, At(0, 0));
  input.QueuePointer(PointerPhase::Up, 0, At(0, 0));
  engine.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"button.Down", "button.Up", "button.Click", "Update"}));
}

TEST(InputKeys, NamesRoundTrip) {
  // The cast relies on the keys being numbered from 0 to kKeyCount - 1 without gaps.
  for (int i = 0; i < kKeyCount; ++i) {
    const Key k = Key(i);
    EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
  }
  // Lookup also takes other spellings than the one KeyName gives: lower case here, and a second
  // name for Enter below.
  EXPECT_EQ(KeyFromName("left"), Key::Left);
  EXPECT_EQ(KeyFromName("Return"), Key::Enter);
  EXPECT_EQ(KeyFromName("7"), Key::Digit7);
  EXPECT_EQ(KeyFromName("LeftShift"), std::nullopt);
  EXPECT_EQ(KeyFromName(""), std::nullopt);
}

TEST(InputWithoutSystem, ReadsReportNothing) {
  // A plain TEST without the fixture, so no input system has been made and the static reads must
  // cope with a null Current.
  EXPECT_EQ(Input::Current(), nullptr);
  EXPECT_FALSE(Input::GetKey(Key::Space));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::MousePosition(), (Vec2{}));
}

}  // namespace
}  // namespace platform::test
