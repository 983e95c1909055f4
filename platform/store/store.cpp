/*
 * Holds the values in a map, fills it from one text file on load, and writes the whole map back on
 * save when something has changed. Without a usable path, the flushed copy in memory takes the
 * place of the file for both saving and reopening. The current store is a global pointer that does
 * not own its target, with a function-static store behind it for when none is set.
 */
#include "platform/store/store.h"

#include <system_error>
#include <utility>

#include "platform/base/log.h"
#include "platform/store/file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

Store* g_Current = nullptr;

// The initialiser of a local static runs once, so the warning comes at the first use of the
// fallback store and is not repeated.
Store& Fallback() {
  static Store fallback;
  static const bool warned = [] {
    Log::Warning("No save file is set: progress is kept in memory only");
    return true;
  }();
  (void)warned;
  return fallback;
}

}  // namespace

Store::Store() = default;

Store::Store(fs::path file) : m_File(std::move(file)) { Load(); }

Store::~Store() = default;

int32_t Store::GetInt(std::string_view key, int32_t fallback) const {
  const auto found = m_Values.find(key);
  if (found == m_Values.end()) return fallback;
  const auto* value = std::get_if<int32_t>(&found->second);
  return value != nullptr ? *value : fallback;
}

void Store::SetInt(std::string_view key, int32_t value) {
  m_Values.insert_or_assign(std::string(key), Value(value));
  // Set even when the value is the same as before, so the next Save writes the file again.
  m_Dirty = true;
}

std::string Store::GetString(std::string_view key, std::string_view fallback) const {
  const auto found = m_Values.find(key);
  if (found == m_Values.end()) return std::string(fallback);
  const auto* value = std::get_if<std::string>(&found->second);
  return value != nullptr ? *value : std::string(fallback);
}

void Store::SetString(std::string_view key, std::string_view value) {
  m_Values.insert_or_assign(std::string(key), Value(std::string(value)));
  m_Dirty = true;
}

bool Store::HasKey(std::string_view key) const { return m_Values.find(key) != m_Values.end(); }

void Store::DeleteKey(std::string_view key) {
  const auto found = m_Values.find(key);
  // An absent key leaves the store clean, so no file is written for it.
  if (found == m_Values.end()) return;
  m_Values.erase(found);
  m_Dirty = true;
}

void Store::DeleteAll() {
  m_Values.clear();
  m_Dirty = true;
}

bool Store::Save() {
  if (!m_Dirty) return true;
  if (m_File.empty() || m_Unusable) {
    m_Flushed = m_Values;
    m_Dirty = false;
    return true;
  }
  std::string error;
  if (!store_file::ReplaceAtomically(m_File, store_file::Format(m_Values), error)) {
    // Said once: a folder that stays read-only would repeat it at every save.
    if (!m_SaveFailing) Log::Error("Cannot save " + m_File.string() + ": " + error);
    m_SaveFailing = true;
    return false;
  }
  m_SaveFailing = false;
  m_Dirty = false;
  return true;
}

void Store::Reopen() {
  if (m_File.empty() || m_Unusable) {
    m_Values = m_Flushed;
    m_Dirty = false;
    return;
  }
  Load();
}

void Store::Load() {
  m_Values.clear();
  m_Dirty = false;
  std::string text;
  std::string problem;
  switch (store_file::ReadWhole(m_File, text, problem)) {
    case store_file::ReadResult::Missing:
      return;
    case store_file::ReadResult::Ok:
      if (store_file::Parse(text, m_Values, problem)) return;
      break;
    case store_file::ReadResult::Failed:
      break;
    // m_Unusable is not cleared again: from here on Save and Reopen work with m_Flushed, which is
    // empty until the first Save.
    case store_file::ReadResult::Unusable:
      // Nothing to move aside and nowhere to write: play on in memory.
      m_Unusable = true;
      Log::Error("Save file " + problem + "; progress is not saved in this run");
      return;
  }
  // A failed Parse may leave some entries behind; they must not pass for progress.
  m_Values.clear();
  // Keep the unreadable file for inspection and so that the next Save cannot
  // overwrite whatever progress it still holds.
  const fs::path backup = store_file::CorruptBackupName(m_File);
  std::error_code ec;
  // With ec given, a failed rename does not throw; it ends up in the log line and loading still
  // completes.
  fs::rename(m_File, backup, ec);
  const std::string where =
      ec ? "; it could not be moved aside to " + backup.string() + " (" + ec.message() + ")"
         : "; moved aside to " + backup.string();
  Log::Error("Save file " + m_File.string() + " is unreadable (" + problem + ")" + where +
             "; starting with an empty store");
}

Store& Store::Current() { return g_Current != nullptr ? *g_Current : Fallback(); }

bool Store::HasCurrent() { return g_Current != nullptr; }

void Store::ResetFallbackForTests() {
  Store& fallback = Fallback();
  fallback.m_Values.clear();
  fallback.m_Flushed.clear();
  fallback.m_Dirty = false;
}

// The scope keeps only pointers: the store must outlive it, and nested scopes must end in reverse
// order for the right store to come back.
Store::ScopedCurrent::ScopedCurrent(Store& store) : m_Previous(std::exchange(g_Current, &store)) {}

Store::ScopedCurrent::~ScopedCurrent() { g_Current = m_Previous; }

}  // namespace platform
