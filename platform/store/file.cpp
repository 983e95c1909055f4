/*
 * Turns store values into versioned JSON and back, and moves that text to and from disk. Format
 * writes integers and strings into two separate objects, and Parse accepts only that layout,
 * refusing the whole text at the first mismatch. ReadWhole tells a save that does not exist yet
 * from a path that cannot hold one and from a failed read. ReplaceAtomically puts new text in
 * place through a temporary file and a rename. Problems are described in a string that the caller
 * passes in.
 */
#include "platform/store/file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

namespace platform::store_file {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Format writes this number and Parse demands exactly it, so raising it makes Parse refuse files
// saved before.
constexpr int kVersion = 1;

// Call it straight after the failed system call, before another call can overwrite errno.
std::string ErrnoText(const char* what, const fs::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text) {
  // A write may take only part of the text: if 4 of 10 bytes are accepted, the next round sends
  // the other 6. An interrupted call has written nothing and is simply repeated.
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool SyncFolder(const fs::path& folder, std::string& error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = ErrnoText("cannot open the folder", folder);
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  // The message is built before close, which could change errno.
  if (!ok) error = ErrnoText("cannot sync the folder", folder);
  ::close(fd);
  return ok;
}

}  // namespace

std::string Format(const Store::Values& values) {
  json ints = json::object();
  json strings = json::object();
  for (const auto& [key, value] : values) {
    if (const auto* number = std::get_if<int32_t>(&value)) {
      ints[key] = *number;
    } else {
      strings[key] = std::get<std::string>(value);
    }
  }
  const json root = {{"version", kVersion}, {"ints", std::move(ints)}, {"strings", std::move(strings)}};
  // Replace, not throw: a key or value with broken UTF-8 must not stop a save.
  return root.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

// The caller should use values only when this returns true; on false they may hold the entries
// read before the problem.
bool Parse(std::string_view text, Store::Values& values, std::string& problem) {
  values.clear();
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    problem = "not valid JSON (byte " + std::to_string(e.byte) + ")";
    return false;
  } catch (const json::exception&) {
    // The parser throws out_of_range, not parse_error, on a number too large for a double.
    problem = "not valid JSON (a number is out of range)";
    return false;
  }
  if (!root.is_object()) {
    problem = "expected a JSON object";
    return false;
  }
  const auto version = root.find("version");
  // The version must be a JSON integer: 1 passes, while 1.0 is parsed as a floating-point number
  // and refused.
  if (version == root.end() || !version->is_number_integer() || version->get<int64_t>() != kVersion) {
    problem = "version: expected " + std::to_string(kVersion);
    return false;
  }
  // A missing section counts as empty; one of the wrong type fails the parse. The loops below rely
  // on this when they call items().
  for (const char* section : {"ints", "strings"}) {
    const auto found = root.find(section);
    if (found != root.end() && !found->is_object()) {
      problem = std::string(section) + ": expected an object";
      return false;
    }
  }
  if (const auto ints = root.find("ints"); ints != root.end()) {
    for (const auto& [key, value] : ints->items()) {
      // The parser stores non-negative integers as unsigned, so these are compared as uint64_t.
      // Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check.
      const bool fits =
          value.is_number_integer() &&
          (value.is_number_unsigned() ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                                      : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                            value.get<int64_t>() <= std::numeric_limits<int32_t>::max());
      if (!fits) {
        problem = "ints." + key + ": expected a 32-bit integer";
        return false;
      }
      values.insert_or_assign(key, Store::Value(static_cast<int32_t>(value.get<int64_t>())));
    }
  }
  if (const auto strings = root.find("strings"); strings != root.end()) {
    for (const auto& [key, value] : strings->items()) {
      if (!value.is_string()) {
        problem = "strings." + key + ": expected a string";
        return false;
      }
      // Values holds one entry per key, so a key in both sections would silently replace its
      // integer with the string.
      if (values.contains(key)) {
        problem = "strings." + key + ": the key is also under ints";
        return false;
      }
      values.insert_or_assign(key, Store::Value(value.get<std::string>()));
    }
  }
  return true;
}

ReadResult ReadWhole(const fs::path& file, std::string& text, std::string& error) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  // The type is tested before ec, because a missing path can set ec as well and would otherwise be
  // reported as unreachable.
  if (status.type() == fs::file_type::not_found) {
    // A missing file is fine when its folder could be made; not under a file.
    for (fs::path up = file.parent_path(); !up.empty() && up != up.root_path(); up = up.parent_path()) {
      const fs::file_status above = fs::status(up, ec);
      if (above.type() == fs::file_type::not_found) continue;
      // The nearest ancestor that exists decides. For a/b/save where a is a plain file, a/b is not
      // found either, and a then gives Unusable.
      if (above.type() == fs::file_type::directory) break;
      error = file.string() + " lies under " + up.string() + ", which is not a folder";
      return ReadResult::Unusable;
    }
    return ReadResult::Missing;
  }
  if (ec) {
    error = "cannot reach " + file.string() + ": " + ec.message();
    return ReadResult::Unusable;
  }
  // Checked before opening, since opening a named pipe, for example, could block until a writer
  // appears.
  if (status.type() != fs::file_type::regular) {
    error = file.string() +
            (status.type() == fs::file_type::directory ? " is a folder" : " is not a regular file");
    return ReadResult::Unusable;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = ErrnoText("cannot open", file);
    return ReadResult::Failed;
  }
  try {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    // The iterators read the buffer directly and do not set the stream's state, so an exception
    // from the read is turned into badbit for the check below.
    in.setstate(std::ios::badbit);
  }
  if (in.bad()) {
    error = "cannot read " + file.string();
    return ReadResult::Failed;
  }
  return ReadResult::Ok;
}

// The order is write, sync, close, rename: renaming before the sync could leave a partial save
// under the real name after a crash. If only the final folder sync fails, this returns false
// although the new save is already in place.
bool ReplaceAtomically(const fs::path& file, std::string_view text, std::string& error) {
  // A bare name such as save.json has an empty parent, which can be neither created nor opened for
  // the sync.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot create the folder " + folder.string() + ": " + ec.message();
    return false;
  }
  fs::path temp = file;
  // The temporary file sits beside the target because rename cannot cross file systems.
  temp += ".tmp";
  // A fresh file, never one reached through a link left at the temporary
  // name: writing through it would land in the link's target, and the rename
  // would then put the link in place of the save.
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = ErrnoText("cannot create", temp);
    return false;
  }
  bool ok = WriteAll(fd, text);
  if (!ok) error = ErrnoText("cannot write", temp);
  if (ok && ::fsync(fd) != 0) {
    error = ErrnoText("cannot sync", temp);
    ok = false;
  }
  // The close comes first in the condition so that it runs even after a failure; testing ok second
  // keeps the earlier error message.
  if (::close(fd) != 0 && ok) {
    error = ErrnoText("cannot close", temp);
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    error = ErrnoText("cannot rename the new save over", file);
    ok = false;
  }
  // Up to here the old save has not been touched, so dropping the temporary file is the whole
  // cleanup.
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename is only durable once the folder entry is on disk too.
  return SyncFolder(folder, error);
}

// Picks a name but creates nothing. With .corrupt-1 taken, the result ends in .corrupt-2.
fs::path CorruptBackupName(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path candidate = file;
    candidate += ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(candidate, ec) && !ec) return candidate;
    // Ends the search before ++n could overflow.
    if (n == std::numeric_limits<int>::max()) return candidate;
  }
}

}  // namespace platform::store_file
