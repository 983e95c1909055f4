// Data files can be edited by hand or cut short: each reader must take any
// bytes and either accept them or say what is wrong, naming the file. The
// first byte picks the reader (level, car, shop catalogue, kits settings),
// the rest is the file's text.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gameplay/car_template.h"
#include "gameplay/level_template.h"
#include "platform/kits/settings.h"
#include "platform/base/log.h"
#include "platform/base/resources.h"
#include "support/temp_dir.h"
#include "ui/shop_inventory.h"

namespace {

namespace fs = std::filesystem;

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "data_files_fuzz: %s\n", what);
  std::abort();
}


// Accepted, or refused with an error that starts with the file.
template <class T>
void RequireNamed(const T& read, const std::string& error, const std::string& file) {
  if (read) return;
  Require(error.rfind(file + ": ", 0) == 0, "an error does not start with the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const testsupport::TempDir folder;
  const std::string file = (folder.Path() / "data.json").string();
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const platform::LogCapture log;

  if (data[0] % 4 == 3) {
    platform::KitsSettings::Parse(text, file);
    for (const auto& line : log.Lines())
      Require(line.level != platform::LogLevel::Error || line.text.find(file) != std::string::npos,
              "a kits settings error does not name the file");
    return 0;
  }

  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  std::string error;
  const auto doc = platform::Resources::LoadJsonFile(file, error);
  RequireNamed(doc, error, file);
  if (!doc) return 0;
  switch (data[0] % 4) {
    case 0:
      RequireNamed(gameplay::LevelTemplate::FromJson(*doc, file, error), error, file);
      break;
    case 1:
      RequireNamed(gameplay::CarTemplate::FromJson(*doc, file, error), error, file);
      break;
    default:
      RequireNamed(ui::ShopInventory::FromJson(*doc, file, error), error, file);
      break;
  }
  return 0;
}
