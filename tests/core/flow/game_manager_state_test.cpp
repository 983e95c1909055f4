// The game-state machine: its steps, the quiet entries, restarts and skips.
#include <gtest/gtest.h>

#include "core/game_events.h"
#include "game_manager_fixture.h"
#include "platform/base/log.h"
#include "platform/base/time.h"

namespace core {
namespace {

using testing::GameFlowTest;

// Turns a published event into a short text, so that events of different types can be compared in
// one ordered list. A step to Playing becomes "progress:Playing".
std::string Describe(const OnGameProgress& e) { return std::string("progress:") + std::string(ToString(e.ProgressedState)); }
std::string Describe(const OnLevelFinished& e) { return e.IsSuccess ? "finished:pass" : "finished:fail"; }

// Records bus events as text in `events` and the manager's own state notices in `changes`. They
// are kept apart because some steps send one without the other: Restart changes the state but
// publishes no OnGameProgress. Listen needs an existing manager, so it is called after Build or
// Boot.
class GameStateTest : public GameFlowTest {
 protected:
  // Every game event the steps publish, in one list.
  void Listen() {
    // The old subscriptions go before new ones are made, so a test that calls Listen in every
    // round of a loop does not record an event twice.
    m_Subs.clear();
    events.clear();
    changes.clear();
    m_Subs.push_back(MessageBus::Receive<OnLevelStarted>().Subscribe([this](const auto&) { events.push_back("started"); }));
    m_Subs.push_back(MessageBus::Receive<OnLevelFinished>().Subscribe([this](const auto& e) { events.push_back(Describe(e)); }));
    m_Subs.push_back(MessageBus::Receive<OnGameProgress>().Subscribe([this](const auto& e) { events.push_back(Describe(e)); }));
    m_Subs.push_back(MessageBus::Receive<OnRestart>().Subscribe([this](const auto&) { events.push_back("restart"); }));
    m_Subs.push_back(manager->GameStateChanged.Add([this](GameState s) { changes.push_back(s); }));
  }
  // Puts the manager in `state` and forgets what that sent.
  void Enter(GameState state) {
    // Setting the state directly may itself send analytics and notices. The recorder and both
    // lists are therefore cleared afterwards, so a test sees only what its own next call causes.
    manager->SetGameState(state);
    kits->Publisher().Recorder().ClearRecords();
    events.clear();
    changes.clear();
  }

  std::vector<std::string> events;
  std::vector<GameState> changes;

 private:
  // Declared after the two lists, so it is destroyed before them and no handler can write to a
  // list that is gone.
  std::vector<Subscription> m_Subs;
};

TEST_F(GameStateTest, FirstUpdateLoadsTheStoredLevelAndEntersTheMenuWithoutAnalytics) {
  Registry::SetCurrentLevelNo(2);
  Build();
  // Subscribed between Build and the first step, the only point at which the manager exists but
  // has not yet entered the menu.
  Listen();
  EXPECT_EQ(manager->CurrentLevel(), nullptr) << "nothing is loaded before the first frame";
  engine.Step();
  EXPECT_EQ(LevelPath(), "Levels/Level002");
  EXPECT_EQ(manager->GameState(), GameState::MainMenu);
  EXPECT_EQ(changes, std::vector<GameState>{GameState::MainMenu});
  EXPECT_FALSE(manager->FirstUpdate);
  // Entering the menu at start is not a level result, so none of the three level calls may be
  // sent.
  EXPECT_EQ(PublisherCalls("levelStarted") + PublisherCalls("levelCompleted") + PublisherCalls("levelFailed"), 0u);
  engine.Step();
  EXPECT_EQ(changes.size(), 1u) << "only the first frame loads";
}

TEST_F(GameStateTest, FirstUpdateOnASixtiethFrameWithTheMediationDownWaitsOneFrame) {
  platform::KitsSettings settings = testing::ReadyKits();
  settings.ads.initSucceeds = false;
  UseKits(settings);
  // The wait happens only if the first update falls exactly on frame 60, so the frames are spent
  // before the manager is built. The ASSERT after the step guards this arrangement.
  Frames(59);  // the manager's first update falls on frame 60
  Build();
  engine.Step();
  ASSERT_EQ(platform::Time::FrameCount(), 60);
  EXPECT_TRUE(manager->FirstUpdate);
  EXPECT_EQ(manager->CurrentLevel(), nullptr);
  // On frame 61 the level loads although the mediation is still down. The manager gives up one
  // frame and does not wait for the adverts.
  engine.Step();
  EXPECT_FALSE(manager->FirstUpdate);
  EXPECT_EQ(LevelPath(), "Levels/Level001");
}

// Each row enters one state and calls ProgressGame once. Only leaving Playing advances the stored
// number, from 2 to 3. Loading stays where it is but still publishes its progress, and the failed
// finish is published on leaving GameOver.
TEST_F(GameStateTest, ProgressGameStepsByState) {
  struct Case {
    GameState from;
    GameState to;
    std::vector<std::string> events;
    int levelNo;        // stored afterwards (flushed when it changed)
    const char* analytics;  // the one level call sent, or ""
  } cases[] = {
      {GameState::MainMenu, GameState::Playing, {"started", "progress:Playing"}, 2, "levelStarted"},
      {GameState::Loading, GameState::Loading, {"progress:Loading"}, 2, ""},
      {GameState::Playing, GameState::LevelPassed, {"finished:pass", "progress:LevelPassed"}, 3, "levelCompleted"},
      {GameState::LevelPassed, GameState::MainMenu, {"progress:MainMenu"}, 2, ""},
      {GameState::GameOver, GameState::Loading, {"finished:fail", "progress:Loading"}, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("from ") + std::string(ToString(c.from)));
    Registry::SetCurrentLevelNo(2);
    // The number is saved first because the store is reopened below, which would lose an unsaved 2
    // in the rows that do not save anything themselves.
    Registry::Save();
    Boot();
    int cameraSwitches = 0;
    manager->Hooks().changeToMainCamera = [&] { ++cameraSwitches; };
    Listen();
    // Enter comes after Listen, so that the notices of entering the state are recorded and then
    // cleared along with the analytics.
    Enter(c.from);
    manager->ProgressGame();
    EXPECT_EQ(manager->GameState(), c.to);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(cameraSwitches, c.from == GameState::MainMenu ? 1 : 0);
    store.Reopen();
    EXPECT_EQ(Registry::CurrentLevelNo(), c.levelNo);
    const size_t levelCalls =
        PublisherCalls("levelStarted") + PublisherCalls("levelCompleted") + PublisherCalls("levelFailed");
    // The sum covers all three level calls. Together with the check on the expected name it proves
    // that no other level call was sent.
    EXPECT_EQ(levelCalls, std::string(c.analytics).empty() ? 0u : 1u);
    if (*c.analytics) {
      EXPECT_EQ(PublisherCalls(c.analytics), 1u);
    }
    engine.DestroyImmediate(manager->Object());
    manager = nullptr;
    Registry::ResetForTests();
  }
}

// Passing level 1 changes the state, which sends the analytics with the number still at 1, and
// only then stores 2. In the other order the report would name the next level.
TEST_F(GameStateTest, ThePassedLevelIsReportedUnderItsOwnNumber) {
  Boot();
  Enter(GameState::Playing);
  manager->ProgressGame();
  const auto records = kits->Publisher().Recorder().RecordsOf("levelCompleted");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].args["level"], 1) << "the state changes before the number advances";
  EXPECT_EQ(Registry::CurrentLevelNo(), 2);
}

TEST_F(GameStateTest, ContinueFromLevelPassedLoadsTheNextLevelQuietly) {
  Boot();
  Listen();
  manager->ProgressGame();  // Playing
  manager->ProgressGame();  // LevelPassed, level 2 stored
  const gameplay::Level* passed = manager->CurrentLevel();
  changes.clear();
  manager->ProgressGame();
  EXPECT_EQ(LevelPath(), "Levels/Level002");
  EXPECT_NE(manager->CurrentLevel(), passed);
  // The old level is only marked for destruction at this point, so its object can still be read.
  // It also still occupies its address, which makes the pointer comparison above meaningful.
  EXPECT_TRUE(passed->Object().IsPendingDestroy());
  EXPECT_EQ(changes, std::vector<GameState>{GameState::MainMenu});
}

TEST_F(GameStateTest, GameOverOnlyFromPlaying) {
  Boot();
  Listen();
  // One manager serves all five states, because Enter sets the state directly and clears the
  // records. Outside Playing, GameOver must change nothing and send nothing.
  for (const GameState s : {GameState::MainMenu, GameState::Loading, GameState::Playing, GameState::LevelPassed,
                            GameState::GameOver}) {
    SCOPED_TRACE(std::string(ToString(s)));
    Enter(s);
    manager->GameOver();
    const bool playing = s == GameState::Playing;
    EXPECT_EQ(manager->GameState(), playing ? GameState::GameOver : s);
    EXPECT_EQ(PublisherCalls("levelFailed"), playing ? 1u : 0u);
    EXPECT_EQ(changes.size(), playing ? 1u : 0u);
  }
}

TEST_F(GameStateTest, AfterAGameOverTheSameLevelIsReloadedAsRestartedOnTheNextFrame) {
  Registry::SetCurrentLevelNo(3);
  Boot();
  manager->ProgressGame();  // Playing
  manager->GameOver();
  // Listening starts after the game over, so both lists hold only what continuing and the reload
  // cause.
  Listen();
  const gameplay::Level* failed = manager->CurrentLevel();
  manager->ProgressGame();
  EXPECT_EQ(manager->GameState(), GameState::Loading);
  EXPECT_EQ(manager->CurrentLevel(), failed) << "the reload waits a frame";
  EXPECT_TRUE(manager->IsRestartRunning());
  engine.Step();
  EXPECT_EQ(manager->GameState(), GameState::Playing);
  EXPECT_EQ(LevelPath(), "Levels/Level003");
  EXPECT_NE(manager->CurrentLevel(), failed);
  EXPECT_TRUE(manager->CurrentLevel()->IsRestartedLevel());
  EXPECT_EQ(changes, (std::vector<GameState>{GameState::Loading, GameState::Playing}));
  EXPECT_EQ(events, (std::vector<std::string>{"finished:fail", "progress:Loading"}))
      << "no OnLevelStarted on this path";
  // The recorder was not cleared in this test: one call comes from the first start and one from
  // entering Playing again after the reload.
  EXPECT_EQ(PublisherCalls("levelStarted"), 2u);
}

// With loadPrevious the stored number goes back by one before loading. Starting at 2, passing the
// level stores 3 and the retry returns to 2; without passing, the same flag leads from 2 to 1.
// Without the flag the number stays.
TEST_F(GameStateTest, RestartReloadsTheLevelAndReturnsToTheMenu) {
  struct Case {
    bool loadPrevious;
    bool fromLevelPassed;
    const char* level;
    int storedNo;
  } cases[] = {
      {false, false, "Levels/Level002", 2},  // game-over retry: the same number
      {true, true, "Levels/Level002", 2},    // level-passed retry: the level just passed
      {true, false, "Levels/Level001", 1},   // the play screen's retry: one number back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "loadPrevious " << c.loadPrevious << " fromLevelPassed " << c.fromLevelPassed);
    Registry::SetCurrentLevelNo(2);
    Boot();
    Listen();
    manager->ProgressGame();  // Playing
    if (c.fromLevelPassed) manager->ProgressGame();
    // Clears what the way here has sent, so that the checks below see the restart alone.
    kits->Publisher().Recorder().ClearRecords();
    events.clear();
    changes.clear();
    manager->Restart(c.loadPrevious);
    EXPECT_EQ(LevelPath(), c.level);
    EXPECT_TRUE(manager->CurrentLevel()->IsRestartedLevel());
    EXPECT_EQ(Registry::CurrentLevelNo(), c.storedNo);
    EXPECT_EQ(events, std::vector<std::string>{"restart"}) << "no OnGameProgress";
    EXPECT_EQ(changes, std::vector<GameState>{GameState::MainMenu});
    EXPECT_EQ(CustomEvents("restart_level"), 1u);
    engine.DestroyImmediate(manager->Object());
    manager = nullptr;
  }
}

// Restart asks the current level whether it is a bonus level. With none loaded it must treat the
// request as a normal one, load the stored number at once and still report the restart.
TEST_F(GameStateTest, RestartWithoutALevelTakesTheNormalPath) {
  Registry::SetCurrentLevelNo(3);
  Build();  // no first frame yet: no level object
  manager->Restart(false);
  EXPECT_EQ(LevelPath(), "Levels/Level003");
  EXPECT_EQ(manager->GameState(), GameState::MainMenu);
  EXPECT_EQ(CustomEvents("restart_level"), 1u);
}

TEST_F(GameStateTest, RestartingABonusLevelReloadsItFreshAtTheScheduleIndex) {
  Boot();
  // The schedule answers 1 for Vip while the level loaded next is index 0, so a restart that
  // reused the loaded index would be noticed.
  manager->Hooks().bonusLevelIndex = [](BonusLevelType t) { return t == BonusLevelType::Vip ? 1 : 0; };
  manager->GoToBonusLevel(0, BonusLevelType::Vip, -1, false);
  ASSERT_EQ(LevelPath(), "Vip_Levels/Level001");
  manager->Restart(false);
  EXPECT_EQ(LevelPath(), "Vip_Levels/Level002");
  EXPECT_TRUE(manager->CurrentLevel()->IsBonus());
  EXPECT_FALSE(manager->CurrentLevel()->IsRestartedLevel());
  EXPECT_EQ(Registry::CurrentLevelNo(), 1);
  const auto records = kits->Publisher().Recorder().RecordsOf("customEvent");
  // Reading back() from an empty list is undefined, so the test stops here if nothing was
  // recorded.
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back().args["name"], "restart_bonus_level");
  EXPECT_EQ(records.back().args["level"], 1);
}

TEST_F(GameStateTest, WithoutABonusScheduleABonusRestartReloadsTheSameBonusLevel) {
  Boot();
  // Index 1 is used because falling back to index 0 would load Level001 and be noticed.
  manager->GoToBonusLevel(1, BonusLevelType::Vip, -1, false);
  manager->Restart(false);
  EXPECT_EQ(LevelPath(), "Vip_Levels/Level002");
  EXPECT_TRUE(manager->CurrentLevel()->IsBonus());
}

TEST_F(GameStateTest, SkipLevelEndsUnpassedAdvancesAndMovesToTheMenu) {
  struct Case {
    bool bonus;
    const char* analytics;
  } cases[] = {{false, "skipLevel"}, {true, "skipBonusLevel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.analytics);
    Boot();
    // The bonus level replaces level 1 while the stored number stays at 1, so both rows are
    // expected to skip to level 2.
    if (c.bonus) manager->GoToBonusLevel(0, BonusLevelType::Truck, -1, false);
    manager->ProgressGame();  // Playing
    Listen();
    kits->Publisher().Recorder().ClearRecords();
    manager->SkipLevel();
    EXPECT_EQ(events, (std::vector<std::string>{"finished:fail", "progress:MainMenu"}));
    EXPECT_EQ(changes, std::vector<GameState>{GameState::MainMenu}) << "LevelPassed is stored without notice";
    EXPECT_EQ(CustomEvents(c.analytics), 1u);
    // LevelPassed is set without a notice, so a skipped level must not be reported as completed.
    EXPECT_EQ(PublisherCalls("levelCompleted"), 0u);
    EXPECT_EQ(LevelPath(), "Levels/Level002") << "a skipped bonus level advances like a normal one";
    store.Reopen();
    EXPECT_EQ(Registry::CurrentLevelNo(), 2);
    engine.DestroyImmediate(manager->Object());
    manager = nullptr;
    Registry::ResetForTests();
    // The skip has flushed level 2 to the store. The next round must start from level 1 again, so
    // the store is emptied and saved as well as the registry being reset.
    store.DeleteAll();
    store.Save();
  }
}

// Only the analytics depend on a loaded level. The number still advances from 1 to 2 and the next
// level is loaded.
TEST_F(GameStateTest, SkipWithoutALevelSendsNoSkipAnalytics) {
  Build();
  manager->SkipLevel();
  EXPECT_EQ(CustomEvents("skipLevel") + CustomEvents("skipBonusLevel"), 0u);
  EXPECT_EQ(Registry::CurrentLevelNo(), 2);
  EXPECT_EQ(LevelPath(), "Levels/Level002");
}

TEST_F(GameStateTest, TheLevelReportsItsLastSpotToTheGameManager) {
  Boot();
  manager->ProgressGame();  // Playing
  // The call goes to the level and not to the manager, so the state can change only if the level
  // reports back. One call is enough to pass the level used here.
  manager->CurrentLevel()->ProceedToNext();
  EXPECT_EQ(manager->GameState(), GameState::LevelPassed);
}

// The order of the rows matters: None expects the 1280 by 1600 left by the row before it. The
// preset is static, so no manager is built.
TEST_F(GameStateTest, ResolutionPresetsSetTheScreenWindowed) {
  struct Case {
    ResolutionPreset preset;
    int width, height;
  } cases[] = {{ResolutionPreset::SS_621x1104, 621, 1104},
               {ResolutionPreset::P_886x1920, 886, 1920},
               {ResolutionPreset::V_1280x1600, 1280, 1600},
               {ResolutionPreset::None, 1280, 1600}};  // None leaves the screen as it is
  for (const Case& c : cases) {
    GameManager::SetResolutionPreset(c.preset);
    EXPECT_EQ(GameManager::ResolutionPreset(), c.preset);
    EXPECT_EQ(platform::Screen::Width(), c.width);
    EXPECT_EQ(platform::Screen::Height(), c.height);
    EXPECT_FALSE(platform::Screen::FullScreen());
  }
}

TEST_F(GameStateTest, DestroyedManagerLeavesNoHandlerBehind) {
  platform::KitsSettings settings = testing::ReadyKits();
  settings.ads.initDelaySeconds = 1.0;
  UseKits(settings);
  Build();
  engine.Step();  // hooks the kit; the mediation is not up yet
  engine.DestroyImmediate(manager->Object());
  manager = nullptr;
  EXPECT_EQ(Config::Instance().OnRemoteConfigInited().Count(), 0u);
  // Sent after the manager is gone. A handler still registered with the configuration would be
  // called on a destroyed object.
  LoadRemote({{"interstitialStart", "7"}});
  Frames(90);  // the kit comes up and notifies
  EXPECT_EQ(AdsCalls("loadBanner"), 0u) << "the ready handler of the dead manager ran";
}

}  // namespace
}  // namespace core
