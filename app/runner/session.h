#pragma once
// One run of the game: the engine and every process-wide service, set up from
// the command line. The headless loop and the window both drive a Session, so
// they run the same objects; only the clock and the input source differ.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/options.h"
#include "app/runner/script.h"
#include "platform/system/application.h"
#include "core/callback_list.h"

namespace platform {
class Engine;
class Store;
class Kits;
class KitSink;
class RemoteConfigKit;
class Input;
}  // namespace platform

namespace app {

class ScriptRunner;

class Session {
 public:
  explicit Session(const Options& options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool Ok() const { return m_Error.empty(); }
  const std::string& Error() const { return m_Error; }
  // Data the game cannot run without is damaged or missing: one line per
  // problem naming the file and the field. The game is not started then.
  const std::vector<std::string>& DataProblems() const { return m_DataProblems; }
  static constexpr int kDataProblemExitCode = 3;

  // One frame of dt seconds (1/60 headless). False once the run should end.
  bool Step(float dt = 1.0f / 60.0f);
  // Headless: steps until --frames/--seconds, the script's quit or failure.
  // Returns the exit code (0, or 1 when a script expectation failed).
  int RunToEnd();
  // One JSON line describing the game now.
  std::string Summary() const;
  platform::Engine& Engine() { return *m_Engine; }
  platform::Store& Store() { return *m_Store; }
  platform::Kits& Kits() { return *m_Kits; }
  platform::Input& Input() { return *m_Input; }
  int64_t FramesRun() const { return m_Frames; }
  int ExitCode() const { return m_ExitCode; }

 private:
  struct Services;
  // Applies the --debug settings once the game is up; false when one is bad.
  bool ApplyDebugSettings();
  void WriteBusEvent(std::string_view name);
  void WriteOpenedUrl(std::string_view url);

  Options m_Options;
  std::string m_Error;
  std::vector<std::string> m_DataProblems;
  std::unique_ptr<platform::Store> m_Store;
  std::shared_ptr<platform::KitSink> m_Events;
  // Links the game opens: written to the events file, else logged.
  std::unique_ptr<platform::Application::ScopedUrlHandler> m_UrlHandler;
  std::unique_ptr<platform::Kits> m_Kits;
  std::unique_ptr<platform::RemoteConfigKit> m_RemoteConfig;
  std::unique_ptr<Services> m_Services;  // scoped currents and the frame hooks
  std::unique_ptr<platform::Engine> m_Engine;
  std::unique_ptr<platform::Input> m_Input;
  std::unique_ptr<ScriptRunner> m_Script;
  // The health the game last announced for the car in play.
  core::Subscription m_HealthSubscription;
  std::optional<int> m_LiveHealth;
  int64_t m_Frames = 0;
  int64_t m_FrameLimit = -1;
  int m_ExitCode = 0;
  bool m_Ended = false;
  size_t m_DebugApplied = 0;
};

}  // namespace app
