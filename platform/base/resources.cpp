/*
 * Maps relative resource paths to files under one data root shared by the whole process, and
 * parses those files as JSON. LoadJson resolves its path with FilePath and hands the result to
 * LoadJsonFile. Both report failure as an empty optional plus a message, and leave error untouched
 * on success.
 */
#include "platform/base/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {
std::string& Root() {
  static std::string root = std::string(KERBSIDE_SOURCE_DIR) + "/data";
  return root;
}
}  // namespace

void Resources::SetDataRoot(std::string root) { Root() = std::move(root); }
const std::string& Resources::DataRoot() { return Root(); }

std::string Resources::FilePath(const std::string& resourcePath, const std::string& extension) {
  const std::filesystem::path rel(resourcePath);
  if (resourcePath.empty() || rel.is_absolute()) return {};
  // Whole path components are compared, so "a/../b" is refused although it stays under the root,
  // while "a..b" passes.
  for (const auto& part : rel)
    if (part == "..") return {};
  return Root() + "/" + resourcePath + extension;
}

bool Resources::Exists(const std::string& resourcePath) {
  const std::string file = FilePath(resourcePath);
  // The error_code overload turns a file system failure into false instead of an exception.
  std::error_code ec;
  return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

std::optional<nlohmann::json> Resources::LoadJsonFile(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    // An empty file ends in the catch too, as empty text is not a JSON value.
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {
    // parse_error, or out_of_range for a number too large for a double.
    error = file + ": not valid JSON (" + e.what() + ")";
    return std::nullopt;
  }
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& resourcePath, std::string& error) {
  const std::string file = FilePath(resourcePath);
  if (file.empty()) {
    error = "'" + resourcePath + "': not a resource path";
    return std::nullopt;
  }
  return LoadJsonFile(file, error);
}

}  // namespace platform
