// The real executable on data it cannot run on and on awkward paths: what
// it prints and the exit code a caller sees.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game_dir_fixture.h"
#include "tests/support/source_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// What one run left behind: an exit code of -1 means that the process did not exit normally, for
// example because a signal ended it.
struct Outcome {
  int exitCode = -1;
  std::string stderrText;
  std::vector<std::string> lines;  // of stderr
};

class ExecutableTest : public GameDirTest {
 protected:
  // Runs the program through the shell and waits for it. Standard output is thrown away and
  // standard error goes to a file in the test's folder. The arguments are pasted in unquoted, so
  // callers put their own single quotes round paths.
  Outcome Run(const std::string& args) {
    const fs::path err = dir / "stderr.txt";
    const std::string command =
        std::string("'") + KERBSIDE_EXE + "' --headless " + args + " >/dev/null 2>'" + err.string() + "'";
    Outcome out;
    const int status = std::system(command.c_str());
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    // Taking str() does not move the read position, so the loop below still starts at the first
    // line. With an empty file the insertion above sets the fail bit, and lines stays empty.
    out.stderrText = text.str();
    std::string line;
    while (std::getline(text, line))
      if (!line.empty()) out.lines.push_back(line);
    return out;
  }

  // A copy of the shipped data folder to damage.
  fs::path CopyOfData() {
    const fs::path copy = dir / "data";
    fs::copy(fs::path(KERBSIDE_SOURCE_DIR) / "data", copy, fs::copy_options::recursive);
    return copy;
  }

  // Each stream is a temporary that closes at the end of its statement, so the file has been read
  // and released before it is rewritten.
  static void Edit(const fs::path& file, const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json doc;
    std::ifstream(file) >> doc;
    change(doc);
    std::ofstream(file) << doc.dump(1);
  }
};

TEST_F(ExecutableTest, AMissingOrEmptyDataFolderExitsThreeWithOneLine) {
  // Only "empty" is created; the fixture has just wiped the folder, so "nowhere" does not exist.
  fs::create_directories(dir / "empty");
  const struct {
    const char* folder;
    const char* says;
  } cases[] = {{"nowhere", "the data folder is missing"}, {"empty", "the data folder is empty"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const Outcome out = Run("--frames 5 --data '" + (dir / c.folder).string() + "'");
    EXPECT_EQ(out.exitCode, 3);
    ASSERT_EQ(out.lines.size(), 1u) << out.stderrText;
    // A result of 0 from rfind with start 0 means that the line begins with this text; more may
    // follow it.
    EXPECT_EQ(out.lines[0].rfind("kerbside: " + (dir / c.folder).string() + ": " + c.says, 0), 0u)
        << out.lines[0];
  }
}

TEST_F(ExecutableTest, EveryDamagedFileIsNamedWithItsFieldBeforeTheGameStarts) {
  const fs::path data = CopyOfData();
  // One level more than is shipped: that file is missing.
  std::string missing;
  Edit(data / "LevelInfo.json", [&](nlohmann::json& j) {
    // The name is padded to three digits: a raised count of 9 gives Level009.json, 42 gives
    // Level042.json and 120 gives Level120.json.
    const int count = j["LevelCount"].get<int>() + 1;
    j["LevelCount"] = count;
    missing = "Level" + std::string(count < 100 ? "0" : "") + std::string(count < 10 ? "0" : "") +
              std::to_string(count) + ".json";
  });
  std::ofstream(data / "Levels" / "Level002.json") << R"({"start": 3})";
  Edit(data / "shop" / "catalogue.json", [](nlohmann::json& j) {
    for (auto& item : j["items"])
      if (item["category"] == "Gear") item["initiallyOwned"] = false;
  });
  Edit(data / "kits.json", [](nlohmann::json& j) { j["ads"]["rewarded"]["fillRate"] = 7; });

  const Outcome out = Run("--quiet --frames 5 --data '" + data.string() + "'");
  EXPECT_EQ(out.exitCode, 3);
  const std::string expected[] = {
      (data / "Levels" / missing).string() + ": counted in the catalogue but missing",
      (data / "Levels" / "Level002.json").string(),
      (data / "shop" / "catalogue.json").string() + ": field \"items\": no Gear has \"initiallyOwned\": true",
      (data / "kits.json").string() + ": field \"ads.rewarded.fillRate\"",
  };
  for (const std::string& e : expected)
    EXPECT_NE(out.stderrText.find("kerbside: " + e), std::string::npos) << e << "\n" << out.stderrText;
  // The searches above ignore order and extra output; the count adds that the four damaged files
  // give exactly four lines.
  EXPECT_EQ(out.lines.size(), std::size(expected)) << out.stderrText;
}

TEST_F(ExecutableTest, ASavePathThatIsAFolderPlaysOnWithOneLine) {
  fs::create_directories(dir / "save-folder");
  const Outcome out = Run("--frames 30 --save '" + (dir / "save-folder").string() + "'");
  EXPECT_EQ(out.exitCode, 0);
  ASSERT_EQ(out.lines.size(), 1u) << out.stderrText;
  EXPECT_NE(out.lines[0].find((dir / "save-folder").string() + " is a folder"), std::string::npos)
      << out.lines[0];
  EXPECT_TRUE(fs::is_directory(dir / "save-folder"));

  // The default place, under the data home, being a folder is the same.
  fs::create_directories(dir / "kerbside" / "save.json");
  // No --save here: the fixture points XDG_DATA_HOME at the test's folder, which makes the folder
  // created above the default save path.
  const Outcome home = Run("--frames 30");
  EXPECT_EQ(home.exitCode, 0);
  EXPECT_EQ(home.lines.size(), 1u) << home.stderrText;
}

TEST_F(ExecutableTest, AScriptThatIsAFolderIsABadScript) {
  // The test's own folder serves as the script. The code is 2, where unusable data gives 3.
  const Outcome out = Run("--script '" + dir.string() + "'");
  EXPECT_EQ(out.exitCode, 2);
  EXPECT_NE(out.stderrText.find("is a folder, not a script"), std::string::npos) << out.stderrText;
}

}  // namespace
}  // namespace app
