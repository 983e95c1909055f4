// The layout of the shop screen: tabs from the catalogue's categories, car
// classes and tiers; the paged grid; the item's texts and the two ways to pay;
// the touch area over the preview stage.
#include <algorithm>
#include <set>
#include <string>

#include "core/flow/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/gui_manager.h"
#include "ui/interface_builder_parts.h"
#include "ui/shop_dummy_rotator.h"
#include "ui/shop_element_container.h"
#include "ui/shop_filter.h"
#include "ui/shop_manager.h"
#include "ui/shop_panel.h"
#include "ui/shop_panel_element.h"

namespace ui::build {

namespace {

using Anchor::Bottom;
using Anchor::Center;
using Anchor::Top;
using Anchor::TopLeft;

constexpr platform::Color kTab{0.2f, 0.24f, 0.34f, 1};
constexpr platform::Color kSubTab{0.28f, 0.32f, 0.44f, 1};
constexpr platform::Color kTile{0.18f, 0.21f, 0.3f, 0.96f};
// Alpha is zero, so a box in this colour draws nothing itself. It serves as the parent of the
// frame's edges and as the full-screen click blocker.
constexpr platform::Color kClear{0, 0, 0, 0};

// The result is used as an object name: BuildTabs gives it to the top tab and appends "Row" for
// the sub-tab row, so Car yields "Cars" and "CarsRow". Changing a word here renames both objects.
const char* CategoryTabName(ShopItemCategory category) {
  switch (category) {
    case ShopItemCategory::Car:
      return "Cars";
    case ShopItemCategory::SteeringWheel:
      return "Wheels";
    case ShopItemCategory::Gear:
      return "Knobs";
  }
  // Reached only by a value that has no case above, so a new category still gets a working tab
  // under this general name.
  return "Items";
}

// The text the player reads on the tab, kept apart from the object name so that the wording can
// change without renaming anything.
const char* CategoryCaption(ShopItemCategory category) {
  switch (category) {
    case ShopItemCategory::Car:
      return "CARS";
    case ShopItemCategory::SteeringWheel:
      return "WHEELS";
    case ShopItemCategory::Gear:
      return "KNOBS";
  }
  return "ITEMS";
}

// A selection frame: four gold edges around the tile.
platform::Image& Frame(platform::RectTransform& tile, platform::Vec2 size) {
  // The edges hang under one transparent box, so the whole frame can be shown or hidden through
  // the single image returned.
  platform::Image& frame = Box(tile, "Border", Center, {0, 0}, size, kClear);
  platform::RectTransform& rect = RectOf(frame);
  // Each edge is centred half a thickness inside the border, which keeps the frame within the
  // tile. For a tile 190 high the top edge sits at 95 - 4 = 91 and covers 87 to 95.
  const float t = 8;
  Box(rect, "Top", Center, {0, size.y / 2 - t / 2}, {size.x, t}, Colors::Gold);
  Box(rect, "Bottom", Center, {0, -size.y / 2 + t / 2}, {size.x, t}, Colors::Gold);
  Box(rect, "Left", Center, {-size.x / 2 + t / 2, 0}, {t, size.y}, Colors::Gold);
  Box(rect, "Right", Center, {size.x / 2 - t / 2, 0}, {t, size.y}, Colors::Gold);
  return frame;
}

// Builds one grid tile and hands its parts to the ShopPanelElement. No item is read here: every
// part an item might need is created at once, the bonus, ad and price texts start empty, and it is
// left to the element to decide what shows.
ShopPanelElement& MakeTile(platform::RectTransform& page, ShopPanel& panel, const ShopPageLayout& layout) {
  const platform::Vec2 size{layout.CellWidth, layout.CellHeight};
  platform::Image& back = Box(page, "Tile", Center, {0, 0}, size, kTile, true);
  platform::RectTransform& rect = RectOf(back);
  ShopPanelElement& tile = back.Object().AddComponent<ShopPanelElement>();
  tile.Panel = panel;
  const platform::Vec2 picture{124, 110};
  // Item, Preview, Qm and Lock share the centre (0, 30), so they overlap when more than one of
  // them is visible.
  tile.Item = Box(rect, "Item", Center, {0, 30}, picture, platform::Color::White());
  tile.Preview = Box(rect, "Preview", Center, {0, 30}, picture, {0.55f, 0.55f, 0.6f, 1});
  platform::Image& qm = Box(rect, "Qm", Center, {0, 30}, picture, Colors::Panel);
  Label(RectOf(qm), "Mark", "?", 90, Center, {0, 0}, picture);
  tile.Qm = qm;
  platform::Image& lock = Box(rect, "Lock", Center, {0, 30}, {70, 70}, Colors::Grey);
  Label(RectOf(lock), "Mark", "LOCK", 20, Center, {0, 0}, {70, 70});
  tile.Lock = lock;
  platform::Image& equipped = Box(rect, "Selected", {0, 1}, {40, -22}, {70, 36}, Colors::Green);
  Label(RectOf(equipped), "Mark", "ON", 24, Center, {0, 0}, {70, 36});
  tile.Selected = equipped;
  platform::Image& bonus = Box(rect, "BonusShape", {1, 1}, {-40, -22}, {76, 36}, Colors::Orange);
  tile.BonusText = &Label(RectOf(bonus), "BonusText", "", 24, Center, {0, 0}, {76, 36});
  tile.BonusShape = bonus;
  // The ad counter and the price below use the same rectangle at the bottom of the tile. They are
  // alternatives: with both visible one would cover the other.
  platform::Image& ad = Box(rect, "AdBorder", Bottom, {0, 34}, {170, 52}, Colors::Blue);
  tile.AdCountText = &Label(RectOf(ad), "AdCountText", "", 30, Center, {0, 0}, {170, 52});
  tile.AdBorder = ad;
  platform::Image& money = Box(rect, "MoneyBorder", Bottom, {0, 34}, {170, 52}, Colors::Gold);
  platform::Text& price = Label(RectOf(money), "MoneyCountText", "", 30, Center, {0, 0}, {170, 52});
  price.SetRichText(true);
  price.SetColor({0.15f, 0.12f, 0.05f, 1});
  tile.MoneyCountText = price;
  tile.MoneyBorder = money;
  tile.Border = Frame(rect, size);
  platform::Button& button = back.Object().AddComponent<platform::Button>();
  // The listener keeps a Ref and checks it on each click, so a click that arrives after the tile
  // has gone does nothing.
  platform::Ref<ShopPanelElement> ref = tile;
  button.OnClick().AddListener(tile, [ref] {
    if (ShopPanelElement* t = ref.Get()) t->ItemClick();
  });
  return tile;
}

// A tab whose caption child is "Label".
template <class Filter>
Filter& Tab(platform::RectTransform& parent, const std::string& name, const std::string& caption,
            platform::Vec2 position, platform::Vec2 size, platform::Color colour) {
  platform::Button& button = TextButton(parent, name, caption, 34, Center, position, size, colour);
  return button.Object().AddComponent<Filter>();
}

// The sub-tabs of one top tab, in a row shown while the top tab is active.
struct SubTabs {
  platform::RectTransform* row = nullptr;
  std::vector<platform::Ref<ShopFilter>> filters;
};

// Makes one top tab for each category found in the items, and under it one sub-tab for each car
// class or tier in that category. Empty catalogue slots are skipped, and a category without items
// gets no tab.
void BuildTabs(platform::RectTransform& panel, ShopPanel& shopPanel,
               const std::vector<std::shared_ptr<ShopItem>>& items) {
  platform::RectTransform& tabs = Element(panel, "Tabs", Top, {0, -1150}, {1080, 250});
  std::vector<ShopItemCategory> categories;
  for (const auto& item : items)
    if (item && std::find(categories.begin(), categories.end(), item->ItemCategory) == categories.end())
      categories.push_back(item->ItemCategory);
  // Sorting by enum value makes the tab order independent of the order in which items are listed
  // in the catalogue.
  std::sort(categories.begin(), categories.end());

  const float spacing = 340;
  // Centres the tabs around zero: three categories stand at -340, 0 and 340, two at -170 and 170.
  // With no categories the loop below does not run and this value goes unused.
  const float left = -spacing * float(categories.size() - 1) / 2;
  for (size_t c = 0; c < categories.size(); ++c) {
    const ShopItemCategory category = categories[c];
    auto& top = Tab<ShopCategoryFilter>(tabs, CategoryTabName(category), CategoryCaption(category),
                                        {left + spacing * float(c), 60}, {260, 90}, kTab);
    top.Categories = {category};

    platform::RectTransform& row =
        Element(tabs, std::string(CategoryTabName(category)) + "Row", Center, {0, -65}, {1080, 110});
    // The row starts hidden and is listed in the tab's ObjectsOnActive. The rows of all tabs lie
    // at the same place, so only one may be visible at a time.
    row.Object().SetActive(false);
    top.ObjectsOnActive.push_back(row.Object());
    if (category == ShopItemCategory::Car) {
      // The set drops repeated classes and yields them in enum order. It holds at least one entry,
      // because the category itself was taken from an item, so the centring below starts from a
      // valid count: four classes stand at -330, -110, 110 and 330.
      std::set<ShopCarClass> classes;
      for (const auto& item : items)
        if (item && item->ItemCategory == category) classes.insert(item->CarClass);
      float x = -220.0f * float(classes.size() - 1) / 2;
      for (const ShopCarClass carClass : classes) {
        const std::string name = ShopCarClassName(carClass);
        // Only the caption is put in capitals; the object keeps the class name as it was returned.
        std::string caption = name;
        std::transform(caption.begin(), caption.end(), caption.begin(), ::toupper);
        auto& sub = Tab<ShopCarClassFilter>(row, name, caption, {x, 0}, kSubTabInactive, kSubTab);
        sub.CarClass = carClass;
        sub.IsSubFilter = true;
        top.SubFilters.push_back(sub);
        x += 220;
      }
    } else {
      std::set<int> tiers;
      for (const auto& item : items)
        if (item && item->ItemCategory == category) tiers.insert(item->Tier);
      float x = -200.0f * float(tiers.size() - 1) / 2;
      // Both kinds of part have tiers, so the prefix keeps their object names apart: tier 2
      // becomes "WheelTier2" or "KnobTier2", while both captions read "TIER 2".
      const std::string prefix = category == ShopItemCategory::SteeringWheel ? "WheelTier" : "KnobTier";
      for (const int tier : tiers) {
        auto& sub = Tab<ShopTierFilter>(row, prefix + std::to_string(tier), "TIER " + std::to_string(tier),
                                        {x, 0}, kSubTabInactive, kSubTab);
        sub.Tier = tier;
        sub.IsSubFilter = true;
        top.SubFilters.push_back(sub);
        x += 200;
      }
    }
    // Only top tabs enter the panel's own list. Sub-tabs are reached through their tab's
    // SubFilters, and IsSubFilter marks the difference.
    shopPanel.Filters.push_back(top);
  }
}

platform::Button& PageButton(platform::RectTransform& container, const std::string& name,
                             const std::string& arrow, float x, platform::Vec2 anchor) {
  // The x offset is half the width of 90, so with the anchors used below each button lies flush
  // with its side of the grid: 45 from the left edge, -45 from the right.
  platform::Button& button =
      TextButton(container, name, arrow, 60, anchor, {x, 20}, {90, 200}, Colors::Panel);
  return button;
}

}  // namespace

// Creates the whole shop screen under the canvas, wires its parts into a ShopPanel component and
// returns that component, which belongs to the new panel object. The catalogue is read once, for
// the tabs; the tiles are left to the grid's templates.
ShopPanel& BuildShopPanel(platform::RectTransform& canvas, GuiManager& gui, ShopManager& shop) {
  platform::RectTransform& panel = Stretched(canvas, "ShopPanel");
  ShopPanel& shopPanel = panel.Object().AddComponent<ShopPanel>();
  gui.ShopPanel = panel.Object();

  // The preview stage shows through the upper half; drags there handle the model.
  platform::RectTransform& area = Element(panel, "PreviewArea", Top, {0, -540}, {1080, 720});
  TouchArea(area);
  ShopDummyRotator& rotator = area.Object().AddComponent<ShopDummyRotator>();
  rotator._pivotTransform = Element(area, "WheelPivot", Center, {0, 0}, {10, 10});

  shopPanel.NameText = &Label(panel, "NameText", "", 80, Top, {0, -230}, {900, 110});
  platform::Image& rarity = Box(panel, "RarityBG", Top, {0, -320}, {320, 60}, Colors::Blue);
  shopPanel.RarityText = &Label(RectOf(rarity), "RarityText", "", 36, Center, {0, 0}, {320, 60});
  shopPanel.RarityBG = rarity;
  shopPanel.BonusText = &Label(panel, "BonusText", "", 40, Top, {0, -395}, {900, 60});
  shopPanel.BonusText->SetColor(Colors::Gold);
  // A locked item has no buttons: its lock stands in their row.
  platform::Image& lock = Box(panel, "LockImage", Center, {-350, 0}, {140, 120}, Colors::Grey);
  Label(RectOf(lock), "Mark", "LOCKED", 30, Center, {0, 0}, {140, 120});
  shopPanel.LockImage = lock;
  shopPanel.ProgressToUnlockText = &Label(panel, "ProgressToUnlockText", "", 50, Center, {90, 0}, {720, 80});

  // The buy button spans -470 to -90 and the ad button 90 to 470, which leaves the gap in the
  // middle for the "or" label, 120 wide.
  platform::Button& buy =
      TextButton(panel, "BuyButton", "", 52, Center, {-280, 0}, {380, 140}, Colors::Green);
  shopPanel.BuyText = buy.GetComponentInChildren<platform::Text>(true);
  shopPanel.BuyText->SetRichText(true);
  // Shared by the buy, ad and close listeners. Each copies this Ref and checks it before calling
  // the panel.
  platform::Ref<ShopPanel> ref = shopPanel;
  buy.OnClick().AddListener(shopPanel, [ref] {
    if (ShopPanel* p = ref.Get()) p->BuyClick();
  });
  shopPanel.BuyButton = buy;
  shopPanel.OrText = RectOf(Label(panel, "OrText", "or", 44, Center, {0, 0}, {120, 80}));
  platform::Button& watch =
      TextButton(panel, "WatchAdButton", "", 52, Center, {280, 0}, {380, 140}, Colors::Orange);
  // The caption is looked up before the "AD" label is added to the same button, so the lookup
  // cannot return that label instead.
  shopPanel.WatchAdText = watch.GetComponentInChildren<platform::Text>(true);
  Label(RectOf(watch), "AdIcon", "AD", 26, {1, 1}, {-30, -24}, {56, 40});
  watch.OnClick().AddListener(shopPanel, [ref] {
    if (ShopPanel* p = ref.Get()) p->WatchAdClick();
  });
  shopPanel.WatchAdButton = watch;
  // The parent holds the position on the screen and the text lies at zero inside it, so a shift of
  // the text is relative to this spot.
  platform::RectTransform& riser = Element(panel, "YouNeedMore", Center, {0, 120}, {900, 80});
  platform::Text& needMore = Label(riser, "YouNeedMoreText", "", 52, Center, {0, 0}, {900, 80});
  needMore.SetRichText(true);
  needMore.SetColor(Colors::Red);
  needMore.Object().SetActive(false);
  shopPanel.YouNeedMoreText = needMore;

  // A shop without an inventory gets this empty list: no tabs are made, but the rest of the screen
  // is still built.
  static const std::vector<std::shared_ptr<ShopItem>> kNoItems;
  BuildTabs(panel, shopPanel, shop.ShopInventory ? shop.ShopInventory->Items : kNoItems);

  // The grid fills the lower part above the banner strip.
  platform::RectTransform& gridRect = Element(panel, "Grid", Bottom, {0, 415}, {1080, 440});
  ShopElementContainer& grid = gridRect.Object().AddComponent<ShopElementContainer>();
  grid.ElementParentTemplate.CellHeight = 190;
  grid.IndicatorY = 15;
  // The grid calls this for each tile it needs. The layout is captured by reference and read at
  // that moment, so a cell size changed later applies to tiles made after the change.
  grid.ShopElementTemplate = [&shopPanel, &grid](platform::RectTransform& page) -> ShopPanelElement& {
    return MakeTile(page, shopPanel, grid.ElementParentTemplate);
  };
  grid.LeftPageButtonTemplate = [](platform::RectTransform& c) -> platform::Button& {
    return PageButton(c, "LeftPageButton", "<", 45, {0, 0.5f});
  };
  grid.RightPageButtonTemplate = [](platform::RectTransform& c) -> platform::Button& {
    return PageButton(c, "RightPageButton", ">", -45, {1, 0.5f});
  };
  shopPanel.ElementContainer = grid;

  platform::Button& close =
      TextButton(panel, "CloseButton", "X", 60, TopLeft, {90, -100}, {120, 120}, Colors::Red);
  close.OnClick().AddListener(shopPanel, [ref] {
    if (ShopPanel* p = ref.Get()) p->ExitClick();
  });

  // Covers the full 1080 by 1920 layout, the close button included. It must start inactive: being
  // transparent, it would lie over the controls without any visible sign.
  platform::Image& blocker = Box(panel, "IgnoreClickImage", Center, {0, 0}, {1080, 1920}, kClear, true);
  blocker.Object().SetActive(false);
  shopPanel.IgnoreClickImage = RectOf(blocker);

  // Hidden as the last step, once every reference is set, so the shop starts closed.
  panel.Object().SetActive(false);
  return shopPanel;
}

}  // namespace ui::build
