#pragma once
// The interface controller of the scene "Game": shows the one panel of each
// game state, keeps the coin counters current, opens and closes the shop with
// the panels it covers, opens the shop by itself on the landing levels, settles
// bonus offers and flies coins to the counter when a reward is claimed.
//
// The fields are scene settings, set before the component wakes (see
// ui/interface_builder.h); the screens reach one another through them.
#include <array>
#include <memory>
#include <vector>

#include "core/bonus_level_type.h"
#include "core/callback_list.h"
#include "core/game_state.h"
#include "core/reward_reason.h"
#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "platform/engine/timer.h"
#include "ui/gui_manager_hooks.h"

namespace gameplay {
class ParkingPercentageUIController;
}
namespace platform {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace ui {

class GameoverPanel;
class LevelPassedPanel;
class MainMenuPanel;
class PlayPanel;
class RateusPanel;
class DamagedCarCamera;

// The screens that controls and automatic entries open. No control leads to a
// dead end: a control whose screen is not built is hidden, and an automatic
// entry (the shop landing, a bonus offer) to a missing screen is skipped.
enum class GuiScreen { Shop, Plate, Settings, Repair, VipOffer, TruckOffer };

class GuiManager : public platform::Component {
 public:
  static constexpr float kDefaultShopLandingDelay = 2.0f;
  static constexpr int kClaimCoinCount = 10;

  // The controller while it lives (set when it wakes).
  static GuiManager* Instance() { return m_Instance.Get(); }
  static void ResetForTests() { m_Instance.Reset(); }

  // --- scene settings ---
  platform::Ref<ui::RateusPanel> RateusPanel;
  platform::Ref<platform::RectTransform> ScreenReference;
  platform::Ref<platform::RectTransform> BannerBackground;
  platform::Ref<platform::Text> LevelText;
  platform::Ref<ui::MainMenuPanel> MainMenuPanel;
  platform::Ref<ui::LevelPassedPanel> LevelPassedPanel;
  platform::Ref<ui::PlayPanel> PlayPanel;
  platform::Ref<ui::GameoverPanel> GameoverPanel;
  platform::Ref<platform::GameObject> SettingsPanel;
  platform::Ref<platform::RectTransform> SettingsButton;
  platform::Ref<platform::GameObject> ShopPanel;
  platform::Ref<platform::GameObject> PlatePanel;
  platform::Ref<platform::GameObject> TutorialUI;
  platform::Ref<platform::RectTransform> TutorialHand;
  platform::Ref<platform::GameObject> BrakeTutorialAccelerate;
  platform::Ref<platform::RectTransform> BrakeTutorialFinger;
  platform::Ref<platform::GameObject> BrakeTutorialBrake;
  platform::Ref<gameplay::ParkingPercentageUIController> ParkingPercentageUI;
  std::vector<platform::Ref<platform::Text>> CoinTexts;
  platform::Ref<platform::GameObject> DamagedCar;
  platform::Ref<ui::DamagedCarCamera> DamagedCarCamera;
  platform::Ref<platform::Image> GearImage;
  platform::Ref<platform::Image> WheelImage;
  platform::Ref<platform::RectTransform> m_TargetMoneyIcon;
  platform::Ref<platform::RectTransform> m_MoneyIcon;
  std::array<platform::Ref<platform::GameObject>, 2> m_OfferPanels;  // by BonusLevelType
  GuiManagerHooks Hooks;

  // --- run-time state ---
  // A replay started from the level-passed screen is being played.
  bool CurrentLevelRestarted = false;
  // true when the shop opens, false when it closes.
  core::CallbackList<bool> OnShopStateChanged;
  bool ShopOpened() const { return m_ShopOpened; }
  bool IsShopLandingPending() const { return m_ShopLandingTimer.IsPending(); }

  // Built: the screen's field is set (ShopPanel, PlatePanel, SettingsPanel,
  // m_OfferPanels), for repair and upgrade its `repairCar` hook.
  bool HasScreen(GuiScreen screen) const;
  // HasScreen of the live controller; false without one.
  static bool ScreenBuilt(GuiScreen screen);

  float ShopLandingDelay() const;
  platform::Vec2 CanvasSize() const;
  float AspectRatio() const;

  // --- called by the game flow and the screens ---
  void OnGameStateChanged(core::GameState state);
  void UpdateCoinTexts(int coinCount);
  // The state panels end above the banner strip while it shows, so nothing of
  // theirs lies under the advert.
  void UpdateBannerSpace();
  void RefreshMainUI();
  void OpenShop();
  void CloseShop();
  void OpenOfferPanel(core::BonusLevelType panelType);
  void BonusOfferAccepted();
  void BonusLevelDeclined(core::BonusLevelType offerType);
  void OnLevelPassedClicked();
  void OnGameOverRestartClicked();
  void AnimateClaimMoney();
  // `position` in screen pixels (y down) to the local space of `rect`;
  // (0, 0) when it cannot be converted.
  platform::Vec2 GetMouseRectPosition(const platform::RectTransform& rect, platform::Vec2 position) const;
  void RepairCar();
  void UpgradeCar();
  void RewardResult(core::RewardReason reason);
  void DeformationAdjusted();

  // --- bound to buttons and touch areas ---
  void ShopOpenClick() { OpenShop(); }
  void OpenPlatePanel();
  void OnSettingsPressed();
  void OnSettingsCloseClicked();
  void OnMainMenuStartClicked();
  void PointerDownOnCar();
  void DragOnCar();
  void PointerUpOnCar();

  // --- screen shape ---
  static float GetAspect();
  static bool isPhoneX();
  static bool isTallScreen();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CheckShopLanding();
  void OnShopLandingTimer(std::shared_ptr<const std::vector<int>> landingLevels);
  void UpdateShop(bool opened);
  void SetSettingsButtonShown(bool shown);

  static inline platform::Ref<GuiManager> m_Instance;

  platform::Ref<platform::Canvas> m_Canvas;
  platform::Vec2 m_MousePosition{};
  bool m_ShopOpened = false;
  platform::TimerHandle m_ShopLandingTimer;
  core::Subscription m_StateSubscription;
  core::Subscription m_CoinSubscription;
};

}  // namespace ui
