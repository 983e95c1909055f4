#pragma once
// The debug options panel's registry: named developer controls (numbers with
// optional ranges, switches, choices, buttons) grouped by category. Game code
// adds options; the desktop front end lists them and calls their setters and
// actions. Headless nothing shows them, but they can still be driven by name.
//
// An option is keyed by category and name: adding one again replaces it in
// place. A range added with AddOptionRange under an option's name bounds that
// option in the panel ahead of the range it was added with; the table is kept
// apart so that a range can arrive before or after its option.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace platform {

struct DebugOptionRange {
  double min = 0;
  double max = 0;
  bool operator==(const DebugOptionRange&) const = default;
};

enum class DebugOptionKind { Int, Float, Bool, Choice, Button };

struct DebugOption {
  std::string category;
  std::string name;
  DebugOptionKind kind = DebugOptionKind::Button;
  std::optional<DebugOptionRange> range;  // Int and Float
  std::vector<std::string> choices;       // Choice: the value is an index
  // Int, Float, Bool (0 or 1) and Choice go through doubles.
  std::function<double()> get;
  std::function<void(double)> set;
  std::function<void()> press;  // Button
  // When set, the option is left out once its owner is gone.
  std::optional<LifeToken> owner;

  bool IsAlive() const { return !owner || !owner->expired(); }
};

class DebugOptions {
 public:
  DebugOptions() = delete;

  static void AddInt(std::string category, std::string name, std::function<int()> get,
                     std::function<void(int)> set, std::optional<DebugOptionRange> range = {});
  static void AddFloat(std::string category, std::string name, std::function<double()> get,
                       std::function<void(double)> set, std::optional<DebugOptionRange> range = {});
  static void AddBool(std::string category, std::string name, std::function<bool()> get,
                      std::function<void(bool)> set);
  static void AddChoice(std::string category, std::string name, std::vector<std::string> choices,
                        std::function<int()> get, std::function<void(int)> set);
  static void AddButton(std::string category, std::string name, std::function<void()> press);
  // The general form; the helpers above fill one in.
  static void Add(DebugOption option);
  // Ties the option to an owner's life (a component's or object's token).
  static void SetOwner(const std::string& category, const std::string& name, LifeToken owner);
  static bool Remove(const std::string& category, const std::string& name);

  // The range table, by option name (whatever the category).
  static void AddOptionRange(const std::string& name, double min, double max);
  static std::optional<DebugOptionRange> GetOptionRange(const std::string& name);
  // What bounds the option in the panel: the table's range, else its own.
  static std::optional<DebugOptionRange> EffectiveRange(const DebugOption& option);

  // Live options in the order added; categories in the order first seen.
  static std::vector<const DebugOption*> Options();
  static std::vector<std::string> Categories();
  static const DebugOption* Find(const std::string& category, const std::string& name);

  // Driving by name (the panel, tools, tests). A value is clamped to the
  // effective range and rounded for Int, Bool and Choice options. False when
  // there is no such live option or it is of the other kind.
  static bool SetValue(const std::string& category, const std::string& name, double value);
  static std::optional<double> GetValue(const std::string& category, const std::string& name);
  static bool Press(const std::string& category, const std::string& name);

  static void ResetForTests();
};

}  // namespace platform
