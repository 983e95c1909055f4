#pragma once
// The shop's tabs as a tree of filters. Each tab keeps the items of its parent
// that pass its own test, cheapest first; while the shop is open one path from
// a top tab down to a leaf is active, and the grid shows the leaf's items.
// Activating a tab activates its ancestors and the first child on each level
// below it; deactivating it deactivates everything below.
#include <memory>
#include <vector>

#include "core/shop/shop_item.h"
#include "platform/engine/object.h"

namespace platform {
class RectTransform;
}

namespace ui {

class ShopPanel;

class ShopFilter : public platform::Component {
 public:
  // --- scene settings ---
  std::vector<platform::Ref<ShopFilter>> SubFilters;  // the first is the default child
  std::vector<platform::Ref<platform::GameObject>> ObjectsOnActive;
  bool AutoBind = true;  // the tab's own button calls Filter_Clicked

  bool IsActive() const { return m_IsActive; }
  // Acts only on a change: stores first, then reacts (the reaction recurses).
  void SetIsActive(bool active);
  ShopFilter* ActiveSubFilter() const { return m_ActiveSubFilter.Get(); }
  void SetActiveSubFilter(ShopFilter* filter);
  ShopFilter* ParentFilter() const { return m_ParentFilter.Get(); }
  bool HasSubFilters() const { return !SubFilters.empty(); }
  // The screen this tree belongs to (set for the whole tree by the screen).
  void SetPanel(ShopPanel* panel);

  // Once per filter: keeps the items that pass, ordered by price (equal prices
  // keep their order), then hands them down to the sub-filters.
  void Initialize(const std::vector<std::shared_ptr<ShopItem>>& items, ShopFilter* parent);
  // The active leaf's items; stops at a filter whose sub-filters are all inactive.
  const std::vector<std::shared_ptr<ShopItem>>& GetItems() const;
  // The deepest filter of this subtree that holds the item, or none (also when
  // this filter holds it but none of its sub-filters does).
  ShopFilter* GetMatchedFilterInSubs(const ShopItem& item);
  const std::vector<std::shared_ptr<ShopItem>>& FilteredItems() const { return m_FilteredItems; }

  // The tab's button.
  void Filter_Clicked();
  void Clear() { SetIsActive(false); }

  void Awake() override;

 protected:
  virtual bool Condition(const ShopItem& shopItem) const = 0;
  virtual void OnIsActiveChanged();
  virtual void OnActiveSubFilterChanged(ShopFilter* previous, ShopFilter* current);

 private:
  void UpdateActiveObjects();
  ShopPanel* Panel() const;

  bool m_IsActive = false;
  platform::Ref<ShopFilter> m_ParentFilter;
  platform::Ref<ShopFilter> m_ActiveSubFilter;
  platform::Ref<ShopPanel> m_Panel;
  bool m_IsInitialized = false;
  std::vector<std::shared_ptr<ShopItem>> m_FilteredItems;
};

// Tab sizes of the concrete filters.
inline constexpr platform::Vec2 kCarClassSubTabActive{216, 110};
inline constexpr platform::Vec2 kSubTabActive{180, 110};
inline constexpr platform::Vec2 kSubTabInactive{144, 81};
inline constexpr float kTopCategoryTabGrowth = 1.25f;

// Cars of one class.
class ShopCarClassFilter : public ShopFilter {
 public:
  ShopCarClass CarClass = ShopCarClass::None;
  bool IsSubFilter = false;
  void Awake() override;

 protected:
  bool Condition(const ShopItem& shopItem) const override { return shopItem.CarClass == CarClass; }
  void OnIsActiveChanged() override;

 private:
  platform::Ref<platform::RectTransform> m_Rect;  // the first image's rectangle
};

// Items of some categories.
class ShopCategoryFilter : public ShopFilter {
 public:
  std::vector<ShopItemCategory> Categories;
  bool IsSubFilter = false;
  void Awake() override;

 protected:
  bool Condition(const ShopItem& shopItem) const override;
  void OnIsActiveChanged() override;

 private:
  platform::Ref<platform::RectTransform> m_Rect;
  platform::Vec2 m_Size{};  // as designed, taken when it wakes
};

// Items of one tier.
class ShopTierFilter : public ShopFilter {
 public:
  int Tier = 0;
  bool IsSubFilter = false;
  void Awake() override;

 protected:
  bool Condition(const ShopItem& shopItem) const override { return shopItem.Tier == Tier; }
  void OnIsActiveChanged() override;

 private:
  platform::Ref<platform::RectTransform> m_Rect;
};

}  // namespace ui
