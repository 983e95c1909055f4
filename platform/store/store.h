#pragma once
// The persistent key-value store: 32-bit integer and string values under text
// keys, with an explicit flush.
//
//   Store store(platform::DefaultSaveFile());   // loads what was last flushed
//   platform::Store::ScopedCurrent current(store);
//   Store::Current().SetInt("CoinCountKey", 250);
//   Store::Current().Save();                     // durable from here on
//
// Values written since the last Save live in memory only and are gone when the
// process ends; a Save replaces the file atomically (temporary file in the same
// folder, fsync, rename, fsync of the folder), so a crash leaves either the old
// or the new file, never a torn one.
//
// File: {"version":1,"ints":{"key":1,...},"strings":{"key":"text",...}}.
// A missing file is an empty store. A file that cannot be read as that format
// is moved aside to "<file>.corrupt-<n>" (the first unused n from 1), one error
// naming both files and the problem is logged, and the store starts empty.
// A path that can never hold a save (a folder, a path through a file) logs one
// error and the store runs on memory only, as if constructed without a file.
//
// A key holds one value: SetInt replaces a string under the same key and the
// other way round; GetInt of a string key (or GetString of an integer key)
// gives the default. Strings are UTF-8; a byte sequence that is not valid UTF-8
// is saved with U+FFFD in its place.
//
// A store constructed without a file keeps its flushed state in memory: Save
// and Reopen behave as with a file, which makes it a cheap stand-in in tests.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class Store {
 public:
  // Memory only: nothing reaches the disk.
  Store();
  // Backed by `file`; loads it now.
  explicit Store(std::filesystem::path file);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  void SetInt(std::string_view key, int32_t value);
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Flushes every change since the last successful Save. On failure the error
  // is logged (once, until a Save succeeds again), the file on disk keeps its
  // previous content, the changes stay pending in memory (a later Save retries
  // them) and false is returned.
  bool Save();
  bool HasUnsavedChanges() const { return m_Dirty; }

  // Drops unsaved changes and loads the flushed state again: exactly what the
  // next process would find (tests use it to stand for a process end).
  void Reopen();

  // Empty for a memory-only store.
  const std::filesystem::path& File() const { return m_File; }
  // False when the path given could not be used (the store keeps memory only).
  bool Persists() const { return !m_File.empty() && !m_Unusable; }

  // The store of this process: the innermost ScopedCurrent's, else a
  // memory-only store (a warning says once that progress will not persist).
  static Store& Current();
  static bool HasCurrent();
  // Empties the memory-only fallback store.
  static void ResetFallbackForTests();

  // Makes `store` the current store while alive (nesting allowed).
  class ScopedCurrent {
   public:
    explicit ScopedCurrent(Store& store);
    ~ScopedCurrent();
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;

   private:
    Store* m_Previous;
  };

  using Value = std::variant<int32_t, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

 private:
  void Load();

  std::filesystem::path m_File;
  Values m_Values;
  Values m_Flushed;  // memory-only stores: the state as of the last Save
  bool m_Dirty = false;
  bool m_Unusable = false;  // the path can hold no save: memory only
  bool m_SaveFailing = false;  // the last Save failed (and said so)
};

}  // namespace platform
