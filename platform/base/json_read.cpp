/*
 * Looks up fields in a parsed JSON tree, checks type and range, and hands back the value or the
 * caller's fallback. Lookups go through Field, which reports absent fields; the typed getters then
 * report a wrong type through Fail. Child and Array make readers for nested nodes that share one
 * error string with their parent, so a failure deep in the document shows in Ok() of the root
 * reader. Nodes are held by pointer, so the document must outlive the readers made from it.
 */
#include "platform/base/json_read.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
// Child points a reader here when the object is missing or has the wrong type. The static lifetime
// keeps that pointer valid, and reads through it return fallbacks.
const nlohmann::json& Null() {
  static const nlohmann::json n;
  return n;
}
// A number a float can hold: a double past the float range has no float
// value (the conversion is not rounded to infinity).
bool IsFloat(const nlohmann::json& v) {
  // The type test comes first because get<double>() throws on a value that cannot convert to a
  // number.
  return v.is_number() && std::fabs(v.get<double>()) <= double(std::numeric_limits<float>::max());
}
}  // namespace

// Starts a fresh error string; the private constructor takes an existing one, which is how nested
// readers join their parent's.
JsonReader::JsonReader(const nlohmann::json& node, std::string file, std::string path)
    : JsonReader(&node, std::move(file), std::move(path), std::make_shared<std::string>()) {}

JsonReader::JsonReader(const nlohmann::json* node, std::string file, std::string path,
                       std::shared_ptr<std::string> error)
    : m_Node(node), m_File(std::move(file)), m_Path(std::move(path)), m_Error(std::move(error)) {}

// Joins with a dot except before an index: "a" and "b" give "a.b", while "a" and "[0]" give
// "a[0]". An empty field names the node itself.
std::string JsonReader::FieldPath(const std::string& field) const {
  if (m_Path.empty()) return field;
  if (field.empty()) return m_Path;
  return field[0] == '[' ? m_Path + field : m_Path + "." + field;
}

void JsonReader::Fail(const std::string& field, const std::string& problem) {
  // Later problems are often consequences of the first, such as reads from a null child, so they
  // must not overwrite it.
  if (!m_Error->empty()) return;
  const std::string where = FieldPath(field);
  *m_Error = m_File + ": " + (where.empty() ? std::string("(document)") : where) + ": " + problem;
}

bool JsonReader::Has(const std::string& field) const {
  return m_Node->is_object() && m_Node->contains(field);
}

// Returns null for an absent field and records an error just when it is required. A node that is
// not an object fails even for an optional field. A field present with a JSON null is returned, so
// the caller's type check rejects it.
const nlohmann::json* JsonReader::Field(const std::string& field, bool required) {
  if (!m_Node->is_object()) {
    Fail("", "expected an object");
    return nullptr;
  }
  auto it = m_Node->find(field);
  if (it == m_Node->end()) {
    if (required) Fail(field, "missing");
    return nullptr;
  }
  return &*it;
}

// Returns a usable reader even on failure, so a loader can go on reading without a null check.
JsonReader JsonReader::Child(const std::string& field) {
  const nlohmann::json* n = Field(field, true);
  if (n && !n->is_object()) {
    Fail(field, "expected an object");
    n = nullptr;
  }
  return JsonReader(n ? n : &Null(), m_File, FieldPath(field), m_Error);
}

// An absent optional list and a failed one both come back empty; Ok() tells them apart. Element
// types are not checked here: an element that is not an object fails at its first field read.
std::vector<JsonReader> JsonReader::Array(const std::string& field, bool required) {
  std::vector<JsonReader> out;
  const nlohmann::json* n = Field(field, required);
  if (!n) return out;
  if (!n->is_array()) {
    Fail(field, "expected a list");
    return out;
  }
  for (size_t i = 0; i < n->size(); ++i)
    out.push_back(JsonReader(&(*n)[i], m_File, FieldPath(field) + "[" + std::to_string(i) + "]", m_Error));
  return out;
}

std::string JsonReader::String(const std::string& field, const std::string& fallback, bool required) {
  const nlohmann::json* n = Field(field, required);
  if (!n) return fallback;
  if (!n->is_string()) {
    Fail(field, "expected a text");
    return fallback;
  }
  return n->get<std::string>();
}

int JsonReader::Int(const std::string& field, int fallback, bool required) {
  const nlohmann::json* n = Field(field, required);
  if (!n) return fallback;
  // A number written as 3.0 is stored as floating point, so it is rejected here although its value
  // is whole.
  if (!n->is_number_integer()) {
    Fail(field, "expected a whole number");
    return fallback;
  }
  // Read as unsigned first: a value past INT64_MAX would wrap to a small negative one.
  const bool tooLarge = n->is_number_unsigned() && n->get<uint64_t>() > uint64_t{INT32_MAX};
  // For 2147483648 tooLarge is true, so the zero is a placeholder that never gets returned.
  const auto v = tooLarge ? int64_t{0} : n->get<int64_t>();
  if (tooLarge || v < INT32_MIN || v > INT32_MAX) {
    Fail(field, "out of range");
    return fallback;
  }
  return int(v);
}

float JsonReader::Float(const std::string& field, float fallback, bool required) {
  const nlohmann::json* n = Field(field, required);
  if (!n) return fallback;
  if (!n->is_number()) {
    Fail(field, "expected a number");
    return fallback;
  }
  if (!IsFloat(*n)) {
    Fail(field, "out of range");
    return fallback;
  }
  return n->get<float>();
}

bool JsonReader::Bool(const std::string& field, bool fallback, bool required) {
  const nlohmann::json* n = Field(field, required);
  if (!n) return fallback;
  if (!n->is_boolean()) {
    Fail(field, "expected true or false");
    return fallback;
  }
  return n->get<bool>();
}

Vec2 JsonReader::Vector2(const std::string& field, Vec2 fallback, bool required) {
  const nlohmann::json* n = Field(field, required);
  if (!n) return fallback;
  // The size test must precede the indexing, since operator[] on a const array does not check its
  // bounds.
  if (!n->is_array() || n->size() != 2 || !IsFloat((*n)[0]) || !IsFloat((*n)[1])) {
    Fail(field, "expected [x, y]");
    return fallback;
  }
  return {(*n)[0].get<float>(), (*n)[1].get<float>()};
}

Vec3 JsonReader::Vector3(const std::string& field, Vec3 fallback, bool required) {
  const nlohmann::json* n = Field(field, required);
  if (!n) return fallback;
  if (!n->is_array() || n->size() != 3 || !std::all_of(n->begin(), n->end(), IsFloat)) {
    Fail(field, "expected [x, y, z]");
    return fallback;
  }
  return {(*n)[0].get<float>(), (*n)[1].get<float>(), (*n)[2].get<float>()};
}

Color JsonReader::Colour(const std::string& field, Color fallback, bool required) {
  const nlohmann::json* n = Field(field, required);
  if (!n) return fallback;
  Color c;
  // A malformed hex string falls through to the shared error at the end, because it is not an
  // array either.
  if (n->is_string() && Color::FromHex(n->get<std::string>().c_str(), c)) return c;
  if (n->is_array() && (n->size() == 3 || n->size() == 4) &&
      std::all_of(n->begin(), n->end(), IsFloat)) {
    // Components are not limited to 0..1: [2, 0, 0] is accepted as it stands. Without a fourth
    // entry the colour is opaque.
    return {(*n)[0].get<float>(), (*n)[1].get<float>(), (*n)[2].get<float>(),
            n->size() == 4 ? (*n)[3].get<float>() : 1.0f};
  }
  Fail(field, "expected a colour \"#RRGGBB\" or [r, g, b(, a)]");
  return fallback;
}

float JsonReader::FloatIn(const std::string& field, float lo, float hi, float fallback, bool required) {
  // Remembers whether the value came from the data. A fallback is not range-checked, so a caller
  // may pass one outside [lo, hi] to mean absent.
  const bool had = Has(field);
  const float v = Float(field, fallback, required);
  // Once an error is recorded the range test is skipped, so the result may be used after Ok() has
  // been checked.
  if (had && Ok() && (v < lo || v > hi)) {
    Fail(field, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    return fallback;
  }
  return v;
}

int JsonReader::IntIn(const std::string& field, int lo, int hi, int fallback, bool required) {
  const bool had = Has(field);
  const int v = Int(field, fallback, required);
  if (had && Ok() && (v < lo || v > hi)) {
    Fail(field, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    return fallback;
  }
  return v;
}

void JsonReader::OnlyFields(std::initializer_list<const char*> known) {
  if (!m_Node->is_object()) return;
  for (auto it = m_Node->begin(); it != m_Node->end(); ++it) {
    // Compares std::string with a C string, so the text is matched, case included.
    const bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
    if (!ok) Fail(it.key(), "unknown field");
  }
}

}  // namespace platform
