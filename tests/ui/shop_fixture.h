#pragma once
// A shop model in an engine of its own, over a memory store and a remote
// configuration the test feeds. Items are made by the test; Restart() starts a
// new run on what the last one flushed.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/game_events.h"
#include "core/message_bus.h"
#include "core/registry.h"
#include "platform/engine/engine.h"
#include "platform/base/main_thread.h"
#include "platform/base/random.h"
#include "platform/kits/remote_config.h"
#include "platform/store/store.h"
#include "ui/shop_inventory.h"
#include "ui/shop_manager.h"

namespace ui::testing {

struct ItemSpec {
  std::string name;
  ShopItemCategory category = ShopItemCategory::SteeringWheel;
  int price = 100;
  int adCount = 1;
  bool initiallyOwned = false;
  int unlockLevel = 0;
  ShopCarClass carClass = ShopCarClass::None;
};

inline void ResetShopGlobals() {
  core::MessageBus::ResetForTests();
  core::Registry::ResetForTests();
  core::Config::ResetForTests();
  ShopManager::ResetForTests();
  platform::Random::ResetForTests();
  platform::ClearMainThreadQueue();
}

class ShopTest : public ::testing::Test {
 protected:
  ShopTest() { ResetShopGlobals(); }
  ~ShopTest() override {
    if (shop) engine.DestroyImmediate(shop->Object());
    ResetShopGlobals();
  }

  // Delivers one remote configuration (keys to texts).
  void LoadRemote(const std::map<std::string, std::string>& values) {
    core::Config::Instance();
    remote.LoadFromText(nlohmann::json(values).dump(), "test");
    platform::DrainMainThreadQueue();
  }

  // A fresh catalogue of these items, in this order (run-time state at its defaults).
  std::shared_ptr<ShopInventory> Catalogue(const std::vector<ItemSpec>& specs) const {
    auto inventory = std::make_shared<ShopInventory>();
    for (const ItemSpec& s : specs) {
      auto item = std::make_shared<ShopItem>();
      item->UniqueName = s.name;
      item->ItemCategory = s.category;
      item->SetCatalogueNumbers(s.price, s.adCount);
      item->InitiallyOwned = s.initiallyOwned;
      item->UnlockLevel = s.unlockLevel;
      item->CarClass = s.carClass;
      item->Index = int(inventory->Items.size());
      inventory->Items.push_back(item);
    }
    return inventory;
  }

  // The manager woken and started (one frame) with the catalogue; `configure`
  // runs before it wakes, as the scene builder's code would.
  ShopManager& Start(const std::vector<ItemSpec>& specs,
                     const std::function<void(ShopManager&)>& configure = {}) {
    return StartWith(Catalogue(specs), configure);
  }
  ShopManager& StartWith(std::shared_ptr<ShopInventory> inventory,
                         const std::function<void(ShopManager&)>& configure = {}) {
    engine.Instantiate("Shop", [&](platform::GameObject& o) {
      shop = &o.AddComponent<ShopManager>();
      shop->ShopInventory = std::move(inventory);
      if (configure) configure(*shop);
    });
    engine.Step();
    return *shop;
  }

  // A new run: what was flushed survives, the rest is gone.
  ShopManager& Restart(const std::vector<ItemSpec>& specs) {
    engine.DestroyImmediate(shop->Object());
    shop = nullptr;
    store.Reopen();
    core::Registry::ResetForTests();
    return Start(specs);
  }

  ShopItem& Item(const std::string& name) const {
    auto item = shop->GetShopItem(name);
    EXPECT_NE(item, nullptr) << name;
    return *item;
  }

  platform::Store store;
  platform::Store::ScopedCurrent storeCurrent{store};
  platform::RemoteConfigKit remote;
  platform::RemoteConfigKit::ScopedCurrent remoteCurrent{remote};
  platform::Engine engine;
  ShopManager* shop = nullptr;
};

// The items of the OnEquipShopItem events, by name, in order.
class EquipEvents {
 public:
  EquipEvents()
      : m_Sub(core::MessageBus::Receive<core::OnEquipShopItem>().Subscribe(
            [this](const core::OnEquipShopItem& e) { names.push_back(e.ShopItem->UniqueName); })) {}
  std::vector<std::string> names;

 private:
  core::Subscription m_Sub;
};

// Integer draws answered from a script (0 when it runs out), with the ranges asked.
class ScriptedRandom final : public platform::RandomSource {
 public:
  explicit ScriptedRandom(std::vector<int> answers) : m_Answers(std::move(answers)) {}
  int RangeInt(int min, int maxExclusive) override {
    asked.push_back(maxExclusive - min);
    const int a = m_Next < m_Answers.size() ? m_Answers[m_Next++] : 0;
    return min + a;
  }
  float RangeFloat(float a, float) override { return a; }
  std::vector<int> asked;  // the size of each range

 private:
  std::vector<int> m_Answers;
  size_t m_Next = 0;
};

}  // namespace ui::testing
