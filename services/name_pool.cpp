/*
 * Draws names from a private copy of the pool, removing each drawn entry so that it cannot be
 * picked again.
 */
#include "services/name_pool.h"

#include <algorithm>

#include "platform/base/random.h"

namespace services {

std::vector<std::string> NamePool::GetRandomItems(int count) {
  const std::vector<std::string>& pool = InitNamePool();
  const int n = std::min(count, int(pool.size()));
  std::vector<std::string> copy = pool;
  std::vector<std::string> result;
  for (int k = 0; k < n; ++k) {
    // Copied rather than referenced, because the erase below changes the vector it came from.
    const std::string name = copy[size_t(platform::Random::Range(0, int(copy.size())))];
    std::string suffix;
    if (name.size() <= size_t(kMaxSuffixedLength) && platform::Random::Value() < kSuffixChance)
      suffix = std::to_string(platform::Random::Range(0, 100));
    result.push_back(name + suffix);
    copy.erase(std::find(copy.begin(), copy.end(), name));
  }
  return result;
}

std::vector<std::string> NamePool::GetRandomItems(int count, int limit) {
  // The cut applies after the number is added: an 11-character name with "57" and limit 12 keeps
  // only the "5".
  const size_t cut = size_t(std::max(limit, 0));
  std::vector<std::string> result = GetRandomItems(count);
  for (std::string& name : result)
    if (name.size() > cut) name.resize(cut);
  return result;
}

std::string NamePool::GetName() {
  std::vector<std::string> one = GetRandomItems(1);
  return one.empty() ? std::string() : one.front();
}

}  // namespace services
