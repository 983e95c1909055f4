/*
 * Keeps one process-wide list of debug options and a separate table of ranges, and drives options
 * by category and name. The typed adders wrap their callbacks to work in doubles and funnel into
 * Add, which replaces or appends. Reads and writes go through Find, which hides options whose
 * owner has expired, and written values pass through Normalise before they reach a setter.
 */
#include "platform/debug/options.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

namespace {

struct Registry {
  std::vector<DebugOption> options;
  std::map<std::string, DebugOptionRange> ranges;
};

// Built on first use, so options can be registered from other files' static initialisers.
Registry& State() {
  static Registry registry;
  return registry;
}

// Ignores the owner's life, so an expired option can still be replaced or removed. The pointer
// holds only until the option list next changes.
DebugOption* FindMutable(const std::string& category, const std::string& name) {
  for (DebugOption& o : State().options)
    if (o.category == category && o.name == name) return &o;
  return nullptr;
}

DebugOption Base(std::string category, std::string name, DebugOptionKind kind) {
  DebugOption o;
  o.category = std::move(category);
  o.name = std::move(name);
  o.kind = kind;
  return o;
}

// Turns any input into a value the option's kind accepts. With a range of 1 to 10, an Int given
// 12.4 becomes 10 and one given 3.6 becomes 4; a Choice with three entries turns 7 into 2.
double Normalise(const DebugOption& o, double value) {
  // NaN would pass straight through the clamps below, and rounding it to an integer has no defined
  // result.
  if (!std::isfinite(value)) value = 0;
  switch (o.kind) {
    case DebugOptionKind::Bool:
      return value != 0 ? 1 : 0;
    case DebugOptionKind::Choice: {
      const double last = o.choices.empty() ? 0 : double(o.choices.size() - 1);
      return std::clamp(std::round(value), 0.0, last);
    }
    case DebugOptionKind::Int:
    case DebugOptionKind::Float:
      // std::clamp needs its low bound not above its high one. A range with max below min
      // therefore collapses to min.
      if (const auto r = DebugOptions::EffectiveRange(o))
        value = std::clamp(value, r->min, std::max(r->min, r->max));
      return o.kind == DebugOptionKind::Int ? std::round(value) : value;
    case DebugOptionKind::Button:
      break;
  }
  return value;
}

}  // namespace

void DebugOptions::AddInt(std::string category, std::string name, std::function<int()> get,
                          std::function<void(int)> set, std::optional<DebugOptionRange> range) {
  DebugOption o = Base(std::move(category), std::move(name), DebugOptionKind::Int);
  o.range = range;
  // An absent callback stays empty rather than being wrapped, so GetValue and SetValue can detect
  // it and report failure.
  if (get) o.get = [get = std::move(get)] { return double(get()); };
  if (set) o.set = [set = std::move(set)](double v) { set(int(std::lround(v))); };
  Add(std::move(o));
}

void DebugOptions::AddFloat(std::string category, std::string name, std::function<double()> get,
                            std::function<void(double)> set, std::optional<DebugOptionRange> range) {
  DebugOption o = Base(std::move(category), std::move(name), DebugOptionKind::Float);
  o.range = range;
  o.get = std::move(get);
  o.set = std::move(set);
  Add(std::move(o));
}

void DebugOptions::AddBool(std::string category, std::string name, std::function<bool()> get,
                           std::function<void(bool)> set) {
  DebugOption o = Base(std::move(category), std::move(name), DebugOptionKind::Bool);
  if (get) o.get = [get = std::move(get)] { return get() ? 1.0 : 0.0; };
  if (set) o.set = [set = std::move(set)](double v) { set(v != 0); };
  Add(std::move(o));
}

void DebugOptions::AddChoice(std::string category, std::string name, std::vector<std::string> choices,
                             std::function<int()> get, std::function<void(int)> set) {
  DebugOption o = Base(std::move(category), std::move(name), DebugOptionKind::Choice);
  o.choices = std::move(choices);
  if (get) o.get = [get = std::move(get)] { return double(get()); };
  if (set) o.set = [set = std::move(set)](double v) { set(int(std::lround(v))); };
  Add(std::move(o));
}

void DebugOptions::AddButton(std::string category, std::string name, std::function<void()> press) {
  DebugOption o = Base(std::move(category), std::move(name), DebugOptionKind::Button);
  o.press = std::move(press);
  Add(std::move(o));
}

// Replacing overwrites the whole entry, including its owner, but keeps its place in the list.
// SetOwner therefore has to come after the add it applies to.
void DebugOptions::Add(DebugOption option) {
  if (DebugOption* existing = FindMutable(option.category, option.name))
    *existing = std::move(option);
  else
    State().options.push_back(std::move(option));
}

void DebugOptions::SetOwner(const std::string& category, const std::string& name, LifeToken owner) {
  if (DebugOption* o = FindMutable(category, name)) o->owner = std::move(owner);
}

bool DebugOptions::Remove(const std::string& category, const std::string& name) {
  auto& options = State().options;
  const auto it = std::find_if(options.begin(), options.end(), [&](const DebugOption& o) {
    return o.category == category && o.name == name;
  });
  if (it == options.end()) return false;
  options.erase(it);
  return true;
}

void DebugOptions::AddOptionRange(const std::string& name, double min, double max) {
  State().ranges[name] = DebugOptionRange{min, max};
}

std::optional<DebugOptionRange> DebugOptions::GetOptionRange(const std::string& name) {
  const auto& ranges = State().ranges;
  const auto it = ranges.find(name);
  if (it == ranges.end()) return std::nullopt;
  return it->second;
}

std::optional<DebugOptionRange> DebugOptions::EffectiveRange(const DebugOption& option) {
  if (option.kind != DebugOptionKind::Int && option.kind != DebugOptionKind::Float) return std::nullopt;
  // The table is looked up at each call, so a range added later takes effect at once on options of
  // that name in every category.
  if (auto r = GetOptionRange(option.name)) return r;
  return option.range;
}

// The pointers refer into the registry's own vector: adding or removing an option can invalidate
// them, so use them before either happens.
std::vector<const DebugOption*> DebugOptions::Options() {
  std::vector<const DebugOption*> out;
  for (const DebugOption& o : State().options)
    if (o.IsAlive()) out.push_back(&o);
  return out;
}

std::vector<std::string> DebugOptions::Categories() {
  std::vector<std::string> out;
  for (const DebugOption* o : Options())
    if (std::find(out.begin(), out.end(), o->category) == out.end()) out.push_back(o->category);
  return out;
}

// An expired option counts as absent here, although its entry stays stored until it is removed,
// replaced or reset.
const DebugOption* DebugOptions::Find(const std::string& category, const std::string& name) {
  const DebugOption* o = FindMutable(category, name);
  return o && o->IsAlive() ? o : nullptr;
}

bool DebugOptions::SetValue(const std::string& category, const std::string& name, double value) {
  const DebugOption* o = Find(category, name);
  if (!o || o->kind == DebugOptionKind::Button || !o->set) return false;
  // The setter may add or remove options: call a copy.
  const auto set = o->set;
  set(Normalise(*o, value));
  return true;
}

std::optional<double> DebugOptions::GetValue(const std::string& category, const std::string& name) {
  const DebugOption* o = Find(category, name);
  if (!o || o->kind == DebugOptionKind::Button || !o->get) return std::nullopt;
  // The getter runs in place, not through a copy as the setter does, so it must not add or remove
  // options.
  return o->get();
}

bool DebugOptions::Press(const std::string& category, const std::string& name) {
  const DebugOption* o = Find(category, name);
  if (!o || o->kind != DebugOptionKind::Button || !o->press) return false;
  const auto press = o->press;
  press();
  return true;
}

// Clears the range table along with the options.
void DebugOptions::ResetForTests() { State() = Registry{}; }

}  // namespace platform
