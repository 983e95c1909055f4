// Level-filter expressions on arbitrary text: the two parsers on the whole
// input, and a model whose six texts are the input's first six lines.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "core/level_filter_config.h"
#include "platform/base/log.h"

namespace {

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "level_filter_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using core::LevelFilterConfig;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const platform::LogCapture log;

  if (const auto levels = LevelFilterConfig::ParseLevel(text)) {
    // The reference points into the object held by levels, so it is valid only inside this block.
    const auto& list = levels->Data();
    Require(!list.empty(), "an accepted level list is empty");
    Require(std::set<int>(list.begin(), list.end()).size() == list.size(), "a level list repeats a number");
    // The logic type hangs on the last character of the text, while the comparison of a condition
    // below hangs on the first.
    Require(levels->LogicType() == LevelFilterConfig::GetLogicType(text.back()), "wrong logic type");
  }
  if (const auto count = LevelFilterConfig::ParseEqualityInt(text)) {
    // Checked before the comparison type, so front() has a character to read.
    Require(text.size() >= 3, "a short condition was accepted");
    Require(count->EqualityType() == LevelFilterConfig::GetEqualityType(text.front()), "wrong comparison");
  }

  std::string lines[6];
  size_t line = 0;
  for (const char c : text) {
    if (c == '\n') {
      // The sixth newline ends the split, which keeps line from indexing past lines[5]; whatever
      // follows is dropped. The text "a\n\nb" fills the first three entries with "a", an empty
      // text and "b", and the other three stay empty.
      if (++line == 6) break;
    } else {
      lines[line].push_back(c);
    }
  }
  core::LevelFilterModel model;
  model.SetLevelData(lines[0]);
  model.SetTrampolineCountData(lines[1]);
  model.SetPassCountData(lines[2]);
  model.SetMovingEnemyCountData(lines[3]);
  model.SetCoinCountData(lines[4]);
  model.SetKeyCountData(lines[5]);
  LevelFilterConfig filters;
  filters.InitConfig(&model);
  // A level text that was refused may leave no entry, so null passes; only a stored list has to
  // hold something.
  if (const auto levels = filters.GetValue<std::vector<int>>(core::LevelFilterKey::Level))
    Require(!levels->Data().empty(), "an empty level list was stored");
  return 0;
}
