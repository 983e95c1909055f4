#pragma once
// A fixed pool of people's display names, drawn at random without repeating
// an entry; a short name sometimes gets a number from 0 to 99 after it.
#include <string>
#include <vector>

namespace services {

class NamePool {
 public:
  NamePool() = delete;

  static constexpr int kMaxSuffixedLength = 11;  // longer names never get a number
  static constexpr float kSuffixChance = 0.4f;

  // Up to `count` names (none for 0 or less), in the order drawn. A name held
  // twice in the pool can come out twice.
  static std::vector<std::string> GetRandomItems(int count);
  // The same, each result cut to its first `limit` characters (a negative
  // limit counts as 0).
  static std::vector<std::string> GetRandomItems(int count, int limit);
  static std::string GetName();

  static const std::vector<std::string>& Pool() { return InitNamePool(); }

 private:
  static const std::vector<std::string>& InitNamePool();
};

}  // namespace services
