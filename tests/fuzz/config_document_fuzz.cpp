// The whole configuration read over a random document. Input that is a
// document is used as it is; other input becomes one "key value" per line,
// the first byte choosing the key, so values reach every parser.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/config.h"
#include "platform/base/log.h"
#include "platform/base/main_thread.h"
#include "platform/kits/remote_config.h"

namespace {

constexpr std::string_view kKeys[] = {
    "levelConfig",
    "newUnlockRandom",
    "v1.5_bonusLevelStarts",
    "watchAndRewardCoinMultiplier",
    "interstitialStart",
    "v1.5_bonusLevelInterval",
    "interstitialInterval",
    "bannerActive",
    "initialMoney",
    "transactionEventInterval",
    "rateUsLevels",
    "shopLandingLevels",
    "endInterstitialActive",
    "getButtonDelay",
    "v1.4_useCollectableMoney",
    "v1.4_isNextCarStronger",
    "v1.4_useMeshDeformation",
    "v1.4_useRepairSystem",
    "v1.4_useCarProgress",
    "v1.4_useHealthBar",
    "v1.4_coinReward",
    "v1.4_levelBaseReward",
    "shopInventoryData",
    "chestItemSet",
    "shopPriceMultiplier",
    "shopRewardedMultiplier",
    "shopLandingDelay",
    "shopLandingSet",
    "giftBoxFrequency",
    "giftBoxStart",
    "v1.interAfterBonusLevel",
    "skipLevelButtonDelay",
};

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "config_document_fuzz: %s\n", what);
  std::abort();
}

std::string DocumentFrom(const std::string& text) {
  std::string error;
  if (platform::RemoteConfigKit::ParseDocument(text, error)) return text;
  nlohmann::json doc = nlohmann::json::object();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    if (!line.empty()) {
      const auto key = kKeys[static_cast<unsigned char>(line[0]) % std::size(kKeys)];
      // Values are texts; invalid UTF-8 would make the JSON writer throw.
      std::string value;
      for (const char c : line.substr(1)) value.push_back(static_cast<unsigned char>(c) < 0x80 ? c : '?');
      doc[std::string(key)] = value;
    }
    start = end + 1;
  }
  return doc.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using core::Config;
  const std::string document = DocumentFrom(std::string(reinterpret_cast<const char*>(data), size));
  const platform::LogCapture log;
  platform::ClearMainThreadQueue();
  platform::RemoteConfigKit kit;
  const platform::RemoteConfigKit::ScopedCurrent current(kit);
  Config::ResetForTests();
  Config& config = Config::Instance();
  int announced = 0;
  const core::Subscription sub = config.OnRemoteConfigInited().Add([&] { ++announced; });

  // Twice: the second read starts from the values of the first.
  for (int read = 1; read <= 2; ++read) {
    kit.LoadFromText(document, "fuzz");
    platform::DrainMainThreadQueue();
    Require(announced == read, "a read was not announced");
  }
  // Values are echoed in parse messages, so look at the start of error lines.
  bool failed = false;
  for (const auto& line : log.Lines())
    failed |= line.level == platform::LogLevel::Error &&
              line.text.rfind("Config ReadConfigValues General with exception: ", 0) == 0;
  Require(config.RemoteConfigInited() != failed, "the inited flag disagrees with the read's outcome");

  // Every getter answers, and the built defaults stay put.
  const auto level = config.GetLevelData();
  Require(level != nullptr && config.GetLevelData() == level, "level data is not kept");
  (void)level->LevelOrderOrEmpty().size();
  Require(config.GetRateUsLevels() != nullptr, "no rate-us levels");
  Require(config.GetShopLandingLevels() != nullptr, "no shop landing levels");
  Require(config.GetShopLandingSet() != nullptr, "no shop landing set");
  Require(config.GetShopPriceMultiplier() >= 0 && config.GetShopRewardedMultiplier() >= 0,
          "negative multiplier");
  Require(config.GetIntersititialLevelStart() >= 0 && config.GetGiftBoxFrequency() >= 0, "negative number");
  (void)config.GetBonusLevelStarts();
  (void)config.GetShopInventoryData();
  (void)config.GetChestItemSet();
  Config::ResetForTests();
  platform::ClearMainThreadQueue();
  return 0;
}
