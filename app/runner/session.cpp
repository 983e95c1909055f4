/*
 * Builds a complete game run from the options, steps it frame by frame and describes it as JSON at
 * the end. The constructor works in stages and returns early when the script, the data or the
 * events file is unusable, leaving an error or data problems and no engine. Step then does
 * nothing, and the destructor copes with the missing parts. In each step the script acts first,
 * then pending debug settings, then the engine or, under an advert, the services alone. The store,
 * kits and remote configuration are made before the services and the engine that use them, and the
 * destructor takes these down in a fixed order.
 */
#include "app/runner/session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/runner/script_runner.h"
#include "app/scenes/scenes.h"
#include "core/flow/data_check.h"
#include "core/flow/game_manager.h"
#include "core/game_events.h"
#include "core/message_bus.h"
#include "core/registry.h"
#include "gameplay/deformable_car.h"
#include "gameplay/collectible.h"
#include "gameplay/level.h"
#include "gameplay/pedestrian.h"
#include "gameplay/traffic.h"
#include "core/shop/shop_item.h"
#include "ui/shop_manager.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/kits/ads.h"
#include "platform/kits/kits.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/base/random.h"
#include "platform/base/resources.h"
#include "platform/base/time.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/kits/kits.h"
#include "platform/kits/remote_config.h"
#include "platform/store/store.h"
#include "app/runner/debug_setting.h"
#include "platform/feedback/audio.h"
#include "platform/feedback/haptics.h"

namespace app {

namespace {

// Advances the kits and the remote configuration once per frame.
class ServiceTicker final : public platform::EngineSystem {
 public:
  // Holds plain references, so the kits and the remote configuration must outlive the ticker.
  ServiceTicker(platform::Kits& kits, platform::RemoteConfigKit& remote) : m_Kits(kits), m_Remote(remote) {}
  // Called by the engine as one of its systems, and directly by Session::Step while an advert
  // keeps the engine from stepping.
  void FrameStart(float unscaledDt) override {
    m_Remote.Tick(unscaledDt);
    m_Kits.Tick(unscaledDt);
  }

 private:
  platform::Kits& m_Kits;
  platform::RemoteConfigKit& m_Remote;
};

}  // namespace

// Makes the session's store, kits, remote configuration and players the current ones for as long
// as it lives. It borrows the first three from the session, so it has to be destroyed before them.
struct Session::Services {
  platform::Store::ScopedCurrent store;
  platform::ScopedKits kits;
  platform::RemoteConfigKit::ScopedCurrent remote;
  ServiceTicker ticker;
  // Headless, haptics and sounds are only recorded (in the events file when there is one).
  platform::Haptics::ScopedPlayer haptics;
  platform::Audio::ScopedPlayer audio;
  // The two players hold the events sink by shared pointer, so it stays alive as long as they can
  // be called. The pointer is null when no events file was asked for, and Record then writes
  // nothing.
  Services(platform::Store& s, platform::Kits& k, platform::RemoteConfigKit& r,
           std::shared_ptr<platform::KitSink> events)
      : store(s),
        kits(k),
        remote(r),
        ticker(k, r),
        haptics([events](platform::HapticPreset preset) {
          Record(events.get(), "haptics", "Play", {{"preset", platform::HapticPresetName(preset)}});
        }),
        audio([events](const std::string& clip, float volume) {
          Record(events.get(), "audio", "Play", {{"clip", clip}, {"volume", volume}});
        }) {}

  static void Record(platform::KitSink* sink, const char* kit, const char* call,
                     nlohmann::ordered_json args) {
    if (!sink) return;
    // ordered_json keeps the order of insertion, so the keys appear in the file as they are set
    // here.
    nlohmann::ordered_json line;
    line["kit"] = kit;
    line["call"] = call;
    line["args"] = std::move(args);
    line["frame"] = platform::Time::FrameCount();
    sink->Write(line);
  }
};

Session::Session(const Options& options) : m_Options(options) {
  if (m_Options.quiet) platform::Log::SetEcho(false);
  // Comes before the data check and before the kits path is built, since that path starts from the
  // data root.
  if (!m_Options.dataDir.empty()) platform::Resources::SetDataRoot(m_Options.dataDir);
  if (m_Options.frames) m_FrameLimit = *m_Options.frames;
  // Set after the frame count, so --seconds wins when both are given: --frames 100 --seconds 2.5
  // stops after 150 frames.
  if (m_Options.seconds) m_FrameLimit = std::llround(*m_Options.seconds * 60.0);
  if (!m_Options.scriptFile.empty()) {
    // On failure LoadScript has already put its message into m_Error.
    auto script = LoadScript(m_Options.scriptFile, m_Error);
    if (!script) return;
    m_Script = std::make_unique<ScriptRunner>(std::move(*script));
  }
  platform::Random::SetSeed(m_Options.seed);

  // Refuse to start rather than open a menu whose Start leads nowhere.
  m_DataProblems = core::CheckGameData();
  // The error code forms answer false for a folder that cannot be examined, where the plain forms
  // would throw.
  std::error_code noFolder;
  if (m_Options.kitsFile.empty() &&
      (!std::filesystem::is_directory(platform::Resources::DataRoot(), noFolder) ||
       std::filesystem::is_empty(platform::Resources::DataRoot(), noFolder)))
    return;  // nothing to read the kits settings from either
  platform::KitsSettings kitsSettings = platform::KitsSettings::Load(
      m_Options.kitsFile.empty() ? platform::Resources::DataRoot() + "/kits.json" : m_Options.kitsFile);
  // Kits problems join those of the game data, so that one run reports both kinds together.
  m_DataProblems.insert(m_DataProblems.end(), kitsSettings.problems.begin(), kitsSettings.problems.end());
  if (!m_DataProblems.empty()) return;

  // The save file is opened only now, after the data has passed its checks.
  m_Store = std::make_unique<platform::Store>(
      m_Options.saveFile.empty() ? platform::DefaultSaveFile() : std::filesystem::path(m_Options.saveFile));
  // Has to come after loading, to override the file's key, and before the settings are moved into
  // the kits.
  if (!m_Options.adsKey.empty()) kitsSettings.ads.appKey = m_Options.adsKey;
  platform::KitSinks sinks;
  if (!m_Options.eventsFile.empty()) {
    m_Events = std::make_shared<platform::KitSink>(m_Options.eventsFile);
    if (!m_Events->IsOpen()) {
      m_Error = m_Options.eventsFile + ": cannot be written";
      return;
    }
    // All six sinks are the same object, so the events of different kits share one file in the
    // order they are written; bus events join them through the observer.
    sinks = platform::KitSinks{m_Events, m_Events, m_Events, m_Events, m_Events, m_Events};
    core::MessageBus::SetObserver([this](std::string_view name) { WriteBusEvent(name); });
  } else {
    sinks = platform::KitSinks::PerKit(platform::DataDirectory());
  }
  m_Kits = std::make_unique<platform::Kits>(std::move(kitsSettings), sinks);
  m_UrlHandler = std::make_unique<platform::Application::ScopedUrlHandler>(
      [this](std::string_view url) { WriteOpenedUrl(url); });

  platform::RemoteConfigSettings remote;
  remote.source = m_Options.remoteConfig;
  remote.cachePath = platform::RemoteConfigSettings::DefaultCacheFile();
  // --no-remote-config beats a delay. With neither, or with a delay of 0, the arrival setting
  // keeps its default.
  if (m_Options.remoteConfigNever) {
    remote.arrival = platform::RemoteConfigArrival::Never;
  } else if (m_Options.remoteConfigDelayFrames > 0) {
    remote.arrival = platform::RemoteConfigArrival::AfterFrames;
    remote.delayFrames = m_Options.remoteConfigDelayFrames;
  }
  m_RemoteConfig = std::make_unique<platform::RemoteConfigKit>(remote);

  // From here on the store, kits and remote configuration are the current ones, which is why this
  // precedes the engine and the first scene.
  m_Services = std::make_unique<Services>(*m_Store, *m_Kits, *m_RemoteConfig, m_Events);
  m_Engine = std::make_unique<platform::Engine>();
  m_Engine->AddSystem(m_Services->ticker);
  m_Input = std::make_unique<platform::Input>(*m_Engine);
  m_RemoteConfig->Start();
  // Every change of the car's health is announced, the health a level starts
  // with too; a wrecked car's silent refill after its game over is not.
  m_HealthSubscription = core::MessageBus::Receive<core::OnPlayerCarDamaged>().Subscribe(
      [this](const core::OnPlayerCarDamaged& e) { m_LiveHealth = e.RemainingHealth; });
  // The subscription above is made before the first scene is loaded, so the health announced when
  // the first level starts is not missed.
  core::RegisterGameScenes(*m_Engine);
  m_Engine->LoadScene(core::kIntroScene);
}

Session::~Session() {
  // The health subscription and the bus observer both point back to this session, so they go first
  // and nothing sent during the teardown reaches it.
  m_HealthSubscription.Reset();
  if (m_Events) core::MessageBus::SetObserver(nullptr);
  m_Script.reset();
  // Done while both are alive: the ticker belongs to the services, and the engine would otherwise
  // be left with a system that is gone. After an early return from the constructor either may be
  // missing.
  if (m_Engine && m_Services) m_Engine->RemoveSystem(m_Services->ticker);
  m_Input.reset();  // before its engine
  m_Engine.reset();
  // Goes after the engine, so that objects destroyed with the engine still find the store, kits
  // and players in place.
  m_Services.reset();
  m_UrlHandler.reset();
}

void Session::WriteBusEvent(std::string_view name) {
  if (!m_Events) return;
  nlohmann::ordered_json line;
  line["bus"] = name;
  line["frame"] = platform::Time::FrameCount();
  m_Events->Write(line);
}

// The link is logged and recorded, not opened. The log line is written even without an events
// file.
void Session::WriteOpenedUrl(std::string_view url) {
  platform::Log::Info("Open link: " + std::string(url));
  if (!m_Events) return;
  nlohmann::ordered_json line;
  line["kit"] = "system";
  line["call"] = "openUrl";
  line["args"] = {{"url", url}};
  line["frame"] = platform::Time::FrameCount();
  m_Events->Write(line);
}

// Returns true while there are more frames to run. The frame that reaches the limit is still
// played and counted, but returns false: with a limit of 2 the second call plays its frame and
// ends the run.
bool Session::Step(float dt) {
  if (m_Ended || !m_Engine) return false;
  // A full-screen advert covers the game, as on a phone: no input reaches it
  // and its time stands still; only the services run (the advert's own clock).
  const bool advertOnScreen = m_Kits->Ads().IsShowingInterstitial() || m_Kits->Ads().IsShowingRewarded();
  // Set before the script runs, so its commands meet the blocked input in the same frame. The
  // script and the frame count go on under an advert, so a 'wait' keeps counting there.
  m_Input->SetBlocked(advertOnScreen);
  if (m_Script) {
    // A failed script gives exit code 1, while 'quit' and running out leave the code as it is.
    // 'quit' ends the run even when a frame limit has not been reached.
    const ScriptRunner::Status s = m_Script->BeforeFrame(*this);
    if (s == ScriptRunner::Status::Failed) {
      platform::Log::Error(m_Script->Failure());
      m_ExitCode = 1;
      m_Ended = true;
      return false;
    }
    // A script that has run out ends the run unless a frame count was asked for.
    if (s == ScriptRunner::Status::Quit || (s == ScriptRunner::Status::Done && m_FrameLimit < 0)) {
      m_Ended = true;
      return false;
    }
  }
  // Comes after the script, so a script's debug command due in this frame acts before the settings
  // from the command line. A bad setting ends the run without playing the frame.
  if (!ApplyDebugSettings()) return false;
  if (advertOnScreen)
    m_Services->ticker.FrameStart(dt);
  else
    m_Engine->Step(dt);
  ++m_Frames;
  if (m_FrameLimit >= 0 && m_Frames >= m_FrameLimit) m_Ended = true;
  return !m_Ended;
}

// False means that a setting failed. Waiting for the game to be ready returns true, so the run
// goes on and the next frame tries again.
bool Session::ApplyDebugSettings() {
  if (m_DebugApplied >= m_Options.debugSettings.size()) return true;
  // Once the game manager has loaded its first level, so that a level set here is not replaced.
  const core::GameManager* gm = core::GameManager::Instance();
  if (!gm || !gm->CurrentLevel()) return true;
  // m_DebugApplied is a member, so each setting is applied once, in command-line order; when the
  // level is there, all of them go in ahead of the same frame.
  for (; m_DebugApplied < m_Options.debugSettings.size(); ++m_DebugApplied) {
    DebugSetting setting;
    std::string error;
    if (!ParseDebugSetting(m_Options.debugSettings[m_DebugApplied], setting) ||
        !ApplyDebugSetting(setting, error)) {
      // ApplyDebugSetting gives a message with every failure, so an empty error means that the
      // text could not be parsed. Code 2 is the one for a bad command line.
      platform::Log::Error(error.empty() ? "--debug needs NAME=VALUE" : error);
      m_ExitCode = 2;
      m_Ended = true;
      return false;
    }
  }
  return true;
}

int Session::RunToEnd() {
  // Without a script or a limit nothing would end the loop. 600 frames are ten seconds of game
  // time at 60 a second. With a script and no limit, the script decides the length.
  if (m_FrameLimit < 0 && !m_Script) m_FrameLimit = 600;  // a short demo run
  while (Step()) {
  }
  // Printed after a failed run as well, so the state at the point of failure can be read.
  if (m_Options.summary) std::printf("%s\n", Summary().c_str());
  return m_ExitCode;
}

namespace {

// What lives in the level's streets: cars on the lanes, fallen pedestrians and
// coins still waiting on the road.
void AddStreetSummary(const gameplay::Level& level, nlohmann::ordered_json& j) {
  // Lanes, pedestrians and coins are found through the level's object tree, so whatever is not
  // placed under the level is not counted.
  size_t cars = 0;
  for (const auto* lane : level.Object().GetComponentsInChildren<gameplay::StraightTrafficController>())
    cars += lane->ActiveCars().size();
  j["trafficCars"] = cars;
  int down = 0;
  // IsRagdoll is a bool and adds 1 when true; the coins below are counted the same way.
  for (const auto* p : level.Object().GetComponentsInChildren<gameplay::NPCPedestrian>())
    down += p->IsRagdoll();
  j["pedestriansDown"] = down;
  int coins = 0;
  for (const auto* c : level.Object().GetComponentsInChildren<gameplay::Collectible>())
    coins += !c->IsPickedUp();
  j["coinsLeft"] = coins;
}

}  // namespace

// Can be called at any stage of the run: a missing engine gives an empty scene name, and a missing
// game manager gives a null state and leaves out the keys that depend on it.
std::string Session::Summary() const {
  nlohmann::ordered_json j;
  j["scene"] = m_Engine ? m_Engine->ActiveSceneName() : "";
  j["frames"] = m_Frames;
  j["time"] = platform::Time::TimeSinceStart();
  j["level"] = core::Registry::CurrentLevelNo();
  j["coins"] = core::Registry::CoinCount();
  j["plate"] = core::Registry::PlateText();
  j["sound"] = core::Registry::SoundEnabled();
  j["vibration"] = core::Registry::VibrationEnabled();
  if (core::GameManager* gm = core::GameManager::Instance()) {
    j["state"] = std::string(core::ToString(gm->GameState()));
    j["coinsShown"] = gm->CoinCount();
    const std::string car = gm->CurrentCarId();
    j["car"] = car;
    // No car means a stored health of 0, without asking the registry for an empty id.
    const int stored = car.empty() ? 0 : core::Registry::GetCurrentHealth(car);
    // The car in play, as its health bar shows it (never below 0); the stored
    // value changes only when a level is passed or the car repaired.
    j["health"] = m_LiveHealth ? std::max(*m_LiveHealth, 0) : stored;
    j["storedHealth"] = stored;
    // carPosition is left out when no car is in play, so readers must not count on the key. The
    // values are rounded to hundredths.
    if (gameplay::DeformableCar* instance = gm->CurrentCarInstance().Get()) {
      const platform::Vec3 p = instance->GetTransform().Position();
      j["carPosition"] = {std::round(p.x * 100) / 100, std::round(p.y * 100) / 100,
                          std::round(p.z * 100) / 100};
    }
    gameplay::Level* level = gm->CurrentLevel();
    j["levelLoaded"] = level != nullptr;
    j["timeScale"] = platform::Time::TimeScale();
    j["bonus"] = level != nullptr && level->IsBonus();
    // The street counts are present only while a level is loaded; levelLoaded tells which case
    // applies.
    if (level) AddStreetSummary(*level, j);
    const bool bonus = level != nullptr && level->IsBonus();
    // The value is wrapped so that both sides of the conditional have one JSON type; an ordinary
    // level gets null here and in bonusNumber.
    j["bonusType"] = bonus ? nlohmann::ordered_json(core::BonusLevelTypeName(level->BonusLevelType())) : nullptr;
    // The level index counts from 0 and the number written from 1, so index 4 gives 5.
    j["bonusNumber"] = bonus ? nlohmann::ordered_json(gm->CurrentLevelIndex() + 1) : nullptr;
    if (const auto& gift = gm->LastReceivedGift()) {
      const ui::ShopManager* shop = ui::ShopManager::Instance();
      // Looks up what is equipped in the gift's own category. Without a shop this is null and
      // "equipped" is false.
      const auto equipped = shop ? shop->GetEquippedItem(gift->ItemCategory) : nullptr;
      j["lastGift"] = {{"item", gift->UniqueName},
                       {"owned", gift->IsOwned},
                       {"equipped", equipped != nullptr && equipped->UniqueName == gift->UniqueName}};
    } else {
      j["lastGift"] = nullptr;
    }
  } else {
    j["state"] = nullptr;
  }
  return j.dump();
}

}  // namespace app
