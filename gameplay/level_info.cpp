/*
 * Reads the level catalogue and compares its three counts with the files on disk. Load turns the
 * JSON into counts, and bad fields end up in the reader's error. ValidateLevelCatalogue starts
 * from Load and stops if that fails; otherwise it runs CheckFolder on each level folder, which
 * goes from the counts to the files and then back from the files to the counts. The car files come
 * last. Problems are gathered in one list, so a bad level does not hide the next.
 */
#include "gameplay/level_info.h"

#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>

#include "gameplay/car_template.h"
#include "gameplay/level_template.h"
#include "platform/base/json_read.h"
#include "platform/base/resources.h"

namespace gameplay {

namespace {
// "Level001": at least three digits.
std::string LevelName(int number) {
  // The longest int takes 11 characters, so with "Level" and the terminator at most 17 of the 24
  // are used. 7 gives Level007 and 1234 gives Level1234.
  char name[24];
  std::snprintf(name, sizeof name, "Level%03d", number);
  return name;
}
}  // namespace

std::string LevelInfo::TemplatePath(const std::string& folder, int number) {
  return folder + "/" + LevelName(number);
}

std::optional<LevelInfo> LevelInfo::Load(std::string& error, const std::string& resourcePath) {
  const auto doc = platform::Resources::LoadJson(resourcePath, error);
  if (!doc) return std::nullopt;
  platform::JsonReader r(*doc, platform::Resources::FilePath(resourcePath));
  r.OnlyFields({"LevelCount", "VipLevelCount", "TruckLevelCount", "LastUpdated"});
  LevelInfo info;
  info.LevelCount = r.IntIn("LevelCount", 1, 9999, 0);
  info.VipLevelCount = r.IntIn("VipLevelCount", 0, 9999, 0);
  info.TruckLevelCount = r.IntIn("TruckLevelCount", 0, 9999, 0);
  if (r.Has("LastUpdated")) {
    const auto& v = r.Node()["LastUpdated"];
    // Numbers such as 12.5 or -1 are refused; the sign is tested before the conversion, since a
    // negative value would wrap to a huge uint64_t.
    if (v.is_number_unsigned() || (v.is_number_integer() && v.get<int64_t>() >= 0))
      info.LastUpdated = v.get<uint64_t>();
    else
      r.Fail("LastUpdated", "expected a whole number of seconds, not below 0");
  }
  if (!r.Ok()) {
    error = r.Error();
    return std::nullopt;
  }
  return info;
}

namespace {

// Level files of a folder by number, including any the catalogue does not count.
std::set<int> ShippedNumbers(const std::string& folder) {
  // A folder that cannot be opened sets ec and yields an empty range, so the result is then an
  // empty set.
  std::set<int> numbers;
  // At most nine digits, so the std::stoi below stays within the range of int.
  static const std::regex pattern(R"(Level(\d{3,9})\.json)");
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(platform::Resources::DataRoot()) / folder;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    std::smatch m;
    if (!std::regex_match(name, m, pattern)) continue;
    // Only names the catalogue could produce ("Level001", not "Level01").
    const int n = std::stoi(m[1]);
    // Writing the number back and comparing drops extra zeros: Level0001.json parses to 1, but
    // LevelName(1) is Level001, so it is left out. The 5 is the length of ".json".
    if (name.compare(0, name.size() - 5, LevelName(n)) == 0) numbers.insert(n);
  }
  return numbers;
}

void CheckFolder(const std::string& folder, int count, std::vector<std::string>& errors) {
  for (int n = 1; n <= count; ++n) {
    const std::string path = LevelInfo::TemplatePath(folder, n);
    if (!platform::Resources::Exists(path)) {
      // A missing file is reported once here and not loaded, which could add a second message.
      errors.push_back(platform::Resources::FilePath(path) + ": counted in the catalogue but missing");
      continue;
    }
    std::string error;
    if (!LevelTemplate::Load(path, error)) errors.push_back(error);
  }
  for (int n : ShippedNumbers(folder))
    if (n < 1 || n > count)
      errors.push_back(platform::Resources::FilePath(LevelInfo::TemplatePath(folder, n)) +
                       ": shipped but beyond the catalogue's count of " + std::to_string(count));
}

}  // namespace

std::vector<std::string> ValidateLevelCatalogue(const std::string& resourcePath) {
  std::vector<std::string> errors;
  std::string error;
  const auto info = LevelInfo::Load(error, resourcePath);
  if (!info) return {error};
  CheckFolder(LevelInfo::kNormalFolder, info->LevelCount, errors);
  CheckFolder(LevelInfo::kVipFolder, info->VipLevelCount, errors);
  CheckFolder(LevelInfo::kTruckFolder, info->TruckLevelCount, errors);

  std::error_code ec;
  const std::filesystem::path cars = std::filesystem::path(platform::Resources::DataRoot()) / "cars";
  for (const auto& entry : std::filesystem::directory_iterator(cars, ec)) {
    if (entry.path().extension() != ".json") continue;
    // The file's stem is the car id, so Limo.json is loaded as Limo.
    if (!CarTemplate::Load(entry.path().stem().string(), error)) errors.push_back(error);
  }
  // The bonus levels drive these two whatever the player has equipped.
  if (info->VipLevelCount > 0 && !platform::Resources::Exists(CarTemplate::ResourcePath("Limo")))
    errors.push_back(platform::Resources::FilePath(CarTemplate::ResourcePath("Limo")) +
                     ": the VIP levels need this car");
  if (info->TruckLevelCount > 0 && !platform::Resources::Exists(CarTemplate::ResourcePath("Truck")))
    errors.push_back(platform::Resources::FilePath(CarTemplate::ResourcePath("Truck")) +
                     ": the truck levels need this car");
  return errors;
}

}  // namespace gameplay
