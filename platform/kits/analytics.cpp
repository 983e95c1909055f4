/*
 * Turns calls on several analytics services into JSON records and plays out the delayed start of
 * two of them. A call first passes its throw switch, then an availability gate where the service
 * has one, and only then reaches that service's recorder. Delayed work is counted down by Tick: a
 * dependency check hands its result to the main-thread queue, while the social client runs its
 * callbacks inside Tick itself. The classes share the helpers at the top, but each holds its own
 * settings and recorder.
 */
#include "platform/kits/analytics.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "platform/base/log.h"
#include "platform/base/main_thread.h"

namespace platform {

namespace {

// Tolerance for countdowns kept in double but reduced by float steps. A wait of 0.7 reduced by
// 0.7f leaves about 1.2e-8, which counts as finished instead of costing another Tick.
constexpr double kEpsilon = 1e-6;

template <class Variant>
nlohmann::ordered_json ToJson(const Variant& value) {
  return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

// Starts from an explicit object, so an empty set gives {} and not null. A repeated name keeps its
// first position but takes the last value: a=1, b=2, a=3 becomes {"a":3,"b":2}.
template <class Params>
nlohmann::ordered_json ParamsJson(const Params& params) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [name, value] : params) out[name] = ToJson(value);
  return out;
}

// Callers run this before they change anything, so a call that throws is neither recorded nor
// counted as dropped.
void ThrowIfSwitched(const ThrowSwitches& throws, std::string_view kit, std::string_view call) {
  if (throws.contains(call)) throw KitError(fmt::format("{}: simulated failure of {}", kit, call));
}

// Completion handlers come from the kit's side; their failures stay there.
void RunGuarded(std::string_view kit, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(fmt::format("{}: a completion handler threw: {}", kit, e.what()));
  } catch (...) {
    Log::Error(fmt::format("{}: a completion handler threw", kit));
  }
}

}  // namespace

// --- Publisher's analytics kit ---

PublisherAnalyticsKit::PublisherAnalyticsKit(PublisherAnalyticsSettings settings,
                                             std::shared_ptr<KitSink> sink)
    : m_Settings(std::move(settings)), m_Recorder("publisherAnalytics", std::move(sink)) {}

bool PublisherAnalyticsKit::IsInitialized() const {
  ThrowIfSwitched(m_Settings.throws, "Publisher analytics kit", "isInitialized");
  return m_Settings.up;
}

// A kit that is down answers with an empty string, so callers can't tell that from an empty
// configured id.
std::string PublisherAnalyticsKit::UserId() const {
  ThrowIfSwitched(m_Settings.throws, "Publisher analytics kit", "userId");
  return m_Settings.up ? m_Settings.userId : std::string();
}

// The switch is tested before availability: a switched-on call throws even while the kit is down,
// and m_Dropped stays as it was.
bool PublisherAnalyticsKit::Accept(std::string_view call) {
  ThrowIfSwitched(m_Settings.throws, "Publisher analytics kit", call);
  if (m_Settings.up) return true;
  ++m_Dropped;
  return false;
}

// The call name serves both as the throw switch's key and as the recorded name. An absent
// parameter set leaves "params" out, while a present but empty one is recorded as {}.
void PublisherAnalyticsKit::Level(std::string_view call, int32_t level,
                                  const std::optional<PublisherParams>& params) {
  if (!Accept(call)) return;
  nlohmann::ordered_json args;
  args["level"] = level;
  if (params) args["params"] = ParamsJson(*params);
  m_Recorder.Record(call, std::move(args));
}

void PublisherAnalyticsKit::LevelStarted(int32_t level, const std::optional<PublisherParams>& params) {
  Level("levelStarted", level, params);
}
void PublisherAnalyticsKit::LevelCompleted(int32_t level, const std::optional<PublisherParams>& params) {
  Level("levelCompleted", level, params);
}
void PublisherAnalyticsKit::LevelFailed(int32_t level, const std::optional<PublisherParams>& params) {
  Level("levelFailed", level, params);
}

void PublisherAnalyticsKit::CustomEvent(std::string_view name, int32_t level,
                                        const std::optional<PublisherParams>& params) {
  if (!Accept("customEvent")) return;
  nlohmann::ordered_json args;
  args["name"] = name;
  args["level"] = level;
  if (params) args["params"] = ParamsJson(*params);
  m_Recorder.Record("customEvent", std::move(args));
}

void PublisherAnalyticsKit::Transaction(std::string_view type, int32_t level, int64_t amount,
                                        int64_t finalAmount, std::string_view source) {
  if (!Accept("transaction")) return;
  nlohmann::ordered_json args;
  args["type"] = type;
  args["level"] = level;
  args["amount"] = amount;
  args["finalAmount"] = finalAmount;
  args["source"] = source;
  m_Recorder.Record("transaction", std::move(args));
}

// --- Mobile analytics service ---

MobileAnalytics::MobileAnalytics(MobileAnalyticsSettings settings, std::shared_ptr<KitSink> sink)
    : m_Settings(std::move(settings)),
      m_Recorder("mobileAnalytics", std::move(sink)),
      m_CollectionEnabled(m_Settings.collectionEnabled),
      m_Self(std::make_shared<MobileAnalytics*>(this)) {}

void MobileAnalytics::ThrowIf(std::string_view call) const {
  ThrowIfSwitched(m_Settings.throws, "Mobile analytics", call);
}

void MobileAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  ThrowIf("checkDependencies");
  m_Recorder.Record("checkDependencies");
  m_Checks.push_back({m_Settings.checkSeconds, std::move(done)});
  // A check without a wait is posted now instead of on the next Tick. The zero step takes no time
  // off other checks still waiting.
  if (m_Settings.checkSeconds <= kEpsilon) Tick(0.0f);
}

void MobileAnalytics::PostResult(std::function<void(DependencyStatus)> done) {
  // The lambda holds only a weak reference to m_Self, which dies with the kit, so a late result
  // finds nothing to lock and returns before touching the kit.
  PostToMainThread([self = std::weak_ptr<MobileAnalytics*>(m_Self), done = std::move(done)] {
    const auto alive = self.lock();
    if (!alive) return;
    MobileAnalytics& kit = **alive;
    const DependencyStatus status = kit.m_Settings.dependencies;
    // The handle is created before the handler runs, so the handler can already fetch it through
    // DefaultApp. Later Available results keep the same handle.
    if (status == DependencyStatus::Available && !kit.m_App)
      kit.m_App = std::make_shared<const AnalyticsApp>(AnalyticsApp{"[DEFAULT]"});
    kit.m_Recorder.Record("dependencyCheckResult", {{"status", DependencyStatusName(status)}});
    // Nothing touches the kit after the handler returns. A null handler is allowed; the result is
    // still recorded.
    if (done) RunGuarded("Mobile analytics", [&] { done(status); });
  });
}

std::shared_ptr<const AnalyticsApp> MobileAnalytics::DefaultApp() const {
  ThrowIf("defaultApp");
  return m_App;
}

void MobileAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  ThrowIf("setCollectionEnabled");
  m_CollectionEnabled = enabled;
  m_Recorder.Record("setCollectionEnabled", {{"enabled", enabled}});
}

// Passes through the full overload, so the record carries an empty "params" list.
void MobileAnalytics::LogEvent(std::string_view name) { LogEvent(name, {}); }

void MobileAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  ThrowIf("logEvent");
  if (!m_CollectionEnabled) {
    ++m_Dropped;
    return;
  }
  nlohmann::ordered_json args;
  args["name"] = name;
  // An ordered list (names may repeat), each value with its type.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const AnalyticsParameter& p : parameters) {
    // Indexed by the variant's active alternative, so the order here must match the type order in
    // AnalyticsParamValue.
    static constexpr const char* kTypes[] = {"string", "int64", "double"};
    list.push_back({{"name", p.name}, {"type", kTypes[p.value.index()]}, {"value", ToJson(p.value)}});
  }
  args["params"] = std::move(list);
  m_Recorder.Record("logEvent", std::move(args));
}

void MobileAnalytics::SetUserId(std::string_view id) {
  ThrowIf("setUserId");
  m_Recorder.Record("setUserId", {{"id", id}});
}

void MobileAnalytics::Tick(float unscaledDt) {
  // A negative step counts as zero, so a wait never grows.
  const double dt = std::max(0.0, double(unscaledDt));
  for (PendingCheck& c : m_Checks) c.remaining -= dt;
  // Post in call order; the queue runs them at its next drain.
  auto due = std::stable_partition(m_Checks.begin(), m_Checks.end(),
                                   [](const PendingCheck& c) { return c.remaining > kEpsilon; });
  // Due checks leave m_Checks before the first one is posted. With waits of 1 s started at 0 and
  // 0.5, the step reaching 1 posts the first and keeps the second with 0.5 left.
  std::vector<PendingCheck> ready(std::make_move_iterator(due), std::make_move_iterator(m_Checks.end()));
  m_Checks.erase(due, m_Checks.end());
  for (PendingCheck& c : ready) PostResult(std::move(c.done));
}

// --- Crash reporter ---

CrashReporter::CrashReporter(CrashReporterSettings settings, std::shared_ptr<KitSink> sink)
    : m_Settings(std::move(settings)), m_Recorder("crashReporter", std::move(sink)) {}

void CrashReporter::SetUserId(std::string_view id) {
  ThrowIfSwitched(m_Settings.throws, "Crash reporter", "setUserId");
  m_UserId = std::string(id);
  m_Recorder.Record("setUserId", {{"id", id}});
}

// --- Social network's app events ---

SocialAppEvents::SocialAppEvents(SocialAppEventsSettings settings, std::shared_ptr<KitSink> sink)
    : m_Settings(std::move(settings)), m_Recorder("socialAppEvents", std::move(sink)) {}

void SocialAppEvents::ThrowIf(std::string_view call) const {
  ThrowIfSwitched(m_Settings.throws, "Social app events", call);
}

bool SocialAppEvents::IsInitialized() const {
  ThrowIf("isInitialized");
  return m_Initialized;
}

void SocialAppEvents::Init(std::function<void()> onInitComplete, std::function<void(bool)> /*onHideGame*/) {
  ThrowIf("init");
  m_Recorder.Record("init");
  if (onInitComplete) m_InitCallbacks.push_back(std::move(onInitComplete));
  // Calls made during a running countdown join it without restarting it. Once initialised, a
  // further Init waits zero seconds, yet its callback still runs on the next Tick, never inside
  // Init.
  if (!m_InitRemaining) m_InitRemaining = m_Initialized ? 0.0 : m_Settings.initDelaySeconds;
}

void SocialAppEvents::ActivateApp() {
  ThrowIf("activateApp");
  if (!m_Initialized) {
    ++m_Dropped;
    Log::Warning("Social app events: activation before the client is initialised; ignored");
    return;
  }
  m_Recorder.Record("activateApp");
}

void SocialAppEvents::LogAppEvent(std::string_view name, std::optional<double> value,
                                  const SocialParams& params) {
  ThrowIf("logAppEvent");
  if (!m_Initialized) {
    ++m_Dropped;
    Log::Warning("Social app events: an event before the client is initialised; dropped");
    return;
  }
  nlohmann::ordered_json args;
  args["name"] = name;
  if (value) args["value"] = *value;
  // An empty set is left out of the record, so "params" appears only with content.
  if (!params.empty()) args["params"] = ParamsJson(params);
  m_Recorder.Record("logAppEvent", std::move(args));
}

void SocialAppEvents::Tick(float unscaledDt) {
  if (!m_InitRemaining) return;
  *m_InitRemaining -= std::max(0.0, double(unscaledDt));
  if (*m_InitRemaining > kEpsilon) return;
  // Cleared before the callbacks run, so a callback may call Init again, for instance to retry,
  // and start a new countdown.
  m_InitRemaining.reset();
  // With initFailures at 2, the first two completed starts raise m_FailedStarts to 1 and 2 and
  // leave the client down; the third takes initSucceeds. Once true, m_Initialized stays true.
  if (!m_Initialized && m_FailedStarts < m_Settings.initFailures)
    ++m_FailedStarts;
  else
    m_Initialized = m_Initialized || m_Settings.initSucceeds;
  // Recorded ahead of the callbacks, so events they log follow it in the record.
  m_Recorder.Record("initComplete", {{"initialized", m_Initialized}});
  std::vector<std::function<void()>> callbacks;
  // Swapping empties the member list first: a callback added by Init during the loop waits for a
  // later Tick and can't invalidate the iteration.
  callbacks.swap(m_InitCallbacks);
  for (const auto& cb : callbacks) RunGuarded("Social app events", cb);
}

// --- Install attribution ---

AttributionClient::AttributionClient(AttributionSettings settings, std::shared_ptr<KitSink> sink)
    : m_Settings(std::move(settings)), m_Recorder("attribution", std::move(sink)) {}

// There is no availability gate here, so a token is recorded unless the throw switch is on.
void AttributionClient::TrackEvent(std::string_view token) {
  ThrowIfSwitched(m_Settings.throws, "Attribution client", "trackEvent");
  m_Recorder.Record("trackEvent", {{"token", token}});
}

}  // namespace platform
