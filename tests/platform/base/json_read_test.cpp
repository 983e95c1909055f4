#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/base/json_read.h"

namespace platform {
namespace {

// Numbers at the edges of what the fields can hold: the ones past them are
// refused by name, not wrapped or turned into infinities.
TEST(JsonReaderNumbers, ValuesPastTheTypeAreRefusedByName) {
  struct Case {
    const char* doc;
    std::function<void(JsonReader&)> read;
    const char* error;  // empty: reads cleanly
  } cases[] = {
      {R"({"n": -2147483648})", [](JsonReader& r) { EXPECT_EQ(r.Int("n"), INT32_MIN); }, ""},
      {R"({"n": 2147483648})", [](JsonReader& r) { EXPECT_EQ(r.Int("n", 7), 7); }, "f.json: n: out of range"},
      // Read as signed this would wrap to -1.
      {R"({"n": 18446744073709551615})", [](JsonReader& r) { EXPECT_EQ(r.IntIn("n", -5, 5, 3), 3); },
       "f.json: n: out of range"},
      {R"({"x": 3.4e38})", [](JsonReader& r) { EXPECT_FLOAT_EQ(r.Float("x"), 3.4e38f); }, ""},
      {R"({"x": 1e39})", [](JsonReader& r) { EXPECT_EQ(r.Float("x", 2), 2); }, "f.json: x: out of range"},
      {R"({"v": [0, -1e300, 0]})", [](JsonReader& r) { r.Vector3("v"); }, "f.json: v: expected [x, y, z]"},
      {R"({"c": [1, 1, 1e39]})", [](JsonReader& r) { r.Colour("c"); }, "f.json: c: expected a colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doc);
    const auto doc = nlohmann::json::parse(c.doc);
    JsonReader r(doc, "f.json");
    c.read(r);
    if (*c.error == '\0') {
      EXPECT_TRUE(r.Ok()) << r.Error();
    } else {
      EXPECT_EQ(r.Error().rfind(c.error, 0), 0u) << r.Error();
    }
  }
}

}  // namespace
}  // namespace platform
