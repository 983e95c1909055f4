// Replays a fuzz target's corpus as ordinary tests: the empty input, then every
// file under the corpus folder in name order. Linked with one <name>_fuzz.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

struct Input {
  std::string name;  // gtest-safe label
  fs::path path;     // empty for the empty input
};

std::string Label(const fs::path& path, size_t index) {
  std::string label = fs::relative(path, KERBSIDE_FUZZ_CORPUS).string();
  for (char& c : label) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  // The index keeps labels unique when two names differ only in punctuation.
  return std::to_string(index) + "_" + label;
}

std::vector<Input> CorpusInputs() {
  std::vector<Input> inputs{{"empty_input", {}}};
  std::error_code ec;
  if (!fs::is_directory(KERBSIDE_FUZZ_CORPUS, ec)) return inputs;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(KERBSIDE_FUZZ_CORPUS, ec)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (size_t i = 0; i < files.size(); ++i) inputs.push_back({Label(files[i], i + 1), files[i]});
  return inputs;
}

class Replay : public testing::TestWithParam<Input> {};

TEST_P(Replay, RunsWithoutFault) {
  const Input& input = GetParam();
  std::vector<uint8_t> bytes;
  if (!input.path.empty()) {
    std::ifstream file(input.path, std::ios::binary);
    ASSERT_TRUE(file) << "cannot open " << input.path;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  // libFuzzer never passes a null pointer, not even for the empty input.
  static const uint8_t kNoByte = 0;
  const uint8_t* data = bytes.empty() ? &kNoByte : bytes.data();
  // A fuzz target may only return 0, or -1 to keep an input out of the corpus.
  const int rc = LLVMFuzzerTestOneInput(data, bytes.size());
  EXPECT_TRUE(rc == 0 || rc == -1) << input.path << " returned " << rc;
}

INSTANTIATE_TEST_SUITE_P(Corpus, Replay, testing::ValuesIn(CorpusInputs()),
                         [](const testing::TestParamInfo<Input>& info) { return info.param.name; });

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
