/*
 * Drives images, callback lists, toggles and text fields through the engine and checks both their
 * state and the calls their listeners receive. Pointer and key input is queued and then handled by
 * stepping the engine, so a result is read only after a step. The listeners append to a list,
 * which lets one comparison check the calls, their order and the absence of extra ones. The text
 * field tests share one fixture that builds the field and records its submit and end events.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/callbacks.h"
#include "platform/ui/draw.h"
#include "platform/ui/input_field.h"
#include "tests/platform/ui/fixture.h"

namespace platform::test {
namespace {

using UiWidgetsTest = UiTest;

TEST_F(UiWidgetsTest, FillAmountsAreClampedAndAnEmptyFillIsNotDrawn) {
  Canvas& canvas = MakeCanvas();
  Image& bar = *Box(canvas.Rect(), "bar", 0, 0, 400, 40).GetComponent<Image>();
  bar.SetType(ImageType::SlicedFilled);
  // Besides values outside 0 to 1, the table covers NAN, which must become 0; plain less-than and
  // greater-than checks would let it through, as comparisons with it are false.
  const struct { float set, got; } cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.7f, 1}, {NAN, 0}, {INFINITY, 1}};
  for (const auto& c : cases) {
    bar.SetFillAmount(c.set);
    EXPECT_EQ(bar.FillAmount(), c.got) << c.set;
  }
  bar.SetFillAmount(0);
  EXPECT_EQ(BuildDrawList(engine).Find(bar.Object()), nullptr);
  bar.SetFillAmount(0.5f);
  // The list is kept in a local because the item pointer is used after Find returns; the check
  // above needs its temporary list only within one expression.
  const UiDrawList list = BuildDrawList(engine);
  const UiDrawItem* item = list.Find(bar.Object());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->fillAmount, 0.5f);
  EXPECT_EQ(item->imageType, ImageType::SlicedFilled);
}

// Covers the ways a listener ends: its own connection, the destruction of its owner, and removal
// of the whole list.
TEST_F(UiWidgetsTest, ListenersEndWithTheirConnectionOrTheirOwner) {
  UiCallbacks<int> changed;
  std::vector<std::string> calls;
  UiConnection a = changed.Connect([&](int v) { calls.push_back("a" + std::to_string(v)); });
  GameObject& owner = engine.CreateObject("owner");
  changed.AddListener(owner, [&](int v) { calls.push_back("owned" + std::to_string(v)); });
  UiConnection late;
  // A handler that adds another and drops the first, mid-call.
  UiConnection b = changed.Connect([&](int v) {
    // On the first call a and owned have already run when b drops a, so a1 is still recorded. The
    // listener added here waits for the next Invoke, which is why late1 is missing.
    calls.push_back("b" + std::to_string(v));
    late = changed.Connect([&](int w) { calls.push_back("late" + std::to_string(w)); });
    a.Disconnect();
  });
  changed.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "owned1", "b1"}));

  calls.clear();
  // With b gone, the owner destroyed and a dropped earlier, only late is left to answer 2. If b
  // stayed connected it would run again and replace late.
  b.Disconnect();
  engine.DestroyImmediate(owner);
  changed.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"late2"}));
  changed.RemoveAllListeners();
  changed.Invoke(3);
  EXPECT_EQ(changed.Count(), 0u);
  // Clearing the list also ends the connection handle held outside it.
  EXPECT_FALSE(late.IsConnected());
}

TEST_F(UiWidgetsTest, ATapFlipsAToggleAndItsCheckMark) {
  Canvas& canvas = MakeCanvas();
  RectTransform& box = Box(canvas.Rect(), "sound", 0, 0, 100, 100);
  Toggle& toggle = box.Object().AddComponent<Toggle>();
  Image& check = *Box(box, "check", 0, 0, 50, 50).GetComponent<Image>();
  // The mark lies over the box at the tapped point, so it is taken out of hit testing and the tap
  // is left to the toggle.
  check.SetRaycastTarget(false);
  toggle.SetCheckGraphic(&check);
  std::vector<bool> changes;
  UiConnection c = toggle.OnValueChanged().Connect([&](bool on) { changes.push_back(on); });
  // Attaching the mark to a toggle that is off hides it at once, before any tap.
  EXPECT_FALSE(check.Enabled());

  Tap(At(0, 0));
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(check.Enabled());
  toggle.SetIsOn(true);  // no change, no call
  // Turns the toggle off silently, so that a wrongly accepted second tap would show twice: as an
  // on state and as another entry in changes.
  toggle.SetIsOnWithoutNotify(false);
  toggle.SetInteractable(false);
  Tap(At(0, 0));
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_EQ(changes, (std::vector<bool>{true}));
}

// Builds a field with a label and a second box to tap, and records the field's events as "submit:"
// or "end:" followed by the text.
class InputFieldTest : public UiTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the canvas and the boxes are built on what it prepares.
    UiTest::SetUp();
    Canvas& canvas = MakeCanvas();
    RectTransform& box = Box(canvas.Rect(), "plate", 0, 0, 400, 100);
    field = &box.Object().AddComponent<InputField>();
    label = &CreateUiObject(box, "label").Object().AddComponent<Text>();
    field->SetTextComponent(label);
    // Gives the tap at (0, 500) something other than the field to land on.
    Box(canvas.Rect(), "elsewhere", 0, 500, 100, 100);
    subs.push_back(
        field->OnSubmit().Connect([this](const std::string& t) { calls.push_back("submit:" + t); }));
    subs.push_back(field->OnEndEdit().Connect([this](const std::string& t) { calls.push_back("end:" + t); }));
  }
  void Type(std::string_view s) {
    input.QueueText(s);
    engine.Step();
  }
  // Press and release are queued together and handled within a single step.
  void Press(Key k) {
    input.QueueKey(k, true);
    input.QueueKey(k, false);
    engine.Step();
  }

  InputField* field = nullptr;
  Text* label = nullptr;
  std::vector<std::string> calls;
  std::vector<UiConnection> subs;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndKeepsToTheLimit) {
  field->SetCharacterLimit(7);
  Type("AB");
  EXPECT_EQ(field->GetText(), "") << "not focused yet";

  Tap(At(0, 0));
  ASSERT_TRUE(field->IsFocused());
  // The three characters "34 ", the three of "<b>" and the Ä make seven, so Öxyz is cut off. The Ä
  // takes two bytes in UTF-8, so a byte count would have stopped before it.
  Type("34 <b>ÄÖxyz");
  EXPECT_EQ(field->GetText(), "34 <b>Ä") << "seven characters, counted as letters, not bytes";
  EXPECT_EQ(label->Plain(), "34 <b>Ä") << "the label shows the text as typed";
  Press(Key::Backspace);
  EXPECT_EQ(field->GetText(), "34 <b>") << "one whole character removed";

  // The new rule filters only what is typed from now on: "!" is refused and "z" accepted, while
  // the space and the brackets already there stay.
  field->SetValidation(CharacterValidation::Alphanumeric);
  Type("!z");
  EXPECT_EQ(field->GetText(), "34 <b>z");
  // The limit holds for text set by code too: eight letters become seven.
  field->SetText("ABCDEFGH");
  EXPECT_EQ(field->GetText(), "ABCDEFG");
}

TEST_F(InputFieldTest, EnterSubmitsWhileEscapeOrAPressElsewhereOnlyEndsEditing) {
  Tap(At(0, 0));
  Type("KRB 01");
  Press(Key::Enter);
  // Submit is reported before the end of editing, and both carry the same text.
  EXPECT_EQ(calls, (std::vector<std::string>{"submit:KRB 01", "end:KRB 01"}));
  EXPECT_FALSE(field->IsFocused());

  calls.clear();
  // The text outlives the end of editing, and Escape does not undo it, so both later endings
  // report KRB 01 again.
  Tap(At(0, 0));
  Press(Key::Escape);
  Tap(At(0, 0));
  Tap(At(0, 500));
  EXPECT_EQ(calls, (std::vector<std::string>{"end:KRB 01", "end:KRB 01"}));
  EXPECT_EQ(input.Ui().Focused(), nullptr);
}

}  // namespace
}  // namespace platform::test
