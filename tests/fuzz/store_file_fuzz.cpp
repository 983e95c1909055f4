// A save file may be cut short by a full disk or edited by hand: loading any
// bytes must either read them or set the file aside, never crash and never
// lose the bytes.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/log.h"
#include "platform/store/store.h"
#include "platform/store/file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "store_file_fuzz: %s\n", what);
  std::abort();
}



}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const testsupport::TempDir folder;
  const fs::path file = folder.Path() / "save.json";
  const fs::path backup = folder.Path() / "save.json.corrupt-1";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  platform::Store::Values parsed;
  std::string problem;
  const bool readable = platform::store_file::Parse(bytes, parsed, problem);
  if (readable) {
    // What was read writes back and reads again as the same values.
    platform::Store::Values again;
    Require(platform::store_file::Parse(platform::store_file::Format(parsed), again, problem),
            "own text rejected");
    Require(again == parsed, "format round trip changed the values");
  } else {
    Require(!problem.empty(), "rejected without a reason");
  }

  {
    platform::LogCapture log;
    platform::Store store(file);
    const size_t errors = log.Count(platform::LogLevel::Error);
    if (readable) {
      Require(errors == 0 && fs::exists(file) && !fs::exists(backup), "a readable file was set aside");
    } else {
      Require(errors == 1 && log.Lines().size() == 1, "expected exactly one error line");
      Require(!fs::exists(file) && testsupport::ReadText(backup) == bytes, "the unreadable bytes were not kept");
    }
    store.SetInt("fuzz", 1);
    Require(store.Save(), "save failed");
  }
  Require(platform::Store(file).GetInt("fuzz") == 1, "saved value lost");

  std::error_code ec;
  fs::remove(file, ec);
  fs::remove(backup, ec);
  return 0;
}
