// The house: text <- record <- run -> console, platform, with the Z39.50 client (z3950) between
// the run and the platform. The record conversion is a function of
// its inputs and never reaches for the run, the console or the files; the console is portable;
// only the platform's files named for a system (*_posix.*, *_windows.*) call that system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "support/test_files.h"

namespace convela {
namespace {

namespace fs = std::filesystem;

fs::path source_dir() { return fs::path(CONVELA_SOURCE_DIR) / "src"; }

// The folders of src/ that the files of `folder` include from.
std::set<std::string> included_folders(const std::string& folder) {
  std::set<std::string> folders;
  const std::regex include("#include \"([a-z_]+)/");
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(source_dir() / folder)) {
    ++files;
    const std::string text = testing::read_file(entry.path());
    for (std::sregex_iterator m(text.begin(), text.end(), include), end; m != end; ++m) {
      folders.insert((*m)[1]);
    }
  }
  EXPECT_GT(files, 0u) << folder;
  return folders;
}

bool named_for_a_system(const fs::path& file) {
  const std::string stem = file.stem().string();
  return stem.ends_with("_posix") || stem.ends_with("_windows");
}

// The files under src/ that include an operating system's own header, or a platform header named
// for a system, without being named for a system themselves.
std::vector<std::string> system_calls_outside_the_seam() {
  const std::regex system_header(
      "#include [<\"](unistd|fcntl|termios|poll|signal|dirent|windows|sys/[a-z_]+)\\.h[>\"]|"
      "#include \"platform/[a-z_]+_(posix|windows)\\.h\"");
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(source_dir())) {
    if (!entry.is_regular_file() || named_for_a_system(entry.path())) continue;
    const std::string text = testing::read_file(entry.path());
    if (std::regex_search(text, system_header)) {
      found.push_back(fs::relative(entry.path(), source_dir()).string());
    }
  }
  return found;
}

TEST(Layering, EachFolderIncludesOnlyWhatLiesBelowIt) {
  EXPECT_EQ(included_folders("text"), (std::set<std::string>{"text"}));
  EXPECT_EQ(included_folders("record"), (std::set<std::string>{"record", "text"}));
  EXPECT_EQ(included_folders("console"), (std::set<std::string>{"console", "text"}));
  const std::set<std::string> platform = included_folders("platform");
  EXPECT_EQ(platform.count("record") + platform.count("run") + platform.count("z3950"), 0u);
  const std::set<std::string> z3950 = included_folders("z3950");
  EXPECT_EQ(z3950.count("record") + z3950.count("run") + z3950.count("console"), 0u);
}

TEST(Layering, OnlyFilesNamedForASystemCallIt) {
  EXPECT_EQ(system_calls_outside_the_seam(), std::vector<std::string>{});
}

}  // namespace
}  // namespace convela
