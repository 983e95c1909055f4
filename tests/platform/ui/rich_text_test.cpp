/*
 * Feeds tagged strings to ParseRichText and compares the resulting runs with expected ones built
 * by two small helpers. The last test goes through a Text component instead, to check that its
 * runs follow changes of the rich text switch and the colour.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

const Color kWhite = Color::White();
const Color kRed = Color::Red();

// The defaults match the base style of the parsing test below, so a case spells out just what a
// tag changed.
TextRun TextOf(std::string text, Color c = kWhite, float size = 40, bool bold = false) {
  TextRun r;
  r.text = std::move(text);
  r.color = c;
  r.fontSize = size;
  r.bold = bold;
  return r;
}

// A sprite is a run with empty text, identified either by `name` or by `index`; the unused one
// stays empty or -1.
TextRun Sprite(std::string name, int index = -1) {
  TextRun r = TextOf("");
  r.sprite = std::move(name);
  r.spriteIndex = index;
  return r;
}

TEST(UiRichText, ParsesTheSupportedTagsAndShowsEverythingElseAsTyped) {
  const TextStyle base{kWhite, 40, false};
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // Sizes may be relative: 50% of the base 40 gives 20. An eight-digit colour carries alpha last,
  // so 80 in hex becomes 128 / 255.
  const Case cases[] = {
      {"plain", {TextOf("plain")}},
      {"a<color=#ff0000>b</color>c", {TextOf("a"), TextOf("b", kRed), TextOf("c")}},
      {"<color=#FF000080>half</color>", {TextOf("half", {1, 0, 0, 128 / 255.0f})}},
      {"<color=red>x", {TextOf("x", kRed)}},  // left open: runs to the end
      {"<size=60>big</size><size=50%>small", {TextOf("big", kWhite, 60), TextOf("small", kWhite, 20)}},
      {"<b>bold</b> not", {TextOf("bold", kWhite, 40, true), TextOf(" not")}},
      {"<b><color=#ff0000>both</color></b>", {TextOf("both", kRed, 40, true)}},
      {"100<sprite index=0>", {TextOf("100"), Sprite("", 0)}},
      {"<sprite=2>", {Sprite("", 2)}},
      {"get <sprite name=\"coin\"> now", {TextOf("get "), Sprite("coin"), TextOf(" now")}},
      // Not ours, malformed or unmatched: shown as typed, merged with the text around.
      {"<i>x</i>", {TextOf("<i>x</i>")}},
      {"a</color>b", {TextOf("a</color>b")}},
      {"<color=#zzzzzz>x", {TextOf("<color=#zzzzzz>x")}},
      {"<size=big>x", {TextOf("<size=big>x")}},
      {"<sprite index=-1>", {TextOf("<sprite index=-1>")}},
      {"1 < 2 <b>3", {TextOf("1 < 2 "), TextOf("3", kWhite, 40, true)}},
      {"<<b>x", {TextOf("<"), TextOf("x", kWhite, 40, true)}},
      {"trailing <", {TextOf("trailing <")}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text, base), c.runs) << c.text;
}

TEST(UiRichText, TagColoursFadeWithTheLabel) {
  const auto runs = ParseRichText("<color=#ff0000>x</color>y", TextStyle{{1, 1, 1, 0.5f}, 10, false});
  ASSERT_EQ(runs.size(), 2u);
  // The tag sets red, green and blue, while its full alpha comes out as the label's 0.5.
  EXPECT_EQ(runs[0].color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(runs[1].color, (Color{1, 1, 1, 0.5f}));
}

TEST(UiRichText, ALabelWithRichTextOffShowsTheTagsAsTyped) {
  Engine engine;
  Text& label = engine.CreateObject("label").AddComponent<Text>();
  label.SetFontSize(30);
  label.SetText("<b>9</b><sprite index=0>");
  // Plain drops the sprite as well as the tags.
  EXPECT_EQ(label.Plain(), "9");
  label.SetRichText(false);
  ASSERT_EQ(label.Runs().size(), 1u);
  EXPECT_EQ(label.Runs()[0], TextOf("<b>9</b><sprite index=0>", kWhite, 30));
  label.SetColor(kRed);  // the cached runs follow the colour
  EXPECT_EQ(label.Runs()[0].color, kRed);
}

}  // namespace
}  // namespace platform
