#pragma once
// The publisher's remote-configuration kit: remote values by key with
// defaults, a "configuration loaded" notification (which may come many
// times), and whether a configuration is up.
//
// The document is a JSON object of key -> text, read from a file (by default
// the shipped data/remote-config.json) or fetched over http(s) on a worker
// thread. The notification is always delivered on the main thread, through
// the main-thread queue, during a frame; values change only at that moment.
// A fetched document that is good is kept in the cache file and used at the
// next start when the fetch fails. A malformed document is refused with one
// log line naming its source; the game then runs on its defaults.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class RemoteConfigArrival {
  Immediate,     // announced on the first drain after it is ready
  AfterFrames,   // not before delayFrames ticks have passed since Start
  AfterSeconds,  // not before delaySeconds of ticks have passed since Start
  Never,         // loaded but never announced (no configuration ever arrives)
};

struct RemoteConfigSettings {
  // A file path or an http:// or https:// URL; empty means ShippedFile().
  std::string source;
  // Where the last good fetched document is kept; empty keeps no copy. The
  // game passes DefaultCacheFile().
  std::string cachePath;
  int timeoutMs = 5000;
  RemoteConfigArrival arrival = RemoteConfigArrival::Immediate;
  int delayFrames = 0;
  float delaySeconds = 0.0f;

  // remote-config.json in the data folder the game runs on.
  static std::string ShippedFile();
  // DataDirectory() / "remote-config-cache.json".
  static std::string DefaultCacheFile();
};

// Removes a loaded listener when dropped.
class RemoteConfigSubscription {
 public:
  RemoteConfigSubscription() = default;
  explicit RemoteConfigSubscription(std::function<void()> remove) : m_Remove(std::move(remove)) {}
  ~RemoteConfigSubscription() { Reset(); }
  RemoteConfigSubscription(RemoteConfigSubscription&& other) noexcept;
  RemoteConfigSubscription& operator=(RemoteConfigSubscription&& other) noexcept;
  RemoteConfigSubscription(const RemoteConfigSubscription&) = delete;
  RemoteConfigSubscription& operator=(const RemoteConfigSubscription&) = delete;
  void Reset();

 private:
  std::function<void()> m_Remove;
};

class RemoteConfigKit {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;

  explicit RemoteConfigKit(RemoteConfigSettings settings = {});
  ~RemoteConfigKit();
  RemoteConfigKit(const RemoteConfigKit&) = delete;
  RemoteConfigKit& operator=(const RemoteConfigKit&) = delete;

  // Begins a load from the configured source; calling it again reloads. A
  // file is read at once, a URL on a worker thread. Main thread only.
  void Start();
  // Engine clock for the arrival delay; called once per frame.
  void Tick(float dt);
  // Hands a document in as if loaded from `sourceName` (tools, tests); the
  // arrival rule applies as for any load.
  void LoadFromText(std::string_view json, std::string_view sourceName);

  // True once a configuration has been announced.
  bool IsUp() const;
  // True while a fetch runs on the worker thread.
  bool IsFetching() const;
  const RemoteConfigSettings& Settings() const;

  // The text of the key, or fallback when the key is absent.
  std::string GetString(std::string_view key, std::string_view fallback) const;
  // The key's whole number, or fallback when absent or not a whole number.
  int GetInt(std::string_view key, int fallback) const;
  // The key's decimal (invariant notation, finite), or fallback likewise.
  float GetFloat(std::string_view key, float fallback) const;
  bool HasKey(std::string_view key) const;

  // Handlers run on the main thread after each announced load, in the order
  // added.
  [[nodiscard]] RemoteConfigSubscription AddLoadedListener(std::function<void()> handler);

  // The process-wide kit the game reads, or null.
  static RemoteConfigKit* Current();
  class ScopedCurrent {
   public:
    explicit ScopedCurrent(RemoteConfigKit& kit);
    ~ScopedCurrent();
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;

   private:
    RemoteConfigKit* m_Previous;
  };

  // Checks a document's shape (an object whose values are all texts). On
  // failure returns none and sets error to a one-line reason.
  static std::optional<Values> ParseDocument(std::string_view text, std::string& error);

 private:
  struct Impl;
  std::shared_ptr<Impl> m_Impl;
};

}  // namespace platform
