// The shop grid: how many tiles a page holds, how the items fill the pages,
// the page buttons, and which item starts selected.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/page_view.h"
#include "platform/ui/rect_transform.h"
#include "ui/shop_element_container.h"
#include "ui/shop_manager.h"
#include "ui/shop_panel_element.h"

namespace ui {
namespace {

// A page has two rows, so its item count is twice the columns. A page button gets half of what the
// tiles and 40 of side padding leave: four columns take 4 * 220 - 20 = 860, and (1080 - 860 - 40)
// / 2 = 90. That width isn't clamped, so a canvas of 100 gives (100 - 200 - 40) / 2 = -70.
TEST(ShopPageSizeTest, ColumnsFitTheCanvasAndNeverDropBelowOne) {
  const ShopPageLayout layout{20, 20, 0, 20, 20, 200, 200};
  struct Case {
    float width;
    int columns;
    float buttonWidth;
  } cases[] = {
      {1080, 4, 90},   // 1080 - 40 + 20 = 1060 -> 4.8 columns
      {1100, 4, 100},  // 1080 / 220 = 4.9, still 4
      {100, 1, -70},   // narrower than one cell
      {0, 1, -120},    // not measured yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const ShopPageSize size = ComputeShopPageSize(c.width, layout);
    EXPECT_EQ(size.columns, c.columns);
    EXPECT_EQ(size.itemCount, 2 * c.columns);
    EXPECT_FLOAT_EQ(size.pageButtonWidth, c.buttonWidth);
  }
  ShopPageLayout degenerate = layout;
  // Cell width plus spacing is what the canvas width is divided by; at -20 + 20 = 0 the result
  // must still be one column.
  degenerate.CellWidth = -20;  // a step of zero
  EXPECT_EQ(ComputeShopPageSize(1080, degenerate).columns, 1);
}

// A grid on a canvas 1080 wide (8 tiles a page) with plain tiles and page buttons.
class ShopGridTest : public ::testing::Test {
 protected:
  // The static state of both classes is cleared first, or an earlier test's would reach this one.
  // The canvas width and the templates are set before the first CreateItems, which builds the
  // pages from them.
  ShopGridTest() {
    ShopManager::ResetForTests();
    ShopElementContainer::ResetForTests();
    platform::GameObject& root = engine.CreateObject("Canvas");
    root.AddComponent<platform::Canvas>();
    platform::RectTransform& grid =
        platform::CreateUiObject(*root.GetComponent<platform::RectTransform>(), "Grid");
    grid.SetSizeDelta({1080, 500});
    container = &grid.Object().AddComponent<ShopElementContainer>();
    container->CanvasWidth = 1080;
    container->ElementParentTemplate = {20, 20, 0, 20, 20, 200, 200};
    container->ShopElementTemplate = [](platform::RectTransform& page) -> ShopPanelElement& {
      platform::RectTransform& tile = platform::CreateUiObject(page, "Tile");
      tile.Object().AddComponent<platform::Image>();
      ShopPanelElement& element = tile.Object().AddComponent<ShopPanelElement>();
      element.Border = &platform::CreateUiObject(tile, "Border").Object().AddComponent<platform::Image>();
      return element;
    };
    const auto pageButton = [](const char* name) {
      // The name is captured by value because the returned function runs after this one has ended;
      // the pointer stays good, as string literals are passed in.
      return [name](platform::RectTransform& parent) -> platform::Button& {
        platform::RectTransform& b = platform::CreateUiObject(parent, name);
        b.SetSizeDelta({50, 200});
        b.Object().AddComponent<platform::Image>();
        return b.Object().AddComponent<platform::Button>();
      };
    };
    container->LeftPageButtonTemplate = pageButton("LeftPageButton");
    container->RightPageButtonTemplate = pageButton("RightPageButton");
  }
  ~ShopGridTest() override { ShopElementContainer::ResetForTests(); }

  std::vector<std::shared_ptr<ShopItem>> Items(int n) {
    std::vector<std::shared_ptr<ShopItem>> out;
    for (int i = 0; i < n; ++i) {
      auto item = std::make_shared<ShopItem>();
      item->UniqueName = "item" + std::to_string(i);
      out.push_back(item);
    }
    return out;
  }

  // Needs a built grid, since View() is null after ClearItems. A child of the content is a page
  // and a child of a page is a tile, so 17 items read as {8, 8, 1}.
  std::vector<size_t> TilesPerPage() const {
    std::vector<size_t> out;
    const platform::RectTransform* content = container->View()->Content();
    for (size_t i = 0; i < content->GetTransform().ChildCount(); ++i)
      out.push_back(content->GetTransform().GetChild(i).ChildCount());
    return out;
  }
  // A name without a tile fails the test by itself; a plain false would let EXPECT_FALSE pass for
  // a tile that was never built.
  bool BorderShown(const std::string& name) const {
    for (const auto& tile : container->Elements())
      if (tile->ShopItem()->UniqueName == name) return tile->Border->Object().ActiveSelf();
    ADD_FAILURE() << name;
    return false;
  }
  // Shown states of the left and right page buttons; "none" without them.
  std::string PageButtons() const {
    if (!container->LeftPageButton()) return "none";
    return std::string(container->LeftPageButton()->Object().ActiveSelf() ? "L" : "-") +
           (container->RightPageButton()->Object().ActiveSelf() ? "R" : "-");
  }

  platform::Engine engine;
  ShopElementContainer* container = nullptr;
};

// A single page needs no buttons, and an empty list still gets one page without tiles. The cases
// share one container, so ClearItems must also leave it ready for the next CreateItems.
TEST_F(ShopGridTest, ItemsFillFullPagesAndTheLastPageHoldsTheRest) {
  struct Case {
    int items;
    std::vector<size_t> pages;
    std::string buttons;
  } cases[] = {{17, {8, 8, 1}, "-R"}, {16, {8, 8}, "-R"}, {8, {8}, "none"}, {0, {0}, "none"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    container->CreateItems(Items(c.items));
    EXPECT_EQ(TilesPerPage(), c.pages);
    EXPECT_EQ(PageButtons(), c.buttons);
    EXPECT_EQ(container->SelectedShopItem() == nullptr, c.items == 0);
    EXPECT_FLOAT_EQ(ShopElementContainer::PageButtonWidth().value_or(0), 90);
    container->ClearItems();
    EXPECT_EQ(container->SelectedShopItem(), nullptr);
    EXPECT_EQ(container->View(), nullptr);
  }
  EXPECT_EQ(container->PageItemCount(), 8) << "computed once and kept";
}

// Item 16 is on page 16 / 8 = 2, counted from zero, so the grid has to open on its last page
// instead of its first.
TEST_F(ShopGridTest, TheGridStartsOnTheEquippedItemsPageWithPageButtonsForThatPage) {
  auto items = Items(17);
  items[16]->IsOwned = items[16]->IsEquipped = true;
  container->CreateItems(items);
  EXPECT_EQ(container->SelectedShopItem(), items[16]);
  EXPECT_EQ(container->View()->CurrentPage(), 2);
  EXPECT_EQ(PageButtons(), "L-") << "on the last page only the left button";
  EXPECT_TRUE(BorderShown("item16"));

  // The handler is called directly although its button is hidden here, so the handler itself must
  // keep the page limit.
  container->RightPageButtonClicked();
  EXPECT_EQ(container->View()->CurrentPage(), 2) << "no page after the last";
  // Press goes through the button and so checks that it is connected to the handler. The current
  // page changes at once; the buttons are compared after 60 frames, which gives the page change
  // time to finish.
  container->LeftPageButton()->Press();
  EXPECT_EQ(container->View()->CurrentPage(), 1);
  for (int i = 0; i < 60; ++i) engine.Step();
  EXPECT_EQ(PageButtons(), "LR");
  container->LeftPageButtonClicked();
  for (int i = 0; i < 60; ++i) engine.Step();
  EXPECT_EQ(PageButtons(), "-R");
  container->LeftPageButtonClicked();
  EXPECT_EQ(container->View()->CurrentPage(), 0) << "no page before the first";
}

// Three items fit on one page, so the selection rules alone decide the result. A new selection has
// to hide the old border as well as show its own.
TEST_F(ShopGridTest, TheFirstShowableItemIsSelectedAndTheBorderFollowsTheSelection) {
  auto items = Items(3);
  items[0]->IsVisible = false;  // a question mark the player cannot take
  container->CreateItems(items);
  EXPECT_EQ(container->SelectedShopItem(), items[1]);
  EXPECT_TRUE(BorderShown("item1"));
  EXPECT_FALSE(BorderShown("item0"));

  container->SetSelectedShopItem(items[2]);
  EXPECT_FALSE(BorderShown("item1"));
  EXPECT_TRUE(BorderShown("item2"));
  container->SetSelectedShopItem(items[2]);
  EXPECT_TRUE(BorderShown("item2")) << "the same item again changes nothing";

  // An owned invisible item is the player's own and may be selected.
  container->ClearItems();
  // The same item objects go into the rebuilt grid. item0 is still invisible, so its ownership is
  // what moves the selection back from item1.
  items[0]->IsOwned = true;
  container->CreateItems(items);
  EXPECT_EQ(container->SelectedShopItem(), items[0]);
}

}  // namespace
}  // namespace ui
