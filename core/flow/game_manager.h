#pragma once
// The game flow of the scene "Game": the game state and its steps, the level in
// play and the order of levels, the adverts and the rewards paid for videos,
// the coin count on show, and the run-time data the other parts share.
//
// The state changes in two ways. Through SetGameState the level analytics go
// out and GameStateChanged is raised; the quiet entries (first frame, back to
// the menu, restart, the restart routine) raise GameStateChanged only, and a
// skip stores LevelPassed without raising anything.
//
// Calls into parts that the game manager does not own go through Hooks()
// (core/game_manager_hooks.h); their owners set them while the scene is built.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/bonus_level_type.h"
#include "core/callback_list.h"
#include "core/config.h"
#include "core/flow/game_manager_hooks.h"
#include "core/game_state.h"
#include "core/resolution_preset.h"
#include "core/reward_reason.h"
#include "core/singleton.h"
#include "core/styles.h"
#include "gameplay/level_info.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/kits/signal.h"
#include "platform/kits/types.h"

namespace platform {
class Camera;
}
namespace gameplay {
class DeformableCar;
class Level;
class LevelTemplate;
}  // namespace gameplay
namespace ui {
class ShopItem;
}
namespace services {
class Analytics;
}

namespace core {

class GameManager : public Singleton<GameManager> {
 public:
  // A remote level order is used only when it yields at least this many levels.
  static constexpr size_t kMinRemoteLevelCount = 50;

  // --- settings of the scene component ---
  core::GameplayStyles GameplayStyles;
  gameplay::LevelInfo LevelInfo;
  bool m_LoopAllLevels = true;
  int m_LoopStartLevel = 1;
  bool SimulatedRewardVideoReady = false;

  // --- shared run-time data ---
  platform::Ref<platform::Camera> MainCamera;
  bool FirstUpdate = true;
  std::map<std::string, int> CarStarts{{"Basic", 1}, {"Muscle", 1}, {"Super", 1}};
  std::map<std::string, int> ProgressCarDict{{"Basic", 0}, {"Muscle", 1}, {"Super", 2}};
  CallbackList<core::GameState> GameStateChanged;
  CallbackList<> LevelLoaded;
  CallbackList<int> OnCoinUpdated;
  CallbackList<> OnKeyUpdated;  // never raised
  std::string PlateText;        // waits for its rewarded video
  bool EndInterstitialActive = true;
  bool BonusLevelInterActive = false;
  bool WaitingForReward = false;
  int CoinToReward = 0;
  std::array<int, 8> PlayerCarBlendWeights{};
  // The car the copy of the dents above belongs to.
  std::string PlayerCarBlendWeightsId;

  static inline int GiftBoxStart = 4;
  static inline int GiftBoxFrequency = 4;
  static inline std::array<int, 3> CarUnlockLevels{1, 1, 1};

  GameManager();
  ~GameManager() override;

  // --- hooks into the parts the game manager does not own ---
  GameManagerHooks& Hooks() { return m_Hooks; }

  // --- state ---
  core::GameState GameState() const { return m_GameState; }
  void SetGameState(core::GameState value);
  void ProgressGame();
  void GameOver();
  void Restart(bool loadPrevious);
  void SkipLevel();
  // The timed restart after a game over: Loading now, the level again next frame.
  platform::Routine RestartRoutine();
  bool IsRestartRunning() const { return m_RestartRoutine.IsRunning(); }

  // --- levels ---
  gameplay::Level* CurrentLevel() const;
  void LoadLevels();
  int GetLevelIndex(int levelNumber);
  int GetBonusLevelIndex(int levelNumber, core::BonusLevelType bonusLevelType);
  void GoTo(int levelNumber, int preferredLevelIndex, bool isRestart);
  void GoToBonusLevel(int levelNumber, core::BonusLevelType bonusLevelType, int preferredLevelIndex,
                      bool isRestart);
  void ReadRemoteConfig();
  void OnRemoteConfigReady();
  const std::vector<std::string>& ActiveLevels() const { return m_ActiveLevels; }
  const std::vector<std::string>& ActiveVipLevels() const { return m_ActiveVipLevels; }
  const std::vector<std::string>& ActiveTruckLevels() const { return m_ActiveTruckLevels; }
  const std::vector<int>& RecurringLevels() const { return m_RecurringLevels; }
  size_t CachedTemplateCount() const { return m_LevelTemplateCache.size(); }
  // The current level's index in its list (normal, VIP or truck); -1 without a level.
  int CurrentLevelIndex() const { return m_CurrentLevelIndex; }

  // --- adverts and rewards ---
  bool RewardedReady() const { return SimulatedRewardVideoReady || m_RewardedReady; }
  bool IsRewardedVideoReady() const { return RewardedReady(); }
  core::RewardReason PendingRewardReason() const { return m_RewardReason; }
  void PlayRewardedVideo(core::RewardReason reason);
  void WatchRewardedAndGetItem() { PlayRewardedVideo(core::RewardReason::WatchAndGetItem); }
  void OnRewardResult(platform::RewardedVideoResult result);
  // The feature that asked for a video for `reason` gave it up: a result that
  // still comes settles nothing and sends nothing.
  void AbandonRewardedVideo(core::RewardReason reason);
  bool IsInterstitialReadyToShow(bool afterLevelEnded);
  void ShowInterstitial(bool afterLevelEnded, bool finishLine);
  void OnInterstitialClosed();
  void ResetAdConditions(bool afterRewarded);
  void ConsiderInterstitialShown(bool afterRewarded);
  void OnTessaryAdsInitialized();
  void LoadBanner();
  void SetBannerVisible(bool visible);
  void OnBannerLoaded();
  void OnBannerClicked();
  static float GetBannerHeight();
  bool BannerEnabled() const { return m_BannerEnabled; }
  bool BannerLoadInitiated() const { return m_BannerLoadInitiated; }
  int InterstitialStartLevel() const { return m_InterstitialStartLevel; }
  int InterstitialIntervalSeconds() const { return m_InterstitialIntervalSeconds; }
  double LastInterstitialShownTime() const { return m_LastInterstatialShownRealTime; }

  // --- coins ---
  int CoinCount() const { return m_CoinCount; }
  void UpdateCoins(int coins, bool updateRegistry);
  // False (and nothing changes) when the count would go below zero.
  bool UpdateCoinsDiff(int coinDiff, bool updateRegistry);

  // --- the car and the shop ---
  const std::shared_ptr<const ui::ShopItem>& LastReceivedGift() const { return m_LastReceivedGift; }
  void SetLastReceivedGift(std::shared_ptr<const ui::ShopItem> v) { m_LastReceivedGift = std::move(v); }
  const platform::Ref<gameplay::DeformableCar>& CurrentCar() const { return m_CurrentCar; }
  void SetCurrentCar(platform::Ref<gameplay::DeformableCar> v) { m_CurrentCar = std::move(v); }
  const platform::Ref<gameplay::DeformableCar>& CurrentCarInstance() const { return m_CurrentCarInstance; }
  void SetCurrentCarInstance(platform::Ref<gameplay::DeformableCar> v) {
    m_CurrentCarInstance = std::move(v);
  }
  const std::string& CurrentCarId() const { return m_CurrentCarId; }
  void SetCurrentCarId(std::string v) { m_CurrentCarId = std::move(v); }
  const std::string& ShopEquippedCarId() const { return m_ShopEquippedCarId; }
  void SetShopEquippedCarId(std::string v) { m_ShopEquippedCarId = std::move(v); }
  bool UseAllCars() const { return !CarStarts.empty(); }

  // --- debug screen sizes and screenshots ---
  static core::ResolutionPreset ResolutionPreset() { return m_ResolutionPreset; }
  static void SetResolutionPreset(core::ResolutionPreset value);
  static void SetResolution(int width, int height);
  platform::Routine TakeScreenShots(bool portrait);
  void SetAndTakeScreenShot(int width, int height, bool portrait);
  int ScreenShotIndex() const { return m_ScreenShotIndex; }

  // Back to the defaults of the statics above.
  static void ResetStaticsForTests();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void EnterStateQuietly(core::GameState state);
  // The preferred index of the first frame: the stored bag index when at least 1.
  static int StoredExtendedIndex();
  // The preferred index of a restart: as the first frame, or the current
  // level's own bag index (which the store cannot tell from none when it is 0).
  int RestartPreferredIndex() const;
  void RestartBonusLevel(gameplay::Level& level);
  int DrawFromBag(std::vector<int>& bag, int first, int count, const char* listName);
  std::shared_ptr<const gameplay::LevelTemplate> ResolveTemplate(const std::string& path);
  gameplay::Level* ReplaceLevel(const gameplay::LevelTemplate& levelTemplate, bool isRestart);
  void FinishLevelLoad(gameplay::Level& level, std::shared_ptr<const gameplay::LevelTemplate> levelTemplate);
  void HookAdsKit();
  void PayReward(core::RewardReason reason);
  void PayCoinReward();
  void ChangePlate();
  bool MediationInitialized() const;
  void PollRewardedVideo();
  void RestartInterval();

  GameManagerHooks m_Hooks;

  platform::Ref<gameplay::Level> m_CurrentLevel;
  int m_CurrentLevelIndex = -1;        // in its list
  bool m_CurrentLevelFromBag = false;  // normal level drawn from the repetition bag
  int m_CoinCount = 0;
  int m_ScreenShotIndex = 0;
  core::GameState m_GameState = core::GameState::MainMenu;
  std::vector<std::string> m_ActiveLevels;
  std::vector<std::string> m_ActiveVipLevels;
  std::vector<std::string> m_ActiveTruckLevels;
  std::map<std::string, std::shared_ptr<const gameplay::LevelTemplate>> m_LevelTemplateCache;
  std::vector<int> m_RecurringLevels;
  std::vector<int> m_RecurringVipLevels;
  std::vector<int> m_RecurringTruckLevels;
  std::shared_ptr<LevelData> m_LevelData;
  static inline core::ResolutionPreset m_ResolutionPreset = core::ResolutionPreset::None;

  bool m_RewardedReady = false;
  bool m_BannerLoadInitiated = false;
  int m_InterstitialStartLevel = 2;
  int m_InterstitialIntervalSeconds = 30;
  core::RewardReason m_RewardReason = core::RewardReason::None;
  bool m_BannerEnabled = true;
  double m_LastInterstatialShownRealTime = -5.0;

  std::shared_ptr<const ui::ShopItem> m_LastReceivedGift;
  platform::Ref<gameplay::DeformableCar> m_CurrentCar;
  platform::Ref<gameplay::DeformableCar> m_CurrentCarInstance;
  std::string m_CurrentCarId;
  std::string m_ShopEquippedCarId;

  platform::RoutineHandle m_RestartRoutine;
  Subscription m_RemoteConfigSubscription;
  platform::Ref<services::Analytics> m_AnalyticsHub;  // handed our equipped car id
  std::vector<platform::KitConnection> m_KitConnections;
};

}  // namespace core
