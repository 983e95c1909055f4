/*
 * Puts one shop item's state onto a grid tile and passes taps on to the shop screen. Load stores
 * the item and Refresh derives the look from it, so Refresh has to run again after the item
 * changes. The selection border is separate: Refresh leaves it alone and SetEnableBorder drives
 * it.
 */
#include "ui/shop_panel_element.h"

#include "platform/engine/shown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "ui/gui_manager.h"
#include "ui/shop_panel.h"

namespace ui {

namespace {

using platform::SetShown;

void SetLabel(const platform::Ref<platform::Text>& ref, const std::string& text) {
  if (platform::Text* label = ref.Get()) label->SetText(text);
}

void SetPicture(const platform::Ref<platform::Image>& ref, const std::string& sprite) {
  if (platform::Image* image = ref.Get()) image->SetSprite(sprite);
}

}  // namespace

// Two videos watched of five give "2/5"; a need of one gives the free label whatever was watched.
std::string AdCountLabel(const ui::ShopItem& item) {
  const int count = item.GetAdCount();
  if (count == 1) return kFreeLabel;
  return std::to_string(item.AdWatchCount) + "/" + std::to_string(count);
}

void ShopPanelElement::Load(std::shared_ptr<ui::ShopItem> shopItem) {
  m_ShopItem = std::move(shopItem);
  // Scripts and tests reach a tile by its item's name.
  if (m_ShopItem) Object().SetName(m_ShopItem->UniqueName);
  Refresh();
  SetEnableBorder(false);
}

void ShopPanelElement::Refresh() {
  const ui::ShopItem* item = m_ShopItem.get();
  if (!item) return;
  const bool owned = item->IsOwned;
  const bool locked = item->IsLocked();
  const bool visible = item->IsVisible;
  const bool onlyAds = item->IsOnlyAds();
  // Item and Preview exclude each other: an owned item uses Item, or Preview while locked; one not
  // owned uses Preview if visible, else the question mark. A lock hides both price borders, the
  // bonus and the equipped mark.
  SetShown(Item, owned && !locked);
  SetShown(Preview, owned ? locked : visible);
  SetShown(Qm, !owned && !visible);
  SetShown(Lock, locked);
  SetShown(Selected, item->IsEquipped && !locked);
  SetShown(AdBorder, !owned && visible && onlyAds && !locked);
  SetShown(MoneyBorder, !owned && visible && !onlyAds && !locked);
  SetShown(BonusShape, item->BonusPercentage >= 1 && (owned || visible) && !locked);
  SetPicture(Item, item->Icon);
  SetPicture(Preview, item->Icon);
  SetLabel(AdCountText, AdCountLabel(*item));
  SetLabel(MoneyCountText, "<sprite index=0> " + std::to_string(item->GetPrice()));
  SetLabel(BonusText, std::to_string(item->BonusPercentage) + "%");
}

void ShopPanelElement::SetEnableBorder(bool value) { SetShown(Border, value); }

void ShopPanelElement::ItemClick() {
  if (!m_ShopItem) return;
  ui::ShopPanel* panel = Panel.Get();
  if (!panel) {
    const GuiManager* gui = GuiManager::Instance();
    const platform::GameObject* object = gui ? gui->ShopPanel.Get() : nullptr;
    // This fallback is looked up on each tap and not stored in Panel.
    panel = object ? object->GetComponent<ui::ShopPanel>() : nullptr;
  }
  if (panel) panel->ItemSelected(m_ShopItem);
}

}  // namespace ui
