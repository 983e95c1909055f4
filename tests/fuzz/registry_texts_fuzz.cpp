// The player's stored lists and dents are texts anyone can edit in the save
// file: the readers must take any bytes, and what they read must save back
// and load again unchanged.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/registry.h"
#include "core/registry_text.h"
#include "platform/store/store.h"

namespace {

namespace text = core::registry_text;

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "registry_texts_fuzz: %s\n", what);
  std::abort();
}

// Each round trip starts from the parsed value and not from the input text, because a reader may
// drop parts of arbitrary text and the formatter cannot bring those back.
void CheckPureReaders(const std::string& names, const std::string& adWatch, const std::string& blend) {
  const auto list = text::ParseNameList(names);
  for (const auto& name : list)
    Require(!name.empty() && name.find(';') == std::string::npos, "bad list piece");
  Require(text::ParseNameList(text::FormatNameList(list)) == list, "name list round trip");

  const auto entries = text::ParseAdWatch(adWatch);
  for (size_t i = 0; i < entries.size(); ++i) {
    Require(entries[i].first.find_first_of(":;") == std::string::npos, "bad ad-watch name");
    // Compares each name with the ones before it, which covers every pair. The registry lookup
    // below relies on this: with a name listed twice, one lookup could not match two different
    // counts.
    for (size_t j = 0; j < i; ++j) Require(entries[i].first != entries[j].first, "ad-watch name twice");
  }
  Require(text::ParseAdWatch(text::FormatAdWatch(entries)) == entries, "ad-watch round trip");

  const auto weights = text::ParseBlend(blend);
  Require(text::ParseBlend(text::FormatBlend(weights)) == weights, "blend round trip");
}

// Runs the same texts through the registry on a store of its own. The store is declared before the
// scope that makes it current, so it is destroyed after that scope has ended.
void CheckRegistry(const std::string& names, const std::string& adWatch, const std::string& blend) {
  platform::Store store;
  platform::Store::ScopedCurrent current(store);
  store.SetString(core::Registry::OwnedAccessoriesKey, names);
  // The ad-watch and blend texts are reused for name lists here, so the list readers also meet
  // text written for another format.
  store.SetString(core::Registry::EquippedAccessoriesKey, adWatch);
  store.SetString(core::Registry::LoseItAccessoriesKey, blend);
  store.SetString(core::Registry::AdWatchAccessoriesKey, adWatch);
  store.SetString(std::string(core::Registry::CarBlendShapeKey) + "car", blend);
  store.SetInt(std::string(core::Registry::CurrentHealthKey) + "car", 50);
  // Comes after the texts are stored, so the registry starts afresh with them already in place.
  core::Registry::ResetForTests();
  core::Registry::SetRepairSystemSource([] { return true; });

  const std::vector<std::string> owned = core::Registry::OwnedAccessories();
  const auto entries = text::ParseAdWatch(adWatch);
  for (const auto& [name, count] : entries)
    Require(core::Registry::GetAdWatch(name) == count, "ad-watch lookup");
  const auto weights = core::Registry::GetCarBlendShape("car");
  core::Registry::AdjustDeformation("car");
  const auto relieved = core::Registry::GetCarBlendShape("car");
  for (size_t i = 0; i < weights.size(); ++i) {
    // 60 % rounded keeps the sign and never grows.
    const int64_t w = weights[i];
    const int64_t r = relieved[i];
    // Relief must move a weight towards zero without crossing it: 5 becomes 3, within 0 to 5, and
    // -5 becomes -3, within -5 to 0. A weight of 0 has to stay 0.
    Require(w >= 0 ? (r >= 0 && r <= w) : (r <= 0 && r >= w), "relief grew a dent");
  }
  core::Registry::Save();

  // A new process reads back what was saved.
  store.Reopen();
  // Without this reset the checks below could be answered from values still in memory and would
  // prove nothing about the saved text.
  core::Registry::ResetForTests();
  Require(core::Registry::OwnedAccessories() == owned, "owned list changed across a restart");
  for (const auto& [name, count] : entries)
    Require(core::Registry::GetAdWatch(name) == count, "ad-watch lost");
  // Leaves no registry state behind for the next input, which runs in the same process with a new
  // store.
  core::Registry::ResetForTests();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // The string ends after 256 characters or at a backslash followed by a different character, so
  // an input can choose where the names stop and the ad-watch text begins. The blend text takes
  // all that remains.
  const std::string names = input.ConsumeRandomLengthString(256);
  const std::string adWatch = input.ConsumeRandomLengthString(256);
  const std::string blend = input.ConsumeRemainingBytesAsString();
  CheckPureReaders(names, adWatch, blend);
  CheckRegistry(names, adWatch, blend);
  return 0;
}
