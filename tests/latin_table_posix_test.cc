// The Latin letters and decompositions the character conversion uses are Unicode's: the kept
// table is what the generator writes from Python's unicodedata.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "support/test_files.h"

namespace convela {
namespace {

namespace fs = std::filesystem;

TEST(LatinTable, IsWhatTheGeneratorWrites) {
  const fs::path source(CONVELA_SOURCE_DIR);
  const fs::path printed = fs::temp_directory_path() / "convela-latin-table.h";
  const std::string command = "python3 '" + (source / "tools" / "latin_table.py").string() +
                              "' --print > '" + printed.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string generated = testing::read_file(printed);
  fs::remove(printed);
  ASSERT_GT(generated.size(), 10000u);
  EXPECT_TRUE(generated == testing::read_file(source / "src" / "record" / "latin_table.h"))
      << "src/record/latin_table.h differs from what tools/latin_table.py writes";
}

}  // namespace
}  // namespace convela
