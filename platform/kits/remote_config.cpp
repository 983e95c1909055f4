/*
 * Loads a flat map of texts from a file, a URL or memory and publishes it to game code on the main
 * thread. A good load ends in Ready(), which parks the values in pending; TryAnnounce() posts them
 * once the arrival rule allows, and Announce() swaps them in and runs the listeners. A URL is
 * fetched on a worker that works from a copy of the settings and hands its outcome back through
 * the main-thread queue. The state in Impl therefore has no lock and must be touched on the main
 * thread only.
 */
#include "platform/kits/remote_config.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/main_thread.h"
#include "platform/base/paths.h"
#include "platform/base/resources.h"
#include "platform/kits/remote_config_fetch.h"

namespace platform {

namespace {

// Far above any real configuration; keeps a hostile source from filling memory.
constexpr size_t kMaxDocumentBytes = 1 << 20;

RemoteConfigKit* g_Current = nullptr;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Accepts one leading plus, which from_chars itself refuses, and demands that the whole trimmed
// text is used. " +7 " gives 7; "7.5", "7 lives" and "2147483648" give none, the last because it
// does not fit a 32-bit int.
std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this check "+-7" would lose its plus and then parse as -7.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Follows the rules of ParseInt for decimals: "1e3" gives 1000. from_chars ignores the locale, so
// the decimal sign is a point on every machine.
std::optional<float> ParseFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  float value = 0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // from_chars reads "inf" and "nan" as numbers, so they are turned away here.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

bool IsUrl(std::string_view source) {
  auto startsWith = [&](std::string_view prefix) {
    if (source.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(source[i])) != prefix[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

// Reads at most kMaxDocumentBytes + 1 bytes so an oversized file is caught
// without loading all of it.
std::optional<std::string> ReadSmallFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the file";
    return std::nullopt;
  }
  std::string text(kMaxDocumentBytes + 1, '\0');
  // A shorter file makes this read hit the end and set the fail bit, which is expected; gcount()
  // gives the real length. A file of exactly 1048576 bytes passes, one byte more is refused.
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(size_t(in.gcount()));
  if (text.size() > kMaxDocumentBytes) {
    error = "document larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
    return std::nullopt;
  }
  return text;
}

// Writes beside the target and then renames over it, so a failed write leaves the earlier copy in
// place. The temporary file sits in the same folder because a rename cannot be relied on across
// file systems.
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    if (!out.good()) {
      error = "cannot write " + temp;
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    // The message is built before the removal below, which overwrites ec.
    error = "cannot replace " + path + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

struct LogLine {
  LogLevel level;
  std::string text;
};

// What the worker hands back. values stays empty when neither the fetch nor the cached copy gave a
// usable document; lines holds the messages for the main thread to log.
struct FetchOutcome {
  std::optional<RemoteConfigKit::Values> values;
  std::vector<LogLine> lines;
};

// Worker-thread body: fetch, check, keep a good copy, or fall back to the
// last good copy.
FetchOutcome FetchWithCache(const RemoteConfigSettings& settings, const std::atomic<bool>& cancel) {
  FetchOutcome outcome;
  const std::string name = "remote configuration " + RedactUrl(settings.source);
  const HttpFetchResult fetched = HttpFetch(settings.source, settings.timeoutMs, kMaxDocumentBytes, cancel);
  // A cancelled fetch does not go on to the cache: the flag is raised by the kit's destructor, so
  // nobody is left to take the result.
  if (cancel.load()) return outcome;
  if (fetched.ok) {
    std::string error;
    // The body is checked before it is written, so a malformed reply never replaces the last good
    // copy. Failing to save it costs a warning; the fresh values are still used.
    if (auto values = RemoteConfigKit::ParseDocument(fetched.body, error)) {
      if (!settings.cachePath.empty() && !WriteFileAtomically(settings.cachePath, fetched.body, error))
        outcome.lines.push_back({LogLevel::Warning, name + ": could not keep a copy: " + error});
      outcome.values = std::move(values);
      return outcome;
    }
    outcome.lines.push_back({LogLevel::Error, name + ": " + error});
  } else {
    outcome.lines.push_back({LogLevel::Warning, name + ": fetch failed: " + fetched.error});
  }
  if (settings.cachePath.empty()) return outcome;
  std::string error;
  const auto cached = ReadSmallFile(settings.cachePath, error);
  if (!cached) {
    // No copy yet is nothing to say; a copy that cannot be used is.
    std::error_code ec;
    if (std::filesystem::exists(settings.cachePath, ec))
      outcome.lines.push_back(
          {LogLevel::Error, "remote configuration cache " + settings.cachePath + ": " + error + "; ignored"});
    return outcome;
  }
  if (auto values = RemoteConfigKit::ParseDocument(*cached, error)) {
    outcome.lines.push_back({LogLevel::Info, name + ": using the cached copy " + settings.cachePath});
    outcome.values = std::move(values);
  } else {
    outcome.lines.push_back(
        {LogLevel::Error, "remote configuration cache " + settings.cachePath + ": " + error});
  }
  return outcome;
}

}  // namespace

std::string RemoteConfigSettings::ShippedFile() { return Resources::DataRoot() + "/remote-config.json"; }

std::string RemoteConfigSettings::DefaultCacheFile() {
  return (DataDirectory() / "remote-config-cache.json").string();
}

// A moved-from std::function has an unspecified state, so exchange empties the source explicitly.
// Otherwise both objects might remove the listener.
RemoteConfigSubscription::RemoteConfigSubscription(RemoteConfigSubscription&& other) noexcept
    : m_Remove(std::exchange(other.m_Remove, nullptr)) {}

RemoteConfigSubscription& RemoteConfigSubscription::operator=(RemoteConfigSubscription&& other) noexcept {
  if (this != &other) {
    Reset();
    m_Remove = std::exchange(other.m_Remove, nullptr);
  }
  return *this;
}

// m_Remove is emptied before the call, so a second Reset(), or the destructor after it, does
// nothing.
void RemoteConfigSubscription::Reset() {
  if (auto remove = std::exchange(m_Remove, nullptr)) remove();
}

// Owned through a shared_ptr so that queued tasks and subscriptions can hold weak references and
// notice that the kit is gone.
struct RemoteConfigKit::Impl : std::enable_shared_from_this<Impl> {
  struct Listener {
    uint64_t id;
    std::function<void()> handler;
    // Cleared on removal, so an announcement already walking its snapshot skips this listener.
    bool active;
  };

  RemoteConfigSettings settings;
  Values values;
  bool up = false;

  bool started = false;
  int framesSinceStart = 0;
  double secondsSinceStart = 0.0;
  // Loaded but not yet posted. A newer load overwrites it, so of several waiting loads only the
  // latest is announced.
  std::optional<Values> pending;

  std::vector<std::shared_ptr<Listener>> listeners;
  uint64_t nextListenerId = 1;

  std::thread worker;
  std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
  bool fetching = false;

  // With delayFrames at 3, the third Tick() after Start() lets the load through. The counters are
  // not reset by a later Start(), so once the delay has passed, a reload is not held back again.
  bool DelayOver() const {
    switch (settings.arrival) {
      case RemoteConfigArrival::Immediate:
        return true;
      case RemoteConfigArrival::AfterFrames:
        return started && framesSinceStart >= settings.delayFrames;
      case RemoteConfigArrival::AfterSeconds:
        return started && secondsSinceStart >= settings.delaySeconds;
      case RemoteConfigArrival::Never:
        return false;
    }
    return false;
  }

  void Ready(Values loaded) {
    pending = std::move(loaded);
    TryAnnounce();
  }

  // Called when a load finishes and on each Tick(), since either can be the last condition to be
  // met.
  void TryAnnounce() {
    if (!pending || !DelayOver()) return;
    std::weak_ptr<Impl> weak = weak_from_this();
    PostToMainThread([weak, loaded = std::move(*pending)]() mutable {
      if (auto self = weak.lock()) self->Announce(std::move(loaded));
    });
    // Moving the content out leaves the optional engaged; without this reset the next Tick() would
    // post again, with a moved-from map.
    pending.reset();
  }

  // values and up are set first so that handlers read the new configuration. The loop walks a copy
  // because a handler may add or remove listeners; one added now first runs at the next
  // announcement.
  void Announce(Values loaded) {
    values = std::move(loaded);
    up = true;
    const auto snapshot = listeners;
    for (const auto& l : snapshot)
      if (l->active) l->handler();
  }

  void StartFetch() {
    if (fetching) return;  // the running fetch will announce
    // fetching is false here, so the previous worker has already posted its outcome and the wait
    // is short. Assigning over a joinable thread would terminate the program.
    if (worker.joinable()) worker.join();
    fetching = true;
    std::weak_ptr<Impl> weak = weak_from_this();
    worker = std::thread([weak, settingsCopy = settings, flag = cancel] {
      FetchOutcome outcome = FetchWithCache(settingsCopy, *flag);
      if (flag->load()) return;
      PostToMainThread([weak, outcome = std::move(outcome)]() mutable {
        auto self = weak.lock();
        if (!self) return;
        // Cleared even when the fetch gave no values, so that a later Start() can try again.
        self->fetching = false;
        for (const auto& line : outcome.lines) Log::Write(line.level, line.text);
        if (outcome.values) self->Ready(std::move(*outcome.values));
      });
    });
  }

  void LoadFile(const std::string& path) {
    std::string error;
    const auto text = ReadSmallFile(path, error);
    if (!text) {
      Log::Error("remote configuration " + path + ": " + error);
      return;
    }
    LoadText(*text, path);
  }

  // A refused document leaves the current values and a waiting load as they were.
  void LoadText(std::string_view text, std::string_view sourceName) {
    std::string error;
    auto parsed = ParseDocument(text, error);
    if (!parsed) {
      Log::Error("remote configuration " + std::string(sourceName) + ": " + error);
      return;
    }
    Ready(std::move(*parsed));
  }

  const std::string* Find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
  }
};

RemoteConfigKit::RemoteConfigKit(RemoteConfigSettings settings) : m_Impl(std::make_shared<Impl>()) {
  if (settings.source.empty()) settings.source = RemoteConfigSettings::ShippedFile();
  m_Impl->settings = std::move(settings);
}

// The flag goes up before the join, so a running transfer aborts at its next progress callback
// rather than lasting until its timeout.
RemoteConfigKit::~RemoteConfigKit() {
  m_Impl->cancel->store(true);
  if (m_Impl->worker.joinable()) m_Impl->worker.join();
  if (g_Current == this) g_Current = nullptr;
}

void RemoteConfigKit::Start() {
  m_Impl->started = true;
  if (IsUrl(m_Impl->settings.source))
    m_Impl->StartFetch();
  else
    m_Impl->LoadFile(m_Impl->settings.source);
}

void RemoteConfigKit::Tick(float dt) {
  if (!m_Impl->started) return;
  if (m_Impl->framesSinceStart < std::numeric_limits<int>::max()) ++m_Impl->framesSinceStart;
  // Zero, negative, NaN and infinite steps add no time, though the frame has been counted.
  if (dt > 0 && std::isfinite(dt)) m_Impl->secondsSinceStart += dt;
  m_Impl->TryAnnounce();
}

void RemoteConfigKit::LoadFromText(std::string_view json, std::string_view sourceName) {
  m_Impl->started = true;
  m_Impl->LoadText(json, sourceName);
}

bool RemoteConfigKit::IsUp() const { return m_Impl->up; }
bool RemoteConfigKit::IsFetching() const { return m_Impl->fetching; }
const RemoteConfigSettings& RemoteConfigKit::Settings() const { return m_Impl->settings; }

std::string RemoteConfigKit::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* text = m_Impl->Find(key);
  return text ? *text : std::string(fallback);
}

int RemoteConfigKit::GetInt(std::string_view key, int fallback) const {
  const std::string* text = m_Impl->Find(key);
  if (!text) return fallback;
  return ParseInt(*text).value_or(fallback);
}

float RemoteConfigKit::GetFloat(std::string_view key, float fallback) const {
  const std::string* text = m_Impl->Find(key);
  if (!text) return fallback;
  return ParseFloat(*text).value_or(fallback);
}

bool RemoteConfigKit::HasKey(std::string_view key) const { return m_Impl->Find(key) != nullptr; }

// The subscription keeps an id and a weak reference, so it may outlive the kit. Ids only count up,
// so a late removal cannot hit another listener.
RemoteConfigSubscription RemoteConfigKit::AddLoadedListener(std::function<void()> handler) {
  auto listener =
      std::make_shared<Impl::Listener>(Impl::Listener{m_Impl->nextListenerId++, std::move(handler), true});
  m_Impl->listeners.push_back(listener);
  std::weak_ptr<Impl> weak = m_Impl;
  const uint64_t id = listener->id;
  return RemoteConfigSubscription([weak, id] {
    auto self = weak.lock();
    if (!self) return;
    auto& list = self->listeners;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->active = false;
        list.erase(it);
        return;
      }
    }
  });
}

RemoteConfigKit* RemoteConfigKit::Current() { return g_Current; }

RemoteConfigKit::ScopedCurrent::ScopedCurrent(RemoteConfigKit& kit) : m_Previous(g_Current) {
  g_Current = &kit;
}
RemoteConfigKit::ScopedCurrent::~ScopedCurrent() { g_Current = m_Previous; }

std::optional<RemoteConfigKit::Values> RemoteConfigKit::ParseDocument(std::string_view text,
                                                                      std::string& error) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    error = std::string("not valid JSON: ") + e.what();
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "the document is not a JSON object of key to text";
    return std::nullopt;
  }
  Values values;
  for (const auto& [key, value] : doc.items()) {
    // One bad value refuses the whole document: {"lives": 3} fails, {"lives": "3"} passes.
    if (!value.is_string()) {
      error = "the value of \"" + key + "\" is not a text";
      return std::nullopt;
    }
    values.emplace(key, value.get<std::string>());
  }
  return values;
}

}  // namespace platform
