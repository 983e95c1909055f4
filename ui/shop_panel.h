#pragma once
// The shop screen: the tabs, the paged grid and, around the preview stage, the
// selected item's name, bonus, rarity banner, lock, and the two ways to get
// it: coins, or rewarded videos. Opened and closed by the interface
// controller; selects, previews, buys and equips through the shop model.
#include <memory>
#include <string>
#include <vector>

#include "core/callback_list.h"
#include "core/shop/shop_item.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace ui {

class ShopElementContainer;
class ShopFilter;

// The message that rises when coins are short (the coin sign follows).
inline constexpr const char* kYouNeedMoreText = "YOU NEED MORE";
inline constexpr float kYouNeedMoreRise = 400;
inline constexpr float kYouNeedMoreRiseSeconds = 1;
inline constexpr float kYouNeedMoreFadeSeconds = 2.5f;

class ShopPanel : public platform::Component {
 public:
  // --- scene settings ---
  std::vector<platform::Ref<ShopFilter>> Filters;  // the top tabs
  platform::Ref<ShopElementContainer> ElementContainer;
  platform::Ref<platform::Button> WatchAdButton;
  platform::Ref<platform::Text> WatchAdText;
  platform::Ref<platform::RectTransform> OrText;
  platform::Ref<platform::Button> BuyButton;
  platform::Ref<platform::Text> BuyText;
  platform::Ref<platform::Text> YouNeedMoreText;
  platform::Ref<platform::Text> NameText;
  platform::Ref<platform::Text> BonusText;
  platform::Ref<platform::RectTransform> IgnoreClickImage;
  platform::Ref<platform::Image> RarityBG;
  platform::Ref<platform::Text> RarityText;
  platform::Ref<platform::Image> LockImage;
  platform::Ref<platform::Text> ProgressToUnlockText;

  // Subscribes to the shop model's previews and sets up the tabs with its items.
  void Initialize();
  void Open();
  // Hides the screen; the active filter is kept.
  void Close();
  ShopFilter* ActiveFilter() const { return m_ActiveFilter.Get(); }
  // A different filter deactivates the previous one when it is active.
  void SetActiveFilter(ShopFilter* filter);
  // Rebuilds the grid for the active tab, previews its selection, updates the buttons.
  void FilterSelected();
  void UpdateElementContainer(const ShopItem* focusItem);
  void ItemSelected(const std::shared_ptr<ShopItem>& shopItem);
  void UpdateButtons(const ShopItem* shopItem);
  // A finished video for the selected item.
  void WatchAdSuccess();
  void BuyClick();
  void WatchAdClick();
  void ExitClick();

  // The grid's selection, or none.
  std::shared_ptr<ShopItem> Selected() const;

  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateAdWatchButtonState();
  void OnActiveFilterChanged(ShopFilter* previous, ShopFilter* current);
  void AnimateYouNeedMore(const std::string& text);
  void OnPreviewItemChanged(const ShopItem& shopItem);
  void UpdateRarity(const ShopItem* shopItem);
  void Preview(const std::shared_ptr<ShopItem>& shopItem);
  // Nothing selected: no name, price, lock or buttons.
  void ShowNoItem();

  platform::Ref<ShopFilter> m_ActiveFilter;
  platform::ScopedTween m_YouNeedMoreSequence;
  core::Subscription m_PreviewSubscription;
};

}  // namespace ui
