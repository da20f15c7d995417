// The house: text <- record <- run, platform beside. The record conversion is a function of its
// inputs; it must never reach for the run, the console or the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "test_files.h"

namespace convela {
namespace {

namespace fs = std::filesystem;

// The folders of src/ that the files of `folder` include from.
std::set<std::string> included_folders(const std::string& folder) {
  std::set<std::string> folders;
  const std::regex include("#include \"([a-z_]+)/");
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(CONVELA_SOURCE_DIR) / "src" / folder)) {
    ++files;
    const std::string text = testing::read_file(entry.path());
    for (std::sregex_iterator m(text.begin(), text.end(), include), end; m != end; ++m) {
      folders.insert((*m)[1]);
    }
  }
  EXPECT_GT(files, 0u) << folder;
  return folders;
}

TEST(Layering, EachFolderIncludesOnlyWhatLiesBelowIt) {
  EXPECT_EQ(included_folders("text"), (std::set<std::string>{"text"}));
  EXPECT_EQ(included_folders("record"), (std::set<std::string>{"record", "text"}));
  const std::set<std::string> platform = included_folders("platform");
  EXPECT_EQ(platform.count("record") + platform.count("run"), 0u);
}

}  // namespace
}  // namespace convela
