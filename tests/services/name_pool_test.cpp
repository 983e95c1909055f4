// The display-name pool: its make-up and its draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/base/random.h"
#include "services/name_pool.h"

namespace services {
namespace {

// Checks the name pool's make-up by counting it, then the rules for drawing from it. A draw takes
// distinct entries, so a name listed twice can come up twice, and may put a number after a short
// name. Seeded randomness is used to compare a full draw with the pool, and scripted randomness to
// pin down exactly which random values are used, and in what order.
TEST(NamePool, HoldsTheAuthoredMixOfNames) {
  const std::vector<std::string>& pool = NamePool::Pool();
  ASSERT_EQ(pool.size(), 242u);
  std::map<std::string, int> counts;
  for (const std::string& n : pool) ++counts[n];
  EXPECT_EQ(counts.size(), 225u);
  std::map<int, int> byRepeats;
  int shortDistinct = 0, shortEntries = 0, oneWord = 0, twoWords = 0, marked = 0;
  for (const auto& [name, count] : counts) {
    ++byRepeats[count];
    EXPECT_GE(name.size(), 3u) << name;
    EXPECT_LE(name.size(), 15u) << name;
    // Eleven characters is the longest a name may be and still get a number, so these totals cover
    // the entries that can change when drawn.
    if (name.size() <= 11) {
      ++shortDistinct;
      shortEntries += count;
    }
    const auto spaces = std::count(name.begin(), name.end(), ' ');
    // The comparison adds 1 or 0. One-word and two-word names come to 151 + 74 = 225, the number
    // of distinct names, so none has two spaces.
    oneWord += spaces == 0;
    twoWords += spaces == 1;
    marked += name.find_first_of(".!0123456789") != std::string::npos;
  }
  // The three groups tie the totals together: 209 + 15 + 1 = 225 distinct names, and 209 + 2 * 15
  // + 3 = 242 entries.
  EXPECT_EQ(byRepeats, (std::map<int, int>{{1, 209}, {2, 15}, {3, 1}}));
  EXPECT_EQ(shortDistinct, 196);
  EXPECT_EQ(shortEntries, 210);
  EXPECT_EQ(oneWord, 151);
  EXPECT_EQ(twoWords, 74);
  EXPECT_GT(marked, 0);
}

TEST(NamePool, DrawsWithoutRepeatingAnEntry) {
  EXPECT_TRUE(NamePool::GetRandomItems(0).empty());
  EXPECT_TRUE(NamePool::GetRandomItems(-3).empty());
  platform::SeededRandom seeded(3);
  platform::Random::ScopedSource scoped(seeded);
  // Every entry once: with the numbers taken off, the draw is the pool itself.
  std::vector<std::string> all = NamePool::GetRandomItems(1000);
  ASSERT_EQ(all.size(), 242u);
  // Multisets keep the repeats, so a name listed twice in the pool has to be drawn exactly twice.
  std::multiset<std::string> drawn, pool(NamePool::Pool().begin(), NamePool::Pool().end());
  for (std::string name : all) {
    if (!pool.count(name)) {
      // A number was put after it: the longest pool name it starts with.
      std::string base;
      // The longest match matters when one pool name begins with another: the shorter one would
      // leave letters in the remainder and fail the digit check.
      for (const std::string& p : pool)
        if (p.size() > base.size() && name.compare(0, p.size(), p) == 0) base = p;
      ASSERT_FALSE(base.empty()) << name;
      const std::string number = name.substr(base.size());
      ASSERT_TRUE(number.size() <= 2 && number.find_first_not_of("0123456789") == std::string::npos) << name;
      EXPECT_LE(base.size(), 11u) << "only short names get a number";
      name = base;
    }
    drawn.insert(name);
  }
  EXPECT_EQ(drawn, pool);

  // The second argument caps the length of the returned names.
  for (const std::string& n : NamePool::GetRandomItems(10, 5)) EXPECT_LE(n.size(), 5u);
  for (const std::string& n : NamePool::GetRandomItems(10, -2)) EXPECT_TRUE(n.empty()) << "a negative limit is 0";
  EXPECT_FALSE(NamePool::GetName().empty());
}

// Draws scripted: the index of each pick, then the chance and the number.
class ScriptedRandom final : public platform::RandomSource {
 public:
  std::vector<float> draws;  // RangeInt and RangeFloat alike, in order
  size_t next = 0;
  // The bounds are ignored, so a script has to supply values that fit the pool. Asking for more
  // draws than scripted makes at() throw, which fails the test.
  int RangeInt(int, int) override { return int(draws.at(next++)); }
  float RangeFloat(float, float) override { return draws.at(next++); }
};

TEST(NamePool, OnlyShortNamesDrawTheChanceOfANumber) {
  const std::vector<std::string>& pool = NamePool::Pool();
  // Lengths 12 and 11 sit on either side of the limit for numbers.
  const auto longAt = std::find_if(pool.begin(), pool.end(), [](const auto& n) { return n.size() == 12; });
  const auto shortAt = std::find_if(pool.begin(), pool.end(), [](const auto& n) { return n.size() == 11; });
  ASSERT_NE(longAt, pool.end());
  ASSERT_NE(shortAt, pool.end());
  struct Case {
    std::vector<float> draws;
    std::string expected;
    // Counts the random values taken: one for the pick, a second for the chance if the name is
    // short, and a third for the number if the chance comes up. Here 0.39 adds the 7 and 0.4 does
    // not, so the chance must be below 0.4.
    size_t used;
  } cases[] = {
      {{float(longAt - pool.begin())}, *longAt, 1},            // no chance drawn at all
      {{float(shortAt - pool.begin()), 0.39f, 7}, *shortAt + "7", 3},
      {{float(shortAt - pool.begin()), 0.4f}, *shortAt, 2},
  };
  for (const Case& c : cases) {
    ScriptedRandom random;
    random.draws = c.draws;
    platform::Random::ScopedSource scoped(random);
    EXPECT_EQ(NamePool::GetRandomItems(1), std::vector<std::string>{c.expected});
    EXPECT_EQ(random.next, c.used);
  }
}

}  // namespace
}  // namespace services
