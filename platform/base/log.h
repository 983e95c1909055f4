#pragma once
// Game log. The fixed texts of the game go through verbatim. Tests capture
// lines with a LogCapture; otherwise lines go to stderr.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
// Silence stderr output (the headless runner's --quiet, benchmarks).
void SetEcho(bool echo);
}  // namespace Log

// Collects every log line while alive (nesting allowed; innermost collects).
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<Line>& Lines() const { return m_Lines; }
  bool Contains(std::string_view text) const;
  size_t Count(LogLevel level) const;
  void Clear() { m_Lines.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<Line> m_Lines;
  LogCapture* m_Previous = nullptr;
};

}  // namespace platform
