#pragma once
// One tile of the shop grid: the item's picture, lock, question mark, price in
// coins or videos, bonus badge, equipped mark and selection border. A tap
// reports the item to the shop screen.
#include <memory>
#include <string>

#include "core/shop/shop_item.h"
#include "platform/engine/object.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace ui {

class ShopPanel;

// The label of a video price that takes one video.
inline constexpr const char* kFreeLabel = "FREE";
// "{0}/{1}": videos watched of videos needed; the free label for one video.
std::string AdCountLabel(const ShopItem& item);

class ShopPanelElement : public platform::Component {
 public:
  // --- scene settings ---
  platform::Ref<platform::Image> Selected;  // equipped mark
  platform::Ref<platform::Image> Item;      // picture of an owned item
  platform::Ref<platform::Image> Preview;   // picture of a not-owned or locked item
  platform::Ref<platform::Image> Qm;        // question mark
  platform::Ref<platform::Image> Lock;
  platform::Ref<platform::Image> BonusShape;
  platform::Ref<platform::Text> BonusText;
  platform::Ref<platform::Image> AdBorder;
  platform::Ref<platform::Text> AdCountText;
  platform::Ref<platform::Image> MoneyBorder;
  platform::Ref<platform::Text> MoneyCountText;
  platform::Ref<platform::Image> Border;  // selection border
  // Where taps go (the shop screen); unset: the interface controller's shop screen.
  platform::Ref<ui::ShopPanel> Panel;

  const std::shared_ptr<ui::ShopItem>& ShopItem() const { return m_ShopItem; }
  // Shows the item, with the border hidden.
  void Load(std::shared_ptr<ui::ShopItem> shopItem);
  void Refresh();
  void SetEnableBorder(bool value);
  // The tile's button.
  void ItemClick();

 private:
  std::shared_ptr<ui::ShopItem> m_ShopItem;
};

}  // namespace ui
