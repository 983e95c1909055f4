// The save path is the player's (--save, or the data home): whatever lies
// there (a folder, a file where a folder should be, a link, nothing), the store
// must open, take values and save without throwing, and a store that says it
// persists must give back what it saved.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/log.h"
#include "platform/store/store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "save_path_fuzz: %s\n", what);
  std::abort();
}

// A few names, so that the operations meet each other's results.
const char* const kNames[] = {"save.json", "a", "a/save.json", "a/b", "a/b/save.json", "save.json.tmp", "b"};
constexpr size_t kNameCount = sizeof kNames / sizeof kNames[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const testsupport::TempDir folder;
  std::error_code ec;
  // Every byte but the last is one operation on the folder; the last picks the save path.
  for (size_t i = 0; i + 1 < size && i < 16; ++i) {
    const fs::path target = folder.Path() / kNames[(data[i] >> 2) % kNameCount];
    switch (data[i] & 3) {
      case 0:
        fs::create_directories(target, ec);
        break;
      case 1:
        if (fs::is_directory(target.parent_path(), ec)) testsupport::WriteText(target, "{\"version\":1}");
        break;
      case 2:
        fs::create_symlink(folder.Path() / kNames[(data[i] >> 5) % kNameCount], target, ec);
        break;
      default:
        fs::remove_all(target, ec);
        break;
    }
  }
  const fs::path file = folder.Path() / kNames[data[size - 1] % kNameCount];
  platform::LogCapture log;
  bool persists = false;
  {
    platform::Store store(file);
    persists = store.Persists();
    if (!persists)
      Require(log.Count(platform::LogLevel::Error) == 1, "an unusable path without exactly one line");
    store.SetInt("fuzz", 7);
    const bool saved = store.Save();
    Require(saved || persists, "a memory-only store failed to save");
    persists = persists && saved;
    Require(store.GetInt("fuzz") == 7, "a value was lost in memory");
  }
  if (persists) Require(platform::Store(file).GetInt("fuzz") == 7, "a saved value was lost");
  return 0;
}
