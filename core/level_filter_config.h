#pragma once
// Level filters: per level property a condition (less than, exactly, more
// than a number, or a list of level numbers), each marked to combine by "and"
// or "or". Text forms: "=3&", "<32|", ">1&" and "1-50, 53, 56, 68|".
// Nothing in the game evaluates filters yet; the class parses its sample.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

enum class LevelFilterKey {
  Level = 0,
  Trampoline = 1,
  PassCount = 2,
  MovingEnemyCount = 3,
  CoinCount = 4,
  KeyCount = 5
};

enum class EqualityType { LessThan = 0, EqualTo = 1, GreaterThan = 2 };

enum class LogicType { And = 0, Or = 1 };

template <class T>
class EqualityData {
 public:
  EqualityData() = default;
  EqualityData(T data, core::EqualityType equality, core::LogicType logic)
      : m_Data(std::move(data)), m_EqualityType(equality), m_LogicType(logic) {}

  const T& Data() const { return m_Data; }
  void SetData(T data) { m_Data = std::move(data); }
  core::EqualityType EqualityType() const { return m_EqualityType; }
  void SetEqualityType(core::EqualityType v) { m_EqualityType = v; }
  core::LogicType LogicType() const { return m_LogicType; }
  void SetLogicType(core::LogicType v) { m_LogicType = v; }

 private:
  T m_Data{};
  core::EqualityType m_EqualityType = core::EqualityType::LessThan;
  core::LogicType m_LogicType = core::LogicType::And;
};

// The input texts; an empty text means no condition.
class LevelFilterModel {
 public:
  const std::string& LevelData() const { return m_LevelData; }
  void SetLevelData(std::string v) { m_LevelData = std::move(v); }
  const std::string& TrampolineCountData() const { return m_TrampolineCountData; }
  void SetTrampolineCountData(std::string v) { m_TrampolineCountData = std::move(v); }
  const std::string& PassCountData() const { return m_PassCountData; }
  void SetPassCountData(std::string v) { m_PassCountData = std::move(v); }
  const std::string& MovingEnemyCountData() const { return m_MovingEnemyCountData; }
  void SetMovingEnemyCountData(std::string v) { m_MovingEnemyCountData = std::move(v); }
  const std::string& CoinCountData() const { return m_CoinCountData; }
  void SetCoinCountData(std::string v) { m_CoinCountData = std::move(v); }
  const std::string& KeyCountData() const { return m_KeyCountData; }
  void SetKeyCountData(std::string v) { m_KeyCountData = std::move(v); }

 private:
  std::string m_LevelData;
  std::string m_TrampolineCountData;
  std::string m_PassCountData;
  std::string m_MovingEnemyCountData;
  std::string m_CoinCountData;
  std::string m_KeyCountData;
};

class LevelFilterConfig {
 public:
  using LevelCondition = EqualityData<std::vector<int>>;
  using CountCondition = EqualityData<int>;

  static LevelFilterConfig& Instance();
  static void ResetForTests();

  // Starts empty, then stores the sample conditions.
  LevelFilterConfig();

  void Init() {}
  void AddTestData();
  // Parses every non-empty text of the model; a null model does nothing.
  void InitConfig(const LevelFilterModel* model);

  static std::shared_ptr<LevelCondition> ParseLevel(std::string_view data);
  static std::shared_ptr<CountCondition> ParseEqualityInt(std::string_view data);

  // The stored record when it exists and holds an EqualityData<T>; else null.
  template <class T>
  std::shared_ptr<EqualityData<T>> GetValue(LevelFilterKey key) const {
    const auto it = m_EqualityData.find(key);
    if (it == m_EqualityData.end()) return nullptr;
    const auto* record = std::any_cast<std::shared_ptr<EqualityData<T>>>(&it->second);
    return record ? *record : nullptr;
  }

  // Stores a record under key, replacing any earlier one.
  template <class T>
  void Add(LevelFilterKey key, std::shared_ptr<EqualityData<T>> value) {
    m_EqualityData[key] = std::move(value);
  }

  bool Has(LevelFilterKey key) const { return m_EqualityData.count(key) != 0; }

  static core::LogicType GetLogicType(char c) {
    return c == '|' ? core::LogicType::Or : core::LogicType::And;
  }
  static core::EqualityType GetEqualityType(char c);
  static bool TryParseNumber(std::string_view text);
  static std::string RemoveWhitespace(std::string_view text);

 private:
  std::map<LevelFilterKey, std::any> m_EqualityData;
};

}  // namespace core
