/*
 * Turns a route file into a list of steps for the pilot, checking each field before it is read.
 * Loading is reading the text and then parsing it, and the parser can also be used alone on text
 * from elsewhere. The first problem ends the parse with a message naming the file and field, so a
 * caller gets a whole route or none.
 */
#include "tools/autopilot/route.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace autopilot {

namespace {

// Accepts exactly two numbers; the second is the z coordinate, although it lands in the second
// member of a Vec2.
std::optional<platform::Vec2> Point(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return std::nullopt;
  return platform::Vec2{j[0].get<float>(), j[1].get<float>()};
}

}  // namespace

std::optional<Route> ParseRoute(const std::string& text, const std::string& file, std::string& error) {
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
  // catches.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = file + ": not a JSON object";
    return std::nullopt;
  }
  Route route;
  route.level = doc.value("level", "");
  if (!doc.contains("steps") || !doc["steps"].is_array()) {
    error = file + ": steps: missing or not a list";
    return std::nullopt;
  }
  for (size_t i = 0; i < doc["steps"].size(); ++i) {
    const auto& s = doc["steps"][i];
    // The index counts from 0, so a fault in the third step is reported as "FILE: steps[2].do:
    // missing".
    const std::string where = file + ": steps[" + std::to_string(i) + "]";
    if (!s.is_object() || !s.contains("do") || !s["do"].is_string()) {
      error = where + ".do: missing";
      return std::nullopt;
    }
    Step step;
    const std::string kind = s["do"];
    // Checked for every kind of step, so a bad speed fails even a hold. Without the field, the
    // step's speed stays unset.
    if (s.contains("speed")) {
      if (!s["speed"].is_number() || s["speed"].get<float>() <= 0) {
        error = where + ".speed: must be a number above 0";
        return std::nullopt;
      }
      step.speed = s["speed"].get<float>();
    }
    if (kind == "go" || kind == "back") {
      step.kind = kind == "go" ? StepKind::Go : StepKind::Back;
      const auto to = s.contains("to") ? Point(s["to"]) : std::nullopt;
      if (!to) {
        error = where + ".to: needs [x, z]";
        return std::nullopt;
      }
      step.to = *to;
    } else if (kind == "park") {
      step.kind = StepKind::Park;
    } else if (kind == "hold") {
      step.kind = StepKind::Hold;
      // Zero frames are accepted, but 2.0 is refused because JSON parsing makes it a
      // floating-point number.
      if (!s.contains("frames") || !s["frames"].is_number_integer() || s["frames"].get<int>() < 0) {
        error = where + ".frames: needs a whole number of frames";
        return std::nullopt;
      }
      step.frames = s["frames"];
    } else if (kind == "clear") {
      step.kind = StepKind::Clear;
      const auto at = s.contains("at") ? Point(s["at"]) : std::nullopt;
      if (!at || !s.contains("radius") || !s["radius"].is_number() || s["radius"].get<float>() <= 0) {
        error = where + ": clear needs at [x, z] and a radius above 0";
        return std::nullopt;
      }
      step.to = *at;
      step.radius = s["radius"];
    } else {
      error = where + ".do: unknown step \"" + kind + "\"";
      return std::nullopt;
    }
    route.steps.push_back(step);
  }
  return route;
}

// An empty file gives an empty string, not none; LoadRoute then reports it as "not a JSON object".
std::optional<std::string> ReadText(const std::string& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<Route> LoadRoute(const std::string& file, std::string& error) {
  const auto text = ReadText(file);
  if (!text) {
    error = file + ": cannot be read";
    return std::nullopt;
  }
  return ParseRoute(*text, file, error);
}

}  // namespace autopilot
