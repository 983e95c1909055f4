// Every parse operation of the remote configuration on arbitrary text: none
// may crash, hang or throw anything but the read-ending error, and each
// result keeps its shape.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "core/config.h"
#include "core/config_text.h"
#include "platform/base/log.h"

namespace {

// Aborts instead of returning an error, because libFuzzer records an input as failing when the
// process dies.
void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "config_parsers_fuzz: %s\n", what);
  std::abort();
}

// A set drops duplicates, so the sizes differ as soon as one number repeats: 3, 5, 3 gives 2
// against 3. An empty list counts as unique.
bool Unique(const std::vector<int>& list) {
  return std::set<int>(list.begin(), list.end()).size() == list.size();
}

// A normal return passes as well as a ConfigReadError; the wrapper swallows that error, so checks
// placed after the call still run.
template <class Parse>
void ExpectOnlyReadError(Parse parse) {
  try {
    parse();
  } catch (const core::ConfigReadError&) {
  } catch (...) {
    Require(false, "an error other than ConfigReadError escaped");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using core::Config;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const platform::LogCapture log;

  if (const auto order = Config::ParseLevel(text)) {
    Require(Unique(*order), "ParseLevel repeated a number");
    // The list may hold more numbers than the text has characters, but by no more than
    // kMaxLevelListSpan, so a short text cannot ask for unlimited memory.
    Require(order->size() <= text.size() + size_t(core::kMaxLevelListSpan), "ParseLevel outgrew its bound");
  }
  Require(Config::ParseLevel(std::nullopt) != nullptr, "a missing level text gave none");
  if (const auto starts = Config::ParseOthers(text)) {
    for (const auto& [name, level] : *starts)
      Require(name.find('-') == std::string::npos, "a class name holds '-'");
  }
  // Both parsers owe the same order. The search looks for a neighbouring pair whose left number is
  // greater or equal, so 3, 4, 9 passes while 4, 4 and 5, 4 abort.
  for (const auto& list : {Config::ParseRateusLevels(text), Config::ParseShopLandingLevels(text)}) {
    if (list)
      Require(std::adjacent_find(list->begin(), list->end(), std::greater_equal<int>()) == list->end(),
              "a sorted level list is not strictly ascending");
  }
  if (const auto table = Config::ParseShopData(text)) {
    for (const auto& [name, values] : *table)
      Require(values.size() == 2, "a shop entry is not [price, videos]");
  }
  const auto items = Config::ParseItemSet(text);
  // Holds in both directions: "-1" must give null, and any other text, even an empty one, must
  // give a set.
  Require((items == nullptr) == (text == "-1"), "only \"-1\" gives no item set");
  if (items)
    Require(std::set<std::string>(items->begin(), items->end()).size() == items->size(), "repeated item");
  const std::string compact = Config::RemoveWhitespace(text);
  Require(std::none_of(compact.begin(), compact.end(), core::IsWhitespace), "whitespace survived");
  if (const auto time = Config::ParseTime(text)) {
    Require(time->Month >= 1 && time->Month <= 12 && time->Day >= 1 && time->Day <= 31 && time->Hour <= 23 &&
                time->Minute <= 59,
            "ParseTime accepted an impossible time");
  }
  (void)Config::TryParseNumber(text);

  ExpectOnlyReadError([&] { (void)Config::ParseLevelConfig(text); });
  ExpectOnlyReadError([&] { (void)Config::ParseUnlockRandom(text); });
  std::shared_ptr<core::LevelList> starts;
  ExpectOnlyReadError([&] { Config::ParseBonusLevelStarts(text, starts); });
  // The pointer starts null and the wrapper hides a read error, so this holds for refused text
  // only if the parser fills its out parameter before it throws.
  Require(starts != nullptr, "bonus starts were not stored before parsing");
  return 0;
}
