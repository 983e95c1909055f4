#pragma once
// The shop grid: the active tab's items as tiles, two rows per page, as many
// columns as fit the canvas width, in a swipeable page view with a dot per
// page and, with two pages or more, left and right page buttons. It keeps the
// selected item (its tile shows the border) and opens on the page of the item
// that matters: a gift just received, else the equipped item, else the first.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/shop/shop_item.h"
#include "platform/engine/object.h"
#include "platform/ui/callbacks.h"

namespace platform {
class Button;
class PageIndicator;
class PageView;
class RectTransform;
}  // namespace platform

namespace ui {

class ShopPanelElement;

// One page of tiles: a grid layout's metrics.
struct ShopPageLayout {
  int PaddingLeft = 20;
  int PaddingRight = 20;
  int PaddingTop = 10;
  float SpacingX = 20;
  float SpacingY = 20;
  float CellWidth = 200;
  float CellHeight = 240;
};

// Tiles per page and page-button width for a canvas width.
struct ShopPageSize {
  int columns = 1;
  int itemCount = 2;
  float pageButtonWidth = 0;
};
// At least one column, whatever the canvas measures.
ShopPageSize ComputeShopPageSize(float canvasWidth, const ShopPageLayout& page);

class ShopElementContainer : public platform::Component {
 public:
  // --- scene settings ("templates" are builders) ---
  ShopPageLayout ElementParentTemplate;
  // Makes one tile under a page.
  std::function<ShopPanelElement&(platform::RectTransform& page)> ShopElementTemplate;
  // Make the page buttons under the container; both must be set for them to appear.
  std::function<platform::Button&(platform::RectTransform& container)> LeftPageButtonTemplate;
  std::function<platform::Button&(platform::RectTransform& container)> RightPageButtonTemplate;
  float IndicatorY = -40;  // the dot row's height over the container's bottom edge
  // The canvas width the page size is measured on; unset: the interface controller's.
  std::optional<float> CanvasWidth;

  static void ResetForTests() { m_PageButtonWidth.reset(); }
  static std::optional<float> PageButtonWidth() { return m_PageButtonWidth; }

  void CreateItems(const std::vector<std::shared_ptr<ShopItem>>& allItems);
  void ClearItems();
  const std::shared_ptr<ShopItem>& SelectedShopItem() const { return m_SelectedShopItem; }
  // Moves the border from the old item's tile to the new one's.
  void SetSelectedShopItem(std::shared_ptr<ShopItem> item);
  // The view starts on the page of the item's tile (nothing without a tile).
  void SetStartingScreen(const ShopItem* item);
  void Refresh();
  void Refresh(const ShopItem& shopItem);
  void GoToScreen(const ShopItem& item);
  void RightPageButtonClicked();
  void LeftPageButtonClicked();

  std::optional<int> PageItemCount() const { return m_PageItemCount; }
  const std::vector<platform::Ref<ShopPanelElement>>& Elements() const { return m_ShopElements; }
  platform::PageView* View() const { return m_HorizontalSnap.Get(); }
  platform::Button* LeftPageButton() const { return m_LeftPageButton.Get(); }
  platform::Button* RightPageButton() const { return m_RightPageButton.Get(); }

  void OnDestroy() override;

 private:
  void OnPageChanged(int page);
  void CalculatePageItemCount();
  ShopPanelElement* FirstTileOf(const ShopItem* item) const;
  int TileIndexOf(const ShopItem* item) const;

  static inline std::optional<float> m_PageButtonWidth;

  std::shared_ptr<ShopItem> m_SelectedShopItem;
  std::optional<int> m_PageItemCount;
  platform::Ref<platform::PageIndicator> m_ToggleParent;
  platform::Ref<platform::PageView> m_HorizontalSnap;
  std::vector<platform::Ref<ShopPanelElement>> m_ShopElements;
  platform::Ref<platform::Button> m_LeftPageButton;
  platform::Ref<platform::Button> m_RightPageButton;
  platform::UiConnection m_PageChangeStarted;
  platform::UiConnection m_PageChanged;
};

}  // namespace ui
