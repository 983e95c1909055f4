/*
 * Lays the shop's items out as a paged grid and keeps the selection, the page dots and the arrow
 * buttons in step with it. CreateItems builds the view, pages and tiles, connects the page signals
 * and then picks the first selection and its page. Tiles are stored in item order across all
 * pages, so a tile's index divided by the page size is its page. ClearItems takes the grid down
 * and has to run before CreateItems is called again, since new tiles are appended to the list.
 */
#include "ui/shop_element_container.h"

#include <algorithm>
#include <cmath>

#include "core/flow/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/page_view.h"
#include "platform/ui/rect_transform.h"
#include "ui/gui_manager.h"
#include "ui/shop_panel_element.h"

namespace ui {

// Works out how many columns fit and how wide the side buttons may be. With a canvas of 1000,
// paddings of 50, spacing 20 and cells of 200, the step is 220 and the room 920, so 4 columns fit,
// a page holds 8 items and each button gets (1000 - 880 - 20) / 2 = 50.
ShopPageSize ComputeShopPageSize(float canvasWidth, const ShopPageLayout& page) {
  const float step = page.SpacingX + page.CellWidth;
  // One spacing is added back because n cells have only n - 1 gaps between them.
  const float room = canvasWidth - float(page.PaddingLeft + page.PaddingRight) + page.SpacingX;
  // A canvas not measured yet (or narrower than one cell) still gets one column.
  int columns = step > 0 ? int(std::floor(room / step)) : 1;
  columns = std::max(1, columns);
  ShopPageSize size;
  size.columns = columns;
  // Every page has two rows.
  size.itemCount = 2 * columns;
  size.pageButtonWidth = (canvasWidth - step * float(columns) - page.SpacingX) * 0.5f;
  return size;
}

void ShopElementContainer::CalculatePageItemCount() {
  float width = 0;
  // A width set in CanvasWidth takes precedence over the GUI's. With neither, the width is 0 and
  // the page falls back to a single column.
  if (CanvasWidth)
    width = *CanvasWidth;
  else if (const GuiManager* gui = GuiManager::Instance())
    width = gui->CanvasSize().x;
  const ShopPageSize size = ComputeShopPageSize(width, ElementParentTemplate);
  m_PageItemCount = size.itemCount;
  m_PageButtonWidth = size.pageButtonWidth;
}

void ShopElementContainer::CreateItems(const std::vector<std::shared_ptr<ShopItem>>& allItems) {
  // Computed for the first grid and then kept; after a change of canvas width
  // CalculatePageItemCount has to be called again.
  if (!m_PageItemCount) CalculatePageItemCount();
  const int size = *m_PageItemCount;
  const int count = int(allItems.size());
  // Rounds up: with 8 to a page, 8 items make one page and 9 make two. The size is at least 2, so
  // for an empty list -1 / size truncates to 0 and one page remains.
  const int pages = (count - 1) / size + 1;  // no items: one empty page

  // The component must sit on an object with a RectTransform, as the result is used without a
  // test.
  platform::RectTransform& container = *GetComponent<platform::RectTransform>();
  platform::RectTransform& view = platform::CreateUiObject(container, "View");
  view.Stretch();
  view.Object().AddComponent<platform::RectMask>();
  // The view takes drags anywhere on it, between the tiles too.
  platform::Graphic& back = view.Object().AddComponent<platform::Graphic>();
  back.SetRaycastTarget(true);
  // Fully transparent: this graphic is there to be hit, not seen.
  back.SetColor({0, 0, 0, 0});
  platform::PageView& snap = view.Object().AddComponent<platform::PageView>();
  platform::RectTransform& content = platform::CreateUiObject(view, "Content");

  platform::RectTransform& dots = platform::CreateUiObject(container, "Indicator");
  dots.SetAnchors({0.5f, 0}, {0.5f, 0});
  dots.SetPivot({0.5f, 0.5f});
  dots.SetAnchoredPosition({0, IndicatorY});
  // Allows 40 units a page, enough for dots of 24 with gaps of 10: three pages get 120 and need
  // 92.
  dots.SetSizeDelta({float(pages) * 40.0f, 30});
  auto& row = dots.Object().AddComponent<platform::HorizontalLayoutGroup>();
  row.SetSpacing(10);
  row.SetChildAlignment(platform::ChildAlignment::MiddleCenter);
  platform::PageIndicator& indicator = dots.Object().AddComponent<platform::PageIndicator>();

  const ShopPageLayout& layout = ElementParentTemplate;
  size_t next = 0;
  for (int i = 0; i < pages; ++i) {
    platform::RectTransform& page = platform::CreateUiObject(content, "Page" + std::to_string(i));
    auto& grid = page.Object().AddComponent<platform::GridLayoutGroup>();
    grid.SetPadding({float(layout.PaddingLeft), float(layout.PaddingRight), float(layout.PaddingTop), 0});
    grid.SetSpacing({layout.SpacingX, layout.SpacingY});
    grid.SetCellSize({layout.CellWidth, layout.CellHeight});
    grid.SetChildAlignment(platform::ChildAlignment::UpperCenter);

    platform::RectTransform& dot = platform::CreateUiObject(dots, "Dot" + std::to_string(i));
    dot.SetSizeDelta({24, 24});
    platform::Image& mark = dot.Object().AddComponent<platform::Image>();
    mark.SetColor({1, 1, 1, 0.35f});
    platform::RectTransform& on = platform::CreateUiObject(dot, "On");
    on.Stretch();
    platform::Image& onMark = on.Object().AddComponent<platform::Image>();
    // The bright child is the toggle's check graphic; the dim mark beneath it belongs to the dot
    // itself and is not switched.
    dot.Object().AddComponent<platform::Toggle>().SetCheckGraphic(&onMark);

    const int remainder = count % size;
    // Only the last page can be short: 19 items at 8 to a page leave 3 for it, while 16 leave a
    // remainder of 0, which means a full page.
    const int tiles = i == pages - 1 && remainder != 0 ? remainder : size;
    // The test on next covers the empty list, where tiles equals size but there is nothing to
    // take. Without a tile template the pages stay empty.
    for (int t = 0; t < tiles && next < allItems.size() && ShopElementTemplate; ++t) {
      ShopPanelElement& tile = ShopElementTemplate(page);
      tile.Load(allItems[next++]);
      m_ShopElements.push_back(tile);
    }
  }
  snap.SetIndicator(&indicator);
  snap.UpdateLayout();
  // The new tiles take their places now, so they can be hit in this frame.
  platform::UiLayout::ApplyAll(Object().GetEngine());
  m_HorizontalSnap = snap;
  m_ToggleParent = indicator;

  // A single page gets no arrows; OnPageChanged tests both references and copes with their
  // absence.
  if (pages >= 2 && LeftPageButtonTemplate && RightPageButtonTemplate) {
    const float width = m_PageButtonWidth.value_or(0);
    const auto make = [&](const auto& build, void (ShopElementContainer::*click)()) -> platform::Button& {
      platform::Button& button = build(container);
      if (auto* rect = button.template GetComponent<platform::RectTransform>())
        rect->SetSizeDelta({width, rect->SizeDelta().y});
      // Drops whatever listeners the built button came with, so a tap runs only the handler added
      // below.
      button.OnClick().RemoveAllListeners();
      platform::Ref<ShopElementContainer> self = this;
      button.OnClick().AddListener(*this, [self, click] {
        if (ShopElementContainer* c = self.Get()) (c->*click)();
      });
      return button;
    };
    platform::Button& left = make(LeftPageButtonTemplate, &ShopElementContainer::LeftPageButtonClicked);
    platform::Button& right = make(RightPageButtonTemplate, &ShopElementContainer::RightPageButtonClicked);
    // The state for the first page. It stands as it is when nothing can be selected below;
    // otherwise OnPageChanged corrects it for the page the view starts on.
    left.Object().SetActive(false);
    right.Object().SetActive(true);
    m_LeftPageButton = left;
    m_RightPageButton = right;
  }

  platform::Ref<ShopElementContainer> self = this;
  // The arrows are updated when a move starts, from the view's StartingPage, and again when the
  // page has changed, from the page passed in. The connections are kept so that ClearItems and
  // OnDestroy can cut them.
  m_PageChangeStarted = snap.OnPageChangeStarted().Connect([self] {
    ShopElementContainer* c = self.Get();
    if (const platform::PageView* v = c ? c->View() : nullptr) c->OnPageChanged(v->StartingPage());
  });
  m_PageChanged = snap.OnPageChanged().Connect([self](int page) {
    if (ShopElementContainer* c = self.Get()) c->OnPageChanged(page);
  });

  std::shared_ptr<ShopItem> selection;
  const core::GameManager* gm = core::GameManager::Instance();
  // The order of preference is the last gift received, then the equipped item, then the first one
  // owned or visible. The gift is matched by pointer, so it counts only if this list holds that
  // very object.
  if (const auto& gift = gm ? gm->LastReceivedGift() : nullptr) {
    for (const auto& item : allItems)
      if (item.get() == gift.get()) {
        selection = item;
        break;
      }
  }
  // A question-mark item is never offered by default: the screen would show
  // the price and buttons its tile hides.
  const auto offerable = [](const ShopItem& item) { return item.IsOwned || item.IsVisible; };
  if (!selection)
    for (const auto& item : allItems)
      if (item->IsEquipped) {
        selection = item;
        break;
      }
  if (!selection)
    for (const auto& item : allItems)
      if (offerable(*item)) {
        selection = item;
        break;
      }
  // With nothing to offer, no tile is marked and the view stays where it is.
  if (!selection) return;
  SetSelectedShopItem(selection);
  SetStartingScreen(selection.get());
  // The page buttons follow the page the view starts on.
  OnPageChanged(snap.CurrentPage());
}

void ShopElementContainer::ClearItems() {
  // The selection goes first, while its tile still exists.
  SetSelectedShopItem(nullptr);
  // Objects go at the end of the frame: take them out of the interface now, so
  // a grid rebuilt in this frame is the only one found and hit.
  const auto discard = [this](platform::GameObject& o) {
    o.SetActive(false);
    o.GetTransform().SetParent(nullptr, false);
    Object().GetEngine().Destroy(o);
  };
  if (platform::PageIndicator* dots = m_ToggleParent.Get()) discard(dots->Object());
  // Cut before the view is discarded, so that taking it down cannot call back into OnPageChanged.
  m_PageChangeStarted.Disconnect();
  m_PageChanged.Disconnect();
  if (platform::PageView* view = m_HorizontalSnap.Get()) discard(view->Object());
  // Goes through pointers to the members so that the Reset below empties the members themselves,
  // not copies.
  for (platform::Ref<platform::Button>* ref : {&m_LeftPageButton, &m_RightPageButton}) {
    if (platform::Button* button = ref->Get()) {
      button->OnClick().RemoveAllListeners();
      discard(button->Object());
    }
    ref->Reset();
  }
  m_ToggleParent.Reset();
  m_HorizontalSnap.Reset();
  m_ShopElements.clear();
}

void ShopElementContainer::OnDestroy() {
  m_PageChangeStarted.Disconnect();
  m_PageChanged.Disconnect();
}

// Compares pointers, not contents. If an item appears twice, its first tile is the one found.
ShopPanelElement* ShopElementContainer::FirstTileOf(const ShopItem* item) const {
  if (!item) return nullptr;
  for (const auto& ref : m_ShopElements)
    if (ShopPanelElement* tile = ref.Get(); tile && tile->ShopItem().get() == item) return tile;
  return nullptr;
}

// The index runs across all pages. A null or unknown item gives -1, which callers take as no page
// to go to.
int ShopElementContainer::TileIndexOf(const ShopItem* item) const {
  for (size_t k = 0; k < m_ShopElements.size(); ++k)
    if (const ShopPanelElement* tile = m_ShopElements[k].Get();
        tile && item && tile->ShopItem().get() == item)
      return int(k);
  return -1;
}

void ShopElementContainer::SetSelectedShopItem(std::shared_ptr<ShopItem> item) {
  if (item == m_SelectedShopItem) return;
  // The old tile is looked up before the member is overwritten, as afterwards there would be no
  // way to find whose border to remove. A null item just clears the selection.
  if (ShopPanelElement* old = FirstTileOf(m_SelectedShopItem.get())) old->SetEnableBorder(false);
  m_SelectedShopItem = std::move(item);
  if (ShopPanelElement* now = FirstTileOf(m_SelectedShopItem.get())) now->SetEnableBorder(true);
}

void ShopElementContainer::SetStartingScreen(const ShopItem* item) {
  const int k = TileIndexOf(item);
  platform::PageView* view = m_HorizontalSnap.Get();
  if (k < 0 || !view || !m_PageItemCount) return;
  // With 8 tiles to a page, the tile at index 10 lies on page 1, counted from 0. The layout pass
  // below puts the new position into effect at once.
  view->SetStartingPage(k / *m_PageItemCount);
  platform::UiLayout::ApplyAll(Object().GetEngine());
}

void ShopElementContainer::GoToScreen(const ShopItem& item) {
  const int k = TileIndexOf(&item);
  platform::PageView* view = m_HorizontalSnap.Get();
  if (k >= 0 && view && m_PageItemCount) view->GoToPage(k / *m_PageItemCount);
}

void ShopElementContainer::Refresh() {
  for (const auto& ref : m_ShopElements)
    if (ShopPanelElement* tile = ref.Get()) tile->Refresh();
}

void ShopElementContainer::Refresh(const ShopItem& shopItem) {
  if (ShopPanelElement* tile = FirstTileOf(&shopItem)) tile->Refresh();
}

void ShopElementContainer::OnPageChanged(int page) {
  const platform::PageView* view = m_HorizontalSnap.Get();
  // Without a view the count is 1, so page 0 hides both arrows.
  const int count = view ? view->PageCount() : 1;
  if (platform::Button* left = m_LeftPageButton.Get()) left->Object().SetActive(page > 0);
  if (platform::Button* right = m_RightPageButton.Get()) right->Object().SetActive(page < count - 1);
}

void ShopElementContainer::LeftPageButtonClicked() {
  platform::PageView* view = m_HorizontalSnap.Get();
  // Does nothing on the first page. The arrows are not touched here; they follow through the
  // view's page signals.
  if (view && view->CurrentPage() - 1 >= 0) view->GoToPage(view->CurrentPage() - 1);
}

void ShopElementContainer::RightPageButtonClicked() {
  platform::PageView* view = m_HorizontalSnap.Get();
  // The same at the other end: on the last page a tap has no effect.
  if (view && view->CurrentPage() + 1 < view->PageCount()) view->GoToPage(view->CurrentPage() + 1);
}

}  // namespace ui
