#pragma once
// What the game cannot run without, checked before it starts: the data
// folder, the level catalogue against the level files, every level file, the
// car files and the shop catalogue with one initially owned item per
// category (the kits settings report their own problems). A game started without them would sit in a menu
// whose Start leads nowhere, so the runner refuses to start instead.
#include <string>
#include <vector>

namespace core {

// One line per problem, each naming the file and the field; empty when the
// game can run. The data folder is platform::Resources::DataRoot().
std::vector<std::string> CheckGameData();

}  // namespace core
