// Rewarded videos and their rewards, interstitials, the banner and the coins.
#include <gtest/gtest.h>

#include <limits>

#include "core/game_events.h"
#include "game_manager_fixture.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/engine/screen.h"

namespace core {
namespace {

using testing::GameFlowTest;
using testing::Recorded;

constexpr int kIntMax = std::numeric_limits<int>::max();

// The tests that switch on SimulatedRewardVideoReady do so before the manager wakes; a request is
// then accepted without waiting for the kit, and the test hands in the result itself. Tests that
// build a manager for each case destroy it at the end of the turn and clear the pointer, because
// the fixture's destructor destroys whatever manager is still set.
class AdRoutingTest : public GameFlowTest {
 protected:
  // Every reward owner writes its name into `paid`.
  void HookOwners() {
    GameManagerHooks& h = manager->Hooks();
    h.coinRewardClaimed = [this] { paid.push_back("coin"); };
    h.giftRewardClaimed = [this] { paid.push_back("gift"); };
    h.watchAndGetItemClaimed = [this] { paid.push_back("item"); };
    h.bonusOfferAccepted = [this] { paid.push_back("bonus"); };
    h.repairRewardWatched = [this] { paid.push_back("repair"); };
    h.repairOrUpgradeResult = [this](RewardReason r) { paid.push_back(RewardReasonName(r)); };
  }
  // A video requested for `reason` and reported with `result`.
  void Watch(RewardReason reason,
             platform::RewardedVideoResult result = platform::RewardedVideoResult::Finished) {
    // No frame runs between the two calls, so the result handed in here is the one that settles
    // the request.
    manager->PlayRewardedVideo(reason);
    manager->OnRewardResult(result);
  }
  size_t Rewarded(RewardReason reason, const char* suffix) const {
    // GiftReward with "_ad_failed" counts the events named rw_GiftReward_ad_failed.
    return CustomEvents(std::string("rw_") + RewardReasonName(reason) + suffix);
  }

  std::vector<std::string> paid;
};

// The simulated switch is off and the kit has had no time to load a video, so the request is
// refused before a reason is stored or an event sent.
TEST_F(AdRoutingTest, ARequestWithoutAnAvailableVideoDoesNothing) {
  Boot();
  manager->PlayRewardedVideo(RewardReason::Repair);
  EXPECT_EQ(manager->PendingRewardReason(), RewardReason::None);
  EXPECT_EQ(AdsCalls("showRewardedVideo"), 0u);
  EXPECT_EQ(kits->Publisher().Recorder().RecordsOf("customEvent").size(), 0u);
}

// RewardedReady is a value kept from the last poll, so it can lag behind the kit by nearly 60
// frames. After WaitForAds a video has loaded, yet the flag stays false until the frame count
// divides by 60.
TEST_F(AdRoutingTest, TheAvailabilityPollRunsEverySixtiethFrameOnceTheMediationIsUp) {
  Boot();
  WaitForAds();
  EXPECT_FALSE(manager->RewardedReady()) << "read only on the sixtieth frames";
  while (platform::Time::FrameCount() % 60 != 0) engine.Step();
  EXPECT_TRUE(manager->RewardedReady());
}

TEST_F(AdRoutingTest, TheShownAnalyticsFollowOnlyAShowThatReturned) {
  for (const bool throws : {false, true}) {
    SCOPED_TRACE(throws ? "show throws" : "show returns");
    platform::KitsSettings settings = testing::ReadyKits();
    if (throws) settings.ads.throws.insert("showRewardedVideo");
    // Replaced before Boot, since the manager has to find these kits when it starts. New kits also
    // begin with empty records, so the counts below belong to this turn.
    UseKits(settings);
    Boot([](GameManager& m) { m.SimulatedRewardVideoReady = true; });
    platform::LogCapture log;
    manager->PlayRewardedVideo(RewardReason::Repair);
    // The reason is stored in both cases: a show that threw still leaves a request pending.
    EXPECT_EQ(manager->PendingRewardReason(), RewardReason::Repair);
    EXPECT_EQ(Rewarded(RewardReason::Repair, "_impression"), throws ? 0u : 1u);
    EXPECT_EQ(log.Contains("ShowRewarded"), !throws);
    engine.DestroyImmediate(manager->Object());
    manager = nullptr;
  }
}

// WatchAndGetCoin has no hook here and adds no name, yet its completion is reported and the
// pending reason cleared as for the others. The second Finished finds None pending, so it neither
// pays nor sends an event.
TEST_F(AdRoutingTest, AFinishedVideoPaysTheOwnerOfItsReasonOnce) {
  struct Case {
    RewardReason reason;
    std::vector<std::string> paid;
  } cases[] = {
      {RewardReason::GiftReward, {"gift"}},     {RewardReason::WatchAndGetItem, {"item"}},
      {RewardReason::BonusLevel, {"bonus"}},    {RewardReason::Repair, {"repair"}},
      {RewardReason::BuyRepair, {"BuyRepair"}}, {RewardReason::BuyUpgrade, {"BuyUpgrade"}},
      {RewardReason::WatchAndGetCoin, {}},      {RewardReason::CoinRewardX, {"coin"}},
  };
  Boot([](GameManager& m) { m.SimulatedRewardVideoReady = true; });
  HookOwners();
  for (const Case& c : cases) {
    SCOPED_TRACE(RewardReasonName(c.reason));
    paid.clear();
    Watch(c.reason);
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(Rewarded(c.reason, "_ad_completed"), 1u);
    EXPECT_EQ(manager->PendingRewardReason(), RewardReason::None);
    manager->OnRewardResult(platform::RewardedVideoResult::Finished);  // the kit says it again
    EXPECT_EQ(paid, c.paid) << "paid twice";
    EXPECT_EQ(Rewarded(c.reason, "_ad_completed"), 1u);
  }
}

TEST_F(AdRoutingTest, FailedOrSkippedVideosPayNothing) {
  struct Case {
    platform::RewardedVideoResult result;
    const char* suffix;
  } cases[] = {{platform::RewardedVideoResult::Failed, "_ad_failed"},
               {platform::RewardedVideoResult::Skipped, "_ad_skipped"}};
  Boot([](GameManager& m) { m.SimulatedRewardVideoReady = true; });
  HookOwners();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suffix);
    const double interval = manager->LastInterstitialShownTime();
    Watch(RewardReason::GiftReward, c.result);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(Rewarded(RewardReason::GiftReward, c.suffix), 1u);
    EXPECT_EQ(Rewarded(RewardReason::GiftReward, "_ad_completed"), 0u);
    EXPECT_EQ(manager->LastInterstitialShownTime(), interval)
        << "only a finished video restarts the interval";
    // The same manager and kits serve both turns, so the records are emptied to let each turn
    // count its own events.
    kits->Publisher().Recorder().ClearRecords();
  }
}

TEST_F(AdRoutingTest, AResultTheKitDoesNotDefineLeavesTheRewardWaiting) {
  Boot([](GameManager& m) { m.SimulatedRewardVideoReady = true; });
  HookOwners();
  manager->PlayRewardedVideo(RewardReason::Repair);
  // 7 lies outside the named results. Taking it for a failure would clear the reason, and the real
  // Finished after it would then pay nothing.
  manager->OnRewardResult(platform::RewardedVideoResult(7));
  EXPECT_EQ(manager->PendingRewardReason(), RewardReason::Repair);
  EXPECT_TRUE(paid.empty());
  for (const char* suffix : {"_ad_failed", "_ad_skipped", "_ad_completed"})
    EXPECT_EQ(Rewarded(RewardReason::Repair, suffix), 0u) << suffix;
  manager->OnRewardResult(platform::RewardedVideoResult::Finished);
  EXPECT_EQ(paid, std::vector<std::string>{"repair"});
  EXPECT_EQ(Rewarded(RewardReason::Repair, "_ad_completed"), 1u);
}

TEST_F(AdRoutingTest, AnAbandonedRequestIsSettledByNoLaterResult) {
  Boot([](GameManager& m) { m.SimulatedRewardVideoReady = true; });
  HookOwners();
  manager->PlayRewardedVideo(RewardReason::GiftReward);
  manager->AbandonRewardedVideo(RewardReason::Repair);  // another feature's: no effect
  EXPECT_EQ(manager->PendingRewardReason(), RewardReason::GiftReward);
  // The matching reason clears the request, so both results below arrive with nothing pending.
  manager->AbandonRewardedVideo(RewardReason::GiftReward);
  for (const auto result : {platform::RewardedVideoResult::Failed, platform::RewardedVideoResult::Finished})
    manager->OnRewardResult(result);
  EXPECT_TRUE(paid.empty());
  // The names without a reason are counted too: a stray result must not be reported under them
  // either.
  for (const char* name :
       {"rw_GiftReward_ad_failed", "rw_ad_failed", "rw_GiftReward_ad_completed", "rw_ad_completed"})
    EXPECT_EQ(CustomEvents(name), 0u) << name;
}

// One reason is held at a time, so the second request overwrites GiftReward. The single result
// pays Repair, and the gift is not paid later.
TEST_F(AdRoutingTest, TheResultPaysTheLastRequestedReason) {
  Boot([](GameManager& m) { m.SimulatedRewardVideoReady = true; });
  HookOwners();
  manager->PlayRewardedVideo(RewardReason::GiftReward);
  manager->PlayRewardedVideo(RewardReason::Repair);
  manager->OnRewardResult(platform::RewardedVideoResult::Finished);
  EXPECT_EQ(paid, std::vector<std::string>{"repair"});
}

// Here the kit itself delivers the result; nothing calls OnRewardResult by hand. 70 frames are
// about 1.17 s, just past the end of the video.
TEST_F(AdRoutingTest, AVideoPlayedThroughTheKitPaysWhenItFinishes) {
  Boot();
  HookOwners();
  WaitForAds();
  while (!manager->RewardedReady()) engine.Step();
  manager->PlayRewardedVideo(RewardReason::BonusLevel);
  EXPECT_EQ(AdsCalls("showRewardedVideo"), 1u);
  Frames(70);  // the video lasts a second
  EXPECT_EQ(paid, std::vector<std::string>{"bonus"});
  // A finished video also restarts the interstitial interval, so the stored time has moved on.
  EXPECT_GT(manager->LastInterstitialShownTime(), 0.5);
}

// The sum is capped at the largest int: from 10 below it, a reward of 100 adds 10, and the
// transaction reports those 10 rather than 100.
TEST_F(AdRoutingTest, TheMultipliedLevelRewardAddsWhatFitsAndReportsWhatWasAdded) {
  struct Case {
    int coins, reward, expected, earned;
  } cases[] = {{100, 300, 400, 300}, {kIntMax - 10, 100, kIntMax, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.coins << " + " << c.reward);
    // Stored before Boot, so that the manager starts with this count.
    Registry::SetCoinCount(c.coins);
    Boot([](GameManager& m) { m.SimulatedRewardVideoReady = true; });
    HookOwners();
    bool waitingWhilePaid = false;
    // Replaces the coin hook set just above. It reads WaitingForReward at the moment of payment,
    // when the flag must still be true; it may drop only afterwards.
    manager->Hooks().coinRewardClaimed = [&] { waitingWhilePaid = manager->WaitingForReward; };
    manager->CoinToReward = c.reward;
    Watch(RewardReason::CoinRewardX);
    EXPECT_EQ(manager->CoinCount(), c.expected);
    EXPECT_TRUE(waitingWhilePaid);
    EXPECT_FALSE(manager->WaitingForReward);
    // Reopening reads the file again, so a count that was never flushed would not be found.
    store.Reopen();
    EXPECT_EQ(Registry::CoinCount(), c.expected) << "flushed";
    kits->Publisher().Recorder().ClearRecords();
    Frames(6 * 60);  // the hub sends its money batch
    const auto sent = kits->Publisher().Recorder().RecordsOf("transaction");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args["amount"], c.earned);
    EXPECT_EQ(sent[0].args["source"], "LevelEndRwClaim");
    engine.DestroyImmediate(manager->Object());
    manager = nullptr;
    // The analytics state outlives the manager. It is reset once the manager is gone, the order
    // the fixture's destructor uses too, so that the next turn starts afresh.
    services::Analytics::ResetForTests();
  }
}

// The limit counts characters, not bytes: the third text has seven letters in eight bytes, and a
// cut at six bytes would keep only five of them. Its first letter, outside ASCII, is upper-cased
// too. That literal is written in two pieces because the "a" that follows would otherwise be read
// as one more hex digit of the escape.
TEST_F(AdRoutingTest, ThePlateTextIsCutToSixCharactersUpperCasedAndFlushed) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {{"abcdefgh", "ABCDEF"}, {"ab1", "AB1"}, {"\xc3\xb1" "andues", "\xc3\x91" "ANDUE"}};
  Boot([](GameManager& m) { m.SimulatedRewardVideoReady = true; });
  // Subscribed before the loop and kept through it, so three plates give three events.
  Recorded<OnPlateTextChanged> changed;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    manager->PlateText = c.typed;
    Watch(RewardReason::PlateChange);
    store.Reopen();
    EXPECT_EQ(Registry::PlateText(), c.stored);
  }
  EXPECT_EQ(changed.seen.size(), 3u);
}

// The skip runs inside the result call: when Watch returns, the second level is already loaded and
// the game is back in the menu.
TEST_F(AdRoutingTest, ASkipPaidWithAVideoRunsTheWholeSkipBeforeTheRewardIsReported) {
  Boot([](GameManager& m) { m.SimulatedRewardVideoReady = true; });
  manager->ProgressGame();  // Playing
  Watch(RewardReason::SkipLevel);
  EXPECT_EQ(manager->GameState(), GameState::MainMenu);
  EXPECT_EQ(LevelPath(), "Levels/Level002");
  std::vector<std::string> names;
  for (const auto& r : kits->Publisher().Recorder().RecordsOf("customEvent")) names.push_back(r.args["name"]);
  const auto skip = std::find(names.begin(), names.end(), "skipLevel");
  const auto given = std::find(names.begin(), names.end(), "rw_SkipLevel_ad_completed");
  // Both names must be found before their positions are compared; a missing one would be end() and
  // make the order meaningless.
  ASSERT_NE(skip, names.end());
  ASSERT_NE(given, names.end());
  EXPECT_LT(skip, given);
}

// After a level the stored number has already moved on, so the rule looks at one less: 2 counts as
// level 1 and is refused, 3 counts as 2 and passes. Before a level the number counts as it stands,
// so 2 passes and 1 does not. An exception from the kit counts as not ready.
TEST_F(AdRoutingTest, TheInterstitialRule) {
  struct Case {
    const char* name;
    int levelNo;
    bool afterLevelEnded;
    bool noAds;
    bool intervalRestarted;
    bool kitThrows;
    bool expected;
  } cases[] = {
      {"level at the start level", 2, false, false, false, false, true},
      {"level below the start level", 1, false, false, false, false, false},
      {"the level just left counts after a level", 2, true, false, false, false, false},
      {"after a level, one number on", 3, true, false, false, false, true},
      {"no-ads owned", 5, false, true, false, false, false},
      {"interval not run out", 5, false, false, true, false, false},
      {"the kit throws", 5, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::KitsSettings settings = testing::ReadyKits();
    if (c.kitThrows) settings.ads.throws.insert("isInterstitialReady");
    UseKits(settings);
    Boot();
    WaitForAds();
    Frames(25 * 60);  // the first interstitial of a run can show at 25 s
    Registry::SetCurrentLevelNo(c.levelNo);
    Registry::SetNoAds(c.noAds);
    // Closing an interstitial restarts the interval that the 25 s wait had let run out.
    if (c.intervalRestarted) manager->OnInterstitialClosed();
    EXPECT_EQ(manager->IsInterstitialReadyToShow(c.afterLevelEnded), c.expected);
    // Called even where the rule says no: ShowInterstitial has to apply the rule itself and then
    // reach neither the kit nor the analytics.
    manager->ShowInterstitial(c.afterLevelEnded, false);
    EXPECT_EQ(AdsCalls("showInterstitial"), c.expected ? 1u : 0u);
    EXPECT_EQ(CustomEvents("int_level_complete"), c.expected ? 1u : 0u);
    if (c.expected) {
      EXPECT_FALSE(manager->IsInterstitialReadyToShow(c.afterLevelEnded)) << "the interval restarted";
    }
    engine.DestroyImmediate(manager->Object());
    manager = nullptr;
  }
}

TEST_F(AdRoutingTest, PassingLevelOneShowsNoInterstitialPassingLevelTwoDoes) {
  Boot();
  WaitForAds();
  Frames(25 * 60);
  // One manager serves both levels, so the count adds up. Level 1 has to come first, because an
  // interstitial shown for level 2 would restart the interval and hide what the level rule does.
  for (const int level : {1, 2}) {
    SCOPED_TRACE(level);
    Registry::SetCurrentLevelNo(level);
    manager->SetGameState(GameState::Playing);
    manager->ProgressGame();
    EXPECT_EQ(AdsCalls("showInterstitial"), level == 1 ? 0u : 1u);
    manager->SetGameState(GameState::MainMenu);
  }
}

TEST_F(AdRoutingTest, BackToTheMenuTheInterstitialWaitsForBonusOffersAndBonusLevels) {
  // An offer of -1 means none is due. 0 is a real offer, so the answer must not be tested as true
  // or false.
  struct Case {
    const char* name;
    int offer;
    bool leftBonus;
    bool interAfterBonus;
    bool shown;
  } cases[] = {
      {"normal level, no offer", -1, false, false, true},
      {"an offer is due", 0, false, false, false},
      {"back from a bonus level", -1, true, false, false},
      {"back from a bonus level, switch on", -1, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot([&](GameManager& m) { m.BonusLevelInterActive = c.interAfterBonus; });
    // An interstitial at the end of the level would restart the interval, and the one in the menu
    // could then not show.
    manager->EndInterstitialActive = false;  // only the menu's interstitial counts here
    manager->Hooks().checkForBonusLevelOffer = [&] { return c.offer; };
    WaitForAds();
    Frames(25 * 60);
    Registry::SetCurrentLevelNo(4);
    if (c.leftBonus) manager->GoToBonusLevel(0, BonusLevelType::Vip, -1, false);
    manager->SetGameState(GameState::Playing);
    manager->ProgressGame();  // passed, level 5
    // The kits are not replaced between turns and their records pile up, so the call is measured
    // as a difference.
    const size_t before = AdsCalls("showInterstitial");
    manager->ProgressGame();  // continue
    EXPECT_EQ(AdsCalls("showInterstitial") - before, c.shown ? 1u : 0u);
    engine.DestroyImmediate(manager->Object());
    manager = nullptr;
  }
}

// The height goes in steps: 160 dpi is on the lowest one, 240 and 400 share the middle one, and
// 420 is already on the top one.
TEST_F(AdRoutingTest, BannerHeightFollowsTheScreenDensity) {
  struct Case {
    float dpi, height;
  } cases[] = {{160, 64}, {240, 128}, {400, 128}, {420, 192}, {480, 192}};
  for (const Case& c : cases) {
    platform::Screen::SetDpi(c.dpi);
    EXPECT_EQ(GameManager::GetBannerHeight(), c.height) << c.dpi << " dpi";
  }
}

TEST_F(AdRoutingTest, TheBannerIsRequestedOnceTheMediationIsUpAndPlacedOverTheSafeArea) {
  platform::Screen::SetSafeArea({0, 30, 1080, 1860});
  std::vector<bool> background;
  std::vector<std::pair<float, float>> placed;
  Build([&](GameManager& m) {
    m.Hooks().setBannerBackgroundActive = [&](bool active) { background.push_back(active); };
    // The stub doubles y, so the safe area's lower edge at 30 puts the background at 60. That
    // shows the converted point is used, not the raw one.
    m.Hooks().screenToBannerLocal = [](platform::Vec2 p) {
      return std::optional<platform::Vec2>({p.x, p.y * 2});
    };
    m.Hooks().placeBannerBackground = [&](float h, float y) { placed.push_back({h, y}); };
  });
  engine.Step();
  EXPECT_EQ(AdsCalls("loadBanner"), 0u) << "the mediation is not up at start";
  Frames(30);
  EXPECT_EQ(AdsCalls("loadBanner"), 1u);
  EXPECT_TRUE(manager->BannerLoadInitiated());
  EXPECT_TRUE(ads().IsBannerVisible());
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0], (std::pair<float, float>{128, 60}));
  ASSERT_FALSE(background.empty());
  EXPECT_TRUE(background.back());
  manager->LoadBanner();
  EXPECT_EQ(AdsCalls("loadBanner"), 1u) << "once per run";
}

TEST_F(AdRoutingTest, ANoAdsOwnerNeverSeesTheBanner) {
  Registry::SetNoAds(true);
  std::vector<bool> background;
  Build([&](GameManager& m) {
    m.Hooks().setBannerBackgroundActive = [&](bool a) { background.push_back(a); };
  });
  engine.Step();
  ASSERT_FALSE(background.empty()) << "hidden at start";
  Frames(30);
  // Owning no-ads stops the showing, not the loading: the banner is fetched, but showBanner is not
  // called and the background stays hidden.
  EXPECT_TRUE(ads().IsBannerLoaded());
  EXPECT_FALSE(ads().IsBannerVisible());
  EXPECT_EQ(AdsCalls("showBanner"), 0u);
  EXPECT_FALSE(background.back());
}

// The expectations follow the order of the hooks: hookInitialized, then hookRewardedVideoResult,
// then the one for a loaded banner. A throw loses the hooks after it and keeps those before, so a
// failing reward hook still lets the banner be requested, but nothing is left to show it.
TEST_F(AdRoutingTest, KitFailuresNeverStopStartUp) {
  struct Case {
    const char* throwing;
    bool bannerRequested;  // the ready hook comes first, so it is still in place
    bool bannerShown;      // needs the banner-loaded hook
  } cases[] = {
      {"loadBanner", false, false},
      {"hookRewardedVideoResult", true, false},
      {"showBanner", true, false},
      {"hookInitialized", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.throwing);
    platform::KitsSettings settings = testing::ReadyKits();
    settings.ads.throws.insert(c.throwing);
    UseKits(settings);
    Boot();
    Frames(30);
    EXPECT_EQ(AdsCalls("loadBanner"), c.bannerRequested ? 1u : 0u);
    // The flag follows a loadBanner call that returned; one that threw leaves it false.
    EXPECT_EQ(manager->BannerLoadInitiated(), c.bannerRequested);
    EXPECT_EQ(ads().IsBannerVisible(), c.bannerShown);
    EXPECT_EQ(manager->GameState(), GameState::MainMenu);
    EXPECT_NE(manager->CurrentLevel(), nullptr);
    engine.DestroyImmediate(manager->Object());
    manager = nullptr;
  }
}

TEST_F(AdRoutingTest, TheReadyNoticeHandsTheUserIdToTheCrashReporter) {
  services::FirebaseManager::Instance();  // started early, as the start-up scene does
  Boot();
  Frames(30);  // the dependency check and the mediation come up
  const auto ids = kits->Crashes().Recorder().RecordsOf("setUserId");
  // Checked before ids[0] is read; handing the id over twice would fail here as well.
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0].args["id"], kits->Publisher().UserId());
}

// A change that would go below zero is refused as a whole: 100 - 101 leaves 100 and raises no
// event. One past the largest int is applied in part: kIntMax - 1 plus 5 ends at kIntMax and does
// raise it.
TEST_F(AdRoutingTest, CoinChangesStopAtZeroAndSaturate) {
  struct Case {
    int coins, diff, expected;
    bool raised;
  } cases[] = {{100, -100, 0, true}, {100, -101, 100, false}, {kIntMax - 1, 5, kIntMax, true}};
  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.coins << " + " << c.diff);
    manager->UpdateCoins(c.coins, false);
    int raised = 0;
    // Subscribed after the starting count is set, so that only the change under test is counted.
    // The subscription ends with the turn.
    const Subscription sub = manager->OnCoinUpdated.Add([&](int) { ++raised; });
    EXPECT_EQ(manager->UpdateCoinsDiff(c.diff, true), c.raised) << "reports whether it applied";
    EXPECT_EQ(manager->CoinCount(), c.expected);
    EXPECT_EQ(raised, c.raised ? 1 : 0);
    store.Reopen();
    // The file is compared only where the change was applied and so had to be flushed.
    if (c.raised) {
      EXPECT_EQ(Registry::CoinCount(), c.expected);
    }
  }
}

}  // namespace
}  // namespace core
