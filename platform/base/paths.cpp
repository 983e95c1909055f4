/*
 * Works out the data directory from the environment, then the account database, then the working
 * directory, and creates it on request.
 */
#include "platform/base/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/base/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  // No HOME (started by a service manager): ask the account database.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when it has no fixed limit, so a default size is used.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A return of 0 with found still null means the account has no entry.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
    // pw_dir points into buffer, so it is copied into the returned path before buffer is
    // destroyed.
    return found->pw_dir;
  }
  std::error_code error;
  fs::path cwd = fs::current_path(error);
  return error ? fs::path(".") : cwd;
}

fs::path DataRoot() {
  // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') return xdg;
  return HomeDirectory() / ".local" / "share";
}

}  // namespace

fs::path DataDirectory() {
  fs::path dir = DataRoot() / "kerbside";
  std::error_code error;
  // An existing directory is not an error here, so repeated calls are fine.
  fs::create_directories(dir, error);
  if (error) Log::Error("Cannot create the data directory " + dir.string() + ": " + error.message());
  return dir;
}

// Asking for this path also creates the directory.
fs::path DefaultSaveFile() { return DataDirectory() / "save.json"; }

}  // namespace platform
