#pragma once
// Plays a Script against a running Session, one frame at a time.
#include <string>

#include "app/runner/script.h"

namespace app {

class Session;

class ScriptRunner {
 public:
  enum class Status { Running, Done, Quit, Failed };
  explicit ScriptRunner(Script script) : m_Script(std::move(script)) {}

  // Runs the commands due before the next frame.
  Status BeforeFrame(Session& session);
  const std::string& Failure() const { return m_Failure; }

 private:
  Status Fail(const ScriptCommand& c, const std::string& problem);
  Script m_Script;
  size_t m_Next = 0;
  long long m_WaitLeft = -1;  // frames left of the current wait
  std::string m_Failure;
};

}  // namespace app
