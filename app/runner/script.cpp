/*
 * Turns script text into a list of commands that the runner can play without reading text again,
 * apart from key names and debug settings. Each line is cut at '#', split into words and matched
 * on its first word, which decides how many words must follow and which command fields are filled.
 * The first bad line ends parsing with its file and line number, so a script is accepted whole or
 * not at all. Loading from disk only reads the text and hands it to the same parser.
 */
#include "app/runner/script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/key.h"

namespace app {

namespace {

// Splits at any white space, so tabs work as separators and the '\r' of a Windows line ending
// drops out.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// The whole word must be the number: "10f" is refused because reading stops at the f.
template <class T>
bool Number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// A canvas coordinate: any finite number. One too small for a float (a
// subnormal such as 1e-320) is still a number and reads as 0.
bool Coordinate(const std::string& text, float& out) {
  // On an out-of-range result from_chars still moves p past the number, so the test for trailing
  // characters can come first. Empty text passes that test, since both pointers are equal, and is
  // refused by the error code at the end.
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  if (p != end) return false;
  if (ec == std::errc::result_out_of_range) {
    // The same error code covers too large and too small, and the sign of the exponent tells them
    // apart: "1e-320" becomes 0, "1e400" is refused.
    const size_t e = text.find_first_of("eE");
    if (e == std::string::npos || e + 1 >= text.size() || text[e + 1] != '-') return false;  // too large
    out = text[0] == '-' ? -0.0f : 0.0f;
    return true;
  }
  // from_chars reads "inf" and "nan" without an error, so finiteness needs its own test.
  return ec == std::errc() && std::isfinite(out);
}

}  // namespace

std::optional<Script> ParseScript(const std::string& text, const std::string& file, std::string& error) {
  Script script;
  script.file = file;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // With no '#', find returns npos and substr keeps the whole line. The cut comes before the
    // command is known, so the text of log and type cannot contain a '#' either.
    std::string line = raw.substr(0, raw.find('#'));
    const auto w = Words(line);
    if (w.empty()) continue;
    auto fail = [&](const std::string& problem) -> std::optional<Script> {
      error = file + ":" + std::to_string(lineNo) + ": " + problem;
      return std::nullopt;
    };
    ScriptCommand c;
    c.line = lineNo;
    const std::string& op = w[0];
    // The command itself is w[0], so n arguments make n + 1 words.
    auto needArgs = [&](size_t n) { return w.size() == n + 1; };
    if (op == "wait") {
      if (!needArgs(1) || !Number(w[1], c.number) || c.number < 0)
        return fail("wait needs a number of frames");
      c.op = ScriptOp::Wait;
    } else if (op == "seconds") {
      double s = 0;
      // The upper bound keeps the product with 60 far inside the range of llround and also refuses
      // infinity; !(s >= 0) refuses NaN.
      if (!needArgs(1) || !Number(w[1], s) || !(s >= 0) || s > 1e7)
        return fail("seconds needs a number of seconds");
      c.op = ScriptOp::Wait;
      // Seconds become an ordinary wait, rounded to the nearest frame: 0.5 gives 30, and 0.01
      // gives 1.
      c.number = std::llround(s * 60.0);
    } else if (op == "click" || op == "press" || op == "release" || op == "equip") {
      if (!needArgs(1)) return fail(op + " needs one name");
      c.op = op == "click"     ? ScriptOp::Click
             : op == "press"   ? ScriptOp::Press
             : op == "release" ? ScriptOp::Release
                               : ScriptOp::Equip;
      c.text = w[1];
    } else if (op == "down" || op == "move" || op == "up") {
      if (w.size() != 3 && w.size() != 4) return fail(op + " needs X Y and an optional pointer id");
      // Without a fourth word the pointer id stays 0, the id that press and release use too.
      if (!Coordinate(w[1], c.x) || !Coordinate(w[2], c.y) || (w.size() == 4 && !Number(w[3], c.pointerId)))
        return fail(op + ": X, Y and the pointer id must be numbers");
      c.op = op == "down"   ? ScriptOp::PointerDown
             : op == "move" ? ScriptOp::PointerMove
                            : ScriptOp::PointerUp;
    } else if (op == "key") {
      if (!needArgs(2) || (w[1] != "down" && w[1] != "up"))
        return fail("key needs 'down' or 'up' and a key name");
      c.op = w[1] == "down" ? ScriptOp::KeyDown : ScriptOp::KeyUp;
      c.text = w[2];
      // Checked while parsing, so that a misspelt key is reported before the run starts and not
      // halfway through it.
      if (!platform::KeyFromName(c.text)) return fail("unknown key '" + c.text + "'");
    } else if (op == "debug") {
      if (!needArgs(1)) return fail("debug needs NAME=VALUE or a button's NAME");
      c.op = ScriptOp::Debug;
      c.text = w[1];
    } else if (op == "until") {
      if (w.size() != 3 && w.size() != 5)
        return fail("until needs 'state NAME', 'level N' or 'shown PATH', then optionally 'max N'");
      // "until level 3 max 600" has five words, with "max" in w[3] and 600 in w[4]. With 'max 0'
      // the condition must hold at the first look.
      if (w.size() == 5 && (w[3] != "max" || !Number(w[4], c.maxFrames) || c.maxFrames < 0))
        return fail("until: 'max' needs a number of frames");
      if (w[1] == "state") {
        // The name is stored as written and compared at run time; a misspelt state shows up as a
        // timeout.
        c.op = ScriptOp::UntilState;
        c.text = w[2];
      } else if (w[1] == "level") {
        c.op = ScriptOp::UntilLevel;
        if (!Number(w[2], c.number)) return fail("until level needs a number");
      } else if (w[1] == "shown") {
        c.op = ScriptOp::UntilShown;
        c.text = w[2];
      } else {
        return fail("until needs 'state', 'level' or 'shown'");
      }
    } else if (op == "expect") {
      if (!needArgs(2)) return fail("expect needs 'state NAME', 'level N' or 'coins N'");
      if (w[1] == "state") {
        c.op = ScriptOp::ExpectState;
        c.text = w[2];
      } else if (w[1] == "level" || w[1] == "coins") {
        c.op = w[1] == "level" ? ScriptOp::ExpectLevel : ScriptOp::ExpectCoins;
        if (!Number(w[2], c.number)) return fail("expect " + w[1] + " needs a number");
      } else {
        return fail("expect needs 'state', 'level' or 'coins'");
      }
    } else if (op == "log" || op == "type") {
      c.op = op == "log" ? ScriptOp::Log : ScriptOp::Type;
      // The rest of the line as written, inner spaces included.
      const size_t at = line.find(op);
      // The words in w have lost their spacing, so the text is cut from the line itself. The trim
      // takes blanks off both ends and a '\r' off the back: "type  a  b " gives "a  b".
      c.text = line.substr(at + op.size());
      const size_t first = c.text.find_first_not_of(" \t");
      c.text = first == std::string::npos ? "" : c.text.substr(first);
      const size_t last = c.text.find_last_not_of(" \t\r");
      c.text = last == std::string::npos ? "" : c.text.substr(0, last + 1);
      if (c.op == ScriptOp::Type && c.text.empty()) return fail("type needs a text");
    } else if (op == "quit") {
      if (!needArgs(0)) return fail("quit takes nothing");
      c.op = ScriptOp::Quit;
    } else if (op == "pause" || op == "resume") {
      if (!needArgs(0)) return fail(op + " takes nothing");
      c.op = op == "pause" ? ScriptOp::Pause : ScriptOp::Resume;
    } else {
      return fail("unknown command '" + op + "'");
    }
    script.commands.push_back(std::move(c));
  }
  // A script of blank lines and comments is valid and has no commands.
  return script;
}

std::optional<Script> LoadScript(const std::string& file, std::string& error) {
  std::error_code ec;
  // On Linux a folder can be opened as a stream and then gives no text, which would pass as an
  // empty script. The error code form returns false for a missing file, which the open below then
  // reports.
  if (std::filesystem::is_directory(file, ec)) {
    error = file + ": is a folder, not a script";
    return std::nullopt;
  }
  std::ifstream in(file);
  if (!in) {
    error = file + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseScript(text.str(), file, error);
}

}  // namespace app
