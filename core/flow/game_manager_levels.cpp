// Level lists, the repetition bags and level loading of the game manager.
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "core/extensions.h"
#include "core/flow/game_manager.h"
#include "core/registry.h"
#include "gameplay/level.h"
#include "gameplay/level_template.h"
#include "platform/engine/engine.h"
#include "platform/base/log.h"
#include "services/rateus_manager.h"

namespace core {

namespace {

std::vector<std::string> FolderPaths(const char* folder, int count) {
  std::vector<std::string> paths;
  // Files are numbered from 1 but the list from 0, so level n ends up at index n - 1. A count of
  // zero or less gives an empty list.
  for (int n = 1; n <= count; ++n) paths.push_back(gameplay::LevelInfo::TemplatePath(folder, n));
  return paths;
}

}  // namespace

gameplay::Level* GameManager::CurrentLevel() const { return m_CurrentLevel.Get(); }

void GameManager::LoadLevels() {
  std::vector<std::string> normal = FolderPaths(gameplay::LevelInfo::kNormalFolder, LevelInfo.LevelCount);
  if (normal.empty()) platform::Log::Error("Level catalogue: LevelCount: no normal level to play");

  m_LevelData = Config::Instance().GetLevelData();
  // Replaced only when the configuration supplies a value; otherwise the present one stays.
  if (m_LevelData && m_LevelData->CarStarts) CarStarts = *m_LevelData->CarStarts;

  m_ActiveLevels.clear();
  if (m_LevelData) {
    // The order holds numbers from 1; those outside the folder are dropped and repeats are kept.
    // With 10 levels, the order 3, 3, 12, 0 yields the third level twice and nothing else. The
    // length test below counts what is left after this.
    for (const int n : m_LevelData->LevelOrderOrEmpty())
      if (n >= 1 && n <= int(normal.size())) m_ActiveLevels.push_back(normal[size_t(n - 1)]);
  }
  // A short remote order is a broken one: play the whole folder instead.
  if (m_ActiveLevels.size() < kMinRemoteLevelCount) m_ActiveLevels = std::move(normal);
  m_ActiveVipLevels = FolderPaths(gameplay::LevelInfo::kVipFolder, LevelInfo.VipLevelCount);
  m_ActiveTruckLevels = FolderPaths(gameplay::LevelInfo::kTruckFolder, LevelInfo.TruckLevelCount);
}

// Draws without repeats until the bag runs out, then refills it with first up to count - 1 and
// shuffles. With first 2 and count 5 the bag gets 2, 3 and 4. A return of -1 means that there is
// nothing to repeat.
int GameManager::DrawFromBag(std::vector<int>& bag, int first, int count, const char* listName) {
  if (bag.empty()) {
    if (count <= 0) {
      platform::Log::Error(fmt::format("No {} level to repeat: the level list is empty", listName));
      return -1;
    }
    if (first < 0 || first >= count) {
      platform::Log::Warning(fmt::format(
          "GameManager: m_LoopStartLevel {} lies outside the {} {} levels; every level is repeated",
          first + 1, count, listName));
      // Without this reset, a start at or past the end would leave the bag empty, and back() must
      // not be called on an empty vector.
      first = 0;
    }
    for (int i = first; i < count; ++i) bag.push_back(i);
    Extensions::Shuffle(bag);
  }
  const int drawn = bag.back();
  bag.pop_back();
  return drawn;
}

int GameManager::GetLevelIndex(int levelNumber) {
  // The number counts from 1, and anything below 1 becomes index 0. With 40 levels in play, number
  // 40 gives index 39 and number 41 draws from the bag. The 64-bit subtraction cannot overflow for
  // the smallest int.
  const int64_t i = std::max<int64_t>(int64_t(levelNumber) - 1, 0);
  const int count = int(m_ActiveLevels.size());
  if (i < count) return int(i);
  const int first = m_LoopAllLevels ? 0 : m_LoopStartLevel - 1;
  const int drawn = DrawFromBag(m_RecurringLevels, first, count, "normal");
  if (drawn >= 0) {
    // A draw takes an entry out of the bag and overwrites the stored index, so asking again for
    // the same high number usually gives another level.
    Registry::SetExtendedLevelLastIndex(drawn);
    Registry::Save();
  }
  return drawn;
}

int GameManager::GetBonusLevelIndex(int levelNumber, core::BonusLevelType bonusLevelType) {
  const bool vip = bonusLevelType == core::BonusLevelType::Vip;
  // Any type other than Vip uses the truck list and its bag; list and bag must be picked together,
  // since the bag holds indices into that list.
  const std::vector<std::string>& list = vip ? m_ActiveVipLevels : m_ActiveTruckLevels;
  std::vector<int>& bag = vip ? m_RecurringVipLevels : m_RecurringTruckLevels;
  // This number counts from 0, unlike the one in GetLevelIndex. With 5 levels in the list, 4 gives
  // index 4 and 5 already draws from the bag.
  const int i = std::max(levelNumber, 0);
  const int count = int(list.size());
  if (i < count) return i;
  const int drawn = DrawFromBag(bag, 0, count, BonusLevelTypeName(bonusLevelType));
  if (drawn >= 0) {
    Registry::SetLastBonusLevelIndex(drawn);
    Registry::Save();
  }
  return drawn;
}

std::shared_ptr<const gameplay::LevelTemplate> GameManager::ResolveTemplate(const std::string& path) {
  if (const auto it = m_LevelTemplateCache.find(path); it != m_LevelTemplateCache.end()) return it->second;
  std::string error;
  auto levelTemplate = gameplay::LevelTemplate::Load(path, error);
  if (!levelTemplate) {
    // A failed load is not cached, so the next request for the same path tries again.
    platform::Log::Error(fmt::format("Level '{}' cannot be loaded; the current level stays: {}", path, error));
    return nullptr;
  }
  m_LevelTemplateCache.emplace(path, levelTemplate);
  return levelTemplate;
}

gameplay::Level* GameManager::ReplaceLevel(const gameplay::LevelTemplate& levelTemplate, bool isRestart) {
  if (gameplay::Level* old = CurrentLevel()) Object().GetEngine().Destroy(old->Object());
  // The fields are cleared before the new level is built, so a failed build leaves no level and
  // index -1 rather than values of the destroyed one.
  m_CurrentLevel.Reset();
  m_CurrentLevelIndex = -1;
  m_CurrentLevelFromBag = false;
  platform::GameObject& root = levelTemplate.Instantiate(nullptr, m_Hooks.levelBuild);
  gameplay::Level* level = root.GetComponent<gameplay::Level>();
  if (!level) {
    platform::Log::Error(fmt::format("Level '{}' built no Level component", levelTemplate.Path()));
    return nullptr;
  }
  level->SetIsRestartedLevel(isRestart);
  m_CurrentLevel = level;
  return level;
}

void GameManager::FinishLevelLoad(gameplay::Level& level,
                                  std::shared_ptr<const gameplay::LevelTemplate> levelTemplate) {
  level.SetSourceTemplate(std::move(levelTemplate));
  // The count comes from the registry, so it is not written back, but coin listeners still hear of
  // it. LevelLoaded comes last, when the level, its index and the coins are already set.
  UpdateCoins(Registry::CoinCount(), false);
  LevelLoaded.Invoke();
}

void GameManager::GoTo(int levelNumber, int preferredLevelIndex, bool isRestart) {
  const int count = int(m_ActiveLevels.size());
  // An index outside the list, -1 included, is ignored and the level number decides instead.
  const bool preferred = preferredLevelIndex >= 0 && preferredLevelIndex < count;
  const int index = preferred ? preferredLevelIndex : GetLevelIndex(levelNumber);
  if (index < 0) return;
  // LoadLevels does not empty the bags, so a bag filled from a longer list can still hand out an
  // index that is now too high.
  if (index >= count) {
    platform::Log::Warning(
        fmt::format("Level index {} lies outside the {} levels in play; the current level stays", index, count));
    return;
  }
  // Resolved before anything changes, so a missing file never leaves the game without a level.
  auto levelTemplate = ResolveTemplate(m_ActiveLevels[size_t(index)]);
  if (!levelTemplate) return;
  // Written only once the template is at hand, and before the level is built, so code that runs
  // during the build reads the new number.
  Registry::SetCurrentLevelNo(levelNumber);
  gameplay::Level* level = ReplaceLevel(*levelTemplate, isRestart);
  if (!level) return;
  m_CurrentLevelIndex = index;
  // Preferred indices are always bag draws (stored, or the level's own on a restart).
  m_CurrentLevelFromBag = preferred || int64_t(levelNumber) - 1 >= count;
  FinishLevelLoad(*level, std::move(levelTemplate));
}

// Follows the same steps as GoTo but leaves the current level number alone, so a bonus level does
// not move the player's progress.
void GameManager::GoToBonusLevel(int levelNumber, core::BonusLevelType bonusLevelType, int preferredLevelIndex,
                                 bool isRestart) {
  const std::vector<std::string>& list =
      bonusLevelType == core::BonusLevelType::Vip ? m_ActiveVipLevels : m_ActiveTruckLevels;
  const int count = int(list.size());
  const bool preferred = preferredLevelIndex >= 0 && preferredLevelIndex < count;
  const int index = preferred ? preferredLevelIndex : GetBonusLevelIndex(levelNumber, bonusLevelType);
  if (index < 0) return;
  if (index >= count) {
    platform::Log::Warning(fmt::format("{} level index {} lies outside the {} levels in play; the current level stays",
                                       BonusLevelTypeName(bonusLevelType), index, count));
    return;
  }
  auto levelTemplate = ResolveTemplate(list[size_t(index)]);
  if (!levelTemplate) return;
  gameplay::Level* level = ReplaceLevel(*levelTemplate, isRestart);
  if (!level) return;
  m_CurrentLevelIndex = index;
  // The bonus marks are set before FinishLevelLoad, because listeners of LevelLoaded may read
  // them.
  level->SetIsBonus(true);
  level->SetBonusLevelType(bonusLevelType);
  FinishLevelLoad(*level, std::move(levelTemplate));
}

void GameManager::ReadRemoteConfig() {
  Config& config = Config::Instance();
  m_LevelData = config.GetLevelData();
  m_InterstitialIntervalSeconds = config.GetIntersititialIntervalSeconds();
  m_InterstitialStartLevel = config.GetIntersititialLevelStart();
  // This only changes the flag; a banner already on screen is affected at the next
  // SetBannerVisible.
  if (const auto banner = config.GetBannerActive()) m_BannerEnabled = *banner;
  GiftBoxStart = config.GetGiftBoxStart();
  GiftBoxFrequency = config.GetGiftBoxFrequency();
  EndInterstitialActive = config.GetEndInterstitialActive();
  if (const auto afterBonus = config.GetInterAfterBonusLevel()) BonusLevelInterActive = *afterBonus;
  if (auto rateUs = config.GetRateUsLevels()) services::RateusManager::Instance().m_RateUsLevels = std::move(rateUs);
}

void GameManager::OnRemoteConfigReady() {
  ReadRemoteConfig();
  // Swaps the lists without reloading, so the running level stays until the next GoTo or
  // GoToBonusLevel.
  LoadLevels();
}

}  // namespace core
