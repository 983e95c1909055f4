/*
 * Routes each log line to the innermost LogCapture, or to stderr when none is active and echo is
 * on. Captures form a stack linked through m_Previous.
 */
#include "platform/base/log.h"

#include <cstdio>

namespace platform {

namespace {
LogCapture* g_Capture = nullptr;  // innermost active capture
bool g_Echo = true;
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::SetEcho(bool echo) { g_Echo = echo; }

void Log::Write(LogLevel level, std::string_view text) {
  if (g_Capture) {
    // Copies the text, since the view may not outlive the call. Captured lines are kept even with
    // echo off.
    g_Capture->m_Lines.push_back({level, std::string(text)});
    return;
  }
  // A string_view need not end in a null character, so the length is passed explicitly.
  if (g_Echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
}

LogCapture::LogCapture() : m_Previous(g_Capture) { g_Capture = this; }
// Restoring the previous capture relies on captures being destroyed in reverse order of creation.
LogCapture::~LogCapture() { g_Capture = m_Previous; }

bool LogCapture::Contains(std::string_view text) const {
  for (const auto& l : m_Lines)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(LogLevel level) const {
  size_t n = 0;
  for (const auto& l : m_Lines) n += l.level == level;
  return n;
}

}  // namespace platform
