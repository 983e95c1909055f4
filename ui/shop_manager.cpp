/*
 * Keeps the shop items, the stored lists in Registry and the running game in step. The start walks
 * the catalogue, merges what the store holds into each item, and fills a list in catalogue order,
 * a map by name and a map of the equipped item per category; purchases, watched videos and gifts
 * then change those same item objects. Equipping goes through one private method that displaces
 * the category's old item and passes the new one to the car or the driving screen. Previewing is
 * separate: it swaps a model on the stage, and the per-frame update moves the turntable.
 */
#include "ui/shop_manager.h"

#include <stdexcept>

#include "core/extensions.h"
#include "core/game_events.h"
#include "core/flow/game_manager.h"
#include "core/layer.h"
#include "core/message_bus.h"
#include "core/registry.h"
#include "gameplay/camera_manager.h"
#include "gameplay/deformable_car.h"
#include "platform/engine/engine.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/render/mesh.h"
#include "platform/base/time.h"
#include "platform/cameras/virtual_camera.h"

namespace ui {

using core::Registry;

void ShopManager::Awake() {
  m_Instance = this;
  core::Config& config = core::Config::Instance();
  m_RemoteConfigSubscription = config.OnRemoteConfigInited().Add([this] { ReadRemoteConfig(); });
  // The subscription covers notifications still to come; this covers values that arrived before
  // the component woke.
  if (config.RemoteConfigInited()) ReadRemoteConfig();
}

void ShopManager::Start() { Initialize(); }

void ShopManager::OnDestroy() {
  // If another shop has woken since, the instance already points to it and must survive the end of
  // this one.
  if (m_Instance.Get() == this) m_Instance.Reset();
  m_RemoteConfigSubscription.Reset();
}

void ShopManager::ReadRemoteConfig() {
  const core::Config& config = core::Config::Instance();
  ConfigData = config.GetShopInventoryData();
  ChestItemSet = config.GetChestItemSet();
  ShopPriceMultiplier = config.GetShopPriceMultiplier();
  ShopRewardedMultiplier = config.GetShopRewardedMultiplier();
}

void ShopManager::Initialize() {
  m_Items.clear();
  m_ShopItems.clear();
  if (ShopInventory) {
    for (const auto& item : ShopInventory->Items) {
      if (!item) continue;
      const std::string& name = item->UniqueName;
      // The stored state is read before anything below writes to the store, so the choices that
      // follow rest on what the last run left.
      const bool storedEquipped = Registry::IsEquippedAccessory(name);
      const bool storedOwned = Registry::IsOwnedAccessory(name);
      const int watched = Registry::GetAdWatch(name);
      // emplace keeps the first entry of a name. Skipping the later one here also keeps it out of
      // m_Items, so list and map hold the same items.
      if (!m_ShopItems.emplace(name, item).second) {
        // The catalogue loader refuses this; a catalogue made in code may not.
        platform::Log::Error("Shop: item name '" + name + "' is used twice; the first one counts");
        continue;
      }
      m_Items.push_back(item);

      bool owned = false;
      bool equipped = false;
      // Applies until the store knows the item as owned. On later runs the stored flags decide, so
      // a starting car that the player has swapped for another is not equipped again.
      if (item->InitiallyOwned && !storedOwned) {
        Registry::AddToOwnedAccessories(name);
        Registry::AddToEquippedAccessories(name);
        EquipShopItem(item);
        owned = equipped = true;
      } else {
        owned = storedOwned;
        // If two items of one category are stored as equipped, both pass here in catalogue order
        // and the later one wins: EquipShopItem clears the flag and the stored name of the
        // earlier.
        if (storedEquipped) {
          EquipShopItem(item);
          equipped = true;
        }
      }
      // The count depends on the remote values, so progress that fell short before can be enough
      // now: 2 stored views pass once the count is 2, and 0 views pass a count of 0. The item
      // becomes owned but is not equipped, unlike in ProgressAdWatch.
      if (!owned && watched >= item->GetAdCount()) {
        Registry::RemoveAdWatch(name);
        Registry::AddToOwnedAccessories(name);
        owned = true;
      }
      // Fixes the price now too, whether or not a screen asks during the start.
      (void)item->GetPrice();
      item->AdWatchCount = watched;
      item->IsOwned = owned;
      // EquipShopItem clears the flag of a displaced item but leaves the new item's flag to its
      // caller, so it is set here.
      item->IsEquipped = equipped;
    }
  }
  Registry::Save();
  // Must come after the loop, because OnEquipShopItem reads it to stay silent during the start,
  // and before the hook, so that the screen's set-up finds the shop ready.
  m_IsInitialized = true;
  if (Hooks.initializeShopScreen) Hooks.initializeShopScreen();
}

// Keeps at most one equipped item per category. The item must not be null; its own IsEquipped flag
// and stored name are the caller's part.
void ShopManager::EquipShopItem(const std::shared_ptr<ShopItem>& shopItem) {
  const auto found = m_EquippedItems.find(shopItem->ItemCategory);
  // Equipping the same item again must not enter this branch: SetEquippedItem has just stored its
  // name, and the removal would take it out again.
  if (found != m_EquippedItems.end() && found->second != shopItem) {
    found->second->IsEquipped = false;
    Registry::RemoveFromEquippedAccessories(found->second->UniqueName);
    m_EquippedItems.erase(found);
  }
  m_EquippedItems[shopItem->ItemCategory] = shopItem;
  OnEquipShopItem(*shopItem);
}

void ShopManager::OnEquipShopItem(const ShopItem& shopItem) {
  switch (shopItem.ItemCategory) {
    case ShopItemCategory::Gear:
      if (Hooks.showGearSprite) Hooks.showGearSprite(shopItem);
      break;
    case ShopItemCategory::SteeringWheel:
      if (Hooks.showWheelSprite) Hooks.showWheelSprite(shopItem);
      break;
    case ShopItemCategory::Car: {
      const platform::GameObject* holder = shopItem.ItemTemplate.Get();
      gameplay::DeformableCar* car =
          holder ? holder->GetComponentInChildren<gameplay::DeformableCar>(true) : nullptr;
      core::GameManager* gm = core::GameManager::Instance();
      // Without a car in the template or without a game manager, the game keeps its current car
      // and both ids, so the three never disagree because of a half-done change.
      if (car && gm) {
        gm->SetCurrentCar(car);
        gm->SetCurrentCarId(shopItem.UniqueName);
        gm->SetShopEquippedCarId(shopItem.UniqueName);
      }
      break;
    }
    default:
      // A new category needs a case above, or equipping one of its items throws.
      throw std::out_of_range("Shop: item category " + std::to_string(int(shopItem.ItemCategory)));
  }
  // The equipped map already holds the new item, so a subscriber asking GetEquippedItem gets the
  // item it is told about.
  if (m_IsInitialized) core::MessageBus::Publish(core::OnEquipShopItem(&shopItem));
}

std::shared_ptr<ShopItem> ShopManager::GetShopItem(const std::string& uniqueName) const {
  const auto found = m_ShopItems.find(uniqueName);
  return found == m_ShopItems.end() ? nullptr : found->second;
}

std::shared_ptr<ShopItem> ShopManager::GetEquippedItem(ShopItemCategory category) const {
  const auto found = m_EquippedItems.find(category);
  return found == m_EquippedItems.end() ? nullptr : found->second;
}

void ShopManager::SetOwnedItem(const std::string& uniqueName) {
  const auto item = GetShopItem(uniqueName);
  if (!item) return;
  item->IsOwned = true;
  Registry::AddToOwnedAccessories(uniqueName);  // once: the list keeps a name one time
  Registry::Save();
}

// Ownership is not checked here. The callers see to it: ItemSelected gets here for owned items,
// and ProgressAdWatch makes the item owned first.
void ShopManager::SetEquippedItem(const std::string& uniqueName) {
  const auto item = GetShopItem(uniqueName);
  if (!item) return;
  item->IsEquipped = true;
  Registry::AddToEquippedAccessories(uniqueName);
  EquipShopItem(item);
  Registry::Save();
}

void ShopManager::ProgressAdWatch(ShopItem& shopItem) {
  shopItem.AdWatchCount += 1;
  // With a count of 3, views 1 and 2 are stored and end here; the third drops the stored progress,
  // then owns and equips the item.
  if (shopItem.AdWatchCount < shopItem.GetAdCount()) {
    Registry::UpdateAdWatch(shopItem.UniqueName, shopItem.AdWatchCount);
    Registry::Save();
    return;
  }
  if (Registry::RemoveAdWatch(shopItem.UniqueName)) Registry::Save();
  const std::string name = shopItem.UniqueName;
  SetOwnedItem(name);
  SetEquippedItem(name);
}

// Returns null when the chest list yields nothing and every item is owned or locked. The chest
// list is tried without a lock check; the fallback does check currentLevel.
std::shared_ptr<ShopItem> ShopManager::GetGiftBoxItem(int currentLevel, bool autoOwn) {
  const auto give = [&](const std::shared_ptr<ShopItem>& item) {
    if (!autoOwn) return;
    SetOwnedItem(item->UniqueName);
    if (core::GameManager* gm = core::GameManager::Instance()) gm->SetLastReceivedGift(item);
  };

  if (ChestItemSet) {
    for (auto name = ChestItemSet->begin(); name != ChestItemSet->end(); ++name) {
      const auto item = GetShopItem(*name);
      if (!item || item->IsOwned || Registry::IsLoseItAccessories(*name)) continue;
      give(item);
      // For the rest of this run only: the stored configuration is untouched.
      ChestItemSet->erase(name);
      // The name is used up even when autoOwn is false. The loop must not go on with an iterator
      // whose element has been erased.
      return item;
    }
  }

  // Groups by category, in the order the categories first appear.
  std::vector<std::vector<std::shared_ptr<ShopItem>>> groups;
  // Runs parallel to groups: groupCategories[g] is the category of groups[g]. A group is made
  // together with its first item, so none is ever empty and front() below has something to return.
  std::vector<ShopItemCategory> groupCategories;
  for (const auto& item : m_Items) {
    if (item->IsOwned || item->IsLocked(currentLevel)) continue;
    size_t g = 0;
    while (g < groupCategories.size() && groupCategories[g] != item->ItemCategory) ++g;
    if (g == groupCategories.size()) {
      groupCategories.push_back(item->ItemCategory);
      groups.emplace_back();
    }
    groups[g].push_back(item);
  }
  if (groups.empty()) return nullptr;
  // The draw is between categories, not items: five free cars and one free wheel make two groups,
  // and the car group can only give its first car. The upper bound has to be exclusive for the
  // result to be a valid index.
  const auto& item = groups[size_t(platform::Random::Range(0, int(groups.size())))].front();
  give(item);
  return item;
}

bool ShopManager::IsAllOwned() const { return IsAllOwned(Registry::CurrentLevelNo(), {}); }

// Locked items and those refused by `where` do not count; an empty `where` refuses nothing. With
// no item left to check the answer is true.
bool ShopManager::IsAllOwned(int currentLevelNo, const std::function<bool(const ShopItem&)>& where) const {
  for (const auto& item : m_Items) {
    if (item->IsLocked(currentLevelNo) || (where && !where(*item))) continue;
    if (!item->IsOwned) return false;
  }
  return true;
}

// The pointer leads into the catalogue's own vector, so it must not be kept across a change to
// RarityStyles.
const ShopRarityStyle* ShopManager::GetShopRarityStyle(ShopItemRarity rarity) const {
  if (!ShopInventory) return nullptr;
  for (const ShopRarityStyle& style : ShopInventory->RarityStyles)
    if (style.Rarity == rarity) return &style;
  return nullptr;
}

void ShopManager::SetItems() {
  if (!ShopInventory) return;
  // Empty entries still use up a number: with a gap at position 1, the items around it get 0 and
  // 2.
  for (size_t i = 0; i < ShopInventory->Items.size(); ++i)
    if (ShopInventory->Items[i]) ShopInventory->Items[i]->Index = int(i);
}

// --- open state ---

void ShopManager::SetIsShopOpen(bool open) {
  if (open == m_IsShopOpen) return;
  m_IsShopOpen = open;
  OnIsShopOpenChanged();
}

void ShopManager::OnIsShopOpenChanged() {
  if (Hooks.changeShopCamera) {
    Hooks.changeShopCamera(m_IsShopOpen);
    return;
  }
  using CameraType = gameplay::CameraManager::CameraType;
  if (gameplay::CameraManager* cameras = gameplay::CameraManager::Instance())
    cameras->ChangeCamera(m_IsShopOpen ? CameraType::Shop : CameraType::MainCam);
}

// --- preview stage ---

platform::GameObject* ShopManager::CurrentPreviewItem() const {
  platform::GameObject* model = m_CurrentPreviewObj.Get();
  return model && !model->IsPendingDestroy() ? model : nullptr;
}

const PlatformCategoryStyle* ShopManager::FindStyle(const ShopItem& shopItem) const {
  for (const PlatformCategoryStyle& style : PlatformCategoryStyles)
    if (style.Category == shopItem.ItemCategory && style.CarClass == shopItem.CarClass) return &style;
  return nullptr;
}

void ShopManager::PreviewItem(ShopItem& shopItem) {
  // Raised before the style lookup, so the screen's texts follow the item even when no style
  // matches and the stage keeps its old model.
  PreviewItemChanged.Invoke(shopItem);
  const PlatformCategoryStyle* style = FindStyle(shopItem);
  if (!style) return;

  // CurrentPreviewItem leaves out a model already on its way out, so none is destroyed twice.
  if (platform::GameObject* old = CurrentPreviewItem()) Object().GetEngine().Destroy(*old);
  // Without a template the stage stays empty: forget the old model too.
  m_CurrentPreviewObj.Reset();
  if (shopItem.PreviewTemplate) {
    platform::GameObject* parent = style->Parent.Get();
    platform::GameObject& model =
        shopItem.PreviewTemplate->Instantiate(parent ? &parent->GetTransform() : nullptr);
    platform::Transform& t = model.GetTransform();
    t.SetParent(parent ? &parent->GetTransform() : nullptr, false);
    // The model stands at the origin of its anchor whatever offset the template had. Its scale is
    // the template's world scale, which a scaled anchor would multiply.
    t.SetLocalPosition({});
    t.SetLocalRotation({});
    t.SetLocalScale(shopItem.PreviewTemplate->WorldScale());
    core::Extensions::SetLayerRecursively(model, int(core::Layer::ShopPlatform));
    m_CurrentPreviewObj = &model;
    m_CurrentPreviewItemCategory = shopItem.ItemCategory;
  }

  // One camera gets the full weight and the others none. A CamIndex outside 0 to 7 would leave all
  // eight at 0.
  if (platform::MixingCamera* mixing = MixingCamera.Get())
    for (int i = 0; i < kPreviewCameraCount; ++i) mixing->SetWeight(i, i == style->CamIndex ? 1.0f : 0.0f);

  const auto paint = [](const std::optional<std::string>& material,
                        const platform::Ref<platform::MeshRenderer>& r) {
    // A style that names no material leaves the surface as the previous preview painted it.
    if (material && r) r->SetMaterial(*material);
  };
  paint(style->StandMaterial, Stand);
  paint(style->BGMaterial, BGPlane);
  paint(style->PatternMaterial, PatternPlane);
}

void ShopManager::Update() {
  platform::GameObject* turntable = RotatorParent.Get();
  if (m_MouseDownOnDummyArea || !turntable || !CurrentPreviewItem()) return;
  platform::Transform& t = turntable->GetTransform();
  // A car turns 40 degrees a second, 0.8 in a frame of 0.02 s. Other items get a fixed tilt, set
  // outright, which also wipes the angle a car left on the shared turntable.
  if (m_CurrentPreviewItemCategory == ShopItemCategory::Car)
    t.Rotate(platform::Vec3::Up(), kTurntableDegreesPerSecond * platform::Time::DeltaTime(),
             platform::Space::Self);
  else
    t.SetLocalEulerAngles({-5, 0, 0});
}

}  // namespace ui
