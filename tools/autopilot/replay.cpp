/*
 * Sets up, plays and judges runs of one level. A ReplayCase turns a level set and number into a
 * save, a choice of menu preludes and an epilogue. Drive hands these to the pilot, which returns a
 * script, and Replay plays such a script and judges where it ended. Both reset the game's statics,
 * make a scratch folder and write the save before the session starts, and destroy the session
 * before the final reset. Runs in one process must not overlap, because they share those statics
 * and an environment variable.
 */
#include "tools/autopilot/replay.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runner/process_reset.h"
#include "app/runner/session.h"
#include "gameplay/level_info.h"
#include "platform/base/log.h"
#include "platform/base/resources.h"

namespace autopilot {

namespace {

// VIP levels fall on normal levels 4, 12, 20 and truck levels on 6, 14, 22. These must agree with
// the schedule the game runs with, or the save stands on a level without the offer and the prelude
// waits in vain for its claim button.
constexpr int kVipStart = 4, kTruckStart = 6, kInterval = 8;

// A scratch folder for one run's save, data and events, gone with it.
struct Scratch {
  std::filesystem::path dir;
  Scratch() {
    // The process id keeps parallel processes apart and the counter keeps runs within one process
    // apart. A folder left by an earlier process with the same id is emptied first.
    static int count = 0;
    dir = std::filesystem::temp_directory_path() /
          ("kerbside-replay-" + std::to_string(getpid()) + "-" + std::to_string(count++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The last argument makes this overwrite the value set by the previous run, so the variable
    // has to be set before the session is built.
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
  }
  ~Scratch() {
    // The overload with an error code does not throw; an exception leaving a destructor would end
    // the process.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

app::Options BaseOptions(const ReplayCase& c, const Scratch& s) {
  app::Options o;
  o.headless = true;
  o.quiet = true;
  o.saveFile = (s.dir / "save.json").string();
  o.eventsFile = (s.dir / "events.jsonl").string();
  // The temporary stream is closed at the end of this statement, so the save is complete on disk
  // before a session can open it.
  std::ofstream(o.saveFile) << c.SaveJson();
  return o;
}

// Summary fields may be null (no car, no bonus level): read them without throwing.
int IntField(const nlohmann::json& j, const char* key, int otherwise) {
  // A missing key, a null and a fraction all give the fallback.
  return j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : otherwise;
}
std::string TextField(const nlohmann::json& j, const char* key, const std::string& otherwise) {
  return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : otherwise;
}

}  // namespace

// Levels count from 1 within their set. On an unknown set, error is filled in and nothing is
// returned; otherwise error is left alone.
std::optional<ReplayCase> ReplayCase::For(const std::string& set, int level, std::string& error) {
  ReplayCase c;
  c.set = set;
  c.level = level;
  if (set == "Levels") {
    c.saveLevel = level;
  } else if (set == "Vip_Levels" || set == "Truck_Levels") {
    c.bonusType = set == "Vip_Levels" ? "Vip" : "Truck";
    // Vip_Levels 3 gives 4 + 8 * 2 = 20, and Truck_Levels 2 gives 6 + 8 * 1 = 14.
    c.saveLevel = (set == "Vip_Levels" ? kVipStart : kTruckStart) + kInterval * (level - 1);
  } else {
    error = "no such level set: " + set;
    return std::nullopt;
  }
  return c;
}

// A normal level gets three preludes, one per opener. A bonus level gets nine, since a panel may
// stand in the way both before the first start and after the restart. The variants with no opener
// come first.
std::vector<std::vector<std::string>> ReplayCase::Preludes() const {
  // What may stand on a menu before the start button can be pressed: the shop
  // landing on some levels, the rate-us question on others (answered later).
  const std::vector<std::vector<std::string>> openers = {
      {},
      {"until shown ShopPanel/CloseButton max 600", "click ShopPanel/CloseButton", "wait 60"},
      {"until shown RateusPanel/CancelButton max 120", "click RateusPanel/CancelButton", "wait 60"},
  };
  // The car settles on its wheels before the driving starts.
  const std::vector<std::string> play = {"until state Playing max 1500", "wait 60"};
  std::vector<std::vector<std::string>> out;
  auto join = [](std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (auto& p : parts) lines.insert(lines.end(), p.begin(), p.end());
    return lines;
  };
  const std::vector<std::string> start = {"click MainMenuPanel/StartButton"};
  for (const auto& before : openers) {
    if (bonusType.empty()) {
      out.push_back(join({{"wait 30"}, before, start, play}));
      continue;
    }
    // No video is in on the first frame; a restart once one is brings the
    // offer up on the menu.
    const std::string claim = bonusType + "OfferPanel/ClaimButton";
    // The inner loop varies what follows the restart while the opener before it stays fixed. For a
    // VIP level the line waited on is "until shown VipOfferPanel/ClaimButton max 400".
    for (const auto& after : openers)
      out.push_back(join({{"wait 30"},
                          before,
                          start,
                          {"wait 300", "debug Restart"},
                          after,
                          {"until shown " + claim + " max 400", "click " + claim},
                          play}));
  }
  return out;
}

// A bonus level also moves the save on by one normal level: Vip_Levels 2 starts from a save on
// level 12 and must end on 13.
std::vector<std::string> ReplayCase::Epilogue() const {
  return {"until state LevelPassed max 900", "expect level " + std::to_string(saveLevel + 1)};
}

std::string ReplayCase::Header(const std::string& name) const {
  return "Replay of " + name + ", made by tools/autopilot from its route; from a save on level " +
         std::to_string(saveLevel) + (bonusType.empty() ? "." : ", through the " + bonusType + " offer.");
}

std::string ReplayCase::SaveJson() const {
  return R"({"version":1,"ints":{"CurrentLevelKey":)" + std::to_string(saveLevel) + R"(},"strings":{}})";
}

// Counts the entries of the listed arrays in every normal level that loads; one that cannot be
// read is passed over.
int BusiestLevel() {
  std::string error;
  const auto info = gameplay::LevelInfo::Load(error);
  if (!info) return 0;
  static const char* const kLists[] = {"pavements", "walls",    "props",       "parkedCars",
                                       "obstacles", "barriers", "checkpoints", "failVolumes",
                                       "parkSpots", "traffic",  "shuttles",    "pedestrians"};
  int busiest = 0;
  size_t most = 0;
  for (int n = 1; n <= info->LevelCount; ++n) {
    const auto level = platform::Resources::LoadJson(gameplay::LevelInfo::TemplatePath("Levels", n), error);
    if (!level || !level->is_object()) continue;
    size_t count = 0;
    for (const char* list : kLists)
      if (level->contains(list) && (*level)[list].is_array()) count += (*level)[list].size();
    // The strict comparison keeps the lowest number on a tie, and a level with no entries is never
    // picked.
    if (count > most) {
      most = count;
      busiest = n;
    }
  }
  return busiest;
}

std::string ReplayPath(const std::string& sourceDir, const std::string& set, int level) {
  return sourceDir + "/tests/app/replays/" + gameplay::LevelInfo::TemplatePath(set, level) + ".txt";
}

// Clears the statics first, so nothing left by an earlier run in this process can steer this one.
// The outcome starts as not passed and only the last branch below changes that.
ReplayOutcome Replay(const ReplayCase& c, const std::string& script) {
  app::ResetGameStatics();
  Scratch scratch;
  app::Options o = BaseOptions(c, scratch);
  o.scriptFile = (scratch.dir / "replay.txt").string();
  std::ofstream(o.scriptFile) << script;
  platform::LogCapture log;
  ReplayOutcome outcome;
  {
    app::Session session(o);
    if (!session.Ok()) {
      outcome.why = "the game did not start: " + session.Error();
      return outcome;
    }
    // The stepping itself is all the work; the loop ends when the session reports that it has no
    // more frames to run.
    while (session.Step()) {
    }
    const auto summary = nlohmann::json::parse(session.Summary());
    outcome.health = IntField(summary, "health", -1);
    const std::string state = TextField(summary, "state", "?");
    // The exit code is judged before the state. The reason joins the logged errors and the end
    // state, as in "first error; second error; in state Playing with health 2"; a health of -1
    // means the summary held no whole number for it.
    if (session.ExitCode() != 0) {
      for (const auto& line : log.Lines())
        if (line.level == platform::LogLevel::Error) outcome.why += line.text + "; ";
      outcome.why += "in state " + state + " with health " + std::to_string(outcome.health);
    } else if (state != "LevelPassed") {
      outcome.why = "the script ended in state " + state;
    } else if (!c.bonusType.empty() && (TextField(summary, "bonusType", "") != c.bonusType ||
                                        IntField(summary, "bonusNumber", 0) != c.level)) {
      // The state LevelPassed does not tell which level was passed, so a bonus case must also
      // match in type and in number within its set, not in save level.
      outcome.why = "another level was played: " + TextField(summary, "bonusType", "normal") + " " +
                    std::to_string(IntField(summary, "bonusNumber", 0));
    } else {
      outcome.passed = true;
    }
  }
  // This stands outside the block so that the session's destructor has finished with the statics
  // before they are cleared.
  app::ResetGameStatics();
  return outcome;
}

PilotResult Drive(const ReplayCase& c, const Route& route, const std::vector<std::string>& prelude) {
  app::ResetGameStatics();
  Scratch scratch;
  app::Options o = BaseOptions(c, scratch);
  // That is 36000 frames, well above the pilot's default limit of 10800, so the session does not
  // cut a drive short.
  o.frames = 60 * 60 * 10;  // the pilot ends the run itself
  PilotResult result;
  {
    app::Session session(o);
    if (!session.Ok()) {
      result.why = "the game did not start: " + session.Error();
      return result;
    }
    PilotSettings settings;
    // The truck's spot is centred behind its cab, under the trailer.
    settings.truck = c.set == gameplay::LevelInfo::kTruckFolder;
    if (settings.truck) settings.stopAhead = 2.5f;
    // Declared after the session it refers to, so it is destroyed first.
    Pilot pilot(session, route, settings);
    result = pilot.Run(prelude, c.Epilogue());
  }
  app::ResetGameStatics();
  return result;
}

}  // namespace autopilot
