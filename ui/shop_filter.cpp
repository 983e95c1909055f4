/*
 * Keeps one path of shop tabs active and answers which items that path shows. Initialize fills
 * each filter's list from its parent's; after that SetIsActive stores a new state and
 * OnIsActiveChanged spreads it up to the parent and down to the children. SetActiveSubFilter
 * switches siblings: storing a new child deactivates the previous one. The concrete filters run
 * the base reaction first and then resize their own tab.
 */
#include "ui/shop_filter.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "ui/gui_manager.h"
#include "ui/shop_panel.h"

namespace ui {

// --- base ---

void ShopFilter::Awake() {
  if (AutoBind) {
    if (platform::Button* button = GetComponent<platform::Button>()) {
      // Clearing first means one click runs Filter_Clicked once; it also drops listeners added to
      // this button elsewhere.
      button->OnClick().RemoveAllListeners();
      platform::Ref<ShopFilter> self = this;
      button->OnClick().AddListener(*this, [self] {
        if (ShopFilter* f = self.Get()) f->Filter_Clicked();
      });
    }
  }
  // SetIsActive reacts only to changes and a filter starts inactive, so without this call the
  // objects would keep their scene visibility until the first switch.
  UpdateActiveObjects();
}

void ShopFilter::SetPanel(ShopPanel* panel) {
  m_Panel = panel;
  for (const auto& sub : SubFilters)
    if (ShopFilter* f = sub.Get()) f->SetPanel(panel);
}

ShopPanel* ShopFilter::Panel() const {
  if (ShopPanel* panel = m_Panel.Get()) return panel;
  const GuiManager* gui = GuiManager::Instance();
  const platform::GameObject* object = gui ? gui->ShopPanel.Get() : nullptr;
  return object ? object->GetComponent<ShopPanel>() : nullptr;
}

void ShopFilter::SetIsActive(bool active) {
  if (active == m_IsActive) return;
  m_IsActive = active;
  OnIsActiveChanged();
}

void ShopFilter::SetActiveSubFilter(ShopFilter* filter) {
  ShopFilter* previous = m_ActiveSubFilter.Get();
  if (previous == filter) return;
  m_ActiveSubFilter = filter;
  OnActiveSubFilterChanged(previous, filter);
}

void ShopFilter::UpdateActiveObjects() {
  for (const auto& ref : ObjectsOnActive)
    if (platform::GameObject* o = ref.Get()) o->SetActive(m_IsActive);
}

void ShopFilter::Initialize(const std::vector<std::shared_ptr<ShopItem>>& items, ShopFilter* parent) {
  if (m_IsInitialized) return;
  m_IsInitialized = true;
  SetIsActive(false);
  m_ParentFilter = parent;
  std::vector<std::shared_ptr<ShopItem>> sorted;
  for (const auto& item : items)
    if (item) sorted.push_back(item);
  // The comparator and Condition dereference items, hence the null check above. Prices 300, 100,
  // 100 become 100, 100, 300, with the two equal ones in their incoming order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a->GetPrice() < b->GetPrice(); });
  m_FilteredItems.clear();
  for (const auto& item : sorted)
    if (Condition(*item)) m_FilteredItems.push_back(item);
  for (const auto& sub : SubFilters)
    if (ShopFilter* f = sub.Get()) f->Initialize(m_FilteredItems, this);
}

// The recursion ends because SetIsActive stores the flag before calling this. Say inactive tab A
// has children X and Y, and Y is activated: A activates and picks X as its default, then Y
// registers with A, which deactivates X.
void ShopFilter::OnIsActiveChanged() {
  UpdateActiveObjects();
  if (m_IsActive) {
    if (ShopFilter* parent = m_ParentFilter.Get()) {
      if (!parent->IsActive()) parent->SetIsActive(true);
      parent->SetActiveSubFilter(this);
    } else if (ShopPanel* panel = Panel()) {
      // Only a filter without a parent reports itself, and it does so before its default child
      // below is activated.
      panel->SetActiveFilter(this);
    }
    if (HasSubFilters() && !ActiveSubFilter())
      if (ShopFilter* first = SubFilters.front().Get()) first->SetIsActive(true);
  } else {
    SetActiveSubFilter(nullptr);
    for (const auto& sub : SubFilters)
      if (ShopFilter* f = sub.Get(); f && f->IsActive()) f->SetIsActive(false);
  }
}

void ShopFilter::OnActiveSubFilterChanged(ShopFilter* previous, ShopFilter*) {
  if (previous && previous->IsActive()) previous->SetIsActive(false);
}

// Clicking a tab that is already active changes no state but still tells the panel. Activation
// comes first, so GetItems already follows the new path when FilterSelected runs.
void ShopFilter::Filter_Clicked() {
  if (!m_IsActive) SetIsActive(true);
  if (ShopPanel* panel = Panel()) panel->FilterSelected();
}

const std::vector<std::shared_ptr<ShopItem>>& ShopFilter::GetItems() const {
  const ShopFilter* at = this;
  while (at->HasSubFilters()) {
    const ShopFilter* next = at->ActiveSubFilter();
    if (!next) break;
    at = next;
  }
  return at->m_FilteredItems;
}

// Tests Condition rather than the stored lists, so it also works for an item that Initialize never
// saw. Where several children match, the earliest in SubFilters wins.
ShopFilter* ShopFilter::GetMatchedFilterInSubs(const ShopItem& item) {
  if (!Condition(item)) return nullptr;
  if (!HasSubFilters()) return this;
  for (const auto& sub : SubFilters)
    if (ShopFilter* f = sub.Get())
      if (ShopFilter* found = f->GetMatchedFilterInSubs(item)) return found;
  return nullptr;
}

// --- concrete filters ---

namespace {

platform::RectTransform* FirstImageRect(const platform::Component& c) {
  const platform::Image* image = c.GetComponentInChildren<platform::Image>(true);
  return image ? image->GetComponent<platform::RectTransform>() : nullptr;
}

void ResizeSubTab(const platform::Ref<platform::RectTransform>& rect, bool isSubFilter, bool active,
                  platform::Vec2 activeSize) {
  if (platform::RectTransform* r = rect.Get(); r && isSubFilter)
    r->SetSizeDelta(active ? activeSize : kSubTabInactive);
}

}  // namespace

void ShopCarClassFilter::Awake() {
  ShopFilter::Awake();
  m_Rect = FirstImageRect(*this);
}

void ShopCarClassFilter::OnIsActiveChanged() {
  ShopFilter::OnIsActiveChanged();
  ResizeSubTab(m_Rect, IsSubFilter, IsActive(), kCarClassSubTabActive);
}

void ShopCategoryFilter::Awake() {
  ShopFilter::Awake();
  m_Rect = GetComponent<platform::RectTransform>();
  // Both top-level sizes are computed from this stored size, so repeated switching does not
  // compound: 200 by 100 grows to 250 by 125 and returns to 200 by 100.
  if (const platform::RectTransform* r = m_Rect.Get()) m_Size = r->SizeDelta();
}

bool ShopCategoryFilter::Condition(const ShopItem& shopItem) const {
  return std::find(Categories.begin(), Categories.end(), shopItem.ItemCategory) != Categories.end();
}

void ShopCategoryFilter::OnIsActiveChanged() {
  ShopFilter::OnIsActiveChanged();
  platform::RectTransform* r = m_Rect.Get();
  if (!r) return;
  if (IsSubFilter)
    r->SetSizeDelta(IsActive() ? kSubTabActive : kSubTabInactive);
  else
    r->SetSizeDelta(IsActive() ? m_Size * kTopCategoryTabGrowth : m_Size);
}

void ShopTierFilter::Awake() {
  ShopFilter::Awake();
  m_Rect = GetComponent<platform::RectTransform>();
}

void ShopTierFilter::OnIsActiveChanged() {
  ShopFilter::OnIsActiveChanged();
  ResizeSubTab(m_Rect, IsSubFilter, IsActive(), kSubTabActive);
}

}  // namespace ui
