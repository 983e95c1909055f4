#pragma once
// The level catalogue: how many level files each folder ships
// (data/LevelInfo.json). Template paths are "{folder}/Level{n:000}", n from 1.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gameplay {

struct LevelInfo {
  static constexpr const char* kResourcePath = "LevelInfo";
  static constexpr const char* kNormalFolder = "Levels";
  static constexpr const char* kVipFolder = "Vip_Levels";
  static constexpr const char* kTruckFolder = "Truck_Levels";

  int LevelCount = 0;
  int VipLevelCount = 0;
  int TruckLevelCount = 0;
  // When the catalogue was last written, seconds since 1970; for people
  // reading the file (shown as a date by the tools), not read by the game.
  uint64_t LastUpdated = 0;

  // "Levels/Level001": at least three digits.
  static std::string TemplatePath(const std::string& folder, int number);
  // Reads the catalogue; on failure returns none and sets error naming the
  // file and the field.
  static std::optional<LevelInfo> Load(std::string& error, const std::string& resourcePath = kResourcePath);
};

// Checks at start-up that the catalogue matches the shipped files: every
// counted level exists and is valid, no level file lies beyond the counts, the
// normal folder is not empty, every shipped car is valid and the bonus cars
// exist. Returns one message per problem; empty when all is well.
std::vector<std::string> ValidateLevelCatalogue(const std::string& resourcePath = LevelInfo::kResourcePath);

}  // namespace gameplay
