#pragma once
// A game manager in an engine of its own, over a save file in a fresh folder,
// kits whose adverts come up at once, a remote-configuration kit the test
// feeds, and the small levels of tests/core/data (3 normal, 2 VIP, 1 truck).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/flow/game_manager.h"
#include "core/flow/intro.h"
#include "core/message_bus.h"
#include "core/registry.h"
#include "gameplay/level.h"
#include "gameplay/level_template.h"
#include "platform/base/main_thread.h"
#include "platform/base/random.h"
#include "platform/base/resources.h"
#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/kits/kits.h"
#include "platform/kits/remote_config.h"
#include "platform/store/store.h"
#include "services/analytics.h"
#include "services/firebase_manager.h"
#include "tests/support/source_dir.h"

namespace core::testing {

// Adverts that are up and filled within a few frames; videos and
// interstitials last one second.
inline platform::KitsSettings ReadyKits() {
  platform::KitsSettings s;
  s.ads.appKey = "0123456ab";
  s.ads.initDelaySeconds = 0;
  s.ads.banner = {0.05, 1.0, -1.0};
  s.ads.interstitial = {0.05, 1.0, 1.0};
  s.ads.rewarded = {0.05, 1.0, 1.0, platform::RewardedVideoResult::Finished};
  s.mobileAnalytics.checkSeconds = 0;
  return s;
}

class KitsTicker final : public platform::EngineSystem {
 public:
  void FrameStart(float dt) override {
    if (kits) kits->Tick(dt);
  }
  platform::Kits* kits = nullptr;
};

class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_Path = std::filesystem::temp_directory_path() /
             (std::string("kerbside_gameflow_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
  }
  const std::filesystem::path& Path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
};

inline void ResetGameFlowGlobals() {
  MessageBus::ResetForTests();
  Registry::ResetForTests();
  Config::ResetForTests();
  services::FirebaseManager::ResetForTests();
  Intro::ResetForTests();
  GameManager::ResetStaticsForTests();
  GameManager::ResetForTests();
  gameplay::Level::ResetGameFlow();
  platform::Random::ResetForTests();
  platform::Screen::ResetForTests();
  platform::ClearMainThreadQueue();
}

class GameFlowTest : public ::testing::Test {
 protected:
  GameFlowTest() {
    ResetGameFlowGlobals();
    m_DataRoot = platform::Resources::DataRoot();
    platform::Resources::SetDataRoot(std::string(KERBSIDE_SOURCE_DIR) + "/tests/core/data");
    UseKits(ReadyKits());
    engine.AddSystem(ticker);
  }
  ~GameFlowTest() override {
    if (manager) engine.DestroyImmediate(manager->Object());
    services::Analytics::ResetForTests();
    engine.RemoveSystem(ticker);
    ResetGameFlowGlobals();
    platform::Resources::SetDataRoot(m_DataRoot);
  }

  // Replaces the kits; call before Build.
  void UseKits(platform::KitsSettings settings) {
    m_ScopedKits.reset();
    kits = std::make_unique<platform::Kits>(std::move(settings));
    m_ScopedKits = std::make_unique<platform::ScopedKits>(*kits);
    ticker.kits = kits.get();
    Intro::ResetForTests();  // new kits: initialise their adverts again
  }
  platform::AdsKit& ads() { return kits->Ads(); }

  // The game manager woken with the fixture levels; `configure` runs before it
  // wakes, as the scene builder's code would.
  GameManager& Build(const std::function<void(GameManager&)>& configure = {}, int normal = 3, int vip = 2,
                     int truck = 1) {
    platform::GameObject& object = engine.Instantiate("GameManager", [&](platform::GameObject& o) {
      GameManager& m = o.AddComponent<GameManager>();
      m.LevelInfo.LevelCount = normal;
      m.LevelInfo.VipLevelCount = vip;
      m.LevelInfo.TruckLevelCount = truck;
      if (configure) configure(m);
    });
    manager = object.GetComponent<GameManager>();
    return *manager;
  }
  // Built and through its first frame: the stored level loaded, in the menu.
  GameManager& Boot(const std::function<void(GameManager&)>& configure = {}, int normal = 3) {
    Build(configure, normal);
    engine.Step();
    return *manager;
  }

  void Frames(int n) { engine.RunFrames(n); }
  // Frames until the adverts are up and a video and an interstitial have loaded.
  void WaitForAds() {
    for (int i = 0; i < 600 && !ads().IsMediationInitialized(); ++i) engine.Step();
    ASSERT_TRUE(ads().IsMediationInitialized());
    Frames(10);
  }

  // Delivers a remote configuration; Config reads it on the drain.
  void LoadRemote(const std::map<std::string, std::string>& values) {
    Config::Instance();
    remote.LoadFromText(nlohmann::json(values).dump(), "test");
    platform::DrainMainThreadQueue();
  }

  // Path of the level in play, "" when none.
  std::string LevelPath() const {
    const gameplay::Level* level = manager ? manager->CurrentLevel() : nullptr;
    return level && level->SourceTemplate() ? level->SourceTemplate()->Path() : "";
  }

  // --- what reached the kits ---
  size_t PublisherCalls(std::string_view call) const {
    return kits->Publisher().Recorder().RecordsOf(call).size();
  }
  size_t CustomEvents(std::string_view name) const {
    size_t n = 0;
    for (const auto& r : kits->Publisher().Recorder().RecordsOf("customEvent")) n += r.args["name"] == name;
    return n;
  }
  size_t AdsCalls(std::string_view call) const { return kits->Ads().Recorder().RecordsOf(call).size(); }

  // The currents are made before the engine and go after it.
  TempFolder folder;
  platform::Store store{folder.Path() / "save.json"};
  platform::Store::ScopedCurrent m_StoreCurrent{store};
  platform::RemoteConfigKit remote;
  platform::RemoteConfigKit::ScopedCurrent m_RemoteCurrent{remote};
  std::unique_ptr<platform::Kits> kits;
  std::unique_ptr<platform::ScopedKits> m_ScopedKits;
  std::string m_DataRoot;
  KitsTicker ticker;
  platform::Engine engine;
  GameManager* manager = nullptr;
};

// Records the game events of one kind, in order.
template <class Event>
class Recorded {
 public:
  explicit Recorded(std::function<std::string(const Event&)> describe = {})
      : m_Sub(MessageBus::Receive<Event>().Subscribe([this, describe](const Event& e) {
          seen.push_back(describe ? describe(e) : std::string(Event::Name));
        })) {}
  std::vector<std::string> seen;

 private:
  Subscription m_Sub;
};

}  // namespace core::testing
