// The Unicode tables of the record conversion are Unicode's: each kept header is what the
// generator writes from the Unicode data file kept beside it, whatever Python runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "support/test_files.h"

namespace convela {
namespace {

namespace fs = std::filesystem;

TEST(UnicodeTables, AreWhatTheGeneratorWrites) {
  const fs::path source(CONVELA_SOURCE_DIR);
  for (const char* name : {"latin_table.h", "shelf_mark_letters.h"}) {
    const fs::path printed = fs::temp_directory_path() / (std::string("convela-") + name);
    const std::string command = "python3 '" + (source / "tools" / "unicode_tables.py").string() +
                                "' --print " + name + " > '" + printed.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string generated = testing::read_file(printed);
    fs::remove(printed);
    ASSERT_GT(generated.size(), 5000u) << name;
    EXPECT_TRUE(generated == testing::read_file(source / "src" / "record" / name))
        << "src/record/" << name << " differs from what tools/unicode_tables.py writes";
  }
}

}  // namespace
}  // namespace convela
