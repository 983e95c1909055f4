#include "app/runner/script_runner.h"

#include "app/runner/session.h"
#include "platform/log.h"

namespace app {

ScriptRunner::Status ScriptRunner::Fail(const ScriptCommand& c, const std::string& problem) {
  m_Failure = m_Script.file + ":" + std::to_string(c.line) + ": " + problem;
  return Status::Failed;
}

ScriptRunner::Status ScriptRunner::BeforeFrame(Session& session) {
  (void)session;
  while (m_Next < m_Script.commands.size()) {
    const ScriptCommand& c = m_Script.commands[m_Next];
    switch (c.op) {
      case ScriptOp::Wait:
        if (m_WaitLeft < 0) m_WaitLeft = c.number;
        if (m_WaitLeft > 0) {
          --m_WaitLeft;
          return Status::Running;
        }
        m_WaitLeft = -1;
        break;
      case ScriptOp::Log:
        platform::Log::Info(c.text);
        break;
      case ScriptOp::Quit:
        ++m_Next;
        return Status::Quit;
      default:
        return Fail(c, "this command is not available in this build");
    }
    ++m_Next;
  }
  return Status::Done;
}

}  // namespace app
