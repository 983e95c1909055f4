// Coins are summed per source and sent as transactions on the first frame
// after each batch interval has run out.
#include <string>
#include <vector>

#include "core/registry.h"
#include "tests/services/analytics_fixture.h"

namespace services {
namespace {

using Strings = std::vector<std::string>;
using Earned = EconomyCurrencyEarned;
using Spent = EconomyCurrencySpent;

class AnalyticsBatchesTest : public testing::AnalyticsWorld {
 protected:
  // Frame numbers of the recorded transactions, oldest first, for tests that check when a batch
  // goes out and not what it holds.
  std::vector<int64_t> TransactionFrames() {
    std::vector<int64_t> frames;
    for (const auto& r : kits().Publisher().Recorder().RecordsOf("transaction")) frames.push_back(r.frame);
    return frames;
  }
};

// The expected publisher line. The amount is signed, negative for spending, and finalAmount is the
// balance after this entry; the level is fixed at 1 because these tests leave it alone.
std::string Transaction(int amount, int finalAmount, const std::string& source) {
  return R"(transaction {"type":"money","level":1,"amount":)" + std::to_string(amount) +
         R"(,"finalAmount":)" + std::to_string(finalAmount) + R"(,"source":")" + source + R"("})";
}
// The expected service line for the same coins. Here the count stays positive and the event name
// tells earning from spending.
std::string Money(const std::string& way, int count, const std::string& source) {
  return R"(logEvent {"name":"money_)" + way + R"(","params":[{"name":"count","type":"int64","value":)" +
         std::to_string(count) + R"(},{"name":"source","type":"string","value":")" + source + R"("}]})";
}

TEST_F(AnalyticsBatchesTest, ABatchSendsEachSourceOnceInFirstSeenOrderEarnedBeforeSpent) {
  core::Registry::SetCoinCount(1000);
  StartUpAndSettle();
  // Spending is reported first on purpose, to show that the batch still puts earnings ahead of it.
  hub().MoneySpent(Spent::RepairCar, 200);
  hub().MoneyEarned(Earned::CoinPickup, 50);
  hub().MoneyEarned(Earned::CoinPickup, 50);
  hub().MoneyEarned(Earned::LevelEndClaim, 300);
  hub().MoneySpent(Spent::CarUnlock, 500);

  // Stops at frame 300. The five seconds count from the hub's first frame, so the batch is due on
  // frame 301.
  RunUntil(5);
  EXPECT_EQ(Publisher("transaction"), Strings{});
  Frames(1);  // the first frame after the interval ran out
  // The balance runs through the batch in sending order: 1000 + 100 = 1100, + 300 = 1400, - 200 =
  // 1200, - 500 = 700. The two pickups of 50 share one entry.
  EXPECT_EQ(Publisher("transaction"),
            (Strings{Transaction(100, 1100, "CoinPickup"), Transaction(300, 1400, "LevelEndClaim"),
                     Transaction(-200, 1200, "RepairCar"), Transaction(-500, 700, "CarUnlock")}));
  EXPECT_EQ(Service(), (Strings{Money("earned", 100, "CoinPickup"), Money("earned", 300, "LevelEndClaim"),
                                Money("spent", 200, "RepairCar"), Money("spent", 500, "CarUnlock")}));

  // The balance follows the batches only, and the next batch starts empty.
  core::Registry::SetCoinCount(0);
  // The registry now says 0, yet the next balance is 700 + 900 = 1600. Frame 660 lies past the
  // second batch at 602 and before the third at 903, so exactly one entry is added.
  hub().MoneyEarned(Earned::LevelEndRwClaim, 900);
  RunUntil(11);
  EXPECT_EQ(Publisher("transaction").back(), Transaction(900, 1600, "LevelEndRwClaim"));
  EXPECT_EQ(Publisher("transaction").size(), 5u);
}

TEST_F(AnalyticsBatchesTest, TotalsOfZeroOrLessAreDroppedAndNotCarriedOver) {
  StartUpAndSettle();
  // The sums are 50 - 50 = 0 for the pickups, -10 for the claim and 0 for the gear, so nothing in
  // this batch is sent.
  hub().MoneyEarned(Earned::CoinPickup, 50);
  hub().MoneyEarned(Earned::CoinPickup, -50);
  hub().MoneyEarned(Earned::LevelEndClaim, -10);
  hub().MoneySpent(Spent::GearUnlock, 0);
  RunUntil(6);
  EXPECT_EQ(Publisher("transaction"), Strings{});
  EXPECT_EQ(Service(), Strings{});

  hub().MoneyEarned(Earned::CoinPickup, 30);
  RunUntil(11);
  // A final amount of 30 shows that the dropped -10 changed neither the balance nor the next
  // batch.
  EXPECT_EQ(Publisher("transaction"), Strings{Transaction(30, 30, "CoinPickup")});
}

TEST_F(AnalyticsBatchesTest, CoinsBeforeTheHubsFirstFrameAreDropped) {
  // No frame is run here, so the coins reach the hub before it has started its first interval.
  StartUp();
  hub().MoneyEarned(Earned::CoinPickup, 50);
  RunUntil(6);
  EXPECT_EQ(Publisher("transaction"), Strings{});
}

// The interval is read at every reset: the first one at the hub's first frame,
// before any remote configuration has arrived.
TEST_F(AnalyticsBatchesTest, TheRemoteIntervalCountsFromTheNextReset) {
  struct Case {
    const char* remote;
    std::vector<int64_t> frames;
  };
  // A batch goes out one frame after its interval: 300 + 1 = 301 for five seconds. With a remote
  // value of 2 the first batch is still at 301, then 121 frames later at 422 and 543. With 0 a
  // batch goes out on each following frame.
  const std::vector<Case> cases = {
      {R"({})", {301, 602, 903}},
      {R"({"transactionEventInterval":"2"})", {301, 422, 543}},
      {R"({"transactionEventInterval":"0"})", {301, 302, 303}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remote);
    StartUp();
    LoadRemote(c.remote);
    // One coin per frame keeps every batch from being empty, since an empty one would leave no
    // record to time. The cap of 1000 frames ends the loop if the transactions stop coming.
    while (TransactionFrames().size() < c.frames.size() && platform::Time::FrameCount() < 1000) {
      hub().MoneyEarned(Earned::CoinPickup, 1);
      Frames(1);
    }
    EXPECT_EQ(TransactionFrames(), c.frames);
  }
}

TEST_F(AnalyticsBatchesTest, HugeSumsAndBalancesSaturateInsteadOfWrapping) {
  core::Registry::SetCoinCount(2'000'000'000);
  StartUpAndSettle();
  // One earning of 2,000,000,000 fits a 32-bit int, but two together do not. The fields are read
  // as int64_t below because the Transaction helper takes int.
  for (int i = 0; i < 3; ++i) hub().MoneyEarned(Earned::CoinPickup, 2'000'000'000);
  RunUntil(6);
  const auto records = kits().Publisher().Recorder().RecordsOf("transaction");
  // Stops the test here if the count is wrong, as the next lines index the first record.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].args["amount"].get<int64_t>(), 6'000'000'000);
  EXPECT_EQ(records[0].args["finalAmount"].get<int64_t>(), 8'000'000'000);
}

}  // namespace
}  // namespace services
