// Plate texts come from what a player types (or pastes).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/plate_text.h"

namespace {

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "plate_text_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string typed(reinterpret_cast<const char*>(data), size);
  const std::string plate = core::PlateTextFrom(typed);
  // The limit is counted in code points, not bytes, so a character that takes three bytes in UTF-8
  // still counts as one.
  const std::u32string points = core::DecodeUtf8(plate);
  Require(points.size() <= core::kPlateLength, "more than six characters");
  Require(core::EncodeUtf8(points) == plate, "the plate is not valid UTF-8");
  // Leaves out 0x00 to 0x1F, and 0x7F to 0x9F, which are the Unicode control ranges.
  for (const char32_t c : points) Require(c >= 0x20 && (c < 0x7F || c >= 0xA0), "a control character");
  Require(core::PlateTextFrom(plate) == plate, "cleaning twice changes the plate");
  // The answer is ignored: the call is there to run the blank check on raw, possibly invalid
  // bytes.
  core::IsBlankText(typed);
  return 0;
}
