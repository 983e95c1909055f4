/*
 * Turns short filter texts into conditions filed under a key. Building the shared instance runs
 * AddTestData, whose model passes through InitConfig to two parsers, one for counts and one for
 * level lists. A parser that refuses its text logs the reason and returns null; InitConfig then
 * adds nothing for that key and goes on with the others.
 */
#include "core/level_filter_config.h"

#include "core/config_text.h"
#include "platform/base/log.h"

namespace core {

namespace {

std::unique_ptr<LevelFilterConfig>& InstanceSlot() {
  static std::unique_ptr<LevelFilterConfig> instance;
  return instance;
}

void LogFilter(std::string_view prefix, std::string_view data) {
  platform::Log::Info(std::string(prefix) + std::string(data));
}

bool IsLogicCharacter(char c) { return c == '&' || c == '|'; }

}  // namespace

LevelFilterConfig& LevelFilterConfig::Instance() {
  auto& slot = InstanceSlot();
  if (!slot) slot = std::make_unique<LevelFilterConfig>();
  return *slot;
}

// References obtained from Instance() dangle after this; the next call to Instance() builds a new
// object.
void LevelFilterConfig::ResetForTests() { InstanceSlot().reset(); }

LevelFilterConfig::LevelFilterConfig() { AddTestData(); }

void LevelFilterConfig::AddTestData() {
  LevelFilterModel model;
  model.SetPassCountData("=3&");
  model.SetTrampolineCountData("<32|");
  model.SetKeyCountData(">1&");
  model.SetLevelData("1-50, 53, 56, 68|");
  InitConfig(&model);
  // Sample lookups, as a reader would make them.
  (void)GetValue<int>(LevelFilterKey::PassCount);
  (void)GetValue<int>(LevelFilterKey::Trampoline);
  (void)GetValue<int>(LevelFilterKey::KeyCount);
  (void)GetValue<int>(LevelFilterKey::CoinCount);
  (void)GetValue<float>(LevelFilterKey::PassCount);
  (void)GetValue<std::vector<int>>(LevelFilterKey::Level);
}

void LevelFilterConfig::InitConfig(const LevelFilterModel* model) {
  if (!model) return;
  if (!model->LevelData().empty()) {
    auto level = ParseLevel(model->LevelData());
    // A text can parse without error and still hold no level; such a condition is not added.
    if (level && !level->Data().empty()) Add(LevelFilterKey::Level, std::move(level));
  }
  // The table points at the model's own strings, so it is good only while the model lives.
  const std::pair<LevelFilterKey, const std::string*> counts[] = {
      {LevelFilterKey::Trampoline, &model->TrampolineCountData()},
      {LevelFilterKey::PassCount, &model->PassCountData()},
      {LevelFilterKey::MovingEnemyCount, &model->MovingEnemyCountData()},
      {LevelFilterKey::CoinCount, &model->CoinCountData()},
      {LevelFilterKey::KeyCount, &model->KeyCountData()},
  };
  for (const auto& [key, text] : counts) {
    if (text->empty()) continue;
    if (auto condition = ParseEqualityInt(*text)) Add(key, std::move(condition));
  }
}

std::shared_ptr<LevelFilterConfig::CountCondition> LevelFilterConfig::ParseEqualityInt(
    std::string_view data) {
  // The shortest valid text has an operator, one digit and a logic character, as in "=3&". This
  // check also keeps the length passed to substr below from wrapping.
  if (data.size() < 3) {
    LogFilter("ParseEqualityInt DataLength Error with data: ", data);
    return nullptr;
  }
  const char first = data.front();
  if (first != '>' && first != '<' && first != '=') {
    LogFilter("ParseEqualityInt EqualityCharacter Error with data: ", data);
    return nullptr;
  }
  const char last = data.back();
  if (!IsLogicCharacter(last)) {
    LogFilter("ParseEqualityInt LogicCharacter Error with data: ", data);
    return nullptr;
  }
  // Only the middle is read as a number: ">12|" has 4 characters, so 2 are taken from position 1,
  // giving "12".
  const auto number = ParseWholeNumberTrimmed(data.substr(1, data.size() - 2));
  if (!number) {
    LogFilter("ParseEqualityInt Number Parse Error with data: ", data);
    return nullptr;
  }
  return std::make_shared<CountCondition>(*number, GetEqualityType(first), GetLogicType(last));
}

std::shared_ptr<LevelFilterConfig::LevelCondition> LevelFilterConfig::ParseLevel(std::string_view data) {
  // The last character is cut off as the logic character but is checked only after the list. A
  // text with a bad number and a bad ending therefore logs the number.
  const std::string_view body = data.empty() ? data : data.substr(0, data.size() - 1);
  LevelListBuilder list;
  for (const std::string_view piece : SplitText(body, ',', true)) {
    // Blanks are removed even between digits, so a single entry written "5 3" is read as 53.
    const std::string compact = RemoveWhitespaceFrom(piece);
    if (compact.find('-') == std::string::npos) {
      const auto number = ParseWholeNumber(compact);
      if (!number) {
        LogFilter("ParseLevel SingleNumber Parse Error with data: ", data);
        return nullptr;
      }
      list.Add(*number);
      continue;
    }
    // The range is split on the piece itself; blanks may stand around each
    // number but not inside it.
    const auto parts = SplitText(piece, '-', true);
    // A second dash is refused: "1-2-3" splits into three parts.
    if (parts.size() != 2) {
      LogFilter("ParseLevel MultiNumber Length Error with data: ", data);
      return nullptr;
    }
    const auto first = ParseWholeNumberTrimmed(parts[0]);
    if (!first) {
      LogFilter("ParseLevel MultiNumber FirstNumber Parse Error with data: ", data);
      return nullptr;
    }
    const auto second = ParseWholeNumberTrimmed(parts[1]);
    if (!second) {
      LogFilter("ParseLevel MultiNumber SecondNumber Parse Error with data: ", data);
      return nullptr;
    }
    // Equal ends pass, so "7-7" stands for level 7 alone.
    if (*first > *second) {
      LogFilter("ParseLevel First Number Greater with data: ", data);
      return nullptr;
    }
    // Outside input: a range far longer than any level list is refused.
    if (!list.AddRange(*first, *second)) {
      LogFilter("ParseLevel MultiNumber Length Error with data: ", data);
      return nullptr;
    }
  }
  // An empty text yields the null character, which is no logic character, so it is refused here.
  const char last = data.empty() ? '\0' : data.back();
  if (!IsLogicCharacter(last)) {
    LogFilter("ParseEqualityInt LogicCharacter Error with data: ", data);
    return nullptr;
  }
  // A level text carries no operator, so its condition is fixed to EqualTo.
  return std::make_shared<LevelCondition>(list.Take(), EqualityType::EqualTo, GetLogicType(last));
}

EqualityType LevelFilterConfig::GetEqualityType(char c) {
  switch (c) {
    case '>':
      return EqualityType::GreaterThan;
    case '<':
      return EqualityType::LessThan;
    // Stands for '=': ParseEqualityInt has already refused any character other than the three
    // operators.
    default:
      return EqualityType::EqualTo;
  }
}

bool LevelFilterConfig::TryParseNumber(std::string_view text) {
  return ParseWholeNumberTrimmed(text).has_value();
}

std::string LevelFilterConfig::RemoveWhitespace(std::string_view text) { return RemoveWhitespaceFrom(text); }

}  // namespace core
