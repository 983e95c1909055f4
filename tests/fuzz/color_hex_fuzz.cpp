// Colour strings come from level files and the remote configuration.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/math.h"

namespace {

void Require(bool ok, const char* what, const std::string& text) {
  if (ok) return;
  std::fprintf(stderr, "color_hex_fuzz: %s for input \"%s\"\n", what, text.c_str());
  std::abort();
}

bool IsUnit(float v) { return v >= 0.0f && v <= 1.0f; }

unsigned Byte(float v) { return static_cast<unsigned>(std::lround(v * 255.0f)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The parser reads a C string: everything after an embedded NUL is ignored.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* c = text.c_str();

  const platform::Color sentinel{0.25f, 0.5f, 0.75f, 0.125f};
  platform::Color color = sentinel;
  if (!platform::Color::FromHex(c, color)) {
    Require(color == sentinel, "a rejected string changed the colour", text);
    return 0;
  }

  const size_t length = std::strlen(c);
  Require(c[0] == '#' && (length == 7 || length == 9), "accepted a string of the wrong shape", text);
  Require(IsUnit(color.r) && IsUnit(color.g) && IsUnit(color.b) && IsUnit(color.a), "a channel left 0..1",
          text);
  if (length == 7) Require(color.a == 1.0f, "no alpha digits but alpha is not 1", text);

  // Writing the colour back and reading it again gives the same colour.
  char again[10];
  std::snprintf(again, sizeof again, "#%02X%02X%02X%02X", Byte(color.r), Byte(color.g), Byte(color.b),
                Byte(color.a));
  platform::Color reread;
  Require(platform::Color::FromHex(again, reread) && reread == color, "round trip changed the colour", text);
  return 0;
}
