#pragma once
// Reading data files with errors that name the file and the field:
//   "data/Levels/Level001.json: parkSpots[0].size: expected a number"
// A JsonReader walks one document; each Get* either returns the value or
// records the first error and returns a fallback, so a loader reads every field
// and checks Ok() once at the end.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace platform {

class JsonReader {
 public:
  JsonReader(const nlohmann::json& node, std::string file, std::string path = {});

  bool Ok() const { return m_Error->empty(); }
  const std::string& Error() const { return *m_Error; }
  // Records a problem with this node's field (first one wins).
  void Fail(const std::string& field, const std::string& problem);

  bool Has(const std::string& field) const;
  const nlohmann::json& Node() const { return *m_Node; }
  std::string FieldPath(const std::string& field) const;

  JsonReader Child(const std::string& field);  // object field; a missing one fails
  std::vector<JsonReader> Array(const std::string& field, bool required = true);

  std::string String(const std::string& field, const std::string& fallback = {}, bool required = true);
  int Int(const std::string& field, int fallback = 0, bool required = true);
  float Float(const std::string& field, float fallback = 0, bool required = true);
  bool Bool(const std::string& field, bool fallback = false, bool required = true);
  Vec2 Vector2(const std::string& field, Vec2 fallback = {}, bool required = true);
  Vec3 Vector3(const std::string& field, Vec3 fallback = {}, bool required = true);
  Color Colour(const std::string& field, Color fallback = Color::White(), bool required = true);

  // Ranges: a value outside [lo, hi] fails with the field's name.
  float FloatIn(const std::string& field, float lo, float hi, float fallback, bool required = true);
  int IntIn(const std::string& field, int lo, int hi, int fallback, bool required = true);

  // Fails on any field of this object not in `known` (catches typos in data).
  void OnlyFields(std::initializer_list<const char*> known);

 private:
  JsonReader(const nlohmann::json* node, std::string file, std::string path,
             std::shared_ptr<std::string> error);
  const nlohmann::json* Field(const std::string& field, bool required);

  const nlohmann::json* m_Node;
  std::string m_File;
  std::string m_Path;
  std::shared_ptr<std::string> m_Error;
};

}  // namespace platform
