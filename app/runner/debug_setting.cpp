/*
 * Splits a NAME=VALUE text into a setting, then finds the debug option of that name and presses or
 * sets it. Parsing checks the form only. Whether the option exists and accepts the value is found
 * out on applying, so the options must be registered by then.
 */
#include "app/runner/debug_setting.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/debug/options.h"

namespace app {

namespace {
// The casts matter: isspace and tolower are undefined for negative values, which bytes above 127
// have where char is signed.
std::string Key(const std::string& name) {
  std::string key;
  for (const char ch : name)
    if (!std::isspace(static_cast<unsigned char>(ch)))
      key += char(std::tolower(static_cast<unsigned char>(ch)));
  return key;
}

bool Number(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}
}  // namespace

bool ParseDebugSetting(const std::string& text, DebugSetting& out) {
  // The first '=' splits, so "A=B=C" gives the value "B=C"; "Level=" is refused, because a written
  // '=' needs a value after it.
  const size_t eq = text.find('=');
  out.name = text.substr(0, eq);
  out.value = eq == std::string::npos ? std::string() : text.substr(eq + 1);
  return !Key(out.name).empty() && (eq == std::string::npos || !out.value.empty());
}

bool ApplyDebugSetting(const DebugSetting& setting, std::string& error) {
  using platform::DebugOptionKind;
  const std::string key = Key(setting.name);
  // The search runs to the end: of two names with the same key, the later one wins.
  const platform::DebugOption* found = nullptr;
  for (const platform::DebugOption* o : platform::DebugOptions::Options())
    if (Key(o->name) == key) found = o;
  if (!found) {
    error = "debug: there is no option '" + setting.name + "'";
    return false;
  }
  const std::string category = found->category, name = found->name;
  if (found->kind == DebugOptionKind::Button) {
    if (!setting.value.empty()) {
      error = "debug: " + name + " is a button and takes no value";
      return false;
    }
    platform::DebugOptions::Press(category, name);
    return true;
  }
  // A number is tried first, then an exact choice name, case included; the third choice's name
  // gives 2.
  double value = 0;
  if (!Number(setting.value, value)) {
    const auto& choices = found->choices;
    const auto it = std::find(choices.begin(), choices.end(), setting.value);
    if (found->kind != DebugOptionKind::Choice || it == choices.end()) {
      error = "debug: " + name + " needs a number" +
              (found->kind == DebugOptionKind::Choice ? " or a choice's name" : "") + ", not '" +
              setting.value + "'";
      return false;
    }
    value = double(it - choices.begin());
  }
  platform::DebugOptions::SetValue(category, name, value);
  return true;
}

}  // namespace app
