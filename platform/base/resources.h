#pragma once
// Data files by resource path. "Levels/Level001" is data/Levels/Level001.json
// under the data root (the repository's data/ folder unless set, e.g. by the
// runner's --data). Paths are relative and may not climb out of the root.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

namespace Resources {
void SetDataRoot(std::string root);
const std::string& DataRoot();
// The file behind a resource path, or empty when the path is not acceptable.
std::string FilePath(const std::string& resourcePath, const std::string& extension = ".json");
bool Exists(const std::string& resourcePath);
// Parses the JSON file of a resource. On failure returns none and sets error
// to a message naming the file.
std::optional<nlohmann::json> LoadJson(const std::string& resourcePath, std::string& error);
// Same for a file path given as is.
std::optional<nlohmann::json> LoadJsonFile(const std::string& file, std::string& error);
}  // namespace Resources

}  // namespace platform
