/*
 * Turns game-state changes, coin updates and button presses into shown or hidden panels and calls
 * to optional hooks. Start subscribes to the game manager; each state change then goes through
 * OnGameStateChanged, which refreshes the panels and runs the work of the new state, such as
 * scheduling the shop landing. Opening and closing the shop both pass through UpdateShop, which
 * covers or restores the panel of the current state. The landing timer and the shop share
 * m_ShopOpened, and the car drag handlers share m_MousePosition, which a press must set first.
 */
#include "ui/gui_manager.h"

#include <algorithm>

#include "core/config.h"
#include "core/flow/game_manager.h"
#include "core/registry.h"
#include "gameplay/camera_manager.h"
#include "platform/engine/screen.h"
#include "platform/engine/shown.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "ui/coin_flight.h"
#include "ui/gameover_panel.h"
#include "ui/level_passed_panel.h"
#include "ui/level_text.h"
#include "ui/main_menu_panel.h"
#include "ui/play_panel.h"
#include "ui/shop_manager.h"

namespace ui {

namespace {

using platform::SetShown;

// Calling an empty std::function throws, so a hook that was not set is skipped here.
void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// Without a game manager the answer is Loading, which matches none of the four state panels, so a
// refresh hides them all.
core::GameState CurrentState() {
  const core::GameManager* gm = core::GameManager::Instance();
  return gm ? gm->GameState() : core::GameState::Loading;
}

}  // namespace

// --- lifecycle ---

void GuiManager::Awake() {
  m_Instance = this;
  m_Canvas = GetComponent<platform::Canvas>();
}

void GuiManager::Start() {
  if (ui::MainMenuPanel* menu = MainMenuPanel.Get()) menu->AnimateStart();
  Call(Hooks.initSettingsPanel);
  core::GameManager* gm = core::GameManager::Instance();
  if (gm)
    m_StateSubscription = gm->GameStateChanged.Add([this](core::GameState s) { OnGameStateChanged(s); });
  // Fills the counters from the stored count at once, without waiting for a coin callback; this
  // also works when there is no game manager.
  UpdateCoinTexts(core::Registry::CoinCount());
  if (gm) m_CoinSubscription = gm->OnCoinUpdated.Add([this](int coins) { UpdateCoinTexts(coins); });
}

void GuiManager::OnDestroy() {
  m_StateSubscription.Reset();
  m_CoinSubscription.Reset();
  // The timer's callback captures this, so it must not fire after the controller is gone.
  m_ShopLandingTimer.Cancel();
  // Clears the shared reference only if it still points here; another controller that woke later
  // keeps its place.
  if (m_Instance == this) m_Instance.Reset();
}

// --- properties ---

bool GuiManager::HasScreen(GuiScreen screen) const {
  switch (screen) {
    case GuiScreen::Shop:
      return ShopPanel.Get() != nullptr;
    case GuiScreen::Plate:
      return PlatePanel.Get() != nullptr;
    case GuiScreen::Settings:
      return SettingsPanel.Get() != nullptr;
    case GuiScreen::Repair:
      return bool(Hooks.repairCar);
    case GuiScreen::VipOffer:
      return m_OfferPanels[size_t(core::BonusLevelType::Vip)].Get() != nullptr;
    case GuiScreen::TruckOffer:
      return m_OfferPanels[size_t(core::BonusLevelType::Truck)].Get() != nullptr;
  }
  return false;
}

bool GuiManager::ScreenBuilt(GuiScreen screen) {
  const GuiManager* gui = Instance();
  return gui && gui->HasScreen(screen);
}

float GuiManager::ShopLandingDelay() const {
  return core::Config::Instance().GetShopLandingDelay().value_or(kDefaultShopLandingDelay);
}

platform::Vec2 GuiManager::CanvasSize() const {
  const platform::Canvas* canvas = m_Canvas.Get();
  return canvas ? canvas->Size() : platform::Vec2{};
}

float GuiManager::AspectRatio() const {
  const platform::Vec2 size = CanvasSize();
  // Height over width: a 1080 by 1920 canvas gives about 1.78. The zero check also covers a
  // missing canvas, whose size is reported as (0, 0).
  return size.x != 0 ? size.y / size.x : 0;
}

// --- panels ---

void GuiManager::UpdateCoinTexts(int coinCount) {
  for (const auto& label : CoinTexts)
    if (platform::Text* text = label.Get()) text->SetText(std::to_string(coinCount));
}

void GuiManager::UpdateBannerSpace() {
  const platform::RectTransform* banner = BannerBackground.Get();
  const float space =
      banner && banner->Object().ActiveSelf() ? banner->AnchoredPosition().y + banner->SizeDelta().y : 0;
  platform::Component* panels[] = {MainMenuPanel.Get(), PlayPanel.Get(), GameoverPanel.Get(),
                                   LevelPassedPanel.Get()};
  for (platform::Component* panel : panels) {
    auto* rect = panel ? panel->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) continue;
    // Stretched over the canvas, less the strip at its bottom.
    rect->SetSizeDelta({rect->SizeDelta().x, -space});
    // For a panel with a centred pivot, the smaller height alone would pull in both ends equally.
    // With a space of 100, each end moves in by 50, and the shift of 50 up puts the top back in
    // place and lifts the bottom by the full 100. A hidden banner gives 0 and restores the full
    // height.
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, space / 2});
  }
}

void GuiManager::RefreshMainUI() {
  const core::GameState s = CurrentState();
  if (platform::Text* text = LevelText.Get())
    text->SetText(LevelCaptionText(core::Registry::CurrentLevelNo()));
  SetShown(MainMenuPanel, s == core::GameState::MainMenu);
  SetShown(GameoverPanel, s == core::GameState::GameOver);
  SetShown(LevelPassedPanel, s == core::GameState::LevelPassed);
  SetShown(PlayPanel, s == core::GameState::Playing);
  SetSettingsButtonShown(s == core::GameState::MainMenu || s == core::GameState::GameOver ||
                         s == core::GameState::LevelPassed);
}

void GuiManager::SetSettingsButtonShown(bool shown) {
  SetShown(SettingsButton, shown && HasScreen(GuiScreen::Settings));
}

// RefreshMainUI and CheckShopLanding do not receive this state: the panels are chosen from the
// game manager's own value. The manager must therefore have stored the new state before it
// notifies, or the panels and the switch below would disagree.
void GuiManager::OnGameStateChanged(core::GameState state) {
  // Runs before the refresh makes the panel visible, so whatever the panel does on being shown
  // comes after BeginStay; UpdatePanel follows once it is shown.
  if (state == core::GameState::LevelPassed)
    if (ui::LevelPassedPanel* passed = LevelPassedPanel.Get()) passed->BeginStay();
  RefreshMainUI();
  switch (state) {
    case core::GameState::MainMenu:
      CurrentLevelRestarted = false;
      if (ui::MainMenuPanel* menu = MainMenuPanel.Get()) menu->AnimateStart();
      CheckShopLanding();
      Call(Hooks.checkRateus);
      Call(Hooks.bonusLevelsOnMenuEntry);
      break;
    case core::GameState::Playing:
      if (ui::PlayPanel* play = PlayPanel.Get()) play->UpdatePanel();
      break;
    case core::GameState::LevelPassed:
      if (ui::LevelPassedPanel* passed = LevelPassedPanel.Get()) passed->UpdatePanel();
      break;
    case core::GameState::GameOver:
    case core::GameState::Loading:
      break;
  }
}

// --- shop ---

void GuiManager::CheckShopLanding() {
  auto levels = core::Config::Instance().GetShopLandingLevels();
  // OpenShop sets m_ShopOpened and CloseShop leaves it set, so once the shop has been opened, by
  // hand or by a landing, this controller schedules no further landing.
  if (m_ShopOpened || !levels || !HasScreen(GuiScreen::Shop)) return;
  const int level = core::Registry::CurrentLevelNo();
  if (std::find(levels->begin(), levels->end(), level) == levels->end()) return;
  // The callback shares ownership of the list, so the timer looks the level up in the same list
  // that scheduled it.
  std::shared_ptr<const std::vector<int>> captured = levels;
  m_ShopLandingTimer =
      platform::Timer::After(ShopLandingDelay(), [this, captured] { OnShopLandingTimer(captured); });
}

void GuiManager::OnShopLandingTimer(std::shared_ptr<const std::vector<int>> landingLevels) {
  const auto set = core::Config::Instance().GetShopLandingSet();
  const int level = core::Registry::CurrentLevelNo();
  const auto at = std::find(landingLevels->begin(), landingLevels->end(), level);
  const auto i = size_t(at - landingLevels->begin());
  core::GameManager* gm = core::GameManager::Instance();
  // The two lists are matched by position: with levels {3, 7} and set {12, 15}, level 7 is at
  // index 1 and selects item 15. If the level is no longer in the list or the set is too short, no
  // gift is recorded, but the shop can still open.
  if (set && at != landingLevels->end() && i < set->size()) {
    const ShopManager* shop = ShopManager::Instance();
    if (auto item = shop ? shop->GetShopItem((*set)[i]) : nullptr; item && gm) gm->SetLastReceivedGift(item);
  }
  // The player may have opened the shop by hand while we waited.
  if (m_ShopOpened) return;
  // The player may have started a level during the delay, and the shop must not cover it.
  if (gm && gm->GameState() == core::GameState::MainMenu) OpenShop();
}

void GuiManager::OpenShop() {
  // Without the shop screen nothing could close it again.
  if (!HasScreen(GuiScreen::Shop)) return;
  Call(Hooks.openShopPanel);
  m_ShopOpened = true;
  if (ShopManager* shop = ShopManager::Instance()) shop->SetIsShopOpen(true);
  UpdateShop(true);
  // Invoked last, so listeners find the shop marked as open and the panels already switched.
  OnShopStateChanged.Invoke(true);
}

void GuiManager::CloseShop() {
  Call(Hooks.closeShopPanel);
  if (ShopManager* shop = ShopManager::Instance()) shop->SetIsShopOpen(false);
  UpdateShop(false);
  OnShopStateChanged.Invoke(false);
}

// Closing brings back the panel of the state at that moment, not necessarily the one that was
// covered on opening.
void GuiManager::UpdateShop(bool opened) {
  const core::GameState s = CurrentState();
  SetShown(MainMenuPanel, !opened && s == core::GameState::MainMenu);
  SetShown(GameoverPanel, !opened && s == core::GameState::GameOver);
  SetShown(LevelPassedPanel, !opened && s == core::GameState::LevelPassed);
  SetShown(PlayPanel, !opened && s == core::GameState::Playing);
  SetSettingsButtonShown(!opened);
}

void GuiManager::OpenPlatePanel() {
  if (HasScreen(GuiScreen::Plate)) SetShown(PlatePanel, true);
}

// --- settings ---

void GuiManager::OnSettingsPressed() {
  if (!HasScreen(GuiScreen::Settings)) return;
  Call(Hooks.showSettingsPanel);
  SetSettingsButtonShown(false);
}

void GuiManager::OnSettingsCloseClicked() {
  Call(Hooks.closeSettingsPanel);
  SetSettingsButtonShown(true);
}

// --- state buttons ---

void GuiManager::OnMainMenuStartClicked() {
  core::GameManager* gm = core::GameManager::Instance();
  // The state check makes a late or repeated tap harmless: once the game has left the menu, a
  // second tap does not progress it again.
  if (gm && gm->GameState() == core::GameState::MainMenu) gm->ProgressGame();
}

void GuiManager::OnLevelPassedClicked() {
  core::GameManager* gm = core::GameManager::Instance();
  if (gm && gm->GameState() == core::GameState::LevelPassed) gm->ProgressGame();
}

void GuiManager::OnGameOverRestartClicked() {
  core::GameManager* gm = core::GameManager::Instance();
  if (gm && gm->GameState() == core::GameState::GameOver) gm->Restart(false);
}

// --- bonus offers ---

void GuiManager::OpenOfferPanel(core::BonusLevelType panelType) {
  // A negative value becomes a huge index through the cast, so the single upper bound check below
  // catches it too.
  const auto i = size_t(panelType);
  // An offer whose panel is missing is skipped, not shown as nothing.
  if (i >= m_OfferPanels.size() || !m_OfferPanels[i].Get()) return;
  SetShown(m_OfferPanels[i], true);
  if (Hooks.openOfferText) Hooks.openOfferText(panelType);
}

void GuiManager::BonusOfferAccepted() {
  // The accepted offer is not passed in; it is recognised by its panel still being active, so this
  // must run before the panel is hidden. The bonus level is started before the state changes to
  // Playing, so state listeners run after that hook.
  for (size_t i = 0; i < m_OfferPanels.size(); ++i) {
    const platform::GameObject* panel = m_OfferPanels[i].Get();
    if (panel && panel->ActiveSelf() && Hooks.startBonusLevel) Hooks.startBonusLevel(core::BonusLevelType(i));
  }
  if (core::GameManager* gm = core::GameManager::Instance()) gm->SetGameState(core::GameState::Playing);
}

void GuiManager::BonusLevelDeclined(core::BonusLevelType offerType) {
  if (gameplay::CameraManager* cameras = gameplay::CameraManager::Instance())
    cameras->ChangeCamera(int(gameplay::CameraManager::CameraType::MainMenuCam));
  services::Analytics::Instance().SendNoThanks(offerType);
}

// --- rewards ---

void GuiManager::AnimateClaimMoney() {
  platform::RectTransform* icon = m_MoneyIcon.Get();
  platform::RectTransform* target = m_TargetMoneyIcon.Get();
  if (icon && target) LaunchCoinFlight(*icon, *target);
}

platform::Vec2 GuiManager::GetMouseRectPosition(const platform::RectTransform& rect,
                                                platform::Vec2 position) const {
  platform::Vec2 local{};
  return rect.ScreenPointToLocal(position, local) ? local : platform::Vec2{};
}

void GuiManager::RepairCar() { Call(Hooks.repairCar); }  // no hook: no repair screen, no button
void GuiManager::UpgradeCar() { Call(Hooks.upgradeCar); }
void GuiManager::RewardResult(core::RewardReason reason) {
  if (Hooks.repairRewardResult) Hooks.repairRewardResult(reason);
}
void GuiManager::DeformationAdjusted() { Call(Hooks.deformationAdjusted); }

// --- damaged-car view ---

void GuiManager::PointerDownOnCar() {
  // Gives the first drag step its starting point; otherwise it would be measured from where an
  // earlier drag ended.
  m_MousePosition = platform::Input::MousePosition();
  Call(Hooks.stopCarRotation);
}

void GuiManager::DragOnCar() {
  const platform::Vec2 now = platform::Input::MousePosition();
  // On a screen 1080 pixels wide, a step of 54 pixels to the right gives 54 / 1080 * 2 = 0.1, so
  // the result is the same share of the width on every resolution.
  const float t = (now.x - m_MousePosition.x) / float(platform::Screen::Width()) * 2;
  if (Hooks.rotateCar) Hooks.rotateCar(t);
  // Moves the starting point along, so that each call reports only the newest step and not the
  // whole drag again.
  m_MousePosition = now;
}

void GuiManager::PointerUpOnCar() { Call(Hooks.startCarRotationWithDelay); }

// --- screen shape ---

float GuiManager::GetAspect() { return float(platform::Screen::Height()) / float(platform::Screen::Width()); }
// 1080 by 2340 is about 2.17 and passes both this test and the next; 1080 by 2160 is exactly 2 and
// counts only as tall.
bool GuiManager::isPhoneX() { return GetAspect() > 2.15f; }
bool GuiManager::isTallScreen() { return GetAspect() >= 2; }

}  // namespace ui
