// The layouts of the bonus-level offer panels and the gift chest sub-panel.
#include <string>

#include "core/flow/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/chest_open_level_passed_panel.h"
#include "ui/gui_manager.h"
#include "ui/interface_builder_parts.h"
#include "ui/level_passed_panel.h"
#include "ui/offer_panel.h"

namespace ui::build {

namespace {

using Anchor::Bottom;
using Anchor::Center;
using Anchor::Top;

// Marks a button whose action costs a video. The badge hangs on the button's top right corner and
// moves with it; the icon is returned for callers that need to reach it later, as the chest's open
// button does.
platform::Image& AdBadge(platform::RectTransform& button) {
  platform::Image& icon = Box(button, "AdIcon", {1, 1}, {-34, -30}, {56, 44}, Colors::Orange);
  Label(RectOf(icon), "Text", "AD", 26, Center, {0, 0}, {56, 44});
  return icon;
}

struct OfferLook {
  const char* panel;
  const char* title;
  platform::Color accent;
};

// Indexed by the value of core::BonusLevelType, so the entries must keep the order of that enum. A
// new type needs an entry here, a slot in m_OfferPanels and its own call in BuildOfferPanels.
constexpr OfferLook kOfferLooks[] = {
    {"VipOfferPanel", "VIP LEVEL", {0.85f, 0.68f, 0.2f, 1}},
    {"TruckOfferPanel", "TRUCK LEVEL", {0.3f, 0.55f, 0.85f, 1}},
};

// Builds one offer panel for either type. Both get both message lists; they differ in m_OfferType
// and in the name, title and colour taken from the table.
void BuildOfferPanel(platform::RectTransform& canvas, GuiManager& gui, core::BonusLevelType type) {
  const OfferLook& look = kOfferLooks[size_t(type)];
  platform::RectTransform& panel = Stretched(canvas, look.panel);
  // Created hidden and filled before it is ever shown, so its first enable sees the settings.
  panel.Object().SetActive(false);
  OfferPanel& offer = panel.Object().AddComponent<OfferPanel>();
  offer.m_OfferType = type;
  offer.m_VIPMessages = {"Fancy driving a VIP today?", "My limousine needs a careful driver!",
                         "Park my limo without a scratch, please!"};
  offer.m_TruckerMessages = {"This rig needs a real trucker!", "Can you park a trailer in a tight dock?",
                             "Big truck, small spot. Up for it?"};

  platform::Image& banner = Box(panel, "Title", Top, {0, -190}, {760, 130}, look.accent);
  Label(RectOf(banner), "Label", look.title, 80, Center, {0, 0}, {760, 130});

  platform::Image& balloon = Box(panel, "Balloon", Center, {0, 520}, {860, 250}, platform::Color::White());
  Box(RectOf(balloon), "Tail", Bottom, {0, -30}, {70, 70}, platform::Color::White());
  offer.m_CharText = &Label(RectOf(balloon), "CharText", "", 52, Center, {0, 0}, {800, 220});
  // Dark, because the balloon behind it is white.
  offer.m_CharText->SetColor({0.1f, 0.12f, 0.2f, 1});
  offer.m_Balloon = RectOf(balloon);

  platform::Button& claim =
      TextButton(panel, "ClaimButton", "PLAY", 64, Center, {0, -520}, {560, 170}, Colors::Green);
  AdBadge(RectOf(claim));
  OnClick(claim, offer, [](OfferPanel& o) { o.AcceptOffer(); });
  offer.m_ClaimButton = claim;

  platform::Button& no =
      TextButton(panel, "NoThanksButton", "NO THANKS", 40, Center, {0, -720}, {360, 100}, Colors::Grey);
  OnClick(no, offer, [](OfferPanel& o) { o.NoThanks(); });
  offer.m_NoThanksButton = no;

  // Stored under the same index as the table entry, which is how ShownOffer finds the panel again.
  gui.m_OfferPanels[size_t(type)] = panel.Object();
}

// Returns the type's offer whether or not its panel is active at the moment, and null when the
// slot is empty or the object has no OfferPanel.
OfferPanel* ShownOffer(const GuiManager& gui, core::BonusLevelType type) {
  platform::GameObject* panel = gui.m_OfferPanels[size_t(type)].Get();
  return panel ? panel->GetComponent<OfferPanel>() : nullptr;
}

}  // namespace

void BuildOfferPanels(platform::RectTransform& canvas, GuiManager& gui) {
  BuildOfferPanel(canvas, gui, core::BonusLevelType::Vip);
  BuildOfferPanel(canvas, gui, core::BonusLevelType::Truck);
  platform::Ref<GuiManager> ref = gui;
  // One hook serves both types: the type passed in picks the panel on each call.
  gui.Hooks.openOfferText = [ref](core::BonusLevelType type) {
    if (OfferPanel* offer = ref ? ShownOffer(*ref, type) : nullptr) offer->OpenText();
  };
  gui.Hooks.startBonusLevel = [ref](core::BonusLevelType type) {
    if (OfferPanel* offer = ref ? ShownOffer(*ref, type) : nullptr) offer->StartBonusLevel();
  };
}

// Fills the level-passed screen's third sub-panel (index 2) with the gift chest, so it takes its
// parent from there and not from a canvas argument. With fewer than three sub-panels it returns
// early and leaves the chest hooks unset.
void BuildChestPanel(GuiManager& gui) {
  LevelPassedPanel* passed = gui.LevelPassedPanel.Get();
  platform::GameObject* chestObject =
      passed && passed->m_Panels.size() > 2 ? passed->m_Panels[2].Get() : nullptr;
  if (!chestObject) return;
  platform::RectTransform& root = *chestObject->GetComponent<platform::RectTransform>();
  // Over the rest of the level-passed screen.
  root.GetTransform().SetAsLastSibling();
  ChestOpenLevelPassedPanel& chest = chestObject->AddComponent<ChestOpenLevelPassedPanel>();
  chest.m_LevelPassedPanel = *passed;

  platform::Image& back = Box(root, "ChestBG", Center, {0, 0}, {1080, 1920}, {0.16f, 0.1f, 0.28f, 1}, true);
  // Replaces the fixed 1080 x 1920 size, so the background also covers the parent on screens of
  // another shape.
  back.GetComponent<platform::RectTransform>()->Stretch();
  chest.ChestBG = back.Object();
  platform::Image& pattern =
      Box(root, "ChestPattern", Center, {0, 120}, {1300, 1300}, {1, 0.85f, 0.4f, 0.08f});
  // Turned by 45 degrees, the square measures 1300 x 1.414, about 1838, from corner to corner, so
  // its corners reach past the sides of the 1080-wide canvas.
  RectOf(pattern).SetLocalRotationZ(45);
  chest.ChestPattern = pattern.Object();

  platform::RectTransform& image = Element(root, "ChestImage", Center, {0, 0}, {1080, 1080});
  platform::RawImage& picture = image.Object().AddComponent<platform::RawImage>();
  picture.SetTexture(std::string(kChestTexture));
  // The picture is large and only for show, so it must not take presses.
  picture.SetRaycastTarget(false);
  chest.ChestImage = picture;

  platform::Text& gift = Label(root, "GiftBoxTitle", "GIFT BOX", 90, Top, {0, -260}, {900, 130});
  chest.GiftBoxTitle = gift.Object();
  // Shares its place with the gift box title, so only one of the two may be shown at a time.
  platform::Text& take = Label(root, "TakeItTitle", "NEW ITEM!", 96, Top, {0, -260}, {900, 130});
  chest.TakeItTitle = take.Object();

  platform::Image& rarity = Box(root, "RarityBG", Center, {0, 500}, {460, 90}, Colors::Blue);
  chest.RarityText = &Label(RectOf(rarity), "RarityText", "", 50, Center, {0, 0}, {460, 90});
  chest.RarityBG = rarity;
  chest.NameText = &Label(root, "NameText", "", 64, Center, {0, -370}, {1000, 90});
  chest.BonusText = &Label(root, "BonusText", "", 46, Center, {0, -445}, {1000, 70});
  chest.BonusText->SetColor(Colors::Gold);

  platform::Image& bar = Box(root, "ProgressBar", Center, {0, -300}, {700, 50}, Colors::Panel);
  platform::Image& fill = Box(RectOf(bar), "Fill", Center, {0, 0}, {680, 34}, Colors::Gold);
  // As a filled image, the bar shows progress by how much of it is drawn from side to side, and
  // its rectangle keeps its size.
  fill.SetType(platform::ImageType::Filled);
  fill.SetFillMethod(platform::FillMethod::Horizontal);
  chest.ProgressBar = RectOf(bar);
  chest.ProgressImage = fill;
  chest.PercentageText = &Label(root, "PercentageText", "", 40, Center, {0, -360}, {300, 60});

  platform::Button& claim =
      TextButton(root, "ClaimButton", "CLAIM", 60, Center, {0, -580}, {560, 170}, Colors::Green);
  AdBadge(RectOf(claim));
  OnClick(claim, chest, [](ChestOpenLevelPassedPanel& c) { c.ClaimClick(); });
  chest.ClaimButton = claim;

  platform::Button& loseIt =
      TextButton(root, "LoseItButton", "LOSE IT", 40, Center, {0, -750}, {360, 100}, Colors::Grey);
  OnClick(loseIt, chest, [](ChestOpenLevelPassedPanel& c) { c.LoseItClick(); });
  chest.LoseItButton = loseIt;

  // Lies exactly where the claim button does, with the same size. The two belong to different
  // steps and must not be active together.
  platform::Button& open =
      TextButton(root, "OpenButton", "", 56, Center, {0, -580}, {560, 170}, Colors::Green);
  // Fetched before the badge is added, while the caption is the only text under the button. The
  // dereference relies on TextButton making a caption even for an empty string.
  platform::Text& openText = *open.GetComponentInChildren<platform::Text>(true);
  openText.SetText("OPEN");
  chest.m_AdIcon = AdBadge(RectOf(open));
  chest.m_OpenText = openText;
  chest.m_OpenButton = open;
  OnClick(open, chest, [](ChestOpenLevelPassedPanel& c) { c.OpenClick(); });
  // The same button is now in both m_OpenButton and OpenButton; replace it in both or in neither.
  chest.OpenButton = open;

  platform::Button& equip =
      TextButton(root, "EquipButton", "EQUIP", 52, Center, {-220, -750}, {360, 120}, Colors::Blue);
  OnClick(equip, chest, [](ChestOpenLevelPassedPanel& c) { c.EquipClick(); });
  chest.EquipButton = equip;
  // The two centres are 440 apart and each button is 360 wide, which leaves a gap of 80. The row
  // is at the height of the lose-it button, so that one has to be hidden first.
  platform::Button& next =
      TextButton(root, "NextButton", "NEXT", 52, Center, {220, -750}, {360, 120}, Colors::Grey);
  OnClick(next, chest, [](ChestOpenLevelPassedPanel& c) { c.NextClick(); });
  chest.NextButton = next;
  // The starting state: only the background, the pattern and the chest picture are to be seen. The
  // name, bonus and percentage labels stay active but are still blank. The rarity text and the
  // bar's fill are hidden along with their parents.
  for (platform::GameObject* hidden :
       {&open.Object(), &equip.Object(), &next.Object(), &bar.Object(), &gift.Object(), &claim.Object(),
        &loseIt.Object(), &take.Object(), &rarity.Object()})
    hidden->SetActive(false);

  platform::Ref<ChestOpenLevelPassedPanel> ref = chest;
  gui.Hooks.updateChestPanel = [ref] {
    if (ChestOpenLevelPassedPanel* c = ref.Get()) c->UpdatePanel();
  };
  if (core::GameManager* gm = core::GameManager::Instance()) {
    // The paid gift ends in ClaimSuccess. The game manager must have its instance by the time the
    // panel is built; WireGameManager runs later and does not touch this hook.
    gm->Hooks().giftRewardClaimed = [ref] {
      if (ChestOpenLevelPassedPanel* c = ref.Get()) c->ClaimSuccess();
    };
  }
}

}  // namespace ui::build
