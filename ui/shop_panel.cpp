/*
 * Runs the shop screen: tabs choose the items in the grid, the grid holds the selection, and
 * buying or watching a video acts on that selection. A tap goes through ItemSelected, which
 * previews, equips or starts a video according to the item's state. The preview goes to
 * ShopManager, whose event comes back here to refresh the texts, the rarity banner and the
 * buttons, so Initialize must have subscribed first. A purchase or a finished video changes
 * ownership in ShopManager and then replays the tap, which selects and previews the new item.
 */
#include "ui/shop_panel.h"

#include <cctype>

#include "core/flow/game_manager.h"
#include "platform/base/log.h"
#include "platform/engine/shown.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/tweens.h"
#include "services/analytics.h"
#include "ui/gui_manager.h"
#include "ui/shop_element_container.h"
#include "ui/shop_filter.h"
#include "ui/shop_manager.h"
#include "ui/shop_panel_element.h"

namespace ui {

namespace {

using platform::SetShown;

void SetLabel(const platform::Ref<platform::Text>& ref, const std::string& text) {
  if (platform::Text* label = ref.Get()) label->SetText(text);
}

std::string Upper(std::string text) {
  // toupper is undefined for negative values, which a plain char can hold, hence the cast. The
  // text is changed byte by byte, so letters of several bytes are not converted as letters.
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Empty text counts as blank, as does text of spaces alone; such a title hides the name label.
bool IsBlank(const std::string& text) {
  for (const char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

// A question-mark item shows no more on the screen than on its tile.
bool IsHidden(const ShopItem& item) { return !item.IsOwned && !item.IsVisible; }

}  // namespace

// --- set-up ---

void ShopPanel::Initialize() {
  // The shop must have filled its items by now, since the filters are built from them; its
  // initializeShopScreen hook fires at that point.
  ShopManager* shop = ShopManager::Instance();
  if (!shop) return;
  // The callback holds a reference that can go empty instead of the bare pointer, so an event
  // after the panel's end does nothing.
  platform::Ref<ShopPanel> self = this;
  m_PreviewSubscription = shop->PreviewItemChanged.Add([self](ShopItem& item) {
    if (ShopPanel* p = self.Get()) p->OnPreviewItemChanged(item);
  });
  for (const auto& ref : Filters)
    if (ShopFilter* filter = ref.Get()) {
      filter->SetPanel(this);
      filter->Initialize(shop->Items(), nullptr);
    }
}

void ShopPanel::OnDestroy() {
  m_PreviewSubscription.Reset();
  m_YouNeedMoreSequence.Kill();
}

// --- open and close ---

void ShopPanel::Open() {
  Object().SetActive(true);
  services::Analytics::Instance().SendShopOpen();
  SetShown(YouNeedMoreText, false);
  SetShown(IgnoreClickImage, false);
  const core::GameManager* gm = core::GameManager::Instance();
  // After a gift the screen opens on the first tab with a sub-filter matching it; otherwise on the
  // first tab. Close forgets the gift, so the next opening is an ordinary one.
  if (const auto& gift = gm ? gm->LastReceivedGift() : nullptr) {
    for (const auto& ref : Filters) {
      ShopFilter* top = ref.Get();
      ShopFilter* matched = top ? top->GetMatchedFilterInSubs(*gift) : nullptr;
      if (!matched) continue;
      if (!matched->IsActive()) matched->SetIsActive(true);
      break;
    }
  } else if (!Filters.empty()) {
    if (ShopFilter* first = Filters.front().Get(); first && !first->IsActive()) first->SetIsActive(true);
  }
  // Called even if no tab had to be switched, so the grid, the preview and the buttons are rebuilt
  // at each opening.
  FilterSelected();
}

void ShopPanel::Close() {
  Object().SetActive(false);
  if (core::GameManager* gm = core::GameManager::Instance()) gm->SetLastReceivedGift(nullptr);
  services::Analytics::Instance().SendShopClose();
  SetShown(IgnoreClickImage, false);
  for (const auto& ref : Filters)
    if (ShopFilter* filter = ref.Get(); filter && filter->IsActive()) filter->SetIsActive(false);
  m_YouNeedMoreSequence.Kill();
}

void ShopPanel::ExitClick() {
  if (GuiManager* gui = GuiManager::Instance()) gui->CloseShop();
}

// --- tabs and grid ---

void ShopPanel::SetActiveFilter(ShopFilter* filter) {
  ShopFilter* previous = m_ActiveFilter.Get();
  if (previous == filter) return;
  // Stored before the old tab is switched off, so that anything reached from there already sees
  // the new tab as the active one.
  m_ActiveFilter = filter;
  OnActiveFilterChanged(previous, filter);
}

void ShopPanel::OnActiveFilterChanged(ShopFilter* previous, ShopFilter*) {
  if (previous && previous->IsActive()) previous->SetIsActive(false);
}

void ShopPanel::FilterSelected() {
  UpdateElementContainer(nullptr);
  // The grid owns the selection, so it is read after the rebuild; before it, this could be an item
  // of the previous tab.
  const std::shared_ptr<ShopItem> selected = Selected();
  if (!selected) {
    ShowNoItem();
    return;
  }
  Preview(selected);
  // With a live shop the preview event has already done this; the call covers a panel that gets no
  // event.
  UpdateButtons(selected.get());
}

void ShopPanel::UpdateElementContainer(const ShopItem* focusItem) {
  ShopElementContainer* grid = ElementContainer.Get();
  if (!grid) return;
  // Cleared before the checks below, so that a screen without an active tab shows an empty grid
  // rather than old tiles.
  grid->ClearItems();
  const ShopFilter* filter = m_ActiveFilter.Get();
  // Close switches the tabs off without resetting m_ActiveFilter itself, so a pointer alone does
  // not prove that the tab is on.
  if (!filter || !filter->IsActive()) return;
  grid->CreateItems(filter->GetItems());
  if (focusItem) grid->SetStartingScreen(focusItem);
}

std::shared_ptr<ShopItem> ShopPanel::Selected() const {
  const ShopElementContainer* grid = ElementContainer.Get();
  return grid ? grid->SelectedShopItem() : nullptr;
}

void ShopPanel::Preview(const std::shared_ptr<ShopItem>& shopItem) {
  if (ShopManager* shop = ShopManager::Instance(); shop && shopItem) shop->PreviewItem(*shopItem);
}

// --- taps ---

void ShopPanel::ItemSelected(const std::shared_ptr<ShopItem>& shopItem) {
  ShopElementContainer* grid = ElementContainer.Get();
  if (!grid || !shopItem) return;
  ShopItem& item = *shopItem;
  // A locked item that is visible can be looked at but neither bought nor equipped by a tap. A
  // locked one that is not visible goes on to the next branch and, if not owned, ends there
  // without a preview.
  if (item.IsLocked() && item.IsVisible) {
    grid->SetSelectedShopItem(shopItem);
    Preview(shopItem);
  } else if (!item.IsOwned) {
    if (!item.IsVisible) return;
    grid->SetSelectedShopItem(shopItem);
    Preview(shopItem);
    core::GameManager* gm = core::GameManager::Instance();
    // For an item that can be had by videos alone, the tap starts the video at once when one is
    // ready; otherwise it just previews.
    if (item.IsOnlyAds() && gm && gm->RewardedReady()) gm->WatchRewardedAndGetItem();
  } else {
    grid->SetSelectedShopItem(shopItem);
    if (!item.IsEquipped) {
      if (ShopManager* shop = ShopManager::Instance()) shop->SetEquippedItem(item.UniqueName);
      // Equipping also takes the mark off the category's previous item, so more than the tapped
      // tile may need redrawing.
      grid->Refresh();
    }
    Preview(shopItem);
  }
}

// --- texts and buttons ---

void ShopPanel::OnPreviewItemChanged(const ShopItem& shopItem) {
  // A locked item hides its name and bonus and shows the lock with the unlock level. A
  // question-mark item that is not locked hides the name and bonus without showing a lock.
  const bool locked = shopItem.IsLocked();
  const bool hidden = locked || IsHidden(shopItem);
  SetShown(NameText, !hidden && !IsBlank(shopItem.Title));
  SetLabel(NameText, Upper(shopItem.Title));
  SetShown(BonusText, !hidden && shopItem.BonusPercentage > 0);
  SetLabel(BonusText, std::to_string(shopItem.BonusPercentage) + "% BONUS CASH");
  SetShown(LockImage, locked);
  SetShown(ProgressToUnlockText, locked);
  SetLabel(ProgressToUnlockText, "UNLOCKS AT LEVEL " + std::to_string(shopItem.GetUnlockLevel()));
  UpdateButtons(&shopItem);
  UpdateRarity(&shopItem);
}

void ShopPanel::UpdateRarity(const ShopItem* shopItem) {
  const ShopManager* shop = ShopManager::Instance();
  const ShopRarityStyle* style = shop && shopItem ? shop->GetShopRarityStyle(shopItem->Rarity) : nullptr;
  // The style is null whenever the item is, so testing it first protects the two uses of shopItem
  // after it.
  if (!style || shopItem->IsLocked() || IsHidden(*shopItem)) {
    SetShown(RarityBG, false);
    return;
  }
  SetShown(RarityBG, style->IsVisible);
  if (platform::Image* banner = RarityBG.Get()) banner->SetColor(style->Color);
  SetLabel(RarityText, Upper(ShopItemRarityName(shopItem->Rarity)));
}

// Three outcomes: no buttons when there is nothing to get (no item, locked, owned or question
// mark), the video button alone for items had by videos, and both ways otherwise. A null item is
// allowed and clears all three.
void ShopPanel::UpdateButtons(const ShopItem* shopItem) {
  if (!shopItem || shopItem->IsLocked() || shopItem->IsOwned || IsHidden(*shopItem)) {
    SetShown(BuyButton, false);
    SetShown(OrText, false);
    SetShown(WatchAdButton, false);
  } else if (shopItem->IsOnlyAds()) {
    SetShown(BuyButton, false);
    SetShown(OrText, false);
    SetShown(WatchAdButton, true);
  } else {
    SetShown(BuyButton, true);
    SetShown(OrText, true);
    SetShown(WatchAdButton, true);
    SetLabel(BuyText, std::to_string(shopItem->GetPrice()) + "<sprite index=0>");
  }
  // Must follow the branches above, which decide whether the video button is on; its label is left
  // alone while it is off.
  if (shopItem && WatchAdButton && WatchAdButton->Object().ActiveSelf())
    SetLabel(WatchAdText, AdCountLabel(*shopItem));
  UpdateAdWatchButtonState();
}

void ShopPanel::ShowNoItem() {
  SetShown(NameText, false);
  SetShown(BonusText, false);
  SetShown(LockImage, false);
  SetShown(ProgressToUnlockText, false);
  SetShown(RarityBG, false);
  UpdateButtons(nullptr);
}

// Readiness of a video can change while the screen stands still, so it is polled each frame.
void ShopPanel::Update() { UpdateAdWatchButtonState(); }

void ShopPanel::UpdateAdWatchButtonState() {
  platform::Button* button = WatchAdButton.Get();
  const core::GameManager* gm = core::GameManager::Instance();
  if (!button) return;
  const bool ready = gm && gm->RewardedReady();
  // The button's own state serves as the memory of the last result, so the graphics are walked and
  // recoloured on a change and not in every frame.
  if (button->Interactable() == ready) return;
  button->SetInteractable(ready);
  const platform::Color colour = ready ? platform::Color{1, 1, 1, 1} : platform::Color{0.8f, 0.8f, 0.8f, 1};
  for (platform::Graphic* graphic : button->Object().GetComponentsInChildren<platform::Graphic>(false))
    if (graphic->IsActiveAndEnabled()) graphic->SetColor(colour);
}

// --- getting items ---

void ShopPanel::BuyClick() {
  const std::shared_ptr<ShopItem> item = Selected();
  core::GameManager* gm = core::GameManager::Instance();
  if (!item || !gm) return;
  if (item->IsOwned) {
    platform::Log::Info("Item already owned");
    return;
  }
  // Read once, so that the check, the payment and the reported amount are the same number.
  const int price = item->GetPrice();
  // The check and the payment read the same count; the item comes only with the payment.
  if (gm->CoinCount() < price || !gm->UpdateCoinsDiff(-price, true)) {
    // Reached when the coins fall short, such as 300 for a price of 500, or when the payment
    // itself is refused. A count equal to the price is enough.
    AnimateYouNeedMore(std::string(kYouNeedMoreText) + " <sprite index=0>");
    return;
  }
  if (ShopManager* shop = ShopManager::Instance()) shop->SetOwnedItem(item->UniqueName);
  // The item is owned by now, so this takes the last branch of ItemSelected and equips it, unless
  // it is locked and visible.
  ItemSelected(item);
  services::Analytics& analytics = services::Analytics::Instance();
  analytics.SendShopItemBuy(ShopItemCategoryName(item->ItemCategory), item->UniqueName, "buy");
  analytics.MoneySpent(services::Analytics::CategoryToEconomy(item->ItemCategory), price);
}

void ShopPanel::WatchAdClick() {
  core::GameManager* gm = core::GameManager::Instance();
  if (gm && Selected()) gm->WatchRewardedAndGetItem();
}

void ShopPanel::WatchAdSuccess() {
  // The view is credited to the item selected at this moment; WatchAdClick does not remember which
  // one it started for.
  const std::shared_ptr<ShopItem> item = Selected();
  ShopManager* shop = ShopManager::Instance();
  if (!item || !shop) return;
  shop->ProgressAdWatch(*item);
  // True once the last view needed is in: with a count of 3, the first two views skip this and
  // just refresh the label and the tiles below. ProgressAdWatch has equipped the item already, so
  // the tap does not equip it again.
  if (item->IsOwned) {
    ItemSelected(item);
    services::Analytics::Instance().SendShopItemBuy(ShopItemCategoryName(item->ItemCategory),
                                                    item->UniqueName, "watchAd");
  }
  UpdateButtons(item.get());
  if (ShopElementContainer* grid = ElementContainer.Get()) grid->Refresh();
}

void ShopPanel::AnimateYouNeedMore(const std::string& text) {
  platform::Text* label = YouNeedMoreText.Get();
  if (!label) return;
  label->Object().SetActive(true);
  label->SetText(text);
  // The running animation has to stop before alpha and position are reset, or it would go on
  // writing its own values over them on a second quick tap.
  m_YouNeedMoreSequence.Kill();
  label->SetAlpha(1);
  // The label's object must have a RectTransform; the result is used without a check.
  platform::RectTransform& rect = *label->GetComponent<platform::RectTransform>();
  rect.SetAnchoredPosition({0, 0});
  platform::Sequence sequence = platform::Tweens::NewSequence();
  sequence.Append(platform::UiTweens::AnchorPosY(rect, kYouNeedMoreRise, kYouNeedMoreRiseSeconds));
  platform::Ref<platform::Text> ref = label;
  // Join fades the text while it rises instead of after it. The reference is tested on each call
  // because the label may be gone before the fade ends.
  sequence.Join(platform::Tweens::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                                     [ref](float a) {
                                       if (ref) ref->SetAlpha(a);
                                     },
                                     0.0f, kYouNeedMoreFadeSeconds));
  // Ties the animation to the panel's life, beside the explicit kills in Close and OnDestroy.
  sequence.SetLink(GetLifeToken());
  m_YouNeedMoreSequence = platform::Tween(sequence);
}

}  // namespace ui
