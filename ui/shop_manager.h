#pragma once
// The shop's model, one component of the scene "Game": owns the catalogue at
// run time (items by unique name), keeps each item's owned / equipped / video
// state in step with the store, applies equipment to the game (the car the
// player drives, the driving screen's wheel and lever pictures), holds the
// remote shop values, chooses the gift of a chest, and runs the preview stage
// (model, materials, camera weights, turntable).
//
// Order: wake (instance, remote-configuration hook), start (everything from
// the store, then the shop screen's set-up), then the screens' requests.
// Equipping publishes OnEquipShopItem once the start is over, never during it.
//
// Settings (fields below) are scene values: set them before the component
// starts (ui/shop_scene.h builds a complete shop).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/callback_list.h"
#include "core/config.h"
#include "platform/engine/object.h"
#include "ui/shop_inventory.h"
#include "core/shop/shop_item.h"
#include "ui/shop_styles.h"

namespace platform {
class MeshRenderer;
class MixingCamera;
}  // namespace platform

namespace ui {

// What the shop model calls in parts it does not own; an empty entry is skipped.
struct ShopManagerHooks {
  // The driving screen's steering-wheel picture (GuiManager.WheelImage) shows the item's Sprite.
  std::function<void(const ShopItem&)> showWheelSprite;
  // The driving screen's gear-lever picture (GuiManager.GearImage) shows the item's Sprite.
  std::function<void(const ShopItem&)> showGearSprite;
  // The shop screen sets up its filters (GuiManager.ShopPanel.Initialize), at the end of the start.
  std::function<void()> initializeShopScreen;
  // Makes the shop camera (open) or the driving camera (closed) live. Unset:
  // the scene's CameraManager is asked directly, when there is one.
  std::function<void(bool open)> changeShopCamera;
};

class ShopManager : public platform::Component {
 public:
  static constexpr int kPreviewCameraCount = 8;
  static constexpr float kTurntableDegreesPerSecond = 40;

  // The component while it lives (set when it wakes).
  static ShopManager* Instance() { return m_Instance.Get(); }
  static void ResetForTests() { m_Instance.Reset(); }

  // --- scene values ---
  std::shared_ptr<ui::ShopInventory> ShopInventory;
  std::vector<PlatformCategoryStyle> PlatformCategoryStyles;
  platform::Ref<platform::MeshRenderer> Stand;
  platform::Ref<platform::GameObject> RotatorParent;  // the turntable
  platform::Ref<platform::MeshRenderer> BGPlane;
  platform::Ref<platform::MeshRenderer> PatternPlane;
  platform::Ref<platform::GameObject> RotatorAdjuster;
  platform::Ref<platform::MixingCamera> MixingCamera;
  ShopManagerHooks Hooks;

  // --- remote values (ReadRemoteConfig) ---
  std::shared_ptr<core::ShopInventoryData> ConfigData;
  float ShopPriceMultiplier = 1;
  float ShopRewardedMultiplier = 1;
  // The very list the configuration holds: a gift taken from it is gone from both.
  std::shared_ptr<core::NameList> ChestItemSet;
  ShopRemoteValues RemoteValues() const { return {ConfigData, ShopPriceMultiplier, ShopRewardedMultiplier}; }

  // Raised with the item each time one is previewed.
  core::CallbackList<ShopItem&> PreviewItemChanged;

  // --- open state and preview input ---
  bool IsShopOpen() const { return m_IsShopOpen; }
  // A new value switches the camera: the shop camera when open, the driving one when closed.
  void SetIsShopOpen(bool open);
  bool MouseDownOnDummyArea() const { return m_MouseDownOnDummyArea; }
  void SetMouseDownOnDummyArea(bool down) { m_MouseDownOnDummyArea = down; }
  ShopItemCategory CurrentPreviewItemCategory() const { return m_CurrentPreviewItemCategory; }
  // The model on the stage; null when there is none or it is on its way out.
  platform::GameObject* CurrentPreviewItem() const;
  bool IsInitialized() const { return m_IsInitialized; }

  // --- items ---
  // Every catalogue item in catalogue order.
  const std::vector<std::shared_ptr<ShopItem>>& Items() const { return m_Items; }
  std::shared_ptr<ShopItem> GetShopItem(const std::string& uniqueName) const;
  std::shared_ptr<ShopItem> GetEquippedItem(ShopItemCategory category) const;
  // Names outside the catalogue are ignored. Both save the store.
  void SetOwnedItem(const std::string& uniqueName);
  void SetEquippedItem(const std::string& uniqueName);
  // One more watched video; the last one needed owns and equips the item.
  void ProgressAdWatch(ShopItem& shopItem);
  // The gift of a chest: the first free name of the remote chest list, else the
  // first not-owned unlocked item of a category drawn at random. With autoOwn
  // it is owned and becomes the game's last received gift.
  std::shared_ptr<ShopItem> GetGiftBoxItem(int currentLevel, bool autoOwn);
  // Every item not locked at the stored level is owned.
  bool IsAllOwned() const;
  bool IsAllOwned(int currentLevelNo, const std::function<bool(const ShopItem&)>& where) const;
  const ShopRarityStyle* GetShopRarityStyle(ShopItemRarity rarity) const;
  // Takes the remote shop values; runs at every configuration notification.
  void ReadRemoteConfig();
  // Numbers the catalogue items by position.
  void SetItems();

  // --- preview stage ---
  void PreviewItem(ShopItem& shopItem);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void EquipShopItem(const std::shared_ptr<ShopItem>& shopItem);
  void OnEquipShopItem(const ShopItem& shopItem);
  void OnIsShopOpenChanged();
  const PlatformCategoryStyle* FindStyle(const ShopItem& shopItem) const;

  static inline platform::Ref<ShopManager> m_Instance;

  bool m_IsShopOpen = false;
  bool m_MouseDownOnDummyArea = false;
  ShopItemCategory m_CurrentPreviewItemCategory = ShopItemCategory::Car;
  platform::Ref<platform::GameObject> m_CurrentPreviewObj;
  std::vector<std::shared_ptr<ShopItem>> m_Items;  // catalogue order
  std::unordered_map<std::string, std::shared_ptr<ShopItem>> m_ShopItems;
  std::map<ShopItemCategory, std::shared_ptr<ShopItem>> m_EquippedItems;
  bool m_IsInitialized = false;
  core::Subscription m_RemoteConfigSubscription;
};

}  // namespace ui
