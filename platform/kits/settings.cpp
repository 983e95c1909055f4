/*
 * Turns a JSON settings text into a KitsSettings, keeping the default wherever the input is
 * missing or bad. Parse() starts from a default object, and ReadAll() walks the document through
 * nested Section objects, which overwrite only fields that are present and valid. A bad field is
 * logged and added to problems; an unknown one is only logged, when its Section is destroyed. The
 * call-name tables serve both the reading of "throws" and the accessors at the end.
 */
#include "platform/kits/settings.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/base/log.h"

namespace platform {

namespace {

using json = nlohmann::json;

// The names accepted under "ads.throws". The array size is spelled out, so it has to change
// together with the list; a size left too large would add empty names.
constexpr std::array<std::string_view, 14> kAdsCalls = {"init",
                                                        "isRewardedVideoAvailable",
                                                        "showRewardedVideo",
                                                        "isInterstitialReady",
                                                        "showInterstitial",
                                                        "loadBanner",
                                                        "showBanner",
                                                        "hideBanner",
                                                        "hookInitialized",
                                                        "hookRewardedVideoResult",
                                                        "hookInterstitialClosed",
                                                        "hookBannerLoaded",
                                                        "hookBannerClicked",
                                                        "hookImpression"};
constexpr std::array<std::string_view, 7> kPublisherCalls = {
    "isInitialized", "userId", "levelStarted", "levelCompleted", "levelFailed", "customEvent", "transaction"};
constexpr std::array<std::string_view, 5> kMobileCalls = {"checkDependencies", "defaultApp", "logEvent",
                                                          "setUserId", "setCollectionEnabled"};
constexpr std::array<std::string_view, 1> kCrashCalls = {"setUserId"};
constexpr std::array<std::string_view, 4> kSocialCalls = {"isInitialized", "init", "activateApp",
                                                          "logAppEvent"};
constexpr std::array<std::string_view, 1> kAttributionCalls = {"trackEvent"};

// True for an empty text as well; AppKey() checks the length itself.
bool IsLowerHex(std::string_view s) {
  for (const char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// One object of the file. Reads the fields it is asked for, reports a bad one
// by its dotted path, and warns about fields nobody asked for (typos).
class Section {
 public:
  // Keeps a view of the file name, a pointer into the parsed document and a reference to the
  // problem list, so all three must outlive the Section. A null object stands for a missing or
  // malformed section: its reads then change nothing.
  Section(std::string_view file, const json* object, std::string path, std::vector<std::string>& problems)
      : m_File(file), m_Object(object), m_Path(std::move(path)), m_Problems(problems) {}
  // Copying is barred because each copy would repeat the warnings from the destructor. Sub() can
  // still return a Section by value, as it is built directly in the caller's variable.
  Section(const Section&) = delete;
  Section& operator=(const Section&) = delete;
  // Runs after the fields have been asked for, so whatever is not in m_Known by now was never
  // read. A Section must therefore stay in scope until its last read.
  ~Section() {
    if (!m_Object) return;
    for (const auto& [key, value] : m_Object->items())
      if (!m_Known.contains(key))
        Log::Warning(fmt::format("Kits settings \"{}\": field \"{}\" is not a known setting and is ignored",
                                 m_File, FieldPath(key)));
  }

  // A missing key gives an empty Section without complaint; a value of another type is reported
  // once here, and the fields inside it keep their defaults.
  Section Sub(std::string_view key) {
    const json* v = Find(key);
    if (v && !v->is_object()) {
      Fail(key, "must be an object");
      v = nullptr;
    }
    return Section(m_File, v, FieldPath(key), m_Problems);
  }

  // 2.5 is taken as it stands, -1 and "2.5" are refused, and a value above kMaxKitSeconds is cut
  // with a warning instead of being refused.
  void Seconds(std::string_view key, double& out) {
    if (const json* v = Find(key)) {
      if (v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() >= 0)
        out = CutSeconds(key, v->get<double>());
      else
        Fail(key, "must be a number of seconds, 0 or more");
    }
  }
  // Seconds, or a negative number for "never".
  void SecondsOrNever(std::string_view key, double& out) {
    if (const json* v = Find(key)) {
      if (v->is_number() && std::isfinite(v->get<double>()))
        out = CutSeconds(key, v->get<double>());
      else
        Fail(key, "must be a number of seconds (negative: never)");
    }
  }
  // Both ends are allowed: 0 and 1 pass, 1.01 is refused and not clamped.
  void Rate(std::string_view key, double& out) {
    if (const json* v = Find(key)) {
      if (v->is_number() && v->get<double>() >= 0 && v->get<double>() <= 1)
        out = v->get<double>();
      else
        Fail(key, "must be a number from 0 to 1");
    }
  }
  // An explicit null clears the amount, whereas a missing key leaves the default in place.
  void OptionalAmount(std::string_view key, std::optional<double>& out) {
    if (const json* v = Find(key)) {
      if (v->is_null())
        out.reset();
      else if (v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() >= 0)
        out = v->get<double>();
      else
        Fail(key, "must be a number, 0 or more, or null");
    }
  }
  // The parser stores 3 as unsigned, -3 as signed and 3.0 as floating point, so only the first
  // passes. A whole number too large for 64 bits becomes floating point and is refused too.
  void Unsigned(std::string_view key, uint64_t& out) {
    if (const json* v = Find(key)) {
      if (v->is_number_unsigned())
        out = v->get<uint64_t>();
      else
        Fail(key, "must be a whole number, 0 or more");
    }
  }
  // Only the JSON literals count; 1 and "true" are refused.
  void Bool(std::string_view key, bool& out) {
    if (const json* v = Find(key)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        Fail(key, "must be true or false");
    }
  }
  // get_ref throws on a value of another type, so the type test has to come first.
  void Text(std::string_view key, std::string& out) {
    if (const json* v = Find(key)) {
      if (v->is_string() && !v->get_ref<const std::string&>().empty())
        out = v->get<std::string>();
      else
        Fail(key, "must be a text that is not empty");
    }
  }
  // The report names the field and the rule but never the value, which keeps the key out of the
  // log.
  void AppKey(std::string_view key, std::string& out) {
    if (const json* v = Find(key)) {
      const bool ok = v->is_string() && v->get_ref<const std::string&>().size() == 9 &&
                      IsLowerHex(v->get_ref<const std::string&>());
      if (ok)
        out = v->get<std::string>();
      else
        Fail(key, "must be 9 lowercase hexadecimal characters");
    }
  }
  template <class E, size_t N>
  void Enum(std::string_view key, E& out, const std::array<std::pair<std::string_view, E>, N>& names) {
    // Names must match exactly, including case. Anything else, such as "Finished" for "finished",
    // falls through to an error that lists the accepted names.
    if (const json* v = Find(key)) {
      if (v->is_string())
        for (const auto& [name, value] : names)
          if (v->get_ref<const std::string&>() == name) {
            out = value;
            return;
          }
      std::string list;
      for (const auto& [name, value] : names) list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", name);
      Fail(key, fmt::format("must be one of {}", list));
    }
  }
  // "throws": {"callName": true, ...}
  void Throws(ThrowSwitches& out, std::span<const std::string_view> calls) {
    // A call set to true is added to out; false or a missing name adds nothing and removes
    // nothing. A name outside calls is warned about when s is destroyed, with a path such as
    // "ads.throws.name".
    Section s = Sub("throws");
    if (!s.m_Object) return;
    for (const std::string_view call : calls) {
      bool on = false;
      s.Bool(call, on);
      if (on) out.emplace(call);
    }
  }

 private:
  // Marks the key as known before looking it up, so a field with a bad value is not reported a
  // second time as unknown. The pointer returned points into the document.
  const json* Find(std::string_view key) {
    m_Known.emplace(key);
    if (!m_Object) return nullptr;
    const auto it = m_Object->find(key);
    return it == m_Object->end() ? nullptr : &*it;
  }
  // At the top level the key stands alone, as in "seed"; deeper down the parts are joined, as in
  // "ads.banner.fillRate".
  std::string FieldPath(std::string_view key) const {
    return m_Path.empty() ? std::string(key) : fmt::format("{}.{}", m_Path, key);
  }
  // A wait longer than this would hold a screen for good (a video that never ends).
  double CutSeconds(std::string_view key, double seconds) const {
    // Negative values pass unchanged, which keeps the "never" of SecondsOrNever() intact.
    if (seconds <= kMaxKitSeconds) return seconds;
    Log::Warning(fmt::format("Kits settings \"{}\": field \"{}\" is above {} seconds; cut to {}", m_File,
                             FieldPath(key), kMaxKitSeconds, kMaxKitSeconds));
    return kMaxKitSeconds;
  }
  // Does not touch the output value: the caller simply skips the assignment, and so the default
  // stays.
  void Fail(std::string_view key, std::string_view problem) const {
    Log::Error(fmt::format("Kits settings \"{}\": field \"{}\" {}; using the default", m_File, FieldPath(key),
                           problem));
    m_Problems.push_back(fmt::format("{}: field \"{}\" {}", m_File, FieldPath(key), problem));
  }

  std::string_view m_File;
  const json* m_Object;
  std::string m_Path;
  std::set<std::string, std::less<>> m_Known;
  std::vector<std::string>& m_Problems;
};

// Used in both directions: Enum() reads the file's word through it and RewardedVideoResultName()
// looks the word up again.
constexpr std::array<std::pair<std::string_view, RewardedVideoResult>, 3> kResultNames = {{
    {"finished", RewardedVideoResult::Finished},
    {"skipped", RewardedVideoResult::Skipped},
    {"failed", RewardedVideoResult::Failed},
}};
// Spellings for the settings file only. DependencyStatusName() has its own capitalised words, so a
// new status has to be added in both places.
constexpr std::array<std::pair<std::string_view, DependencyStatus>, 5> kStatusNames = {{
    {"available", DependencyStatus::Available},
    {"missing", DependencyStatus::Missing},
    {"updateRequired", DependencyStatus::UpdateRequired},
    {"disabled", DependencyStatus::Disabled},
    {"other", DependencyStatus::Other},
}};

// Each inner block ends the life of its Section, so warnings about unknown fields in "banner"
// appear before "interstitial" is read.
void ReadAds(Section& s, AdsSettings& ads) {
  s.AppKey("appKey", ads.appKey);
  s.Text("mediationName", ads.mediationName);
  s.Seconds("initDelaySeconds", ads.initDelaySeconds);
  s.Bool("initSucceeds", ads.initSucceeds);
  {
    Section b = s.Sub("banner");
    b.Seconds("loadSeconds", ads.banner.loadSeconds);
    b.Rate("fillRate", ads.banner.fillRate);
    b.SecondsOrNever("autoClickSeconds", ads.banner.autoClickSeconds);
  }
  {
    Section i = s.Sub("interstitial");
    i.Seconds("loadSeconds", ads.interstitial.loadSeconds);
    i.Rate("fillRate", ads.interstitial.fillRate);
    i.Seconds("durationSeconds", ads.interstitial.durationSeconds);
  }
  {
    Section r = s.Sub("rewarded");
    r.Seconds("loadSeconds", ads.rewarded.loadSeconds);
    r.Rate("fillRate", ads.rewarded.fillRate);
    r.Seconds("durationSeconds", ads.rewarded.durationSeconds);
    r.Enum("result", ads.rewarded.result, kResultNames);
  }
  {
    Section i = s.Sub("impression");
    i.Text("adNetwork", ads.impression.adNetwork);
    i.Text("instanceName", ads.impression.instanceName);
    i.OptionalAmount("revenue", ads.impression.revenue);
    i.Text("precision", ads.impression.precision);
  }
  s.Throws(ads.throws, kAdsCalls);
}

void ReadAll(std::string_view file, const json& root, KitsSettings& out) {
  // Destroyed last, so warnings about unknown top-level fields follow those of the sections.
  Section top(file, &root, "", out.problems);
  top.Unsigned("seed", out.seed);
  {
    Section s = top.Sub("ads");
    ReadAds(s, out.ads);
  }
  {
    Section s = top.Sub("publisherAnalytics");
    s.Bool("up", out.publisherAnalytics.up);
    s.Text("userId", out.publisherAnalytics.userId);
    s.Throws(out.publisherAnalytics.throws, kPublisherCalls);
  }
  {
    Section s = top.Sub("mobileAnalytics");
    s.Enum("dependencies", out.mobileAnalytics.dependencies, kStatusNames);
    s.Seconds("checkSeconds", out.mobileAnalytics.checkSeconds);
    s.Bool("collectionEnabled", out.mobileAnalytics.collectionEnabled);
    s.Throws(out.mobileAnalytics.throws, kMobileCalls);
  }
  {
    Section s = top.Sub("crashReporter");
    s.Throws(out.crashReporter.throws, kCrashCalls);
  }
  {
    Section s = top.Sub("socialAppEvents");
    s.Bool("initSucceeds", out.socialAppEvents.initSucceeds);
    s.Seconds("initDelaySeconds", out.socialAppEvents.initDelaySeconds);
    s.Unsigned("initFailures", out.socialAppEvents.initFailures);
    s.Throws(out.socialAppEvents.throws, kSocialCalls);
  }
  {
    Section s = top.Sub("attribution");
    s.Throws(out.attribution.throws, kAttributionCalls);
  }
}

}  // namespace

// A value outside the table gives "unknown", which Enum() would not accept back.
std::string_view RewardedVideoResultName(RewardedVideoResult result) {
  for (const auto& [name, value] : kResultNames)
    if (value == result) return name;
  return "unknown";
}

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::Missing:
      return "Missing";
    case DependencyStatus::UpdateRequired:
      return "UpdateRequired";
    case DependencyStatus::Disabled:
      return "Disabled";
    case DependencyStatus::Other:
      return "Other";
  }
  return "Other";
}

KitsSettings KitsSettings::Parse(std::string_view text, std::string_view fileName) {
  // Holds the defaults from the start, so each early return below gives a complete set of settings
  // plus one entry in problems.
  KitsSettings out;
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    // Only the position: the parser's own message quotes the text it read,
    // which may be the mediation key.
    Log::Error(fmt::format("Kits settings \"{}\": not valid JSON (at byte {}); using the defaults", fileName,
                           e.byte));
    out.problems.push_back(fmt::format("{}: not valid JSON (at byte {})", fileName, e.byte));
    return out;
  } catch (const json::exception&) {
    // A number too large for a double throws out_of_range rather than parse_error.
    Log::Error(fmt::format("Kits settings \"{}\": not valid JSON (a number is out of range); using the defaults",
                           fileName));
    out.problems.push_back(fmt::format("{}: not valid JSON (a number is out of range)", fileName));
    return out;
  }
  // Valid JSON such as [] or 5 still has no fields to read, and Section needs an object to look
  // keys up in.
  if (!root.is_object()) {
    Log::Error(
        fmt::format("Kits settings \"{}\": the top level must be an object; using the defaults", fileName));
    out.problems.push_back(fmt::format("{}: the top level must be an object", fileName));
    return out;
  }
  ReadAll(fileName, root, out);
  return out;
}

KitsSettings KitsSettings::Load(const std::filesystem::path& file) {
  // Binary mode leaves the bytes as they are in the file, so the byte position in a syntax error
  // matches it.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::error_code ec;
    // A missing file is an ordinary case: it gives a warning and no entry in problems. A file that
    // exists but cannot be opened is an error and does get one. The error_code overload keeps
    // exists() from throwing.
    if (!std::filesystem::exists(file, ec))
      Log::Warning(fmt::format("Kits settings \"{}\" not found; using the defaults", file.string()));
    else
      Log::Error(fmt::format("Kits settings \"{}\" cannot be read; using the defaults", file.string()));
    KitsSettings out;
    if (std::filesystem::exists(file, ec)) out.problems.push_back(file.string() + ": cannot be read");
    return out;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

// The spans returned here and below view constant arrays that live as long as the program, so
// callers may keep them.
std::span<const std::string_view> AdsKitCalls() { return kAdsCalls; }
std::span<const std::string_view> PublisherAnalyticsCalls() { return kPublisherCalls; }
std::span<const std::string_view> MobileAnalyticsCalls() { return kMobileCalls; }
std::span<const std::string_view> CrashReporterCalls() { return kCrashCalls; }
std::span<const std::string_view> SocialAppEventsCalls() { return kSocialCalls; }
std::span<const std::string_view> AttributionCalls() { return kAttributionCalls; }

}  // namespace platform
