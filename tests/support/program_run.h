// Runs the built program in a temporary folder with keys piped in, for tests that compare the
// files it leaves byte for byte.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/clock_posix.h"
#include "record/aree.h"
#include "support/record_builder.h"
#include "support/test_files.h"
#include "run/report.h"

namespace convela::testing {

namespace fs = std::filesystem;

inline const char* const kSample1 = "sbn-bncf-sbnweb/bncf-sbnweb-0001.mrc";
inline const char* const kSample2 = "sbn-bncf-unimarcxml/bncf-unimarcxml-0002.mrc";
inline const char* const kSample3 = "sciencespo-periouni/periouni-0001.mrc";

class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/convela-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir / "UNIMARC", fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir, ignored);
  }
  void add(const std::string& name, const std::string& bytes) {
    fs::create_directories(dir / "UNIMARC");
    write_file(dir / "UNIMARC" / name, bytes);
  }
  // Runs the program with `keys` on its standard input (and `arguments` on its command line);
  // returns the exit status.
  int run(const std::string& keys, const std::string& as_user = "", const std::string& arguments = "") {
    write_file(dir / "keys", keys);
    const std::string command = "cd '" + dir.string() + "' && " + as_user + " timeout 60 '"
                                CONVELA_BINARY "' " + arguments + " < keys > out 2> err";
    const int status = std::system(command.c_str());
    out = read_file(dir / "out");
    err = read_file(dir / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string file(const char* name) { return read_file(dir / name); }
  bool exists(const char* name) { return fs::exists(dir / name); }

  static std::string converted(const std::string& record, const char* bib, const char* option) {
    return converted_alone(record, bib, option);
  }
  // The report header the program writes today.
  static std::string header(const std::string& bib) {
    return report_header(bib, PosixClock().today());
  }

  fs::path dir;
  std::string out, err;
};

}  // namespace convela::testing
