/*
 * Runs the gift chest step of the level-passed screen. UpdatePanel resets the panel, builds the
 * chest and starts a sequence that either shakes and opens it or moves the screen on. On the
 * opening path ShakeStep picks an item, OpenChest puts its model in the chest, the
 * EndOpenAnimation routine carries it to a stand while the chest sinks, and RevealStep shows the
 * labels and the choice to claim or lose it. Claiming, losing and next end in
 * ProgressLevelPassedPanel. These steps share m_RewardItem, m_Chest and m_Reward, which
 * ClearOpening drops before a new opening begins.
 */
#include "ui/chest_open_level_passed_panel.h"

#include <fmt/format.h>

#include "core/extensions.h"
#include "core/flow/game_manager.h"
#include "core/registry.h"
#include "core/shop/shop_enums.h"
#include "core/shop/shop_item.h"
#include "platform/engine/engine.h"
#include "platform/engine/shown.h"
#include "platform/tween/ease.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/tweens.h"
#include "services/analytics.h"
#include "ui/chest.h"
#include "ui/gui_manager.h"
#include "ui/level_passed_panel.h"
#include "ui/number_format.h"
#include "ui/shop_manager.h"
#include "ui/shop_styles.h"

namespace ui {

namespace {

using platform::SetShown;

// A chest's timelines may be unset, and these two helpers turn that into a no-op for their
// callers.
void PlayTimeline(const platform::Ref<platform::Timeline>& timeline) {
  if (platform::Timeline* t = timeline.Get()) t->Play();
}
void StopTimeline(const platform::Ref<platform::Timeline>& timeline) {
  if (platform::Timeline* t = timeline.Get()) t->Stop();
}

// The reference is reset even when its object is already gone, so a second call has nothing left
// to destroy.
void DestroyObject(platform::Ref<platform::GameObject>& ref) {
  if (platform::GameObject* o = ref.Get()) o->GetEngine().Destroy(*o);
  ref.Reset();
}

// An empty string counts as blank too, since the search then finds nothing.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

// The accessors hold a Ref rather than a pointer: if the object goes while the tween runs, reads
// give a default rotation and writes are dropped.
platform::Tween LocalRotationTo(platform::Ref<platform::GameObject> object, platform::Vec3 euler,
                                float seconds) {
  return platform::Tweens::Rotation(
      [object] { return object ? object->GetTransform().LocalRotation() : platform::Quat{}; },
      [object](platform::Quat q) {
        if (object) object->GetTransform().SetLocalRotation(q);
      },
      euler, seconds);
}

}  // namespace

// Changes the ASCII letters a to z and copies other bytes as they are, so multi-byte UTF-8
// characters stay intact but keep their case.
std::string UpperInvariant(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

std::string BonusCashText(int percentage) { return fmt::format("{0}% BONUS CASH", percentage); }

Chest* ChestOpenLevelPassedPanel::CurrentChest() const { return m_Chest.Get(); }

// Without a GuiManager at this point there is no subscription, and closing the shop will not move
// the panel on.
void ChestOpenLevelPassedPanel::Start() {
  if (GuiManager* gui = GuiManager::Instance())
    m_ShopSubscription = gui->OnShopStateChanged.Add([this](bool open) { OnShopStateChanged(open); });
}

// The shop handler captures a bare this pointer, so its subscription has to end with the panel.
void ChestOpenLevelPassedPanel::OnDestroy() {
  m_ShopSubscription.Reset();
  m_Sequence.Kill();
  m_OpenTween.Kill();
  m_RewardTween.Kill();
  m_RewardScaleTween.Kill();
  m_RewardMoveTween.Kill();
  m_ChestSinkTween.Kill();
}

void ChestOpenLevelPassedPanel::Update() {
  const core::GameManager* gm = core::GameManager::Instance();
  // Polled on each update, but the button is touched only when readiness changes. UpdatePanel sets
  // the cached value and refreshes the button itself, so the two agree from the start.
  const bool ready = gm && gm->RewardedReady();
  if (ready != m_RewardedReady) {
    m_RewardedReady = ready;
    UpdateButtonInteractibles();
  }
}

void ChestOpenLevelPassedPanel::UpdateButtonInteractibles() {
  const platform::Color colour = m_RewardedReady ? kReadyColor : kNotReadyColor;
  if (platform::Image* icon = m_AdIcon.Get()) icon->SetColor(colour);
  if (platform::Text* text = m_OpenText.Get()) text->SetColor(colour);
  if (platform::Button* button = m_OpenButton.Get()) button->SetInteractable(m_RewardedReady);
}

// Stops what is still moving before it destroys the objects being moved. The routine and the
// delayed call must go too: left running, they could reveal the old item or show the lose-it
// button on a freshly reset panel.
void ChestOpenLevelPassedPanel::ClearOpening() {
  m_Sequence.Kill();
  m_RewardScaleTween.Kill();
  m_RewardMoveTween.Kill();
  m_ChestSinkTween.Kill();
  m_RewardTween.Kill();
  if (m_EndOpenRoutine) StopRoutine(m_EndOpenRoutine);
  CancelInvoke();
  if (Chest* chest = m_Chest.Get()) chest->Object().GetEngine().Destroy(chest->Object());
  m_Chest.Reset();
  DestroyObject(m_Reward);
  DestroyObject(m_CarParticle);
  m_RewardItem.reset();
}

void ChestOpenLevelPassedPanel::UpdatePanel() {
  m_InputDisabled = false;
  m_WaitShopCloseToProgress = false;
  SetShown(ChestBG, true);
  SetShown(ChestPattern, true);
  const LevelPassedPanel* screen = m_LevelPassedPanel.Get();
  // The fallback status lets the code below read percentages and chest item without asking again
  // whether there is a screen.
  const ChestOpenStatus status =
      screen ? screen->GetResultChestStatus() : ChestOpenStatus(0, 1, ui::ChestItem{}, false);

  SetShown(ProgressBar, false);
  SetShown(PercentageText, false);
  SetShown(OpenButton, false);
  SetShown(LoseItButton, false);
  SetShown(EquipButton, false);
  SetShown(NextButton, false);
  SetShown(ClaimButton, false);
  SetShown(TakeItTitle, false);
  SetShown(RarityBG, false);
  SetShown(NameText, false);
  SetShown(BonusText, false);
  SetShown(GiftBoxTitle, false);
  if (platform::RawImage* image = ChestImage.Get())
    image->GetComponent<platform::RectTransform>()->SetAnchoredPosition({0, 0});

  if (platform::Image* fill = ProgressImage.Get()) fill->SetFillAmount(status.PreviousPercentage());
  if (platform::Text* text = PercentageText.Get())
    text->SetText(FormatPercentPrefix(status.PreviousPercentage()));

  // Kept in a local until the end of the method: ClearOpening below kills m_Sequence, which must
  // still be the previous run's sequence at that point.
  platform::Sequence seq = AnimatePercentage(status.TargetPercentage());
  const core::GameManager* gm = core::GameManager::Instance();
  m_RewardedReady = gm && gm->RewardedReady();
  UpdateButtonInteractibles();

  ClearOpening();
  if (status.ChestItem().ChestTemplate) {
    if (platform::GameObject* parent = ChestParent.Get()) {
      platform::GameObject& built = status.ChestItem().ChestTemplate(parent->GetTransform());
      built.GetTransform().SetLocalScale({kChestScale, kChestScale, kChestScale});
      m_Chest = built.GetComponent<Chest>();
      if (Chest* chest = m_Chest.Get()) PlayTimeline(chest->ProgressAnimation);
    }
  }

  // The steps run later and reach the panel through this Ref, so they do nothing once it is
  // destroyed.
  platform::Ref<ChestOpenLevelPassedPanel> self = this;
  if (status.ShouldOpen()) {
    seq.AppendInterval(0).AppendCallback([self] {
      if (ChestOpenLevelPassedPanel* panel = self.Get()) panel->ShakeStep();
    });
  } else {
    // With nothing to open, the panel stays for 0.2 seconds and then hands over to the next step
    // of the screen.
    seq.AppendInterval(0.2f).AppendCallback([self] {
      if (ChestOpenLevelPassedPanel* panel = self.Get()) panel->ProgressLevelPassedPanel();
    });
  }
  seq.SetLink(GetLifeToken());
  m_Sequence = platform::Tween(seq);
}

platform::Sequence ChestOpenLevelPassedPanel::AnimatePercentage(float) {
  return platform::Tweens::NewSequence();
}

void ChestOpenLevelPassedPanel::ShakeStep() {
  if (Chest* chest = m_Chest.Get()) PlayTimeline(chest->ShakeAnimation);
  SetShown(ProgressBar, false);
  SetShown(PercentageText, false);
  SetShown(ClaimButton, false);
  SetShown(LoseItButton, false);
  SetShown(EquipButton, false);
  SetShown(NextButton, false);
  const core::GameManager* gm = core::GameManager::Instance();
  // The IsActive test keeps a second endless pulse from being started on the same button.
  if (!m_OpenTween.IsActive() && gm && gm->RewardedReady()) {
    if (platform::Button* open = OpenButton.Get())
      m_OpenTween =
          platform::UiTweens::Scale(*open->GetComponent<platform::RectTransform>(), {1.1f, 1.1f}, 0.5f)
              .SetLoops(-1, platform::LoopType::Yoyo);
  }
  const LevelPassedPanel* screen = m_LevelPassedPanel.Get();
  ShopManager* shop = ShopManager::Instance();
  // A missing shop manager or screen is treated like an empty gift box: the item stays null and
  // the panel moves on.
  std::shared_ptr<ShopItem> item =
      shop && screen ? shop->GetGiftBoxItem(screen->CompletedLevel(), false) : nullptr;
  if (!item) {
    // Nothing left to give: straight on to the coin reward.
    ProgressLevelPassedPanel();
    return;
  }
  OpenChest(std::move(item));
}

void ChestOpenLevelPassedPanel::OpenChest(std::shared_ptr<ShopItem> item) {
  // The flag blocks a second opening as well as OpenClick and LoseItClick until EndOpenAnimation
  // has set the reward in motion.
  if (m_InputDisabled || !item) return;
  m_InputDisabled = true;
  m_OpenTween.Kill();
  // The killed pulse can leave the button anywhere between scale 1 and 1.1, so the scale is put
  // back by hand.
  if (platform::Button* open = OpenButton.Get())
    open->GetComponent<platform::RectTransform>()->SetLocalScale({1, 1});
  Chest* chest = m_Chest.Get();
  if (chest) StopTimeline(chest->ShakeAnimation);
  m_RewardItem = std::move(item);
  DestroyObject(m_Reward);
  if (const auto& model = m_RewardItem->PreviewTemplate) {
    // Remembered as the target of the later scale tween, because moving the model to another
    // parent changes its local scale.
    m_RewardScale = model->WorldScale();
    // The item goes inside the chest if the chest has a place for it, otherwise directly under
    // ChestParent.
    platform::GameObject* parent = chest ? chest->RewardParent.Get() : nullptr;
    if (!parent) parent = ChestParent.Get();
    platform::GameObject& reward = model->Instantiate(parent ? &parent->GetTransform() : nullptr);
    reward.GetTransform().SetLocalScale(m_RewardScale);
    core::Extensions::SetLayerRecursively(reward, kChestLayer);
    m_Reward = reward;
  }
  if (chest) PlayTimeline(chest->OpenAnimation);
  SetShown(ProgressBar, false);
  SetShown(PercentageText, false);
  SetShown(OpenButton, false);
  SetShown(LoseItButton, false);
  // Only one reveal may be pending; an older routine would act on the item just stored.
  if (m_EndOpenRoutine) StopRoutine(m_EndOpenRoutine);
  m_EndOpenRoutine = StartRoutine(EndOpenAnimation(kOpenSeconds));
}

// Categories without a stand of their own use ChestParent. The result is null when the chosen
// parent is not set, so callers must check it.
platform::GameObject* ChestOpenLevelPassedPanel::StandFor(const ShopItem& item) const {
  switch (item.ItemCategory) {
    case ShopItemCategory::Car:
      return CarParent.Get();
    case ShopItemCategory::SteeringWheel:
      return SWheelParent.Get();
    case ShopItemCategory::Gear:
      return GearParent.Get();
  }
  return ChestParent.Get();
}

platform::Routine ChestOpenLevelPassedPanel::EndOpenAnimation(float delay) {
  co_await platform::WaitForSeconds{delay};
  if (Chest* chest = m_Chest.Get()) StopTimeline(chest->OpenAnimation);
  co_await platform::NextFrame{};
  // Time has passed during the two waits, so item and chest are looked up here afresh instead of
  // being carried across them as pointers.
  if (!m_RewardItem) co_return;
  const bool car = m_RewardItem->ItemCategory == ShopItemCategory::Car;
  Chest* chest = m_Chest.Get();
  if (platform::GameObject* inside = chest ? chest->RewardParent.Get() : nullptr) {
    // This pose decides where a reward inside the chest starts from: the change of parent below
    // keeps its world transform, so the item sets off from exactly here.
    platform::Transform& t = inside->GetTransform();
    t.SetLocalPosition({0, 0.56f, 0});
    t.SetLocalEulerAngles({0, -45, 0});
    t.SetLocalScale({0.75f, 0.75f, 0.75f});
  }
  platform::GameObject* stand = StandFor(*m_RewardItem);
  platform::Ref<ChestOpenLevelPassedPanel> self = this;
  platform::Ref<platform::GameObject> reward = m_Reward;
  if (platform::GameObject* r = reward.Get()) {
    // The reward has to leave the chest before the chest sinks and is destroyed; as its child it
    // would share that fate.
    if (stand) r->GetTransform().SetParent(&stand->GetTransform(), true);
    platform::Ref<platform::GameObject> standRef = stand;
    // Keeping the world transform under a new parent alters the local scale. This tween leads it
    // back to m_RewardScale, in 1 second for a car and 1.5 for other items.
    m_RewardScaleTween =
        platform::Tweens::To(
            [reward] { return reward ? reward->GetTransform().LocalScale() : platform::Vec3{}; },
            [reward](platform::Vec3 s) {
              if (reward) reward->GetTransform().SetLocalScale(s);
            },
            m_RewardScale, car ? 1.0f : 1.5f)
            .OnComplete([self, standRef] {
              ChestOpenLevelPassedPanel* panel = self.Get();
              platform::GameObject* on = standRef.Get();
              // The particle is an extra: without a stand or a template it is left out and the
              // reveal goes on, since that hangs on the move tween.
              if (!panel || !on || !panel->CarParticleTemplate) return;
              DestroyObject(panel->m_CarParticle);
              platform::GameObject& particle = panel->CarParticleTemplate(on->GetTransform());
              particle.GetTransform().SetLocalPosition({0, -0.03f, 0});
              core::Extensions::SetLayerRecursively(particle, kChestLayer);
              panel->m_CarParticle = particle;
            });
    // Ends after 2 seconds for a car (1 delay + 1) and after 1.5 for other items (1 + 0.5), which
    // is also when the chest has finished sinking. Its completion is what leads to RevealStep.
    m_RewardMoveTween =
        platform::Tweens::To(
            [reward] { return reward ? reward->GetTransform().LocalPosition() : platform::Vec3{}; },
            [reward](platform::Vec3 p) {
              if (reward) reward->GetTransform().SetLocalPosition(p);
            },
            platform::Vec3{0, 0, 0}, car ? 1.0f : 0.5f)
            .SetDelay(1)
            .OnComplete([self] {
              if (ChestOpenLevelPassedPanel* panel = self.Get()) panel->RevealStep();
            });
    // A car starts at -swing, turns to +swing and back, and repeats without end. For other items
    // swing is 0, so start and both targets coincide and the item stands still, facing forward.
    const float swing = car ? kCarSwingDegrees : 0;
    r->GetTransform().SetLocalEulerAngles({0, -swing, 0});
    const float leg = car ? kCarSwingSeconds : 1.5f;
    platform::Sequence seq = platform::Tweens::NewSequence();
    // Both legs together end at the angle they began with, so neither the loop nor its reversal
    // shows a jump.
    seq.Append(LocalRotationTo(reward, {0, swing, 0}, leg).SetEase(platform::Ease::InOutCubic))
        .Append(LocalRotationTo(reward, {0, -swing, 0}, leg).SetEase(platform::Ease::InOutCubic))
        .SetLoops(-1, platform::LoopType::Yoyo);
    m_RewardTween = platform::Tween(seq);
  } else {
    // An item without a model: the rest of the reveal all the same.
    RevealStep();
  }
  if (chest) {
    platform::Ref<platform::GameObject> chestObject = chest->Object();
    // The start is taken once, in world space, so the target is a fixed point kSinkDistance below
    // it, whatever scale the chest's parents have.
    const platform::Vec3 from = chest->GetTransform().Position();
    m_ChestSinkTween =
        platform::Tweens::To(
            [chestObject] { return chestObject ? chestObject->GetTransform().Position() : platform::Vec3{}; },
            [chestObject](platform::Vec3 p) {
              if (chestObject) chestObject->GetTransform().SetPosition(p);
            },
            from - platform::Vec3{0, kSinkDistance, 0}, 1)
            .SetDelay(car ? 1.0f : 0.5f)
            .OnComplete([self] {
              ChestOpenLevelPassedPanel* panel = self.Get();
              if (!panel) return;
              // Looked up through the panel again: ClearOpening may have removed this chest
              // already, and then there is nothing to destroy.
              if (Chest* c = panel->m_Chest.Get()) c->Object().GetEngine().Destroy(c->Object());
              panel->m_Chest.Reset();
            });
  }
  // Input is open again while the tweens still run, but the claim button appears only with
  // RevealStep and the lose-it button later still.
  m_InputDisabled = false;
}

void ChestOpenLevelPassedPanel::RevealStep() {
  SetShown(ClaimButton, true);
  // Losing the item is offered only after a delay, so claiming is at first the one choice shown.
  // ClearOpening cancels this call if the panel is reset before then.
  Invoke([this] { ActivateLoseIt(); }, kLoseItDelay);
  SetShown(TakeItTitle, true);
  if (!m_RewardItem) return;
  const ShopItem& item = *m_RewardItem;
  const ShopManager* shop = ShopManager::Instance();
  const ShopRarityStyle* style = shop ? shop->GetShopRarityStyle(item.Rarity) : nullptr;
  // A rarity without a style, or with an invisible one, hides the badge; the colour is left alone
  // when there is no style to take it from.
  if (platform::Image* badge = RarityBG.Get()) {
    badge->Object().SetActive(style && style->IsVisible);
    if (style) badge->SetColor(style->Color);
  }
  if (platform::Text* rarity = RarityText.Get())
    rarity->SetText(UpperInvariant(ShopItemRarityName(item.Rarity)));
  if (platform::Text* name = NameText.Get()) {
    // A title of nothing but white space hides the label instead of showing an empty one.
    name->Object().SetActive(!IsBlank(item.Title));
    name->SetText(UpperInvariant(item.Title));
  }
  if (platform::Text* bonus = BonusText.Get()) {
    bonus->Object().SetActive(item.BonusPercentage > 0);
    bonus->SetText(BonusCashText(item.BonusPercentage));
  }
}

void ChestOpenLevelPassedPanel::ClaimClick() {
  // This only asks for the rewarded video; the item itself is granted in ClaimSuccess.
  if (core::GameManager* gm = core::GameManager::Instance())
    gm->PlayRewardedVideo(core::RewardReason::GiftReward);
}

void ChestOpenLevelPassedPanel::OpenClick() {
  if (m_InputDisabled) return;
  ClaimClick();
}

void ChestOpenLevelPassedPanel::ClaimSuccess() {
  // Only an item on its stand can be kept.
  if (!m_RewardItem) return;
  m_RewardTween.Kill();
  // The count goes up only for a claimed gift; LoseItClick leaves it unchanged. It is saved before
  // the shop is told.
  core::Registry::SetGiftBoxChoiceCount(core::Registry::GiftBoxChoiceCount() + 1);
  core::Registry::Save();
  if (ShopManager* shop = ShopManager::Instance()) {
    shop->SetOwnedItem(m_RewardItem->UniqueName);
    shop->SetEquippedItem(m_RewardItem->UniqueName);
  }
  // EquipClick reads the gift from the game manager, because m_RewardItem is dropped at the next
  // ClearOpening.
  if (core::GameManager* gm = core::GameManager::Instance()) gm->SetLastReceivedGift(m_RewardItem);
  ProgressLevelPassedPanel();
  // Must follow the call above, which clears this flag; set any earlier, it would be lost.
  m_WaitShopCloseToProgress = true;
}

void ChestOpenLevelPassedPanel::LoseItClick() {
  if (m_InputDisabled) return;
  // The refused item is recorded by its unique name and reported before the panel moves on.
  // Without an item, the click just moves on.
  if (m_RewardItem) {
    core::Registry::AddToLoseItAccessories(m_RewardItem->UniqueName);
    core::Registry::Save();
    services::Analytics::Instance().SendLoseItem(ShopItemCategoryName(m_RewardItem->ItemCategory),
                                                 m_RewardItem->UniqueName);
  }
  m_InputDisabled = true;
  ProgressLevelPassedPanel();
}

void ChestOpenLevelPassedPanel::EquipClick() {
  m_RewardTween.Kill();
  const core::GameManager* gm = core::GameManager::Instance();
  const auto& gift = gm ? gm->LastReceivedGift() : nullptr;
  // Only an owned gift is equipped: a shop-landing item is not the player's yet.
  if (!gift || !gift->IsOwned) return;
  if (ShopManager* shop = ShopManager::Instance()) shop->SetEquippedItem(gift->UniqueName);
  if (GuiManager* gui = GuiManager::Instance()) gui->OpenShop();
  // The panel does not move on here: it waits until OnShopStateChanged reports the shop closed.
  m_WaitShopCloseToProgress = true;
}

void ChestOpenLevelPassedPanel::NextClick() {
  m_RewardTween.Kill();
  ProgressLevelPassedPanel();
}

void ChestOpenLevelPassedPanel::OnShopStateChanged(bool state) {
  // Opening the shop is ignored, and so is closing it when nobody waits. Progressing clears the
  // flag, so one wait leads to one step.
  if (!state && m_WaitShopCloseToProgress) ProgressLevelPassedPanel();
}

void ChestOpenLevelPassedPanel::ProgressLevelPassedPanel() {
  // Both flags are cleared before the screen is called, so anything ProgressPanel sets on this
  // panel, for instance through UpdatePanel, is not overwritten afterwards.
  m_InputDisabled = false;
  m_WaitShopCloseToProgress = false;
  if (LevelPassedPanel* screen = m_LevelPassedPanel.Get()) screen->ProgressPanel();
}

void ChestOpenLevelPassedPanel::ActivateLoseIt() { SetShown(LoseItButton, true); }

platform::Routine ChestOpenLevelPassedPanel::ProgressLevelInternal(float delay) {
  co_await platform::WaitForSeconds{delay};
  ProgressLevelPassedPanel();
}

void ChestOpenLevelPassedPanel::SetAdsButtonVisibility(bool) {}

}  // namespace ui
