/*
 * Checks the small helpers of core on bare values: shuffling, layer masks, numbers as text, ranges
 * and a weighted average. Where a result depends on chance, a stub source replaces the engine's
 * generator for the length of a scope, so the expected order can be worked out by hand and the
 * draws counted. The recursive layer test needs an engine, since it walks a tree of objects. The
 * average test carries one object through a chain of calls, so each expectation there rests on the
 * writes before it.
 */
#include "core/extensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/layer.h"
#include "core/min_max.h"
#include "core/weighted_value.h"
#include "platform/engine/engine.h"
#include "platform/base/random.h"

namespace core {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Always the lowest number, counting the draws.
class LowestSource : public platform::RandomSource {
 public:
  int RangeInt(int min, int) override {
    ++draws;
    return min;
  }
  float RangeFloat(float a, float) override {
    ++draws;
    return a;
  }
  int draws = 0;
};

// A draw of the lowest index swaps each position with the first: 1 2 3 becomes 3 2 1, then 2 3 1.
// The first position needs no draw, so three items cost two.
TEST(Shuffle, SwapsFromTheLastPositionDown) {
  LowestSource lowest;
  platform::Random::ScopedSource stub(lowest);
  std::vector<int> list{1, 2, 3};
  Extensions::Shuffle(list);
  EXPECT_THAT(list, ElementsAre(2, 3, 1));
  EXPECT_EQ(lowest.draws, 2);

  std::vector<std::string> words{"a", "b", "c", "d"};
  Extensions::Shuffle(words);
  EXPECT_THAT(words, ElementsAre("b", "c", "d", "a"));

  std::vector<int> none, one{7};
  lowest.draws = 0;
  Extensions::Shuffle(none);
  Extensions::Shuffle(one);
  EXPECT_EQ(lowest.draws, 0) << "fewer than two items draw nothing";
  EXPECT_THAT(one, ElementsAre(7));
}

// The order is left open, since it comes from the real generator; a lost or doubled item would
// fail.
TEST(Shuffle, KeepsTheItemsWithTheEngineGenerator) {
  platform::Random::ResetForTests();
  std::vector<int> list{1, 2, 3, 4, 5, 6};
  Extensions::Shuffle(list);
  EXPECT_THAT(list, UnorderedElementsAre(1, 2, 3, 4, 5, 6));
}

// The mask 768 is 256 + 512, bits 8 and 9, so layer 10 is outside it. Layer 41 wraps to 41 - 32 =
// 9, and -1 wraps to 31, the top bit.
TEST(Layers, MasksAndContains) {
  struct Case {
    uint32_t mask;
    int layer;
    bool contains;
  };
  const uint32_t carAndGround = LayerHelper::Or({Layer::Ground, Layer::Car});
  EXPECT_EQ(carAndGround, 768u);
  EXPECT_EQ(LayerHelper::Or({}), 0u);
  EXPECT_EQ(LayerHelper::Or({Layer::Pedestrian, Layer::Chest, Layer::ShopPlatform}),
            (1u << 27) | (1u << 23) | (1u << 24));
  const Case cases[] = {
      {carAndGround, 9, true},  {carAndGround, 10, false}, {carAndGround, 8, true},
      {carAndGround, 41, true},  // layers count modulo 32
      {0x80000000u, 31, true},  {0x80000000u, -1, true},   {0u, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Extensions::Contains(c.mask, c.layer), c.contains) << c.mask << " " << c.layer;
  EXPECT_TRUE(Extensions::Contains(carAndGround, Layer::Car));
  EXPECT_FALSE(Extensions::Contains(carAndGround, Layer::Pedestrian));
}

TEST(Layers, SetLayerRecursivelyReachesEveryDescendant) {
  platform::Engine engine;
  platform::GameObject& root = engine.CreateObject("root");
  platform::GameObject& child = engine.CreateObject("child", &root.GetTransform());
  platform::GameObject& grandchild = engine.CreateObject("grandchild", &child.GetTransform());
  platform::GameObject& inactive = engine.CreateObject("inactive", &root.GetTransform());
  // Switched off before the call, so the walk has to reach inactive objects too.
  inactive.SetActive(false);
  platform::GameObject& outside = engine.CreateObject("outside");
  Extensions::SetLayerRecursively(root, int(Layer::Chest));
  for (const platform::GameObject* o : {&root, &child, &grandchild, &inactive})
    EXPECT_EQ(o->Layer(), 23) << o->Name();
  EXPECT_EQ(outside.Layer(), 0);
}

TEST(ToString2, FourDecimalsWithAPointWhateverTheLocale) {
  // The separators are " -" and " - ", so the minus before 2.5000 is not a sign, while the one
  // before 3.0000 is.
  EXPECT_EQ(Extensions::ToString2({1, 2.5f, -3}), "1.0000 -2.5000 - -3.0000");
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because a later setlocale call may overwrite the text behind the pointer.
  const std::string saved = previous ? previous : "C";
  // Null when this locale is not installed; the check against a decimal comma is then skipped.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    EXPECT_EQ(Extensions::ToString2({0.12345f, 0, 10}), "0.1235 -0.0000 - 10.0000");
    std::setlocale(LC_NUMERIC, saved.c_str());
  }
}

TEST(MinMaxPair, ClampAndRandomValue) {
  const MinMaxPair range(0, 3);
  EXPECT_TRUE(range.IsInt);
  EXPECT_FALSE(MinMaxPair(0.5f, 1.5f).IsInt);
  EXPECT_EQ(range.Clamp(5), 3.0f);
  EXPECT_EQ(range.Clamp(-1), 0.0f);
  EXPECT_EQ(range.Clamp(1.5f), 1.5f);
  LowestSource lowest;
  platform::Random::ScopedSource stub(lowest);
  EXPECT_EQ(MinMaxPair(2.0f, 4.0f).RandomValue(), 2.0f);
  EXPECT_EQ(lowest.draws, 1);
}

// The slot counts below fit 1 + (size - 1) * weight: with five slots, 0.5 gives 3, 0 gives 1, 1
// gives 5 and 2.5 gives 11. Writing starts at Index and wraps round.
TEST(WeightedValue, WeightSetsHowManySlotsANewValueTakes) {
  WeightedValue w(5);
  w.AddWeightedValue(10, 0.5f);
  EXPECT_THAT(w.Values(), ElementsAre(10, 10, 10, 0, 0));
  EXPECT_EQ(w.Index(), 3);
  EXPECT_FLOAT_EQ(w.GetWeightedValue(), 6.0f);
  // Fills slots 3, 4 and 0, which leaves the index at 1.
  w.AddWeightedValue(20, 0.5f);
  EXPECT_THAT(w.Values(), ElementsAre(20, 10, 10, 20, 20));
  EXPECT_EQ(w.Index(), 1);
  w.AddWeightedValue(1, 0);  // one slot
  EXPECT_THAT(w.Values(), ElementsAre(20, 1, 10, 20, 20));
  w.AddWeightedValue(7, 1);  // every slot, index back where it was
  EXPECT_THAT(w.Values(), ElementsAre(7, 7, 7, 7, 7));
  EXPECT_EQ(w.Index(), 2);
  w.AddWeightedValue(9, -1);  // count below 1: nothing
  w.AddWeightedValue(9, std::nanf(""));
  EXPECT_FLOAT_EQ(w.GetWeightedValue(), 7.0f);
  EXPECT_EQ(w.Index(), 2);
  // From index 2, 11 writes lead to 13, and 13 modulo 5 is 3.
  w.AddWeightedValue(3, 2.5f);  // 11 writes: all slots, index one on
  EXPECT_THAT(w.Values(), ElementsAre(3, 3, 3, 3, 3));
  EXPECT_EQ(w.Index(), 3);
  w.AddWeightedValue(4, 1e30f);  // absurd weights end too
  EXPECT_FLOAT_EQ(w.GetWeightedValue(), 4.0f);
}

TEST(WeightedValue, SizeBelowOneIsRefused) {
  EXPECT_THROW(WeightedValue(0), std::invalid_argument);
  EXPECT_THROW(WeightedValue(-3), std::invalid_argument);
  WeightedValue single(1);
  single.AddWeightedValue(5, 0.9f);
  EXPECT_EQ(single.GetWeightedValue(), 5.0f);
}

}  // namespace
}  // namespace core
