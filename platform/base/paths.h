#pragma once
// Where the game keeps its files on this machine.
#include <filesystem>

namespace platform {

// $XDG_DATA_HOME/kerbside when XDG_DATA_HOME is an absolute path, else
// ~/.local/share/kerbside (HOME, else the account's home directory, else the
// working directory). Created when missing; a failure to create it is logged
// and the path is returned all the same, so the first write reports the error.
std::filesystem::path DataDirectory();

// DataDirectory() / "save.json": the default file of the persistent store.
std::filesystem::path DefaultSaveFile();

}  // namespace platform
