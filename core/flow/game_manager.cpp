/*
 * Drives a level through its states and ties the scene to the services around it. Awake registers
 * callbacks and builds the level lists, Start sets up the adverts, and the first level loads from
 * Update. From then on ProgressGame is the central step: what it does depends on the stored state,
 * so the same call starts, passes, follows up or restarts a level. The stored level number rises
 * on a pass or a skip, before the next level is loaded from it.
 */
#include "core/flow/game_manager.h"

#include "core/config_numbers.h"
#include "core/flow/intro.h"
#include "core/game_events.h"
#include "core/message_bus.h"
#include "core/registry.h"
#include "gameplay/level.h"
#include "gameplay/parking_percentage_controller.h"
#include "gameplay/player_health_controller.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/render/camera.h"
#include "services/analytics.h"

namespace core {

namespace {
// Polling the advertising kit every frame is wasteful; once a second will do.
constexpr int64_t kAdsPollFrames = 60;
// The advert poll counts frames, so it comes to one second only at this rate; at 30 it would be
// two.
constexpr int kTargetFrameRate = 60;
}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// --- lifecycle ---

void GameManager::Awake() {
  MainCamera = platform::Camera::Main();
  platform::Time::SetTargetFrameRate(kTargetFrameRate);
  // Touches already act as the mouse in platform::Input; nothing to switch on.
  Config& config = Config::Instance();
  // The subscription covers a configuration that arrives later, the test below one that is already
  // in. That read comes before LoadLevels, so remote settings are in place when the lists are
  // built.
  m_RemoteConfigSubscription = config.OnRemoteConfigInited().Add([this] { OnRemoteConfigReady(); });
  if (config.RemoteConfigInited()) ReadRemoteConfig();
  LoadLevels();
  if (m_Hooks.setLevelOptionRange) m_Hooks.setLevelOptionRange(1, int(m_ActiveLevels.size()));
  if (m_Hooks.touchVibrationManager) m_Hooks.touchVibrationManager();
  if (m_Hooks.touchTutorialManager) m_Hooks.touchTutorialManager();

  gameplay::Level::SetGameStateSource([this] { return m_GameState; });
  gameplay::Level::SetProgressGame([this] {
    // A car at zero health is dying: its level can no longer be passed.
    if (gameplay::Level* level = CurrentLevel())
      if (auto* health = level->GetComponentInChildren<gameplay::PlayerHealthController>(true))
        if (!health->AllowsLevelPass()) return false;
    ProgressGame();
    return true;
  });
  gameplay::ParkingPercentageController::SetCurrentCarIdSource([this] { return m_CurrentCarId; });
  services::Analytics& hub = services::Analytics::Instance();
  hub.SetEquippedCarIdSource([this] { return m_ShopEquippedCarId; });
  m_AnalyticsHub = &hub;
}

void GameManager::Start() {
  Intro::InitAds();
  HookAdsKit();
  if (Registry::NoAds()) SetBannerVisible(false);
  LoadBanner();
}

void GameManager::Update() {
  if (platform::Time::FrameCount() % kAdsPollFrames == 0) {
    // On a poll frame without mediation this return also skips the first level load, which
    // FirstUpdate keeps pending for the next frame.
    if (!MediationInitialized()) return;
    PollRewardedVideo();
  }
  if (FirstUpdate) {
    GoTo(Registry::CurrentLevelNo(), StoredExtendedIndex(), false);
    EnterStateQuietly(core::GameState::MainMenu);
    FirstUpdate = false;
  }
}

void GameManager::OnDestroy() {
  m_KitConnections.clear();
  m_RemoteConfigSubscription.Reset();
  gameplay::Level::ResetGameFlow();
  gameplay::ParkingPercentageController::ResetCurrentCarIdSource();
  // The hub outlives the scene; it must not call back into a dead manager.
  if (services::Analytics* hub = m_AnalyticsHub.Get()) hub->SetEquippedCarIdSource({});
}

// --- state ---

void GameManager::SetGameState(core::GameState value) {
  // Stored before analytics and callbacks run, so a listener that asks for the state gets the new
  // one.
  m_GameState = value;
  services::Analytics& analytics = services::Analytics::Instance();
  switch (value) {
    case core::GameState::GameOver:
      analytics.SendFailLevel();
      break;
    case core::GameState::LevelPassed:
      analytics.SendPassLevel();
      break;
    case core::GameState::Playing:
      analytics.SendStartLevel();
      break;
    case core::GameState::MainMenu:
    case core::GameState::Loading:
      break;
  }
  GameStateChanged.Invoke(value);
}

void GameManager::EnterStateQuietly(core::GameState state) {
  m_GameState = state;
  GameStateChanged.Invoke(state);
}

void GameManager::ProgressGame() {
  switch (m_GameState) {
    case core::GameState::MainMenu:
      SetGameState(core::GameState::Playing);
      MessageBus::Publish(OnLevelStarted{});
      if (m_Hooks.changeToMainCamera) m_Hooks.changeToMainCamera();
      break;
    case core::GameState::Loading:
      break;
    case core::GameState::Playing:
      SetGameState(core::GameState::LevelPassed);
      if (EndInterstitialActive) ShowInterstitial(false, false);
      // Saved before the event goes out, so a listener that reads the level number already sees
      // the next one. At the int maximum the number stays put.
      Registry::SetCurrentLevelNo(SaturatingAdd(Registry::CurrentLevelNo(), 1));
      Registry::Save();
      MessageBus::Publish(OnLevelFinished(true));
      break;
    case core::GameState::LevelPassed: {
      const gameplay::Level* left = CurrentLevel();
      // Read now, because GoTo may destroy the level that left points to.
      const bool leftBonus = left && left->IsBonus();
      // GoTo replaces the level only once the next one is in hand.
      GoTo(Registry::CurrentLevelNo(), -1, false);
      EnterStateQuietly(core::GameState::MainMenu);
      const int offer = m_Hooks.checkForBonusLevelOffer ? m_Hooks.checkForBonusLevelOffer() : -1;
      // A bonus offer (0 or more) holds the advert back; so does leaving a bonus level, unless
      // BonusLevelInterActive is set.
      if (offer < 0 && (!leftBonus || BonusLevelInterActive)) ShowInterstitial(true, false);
      break;
    }
    case core::GameState::GameOver:
      m_RestartRoutine = StartRoutine(RestartRoutine());
      MessageBus::Publish(OnLevelFinished(false));
      break;
  }
  MessageBus::Publish(OnGameProgress(m_GameState));
}

void GameManager::GameOver() {
  // Only a level in play can be lost: a second call, or one after the level was passed, changes
  // nothing and sends no fail event.
  if (m_GameState == core::GameState::Playing) SetGameState(core::GameState::GameOver);
}

platform::Routine GameManager::RestartRoutine() {
  EnterStateQuietly(core::GameState::Loading);
  co_await platform::NextFrame{};
  GoTo(Registry::CurrentLevelNo(), RestartPreferredIndex(), true);
  ShowInterstitial(false, false);
  // Goes straight back into play, past the menu, and sends a start event to analytics for the new
  // attempt.
  SetGameState(core::GameState::Playing);
}

void GameManager::Restart(bool loadPrevious) {
  // Taken before OnRestart is published, so its handlers cannot change the preferred index used
  // below.
  const int preferred = RestartPreferredIndex();
  MessageBus::Publish(OnRestart{});
  if (gameplay::Level* level = CurrentLevel(); level && level->IsBonus()) {
    RestartBonusLevel(*level);
  } else {
    GoTo(SaturatingAdd(Registry::CurrentLevelNo(), loadPrevious ? -1 : 0), preferred, true);
    services::Analytics::Instance().SendRestartLevel(loadPrevious);
  }
  EnterStateQuietly(core::GameState::MainMenu);
}

void GameManager::RestartBonusLevel(gameplay::Level& level) {
  const core::BonusLevelType type = level.BonusLevelType();
  // Without the bonus schedule the same bonus level is loaded again.
  const int index = m_Hooks.bonusLevelIndex ? m_Hooks.bonusLevelIndex(type) : m_CurrentLevelIndex;
  GoToBonusLevel(index, type, -1, false);
  services::Analytics::Instance().SendRestartBonusLevel(index);
}

void GameManager::SkipLevel() {
  MessageBus::Publish(OnLevelFinished(false));
  // Set directly, since SetGameState would report the skipped level as passed. ProgressGame below
  // then takes its LevelPassed branch and loads the next level.
  m_GameState = core::GameState::LevelPassed;
  Registry::SetCurrentLevelNo(SaturatingAdd(Registry::CurrentLevelNo(), 1));
  Registry::Save();
  // Reported before ProgressGame, which replaces the level that tells a bonus skip from a normal
  // one.
  if (const gameplay::Level* level = CurrentLevel()) {
    if (level->IsBonus())
      services::Analytics::Instance().SendSkipBonusLevel();
    else
      services::Analytics::Instance().SendSkipLevel();
  }
  ProgressGame();
}

int GameManager::StoredExtendedIndex() {
  const int stored = Registry::ExtendedLevelLastIndex();
  return stored >= 1 ? stored : -1;
}

int GameManager::RestartPreferredIndex() const {
  // A stored index of 5 wins outright. With 0 stored, a normal level drawn from the bag at index 0
  // still returns 0 through its own index, while a bonus level or one not from the bag gives -1.
  const int stored = StoredExtendedIndex();
  if (stored >= 0) return stored;
  const gameplay::Level* level = CurrentLevel();
  if (level && !level->IsBonus() && m_CurrentLevelFromBag) return m_CurrentLevelIndex;
  return -1;
}

// --- debug screen sizes and screenshots ---

void GameManager::SetResolutionPreset(core::ResolutionPreset value) {
  m_ResolutionPreset = value;
  if (const auto size = ResolutionPresetSize(value)) SetResolution(size->width, size->height);
}

void GameManager::SetResolution(int width, int height) {
  platform::Screen::SetResolution(width, height, false);
}

platform::Routine GameManager::TakeScreenShots(bool portrait) {
  const platform::WaitForSeconds wait{0.5f};
  for (int i = 0; i < 4; ++i) co_await wait;
  SetAndTakeScreenShot(platform::Screen::Width(), platform::Screen::Height(), portrait);
  ++m_ScreenShotIndex;
}

void GameManager::SetAndTakeScreenShot(int, int, bool) {}

void GameManager::ResetStaticsForTests() {
  GiftBoxStart = 4;
  GiftBoxFrequency = 4;
  CarUnlockLevels = {1, 1, 1};
  // Assigned directly, as SetResolutionPreset could also resize the screen.
  m_ResolutionPreset = core::ResolutionPreset::None;
}

}  // namespace core
