#pragma once
// Where the simulated kits write what the game hands them: one JSON object per
// line, {"kit":...,"call":...,"args":{...},"frame":N}. A sink is a file; all
// kits may share one (lines then interleave in call order).
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class KitSink {
 public:
  // Creates the file's folder and truncates the file. When it cannot be opened
  // one error naming the file is logged and lines are dropped.
  explicit KitSink(std::filesystem::path file);
  KitSink(const KitSink&) = delete;
  KitSink& operator=(const KitSink&) = delete;

  bool IsOpen() const { return m_Out.is_open(); }
  const std::filesystem::path& Path() const { return m_Path; }
  // Writes one line and flushes it, so the file is complete at any moment.
  void Write(const nlohmann::ordered_json& line);

 private:
  std::filesystem::path m_Path;
  std::ofstream m_Out;
};

// The sink of each kit; a null sink keeps records in memory only.
struct KitSinks {
  std::shared_ptr<KitSink> ads;
  std::shared_ptr<KitSink> publisherAnalytics;
  std::shared_ptr<KitSink> mobileAnalytics;
  std::shared_ptr<KitSink> crashReporter;
  std::shared_ptr<KitSink> socialAppEvents;
  std::shared_ptr<KitSink> attribution;

  // One file per kit in `directory`: "kits_<kit>.jsonl" (kit names as in the lines).
  static KitSinks PerKit(const std::filesystem::path& directory);
  // Every kit writes to the one file.
  static KitSinks Shared(const std::filesystem::path& file);
};

struct KitRecord {
  std::string call;
  nlohmann::ordered_json args;
  int64_t frame = 0;
};

// A kit's memory of its calls. Every call goes to the sink as it happens; in
// memory only the latest kWindow stay, so a long game does not grow with its
// calls. Tests that need every call ask for a full capture.
class KitRecorder {
 public:
  static constexpr size_t kWindow = 1024;

  KitRecorder(std::string kit, std::shared_ptr<KitSink> sink);

  void Record(std::string_view call, nlohmann::ordered_json args = nlohmann::ordered_json::object());
  const std::string& Kit() const { return m_Kit; }
  // The latest records, oldest first (all of them while capturing).
  const std::deque<KitRecord>& Records() const { return m_Records; }
  // Records of one call name, oldest first.
  std::vector<KitRecord> RecordsOf(std::string_view call) const;
  void ClearRecords() { m_Records.clear(); }
  // Keep every record in memory from now on (tests), or only the window again.
  void SetCaptureAll(bool all);
  // Records that left the window since the recorder was made.
  uint64_t Dropped() const { return m_Dropped; }

 private:
  std::string m_Kit;
  std::shared_ptr<KitSink> m_Sink;
  std::deque<KitRecord> m_Records;
  bool m_CaptureAll = false;
  uint64_t m_Dropped = 0;
};

}  // namespace platform
