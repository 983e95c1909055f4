// A script is written by hand: any bytes must either parse into commands the
// runner can play or be refused with "FILE:LINE: problem", never crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/runner/script.h"
#include "platform/base/key.h"

namespace {

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "script_parser_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = app::ParseScript(text, "fuzz.txt", error);
  if (!script) {
    // Only the prefix is compared, since the line number and the wording depend on the input.
    Require(error.rfind("fuzz.txt:", 0) == 0, "an error that does not name the file and line");
    return 0;
  }
  Require(script->file == "fuzz.txt", "the file name was lost");
  // Starting at 0 with a strict comparison demands line numbers from 1 upwards and at most one
  // command per line: 1, 3, 4 passes, 3, 3 aborts. Gaps are fine.
  int line = 0;
  for (const app::ScriptCommand& c : script->commands) {
    Require(c.line > line, "commands out of line order");
    line = c.line;
    // Each operation is checked only for the fields tested in its case; the default case makes no
    // demand on the rest.
    switch (c.op) {
      case app::ScriptOp::Wait:
        Require(c.number >= 0, "a negative wait");
        break;
      case app::ScriptOp::PointerDown:
      case app::ScriptOp::PointerMove:
      case app::ScriptOp::PointerUp:
        // Rules out NaN and infinity, but sets no range, so negative or very large coordinates
        // pass.
        Require(std::isfinite(c.x) && std::isfinite(c.y), "a point that is not a finite number");
        break;
      case app::ScriptOp::KeyDown:
      case app::ScriptOp::KeyUp:
        // The command carries the key as a name, so the lookup is repeated here to prove that the
        // parser refused names it cannot resolve.
        Require(platform::KeyFromName(c.text).has_value(), "an unknown key got through");
        break;
      case app::ScriptOp::UntilState:
      case app::ScriptOp::UntilLevel:
      case app::ScriptOp::UntilShown:
        // Zero is a valid limit; only a negative one is wrong.
        Require(c.maxFrames >= 0, "a negative frame limit");
        break;
      case app::ScriptOp::Click:
      case app::ScriptOp::Press:
      case app::ScriptOp::Release:
      case app::ScriptOp::Equip:
        Require(!c.text.empty(), "a command without its name");
        break;
      default:
        break;
    }
  }
  return 0;
}
