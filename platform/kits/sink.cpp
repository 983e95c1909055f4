/*
 * Records kit calls in memory and as JSON lines on disk. A KitRecorder writes each call to its
 * sink, if it has one, before storing it in a bounded list. Recorders given the same sink share
 * one stream, so their lines follow call order.
 */
#include "platform/kits/sink.h"

#include <fmt/format.h>

#include <system_error>

#include "platform/base/log.h"
#include "platform/base/time.h"

namespace platform {

KitSink::KitSink(std::filesystem::path file) : m_Path(std::move(file)) {
  std::error_code ec;
  // A failure here lands in ec instead of being thrown; a folder that is still missing then shows
  // up as the failed open below.
  if (m_Path.has_parent_path()) std::filesystem::create_directories(m_Path.parent_path(), ec);
  m_Out.open(m_Path, std::ios::out | std::ios::trunc);
  if (!m_Out.is_open())
    Log::Error(fmt::format("Kit event sink \"{}\" cannot be opened for writing; its events are not written",
                           m_Path.string()));
}

void KitSink::Write(const nlohmann::ordered_json& line) {
  if (!m_Out.is_open()) return;
  // Indent -1 keeps the object on one line; replace swaps invalid UTF-8 for U+FFFD, where the
  // default handler would throw.
  m_Out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  m_Out.flush();
}

KitSinks KitSinks::PerKit(const std::filesystem::path& directory) {
  const auto open = [&](std::string_view kit) {
    return std::make_shared<KitSink>(directory / fmt::format("kits_{}.jsonl", kit));
  };
  return {open("ads"),           open("publisherAnalytics"), open("mobileAnalytics"),
          open("crashReporter"), open("socialAppEvents"),    open("attribution")};
}

KitSinks KitSinks::Shared(const std::filesystem::path& file) {
  // One sink for all six, because each KitSink truncates the file when it opens it.
  const auto sink = std::make_shared<KitSink>(file);
  return {sink, sink, sink, sink, sink, sink};
}

KitRecorder::KitRecorder(std::string kit, std::shared_ptr<KitSink> sink)
    : m_Kit(std::move(kit)), m_Sink(std::move(sink)) {}

void KitRecorder::Record(std::string_view call, nlohmann::ordered_json args) {
  KitRecord record{std::string(call), std::move(args), Time::FrameCount()};
  if (m_Sink) {
    nlohmann::ordered_json line;
    line["kit"] = m_Kit;
    line["call"] = record.call;
    line["args"] = record.args;
    line["frame"] = record.frame;
    m_Sink->Write(line);
  }
  m_Records.push_back(std::move(record));
  // With kWindow at 1024, record 1025 pushes out the oldest and adds one to m_Dropped.
  if (!m_CaptureAll && m_Records.size() > kWindow) {
    m_Records.pop_front();
    ++m_Dropped;
  }
}

void KitRecorder::SetCaptureAll(bool all) {
  m_CaptureAll = all;
  while (!m_CaptureAll && m_Records.size() > kWindow) {
    m_Records.pop_front();
    ++m_Dropped;
  }
}

std::vector<KitRecord> KitRecorder::RecordsOf(std::string_view call) const {
  std::vector<KitRecord> out;
  for (const KitRecord& r : m_Records)
    if (r.call == call) out.push_back(r);
  return out;
}

}  // namespace platform
