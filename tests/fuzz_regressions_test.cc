// Replays the fuzz target's findings and its hand-made seeds: each must convert soundly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/file_check.h"

namespace convela {
namespace {

namespace fs = std::filesystem;

TEST(FuzzRegressions, EveryKeptCaseConvertsSoundly) {
  size_t cases = 0;
  for (const char* folder : {"regressions", "seeds"}) {
    const fs::path path = fs::path(CONVELA_FUZZ_DIR) / folder;
    if (!fs::is_directory(path)) continue;
    for (const auto& entry : fs::directory_iterator(path)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      EXPECT_EQ(testing::check_file(bytes.str()), "") << entry.path();
      ++cases;
    }
  }
  EXPECT_GT(cases, 0u);
}

}  // namespace
}  // namespace convela
