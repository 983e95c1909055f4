#pragma once
// The store's file: its text format and the atomic replace. Kept apart from
// Store so that the format can be fed arbitrary bytes without touching a disk.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/store/store.h"

namespace platform::store_file {

std::string Format(const Store::Values& values);

// Reads a whole file's text into `values`. On failure returns false and
// describes the first problem in `problem` ("ints.CoinCountKey: expected a
// 32-bit integer"); `values` is then unspecified.
bool Parse(std::string_view text, Store::Values& values, std::string& problem);

// Unusable: the path is there but can never hold a save (a folder, say).
enum class ReadResult { Ok, Missing, Failed, Unusable };
ReadResult ReadWhole(const std::filesystem::path& file, std::string& text, std::string& error);

// Writes `text` to a temporary file beside `file`, syncs it, renames it over
// `file` and syncs the folder. On failure `file` is untouched, the temporary
// file is removed and `error` says what failed.
bool ReplaceAtomically(const std::filesystem::path& file, std::string_view text, std::string& error);

// The first "<file>.corrupt-<n>" that does not exist yet.
std::filesystem::path CorruptBackupName(const std::filesystem::path& file);

}  // namespace platform::store_file
