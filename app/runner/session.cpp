#include "app/runner/session.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/runner/script_runner.h"
#include "core/flow/data_check.h"
#include "core/flow/game_manager.h"
#include "core/message_bus.h"
#include "core/registry.h"
#include "app/scenes/scenes.h"
#include "gameplay/deformable_car.h"
#include "gameplay/level.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/kits/ads.h"
#include "platform/kits/kits.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/base/random.h"
#include "platform/kits/remote_config.h"
#include "platform/base/resources.h"
#include "platform/store/store.h"
#include "platform/base/time.h"

namespace app {

namespace {

// Advances the kits and the remote configuration once per frame.
class ServiceTicker final : public platform::EngineSystem {
 public:
  ServiceTicker(platform::Kits& kits, platform::RemoteConfigKit& remote) : m_Kits(kits), m_Remote(remote) {}
  void FrameStart(float unscaledDt) override {
    m_Remote.Tick(unscaledDt);
    m_Kits.Tick(unscaledDt);
  }

 private:
  platform::Kits& m_Kits;
  platform::RemoteConfigKit& m_Remote;
};

}  // namespace

struct Session::Services {
  platform::Store::ScopedCurrent store;
  platform::ScopedKits kits;
  platform::RemoteConfigKit::ScopedCurrent remote;
  ServiceTicker ticker;
  Services(platform::Store& s, platform::Kits& k, platform::RemoteConfigKit& r)
      : store(s), kits(k), remote(r), ticker(k, r) {}
};

Session::Session(const Options& options) : m_Options(options) {
  if (m_Options.quiet) platform::Log::SetEcho(false);
  if (!m_Options.dataDir.empty()) platform::Resources::SetDataRoot(m_Options.dataDir);
  if (m_Options.frames) m_FrameLimit = *m_Options.frames;
  if (m_Options.seconds) m_FrameLimit = std::llround(*m_Options.seconds * 60.0);
  if (!m_Options.scriptFile.empty()) {
    auto script = LoadScript(m_Options.scriptFile, m_Error);
    if (!script) return;
    m_Script = std::make_unique<ScriptRunner>(std::move(*script));
  }
  platform::Random::SetSeed(m_Options.seed);

  // Refuse to start rather than open a menu whose Start leads nowhere.
  m_DataProblems = core::CheckGameData();
  std::error_code noFolder;
  if (m_Options.kitsFile.empty() &&
      (!std::filesystem::is_directory(platform::Resources::DataRoot(), noFolder) ||
       std::filesystem::is_empty(platform::Resources::DataRoot(), noFolder)))
    return;  // nothing to read the kits settings from either
  platform::KitsSettings kitsSettings = platform::KitsSettings::Load(
      m_Options.kitsFile.empty() ? platform::Resources::DataRoot() + "/kits.json" : m_Options.kitsFile);
  m_DataProblems.insert(m_DataProblems.end(), kitsSettings.problems.begin(), kitsSettings.problems.end());
  if (!m_DataProblems.empty()) return;

  m_Store = std::make_unique<platform::Store>(
      m_Options.saveFile.empty() ? platform::DefaultSaveFile() : std::filesystem::path(m_Options.saveFile));
  if (!m_Options.adsKey.empty()) kitsSettings.ads.appKey = m_Options.adsKey;
  platform::KitSinks sinks;
  if (!m_Options.eventsFile.empty()) {
    m_Events = std::make_shared<platform::KitSink>(m_Options.eventsFile);
    if (!m_Events->IsOpen()) {
      m_Error = m_Options.eventsFile + ": cannot be written";
      return;
    }
    sinks = platform::KitSinks{m_Events, m_Events, m_Events, m_Events, m_Events, m_Events};
    core::MessageBus::SetObserver([this](std::string_view name) { WriteBusEvent(name); });
  } else {
    sinks = platform::KitSinks::PerKit(platform::DataDirectory());
  }
  m_Kits = std::make_unique<platform::Kits>(std::move(kitsSettings), sinks);

  platform::RemoteConfigSettings remote;
  remote.source = m_Options.remoteConfig;
  remote.cachePath = platform::RemoteConfigSettings::DefaultCacheFile();
  if (m_Options.remoteConfigNever) {
    remote.arrival = platform::RemoteConfigArrival::Never;
  } else if (m_Options.remoteConfigDelayFrames > 0) {
    remote.arrival = platform::RemoteConfigArrival::AfterFrames;
    remote.delayFrames = m_Options.remoteConfigDelayFrames;
  }
  m_RemoteConfig = std::make_unique<platform::RemoteConfigKit>(remote);

  m_Services = std::make_unique<Services>(*m_Store, *m_Kits, *m_RemoteConfig);
  m_Engine = std::make_unique<platform::Engine>();
  m_Engine->AddSystem(m_Services->ticker);
  m_Input = std::make_unique<platform::Input>(*m_Engine);
  m_RemoteConfig->Start();
  core::RegisterGameScenes(*m_Engine);
  m_Engine->LoadScene(core::kIntroScene);
}

Session::~Session() {
  if (m_Events) core::MessageBus::SetObserver(nullptr);
  m_Script.reset();
  if (m_Engine && m_Services) m_Engine->RemoveSystem(m_Services->ticker);
  m_Input.reset();  // before its engine
  m_Engine.reset();
  m_Services.reset();
}

void Session::WriteBusEvent(std::string_view name) {
  if (!m_Events) return;
  nlohmann::ordered_json line;
  line["bus"] = name;
  line["frame"] = platform::Time::FrameCount();
  m_Events->Write(line);
}

bool Session::Step(float dt) {
  if (m_Ended || !m_Engine) return false;
  // A full-screen advert covers the game, as on a phone: no input reaches it
  // and its time stands still; only the services run (the advert's own clock).
  const bool advertOnScreen = m_Kits->Ads().IsShowingInterstitial() || m_Kits->Ads().IsShowingRewarded();
  m_Input->SetBlocked(advertOnScreen);
  if (m_Script) {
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
  if (advertOnScreen)
    m_Services->ticker.FrameStart(dt);
  else
    m_Engine->Step(dt);
  ++m_Frames;
  if (m_FrameLimit >= 0 && m_Frames >= m_FrameLimit) m_Ended = true;
  return !m_Ended;
}

int Session::RunToEnd() {
  if (m_FrameLimit < 0 && !m_Script) m_FrameLimit = 600;  // a short demo run
  while (Step()) {
  }
  if (m_Options.summary) std::printf("%s\n", Summary().c_str());
  return m_ExitCode;
}

std::string Session::Summary() const {
  nlohmann::ordered_json j;
  j["scene"] = m_Engine ? m_Engine->ActiveSceneName() : "";
  j["frames"] = m_Frames;
  j["time"] = platform::Time::TimeSinceStart();
  j["level"] = core::Registry::CurrentLevelNo();
  j["coins"] = core::Registry::CoinCount();
  if (core::GameManager* gm = core::GameManager::Instance()) {
    j["state"] = std::string(core::ToString(gm->GameState()));
    j["coinsShown"] = gm->CoinCount();
    const std::string car = gm->CurrentCarId();
    j["car"] = car;
    j["health"] = car.empty() ? 0 : core::Registry::GetCurrentHealth(car);
    if (gameplay::DeformableCar* instance = gm->CurrentCarInstance().Get()) {
      const platform::Vec3 p = instance->GetTransform().Position();
      j["carPosition"] = {std::round(p.x * 100) / 100, std::round(p.y * 100) / 100, std::round(p.z * 100) / 100};
    }
    gameplay::Level* level = gm->CurrentLevel();
    j["levelLoaded"] = level != nullptr;
    j["bonus"] = level != nullptr && level->IsBonus();
  } else {
    j["state"] = nullptr;
  }
  return j.dump();
}

}  // namespace app
