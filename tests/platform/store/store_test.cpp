/*
 * Exercises the key-value store that keeps saves in a JSON file or in memory, and the lookup of
 * the folder those saves go to. The central rule is the flush boundary: changes live in the Store
 * object until Save, and a reopened store or a second one on the same file sees the last saved
 * state. Around it stand the failures: damaged files, paths that cannot hold a file, and saves
 * that cannot be written. Tests open a log capture before the step that may complain, since
 * loading already happens in the Store constructor.
 */
#include "platform/store/store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadText;
using testsupport::TempDir;
using testsupport::WriteText;




// Sets or unsets one environment variable while alive.
class EnvVar {
 public:
  // A null value means the variable is to be unset. The old value is copied before the change,
  // because the pointer from getenv may no longer hold after setenv.
  EnvVar(const char* name, const char* value) : m_Name(name) {
    if (const char* old = getenv(name)) m_Old = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Tells a variable that was not set from one that was, and unsets the former again. Nested uses
  // unwind correctly because locals are destroyed in reverse order.
  ~EnvVar() {
    if (m_Old) {
      setenv(m_Name, m_Old->c_str(), 1);
    } else {
      unsetenv(m_Name);
    }
  }

 private:
  // Just the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* m_Name;
  std::optional<std::string> m_Old;
};

TEST(StoreTest, ValuesSurviveSaveIntoANewFolder) {
  TempDir dir;
  // The folder "nested" does not exist yet; saving has to create it.
  const fs::path file = dir.Path() / "nested" / "save.json";
  std::string awkward = "quote\" back\\ new\nline";
  // Appended as a single character, since a NUL inside the literal would end the string there.
  awkward += '\0';
  awkward += "end \u00fc";
  {
    Store store(file);
    store.SetInt("min", INT32_MIN);
    store.SetInt("max", INT32_MAX);
    store.SetString("awkward", awkward);
    store.SetString("empty", "");
    store.SetString("retyped", "was text");
    // A key holds one value of one type: the number replaces the text, so GetString later finds no
    // text under it and returns its fallback.
    store.SetInt("retyped", 3);
    store.SetInt("deleted", 1);
    store.DeleteKey("deleted");
    ASSERT_TRUE(store.Save());
  }
  // A new object on the same path, so the values below can come only from the file.
  const Store again(file);
  EXPECT_EQ(again.GetInt("min"), INT32_MIN);
  EXPECT_EQ(again.GetInt("max"), INT32_MAX);
  EXPECT_EQ(again.GetString("awkward"), awkward);
  EXPECT_TRUE(again.HasKey("empty"));
  EXPECT_EQ(again.GetString("empty", "fallback"), "");
  EXPECT_EQ(again.GetInt("retyped"), 3);
  EXPECT_EQ(again.GetString("retyped", "fallback"), "fallback");
  EXPECT_FALSE(again.HasKey("deleted"));
  EXPECT_EQ(again.GetInt("absent", 42), 42);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

// A file-backed store and a memory-only one keep the same flush boundary.
class StoreFlushTest : public testing::TestWithParam<bool> {
 protected:
  // The parameter chooses the backing: true gives a store on a file, false one without a path.
  std::unique_ptr<Store> Make() {
    return GetParam() ? std::make_unique<Store>(m_Dir.Path() / "save.json") : std::make_unique<Store>();
  }
  TempDir m_Dir;
};

// Reopen stands in for a restart: it drops what was not saved and returns to the last Save. The
// unsaved part holds a changed number, a new key, a changed text and a deletion, and each of them
// must be undone.
TEST_P(StoreFlushTest, OnlyFlushedValuesOutliveTheProcess) {
  auto store = Make();
  store->SetInt("kept", 1);
  store->SetString("text", "first");
  store->SetInt("deleted later", 5);
  ASSERT_TRUE(store->Save());
  EXPECT_FALSE(store->HasUnsavedChanges());

  store->SetInt("kept", 2);
  store->SetInt("new", 3);
  store->SetString("text", "second");
  store->DeleteKey("deleted later");
  EXPECT_TRUE(store->HasUnsavedChanges());
  store->Reopen();

  EXPECT_EQ(store->GetInt("kept"), 1);
  EXPECT_FALSE(store->HasKey("new"));
  EXPECT_EQ(store->GetString("text"), "first");
  EXPECT_EQ(store->GetInt("deleted later"), 5);

  // Deleting is a change like the others and lasts only because Save follows it.
  store->DeleteAll();
  ASSERT_TRUE(store->Save());
  store->Reopen();
  EXPECT_FALSE(store->HasKey("kept"));
}

INSTANTIATE_TEST_SUITE_P(Backing, StoreFlushTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(StoreTest, SecondStoreOverTheFileSeesOnlyWhatWasFlushed) {
  TempDir dir;
  const fs::path file = dir.Path() / "save.json";
  Store first(file);
  first.SetInt("flushed", 1);
  ASSERT_TRUE(first.Save());
  first.SetInt("pending", 2);
  const Store second(file);
  EXPECT_EQ(second.GetInt("flushed"), 1);
  EXPECT_FALSE(second.HasKey("pending"));
}

// A first start has no file, which is normal: nothing is logged, and opening the store does not
// create one.
TEST(StoreTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
  TempDir dir;
  LogCapture log;
  const Store store(dir.Path() / "save.json");
  EXPECT_FALSE(store.HasKey("anything"));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(fs::exists(dir.Path() / "save.json"));
}

struct CorruptCase {
  const char* name;
  std::string content;
  const char* problem;  // part of the logged error
};

class StoreCorruptTest : public testing::TestWithParam<CorruptCase> {};

// A file that cannot be used is renamed, not deleted, so its content can still be recovered. The
// one log line must name the file, the backup and the problem, down to the section and key where
// there is one.
TEST_P(StoreCorruptTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
  TempDir dir;
  const fs::path file = dir.Path() / "save.json";
  const fs::path backup = dir.Path() / "save.json.corrupt-1";
  WriteText(file, GetParam().content);

  LogCapture log;
  Store store(file);
  EXPECT_FALSE(store.HasKey("CoinCountKey"));
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  // Counts lines of every level, so nothing else may be logged beside the one error.
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& error = log.Lines()[0].text;
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_NE(error.find(backup.string()), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
  EXPECT_EQ(ReadText(backup), GetParam().content);
  EXPECT_FALSE(fs::exists(file));

  // The fresh store saves normally, and the backup is left alone.
  store.SetInt("CoinCountKey", 10);
  // Saving works at the original name again, as the damaged file no longer occupies it.
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(Store(file).GetInt("CoinCountKey"), 10);
  EXPECT_EQ(ReadText(backup), GetParam().content);
}

// The rows go from text that does not parse, through a wrong shape or version, to single bad
// values. 2147483648 is one more than a 32-bit int can hold and is refused, not cut down. A key
// found under both "ints" and "strings" is refused too, as a key has one type. The binary row
// states its length because it begins with a NUL.
INSTANTIATE_TEST_SUITE_P(
    Files, StoreCorruptTest,
    testing::Values(
        CorruptCase{"Truncated", R"({"version":1,"ints":{"CoinCountKey":12)", "not valid JSON"},
        CorruptCase{"Empty", "", "not valid JSON"},
        CorruptCase{"Binary", std::string("\0\xff\x13garbage", 10), "not valid JSON"},
        // The parser throws a different exception for a number past a double's range.
        CorruptCase{"NumberPastADouble", R"({"version":1,"ints":{"CoinCountKey":1e400}})", "not valid JSON"},
        CorruptCase{"NotAnObject", "[1,2]", "expected a JSON object"},
        CorruptCase{"NoVersion", R"({"ints":{}})", "version"},
        CorruptCase{"FutureVersion", R"({"version":2,"ints":{}})", "version"},
        CorruptCase{"IntsNotAnObject", R"({"version":1,"ints":[1]})", "ints"},
        CorruptCase{"IntTooLarge", R"({"version":1,"ints":{"CoinCountKey":2147483648}})",
                    "ints.CoinCountKey"},
        CorruptCase{"IntNotWhole", R"({"version":1,"ints":{"CoinCountKey":1.5}})", "ints.CoinCountKey"},
        CorruptCase{"StringNotText", R"({"version":1,"strings":{"PlateTextKey":7}})", "strings.PlateTextKey"},
        CorruptCase{"KeyTwice", R"({"version":1,"ints":{"k":1},"strings":{"k":"a"}})", "strings.k"}),
    [](const auto& info) { return info.param.name; });

// Here the path itself is the trouble, not the content, so there is nothing to move aside. The
// store falls back to memory and says so once.
TEST(StoreTest, PathThatCannotHoldASaveRunsOnMemoryWithOneLine) {
  struct Case {
    const char* name;
    const char* file;  // under the temp folder, which holds "folder/" and "plain"
    const char* logged;
  };
  const Case cases[] = {
      {"a folder", "folder", "is a folder"},
      {"under a file", "plain/save.json", "which is not a folder"},
      {"deep under a file", "plain/a/b/save.json", "which is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::create_directory(dir.Path() / "folder");
    // Marks the folder's content, so the check at the end can tell that the folder was left as it
    // was.
    WriteText(dir.Path() / "folder" / "keep", "x");
    WriteText(dir.Path() / "plain", "text");
    const fs::path file = dir.Path() / c.file;
    LogCapture log;
    Store store(file);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(c.logged), std::string::npos) << log.Lines()[0].text;
    EXPECT_FALSE(store.Persists());
    store.SetInt("CoinCountKey", 5);
    // Save returns true although Persists is false: on memory it still sets the state that Reopen
    // goes back to, which is why 5 survives.
    EXPECT_TRUE(store.Save());
    store.Reopen();
    EXPECT_EQ(store.GetInt("CoinCountKey"), 5);
    EXPECT_EQ(log.Lines().size(), 1u);  // saving says nothing more
    // Nothing was moved aside or written.
    EXPECT_EQ(ReadText(dir.Path() / "folder" / "keep"), "x");
    EXPECT_EQ(ReadText(dir.Path() / "plain"), "text");
    EXPECT_FALSE(fs::exists(dir.Path() / "folder.corrupt-1"));
  }
}

// The number counts up past names already taken: with "corrupt-1" present the file goes to
// "corrupt-2", and the older backup keeps its content.
TEST(StoreTest, SecondCorruptionTakesTheNextBackupName) {
  TempDir dir;
  const fs::path file = dir.Path() / "save.json";
  WriteText(dir.Path() / "save.json.corrupt-1", "older");
  WriteText(file, "{");
  LogCapture log;
  const Store store(file);
  EXPECT_EQ(ReadText(dir.Path() / "save.json.corrupt-1"), "older");
  EXPECT_EQ(ReadText(dir.Path() / "save.json.corrupt-2"), "{");
}

// A save goes first to "save.json.tmp" and reaches the real name only when that has worked, so a
// failure leaves the previous save readable.
TEST(StoreTest, FailedSaveLeavesTheOldFileAndKeepsTheChangesPending) {
  TempDir dir;
  const fs::path file = dir.Path() / "save.json";
  Store store(file);
  store.SetInt("CoinCountKey", 1);
  ASSERT_TRUE(store.Save());
  const std::string before = ReadText(file);

  // A directory where the temporary file goes makes its creation fail (even
  // for root, unlike a read-only folder).
  const fs::path blocker = dir.Path() / "save.json.tmp";
  fs::create_directory(blocker);
  store.SetInt("CoinCountKey", 2);
  {
    LogCapture log;
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos);
  }
  {
    LogCapture log;
    // Sets the value again and retries with a new log capture, so the silence checked below
    // belongs to the second failure alone.
    store.SetInt("CoinCountKey", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Lines().empty()) << "a save that keeps failing says so once";
  }
  EXPECT_EQ(ReadText(file), before);
  // The file still gives 1 to a new store, while this one holds 2 and reports it as unsaved.
  EXPECT_EQ(Store(file).GetInt("CoinCountKey"), 1);
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(store.GetInt("CoinCountKey"), 2);

  fs::remove(blocker);
  // No value is set again before this call: the pending change from the failed saves is what gets
  // written once the way is free.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(Store(file).GetInt("CoinCountKey"), 2);
}

// Writing through the link would overwrite the file it points to, and renaming it would leave a
// link as the save. Both ends are checked: the save is a real file and the other one is unchanged.
TEST(StoreTest, ALinkLeftAtTheTemporaryNameDoesNotReplaceTheSave) {
  TempDir dir;
  const fs::path file = dir.Path() / "save.json";
  WriteText(dir.Path() / "elsewhere", "theirs");
  fs::create_symlink(dir.Path() / "elsewhere", dir.Path() / "save.json.tmp");
  {
    Store store(file);
    store.SetInt("CoinCountKey", 3);
    ASSERT_TRUE(store.Save());
  }
  // symlink_status looks at the entry itself; status would follow a link and report its target as
  // a regular file.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
  EXPECT_EQ(Store(file).GetInt("CoinCountKey"), 3);
  EXPECT_EQ(ReadText(dir.Path() / "elsewhere"), "theirs");
}

// Each scope puts its store in front and restores the one before it when it ends, so scopes must
// close in reverse order, as blocks do.
TEST(StoreTest, ScopedCurrentNestsAndRestores) {
  Store outer;
  Store inner;
  {
    Store::ScopedCurrent a(outer);
    {
      Store::ScopedCurrent b(inner);
      EXPECT_EQ(&Store::Current(), &inner);
    }
    EXPECT_EQ(&Store::Current(), &outer);
    EXPECT_TRUE(Store::HasCurrent());
  }
  EXPECT_FALSE(Store::HasCurrent());
  // Without a scoped store the game still runs, on memory only.
  LogCapture log;
  // With no scope open, Current still returns a usable store, and the same one on each call, as
  // the next line reads the value back.
  Store::Current().SetInt("k", 1);
  EXPECT_EQ(Store::Current().GetInt("k"), 1);
  // The fallback store outlives the test that used it; the reset keeps its values from reaching
  // later tests.
  Store::ResetFallbackForTests();
  EXPECT_FALSE(Store::Current().HasKey("k"));
}

struct DataDirCase {
  const char* name;
  const char* xdg;  // nullptr: unset; "<tmp>" prefix replaced by the temp folder
  const char* expected;
};

class DataDirectoryTest : public testing::TestWithParam<DataDirCase> {};

// With XDG_DATA_HOME set to an absolute path the folder lies below it. When it is unset or
// relative, the folder goes below HOME, in .local/share. Both variables point into the temp
// folder, so the user's real folders stay out of it.
TEST_P(DataDirectoryTest, FollowsTheXdgRuleAndCreatesTheFolder) {
  TempDir dir;
  const std::string root = dir.Path().string();
  auto expand = [&](const char* text) {
    std::string s(text);
    // rfind with position 0 matches just at the start, and 5 is the length of the marker:
    // "<tmp>/data" becomes the temp folder's path plus "/data".
    if (s.rfind("<tmp>", 0) == 0) s = root + s.substr(5);
    return s;
  };
  // Kept in a named variable, so the text is still alive when its c_str is passed on below.
  const std::optional<std::string> xdg =
      GetParam().xdg ? std::optional(expand(GetParam().xdg)) : std::nullopt;
  EnvVar xdgVar("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
  EnvVar homeVar("HOME", (root + "/home").c_str());

  const fs::path expected = expand(GetParam().expected);
  // This call also creates the folder, so it has to come before the check that the folder exists.
  EXPECT_EQ(DataDirectory(), expected);
  EXPECT_TRUE(fs::is_directory(expected));
  EXPECT_EQ(DefaultSaveFile(), expected / "save.json");
}

INSTANTIATE_TEST_SUITE_P(Env, DataDirectoryTest,
                         testing::Values(DataDirCase{"XdgSet", "<tmp>/data", "<tmp>/data/kerbside"},
                                         DataDirCase{"XdgUnset", nullptr, "<tmp>/home/.local/share/kerbside"},
                                         DataDirCase{"XdgEmpty", "", "<tmp>/home/.local/share/kerbside"},
                                         DataDirCase{"XdgRelative", "relative/data",
                                                     "<tmp>/home/.local/share/kerbside"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace platform
