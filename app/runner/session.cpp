#include "app/runner/session.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/runner/script_runner.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace app {

Session::Session(const Options& options) : m_Options(options) {
  if (m_Options.quiet) platform::Log::SetEcho(false);
  if (!m_Options.dataDir.empty()) platform::Resources::SetDataRoot(m_Options.dataDir);
  if (m_Options.frames) m_FrameLimit = *m_Options.frames;
  if (m_Options.seconds) m_FrameLimit = std::llround(*m_Options.seconds * 60.0);
  if (!m_Options.scriptFile.empty()) {
    auto script = LoadScript(m_Options.scriptFile, m_Error);
    if (!script) return;
    m_Script = std::make_unique<ScriptRunner>(std::move(*script));
  }
  m_Engine = std::make_unique<platform::Engine>();
}

Session::~Session() = default;

bool Session::Step(float dt) {
  if (m_Ended) return false;
  if (m_Script) {
    const ScriptRunner::Status s = m_Script->BeforeFrame(*this);
    if (s == ScriptRunner::Status::Failed) {
      platform::Log::Error(m_Script->Failure());
      m_ExitCode = 1;
      m_Ended = true;
      return false;
    }
    if (s == ScriptRunner::Status::Quit) {
      m_Ended = true;
      return false;
    }
  }
  m_Engine->Step(dt);
  ++m_Frames;
  if (m_FrameLimit >= 0 && m_Frames >= m_FrameLimit) m_Ended = true;
  return !m_Ended;
}

int Session::RunToEnd() {
  if (m_FrameLimit < 0 && !m_Script) m_FrameLimit = 600;  // a short demo run
  while (Step()) {
  }
  if (m_Options.summary) std::printf("%s\n", Summary().c_str());
  return m_ExitCode;
}

std::string Session::Summary() const {
  nlohmann::json j;
  j["frames"] = m_Frames;
  j["scene"] = m_Engine ? m_Engine->ActiveSceneName() : "";
  j["time"] = platform::Time::TimeSinceStart();
  return j.dump();
}

}  // namespace app
