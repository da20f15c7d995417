// yaz-marcdump, a general MARC reader, reads what CONVELA writes: the real sample records, the
// downloads folder and a generated corpus of several thousand varied records, in both file forms;
// it finds every record the report counts, and none is longer than the catalogue holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "corpus.h"
#include "support/iso2709_check.h"
#include "support/test_files.h"

namespace convela {
namespace {

namespace fs = std::filesystem;
using testing::read_file;

// What yaz-marcdump says of a file of records, and how many it read. Its only allowed notes are
// those that follow from the leader's indicator and subfield-identifier lengths of "0", which the
// catalogue's format prescribes and yaz does not accept (it assumes 2 indicator bytes, and so
// finds no separator where a field is too short to hold them).
struct YazReading {
  int records = 0;
  std::vector<std::string> problems;
};

YazReading read_with_yaz(const fs::path& file) {
  const fs::path out = file.string() + ".yaz";
  const std::string command = "yaz-marcdump -n -p -i marc '" + file.string() + "' > '" +
                              out.string() + "' 2>&1";
  YazReading reading;
  if (std::system(command.c_str()) != 0) reading.problems.push_back("yaz-marcdump failed");
  std::istringstream lines(read_file(out));
  const std::regex record(R"(^<!-- Record \d+ offset \d+ \(0x[0-9a-f]+\) -->$)");
  const std::regex short_field(R"(^No separator at end of field length=[123]$)");
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, record)) {
      ++reading.records;
    } else if (line != "Indicator length at offset 10 should hold a number 1-9. Assuming 2" &&
               line != "Identifier length at offset 11 should  hold a number 1-9. Assuming 2" &&
               !std::regex_match(line, short_field)) {
      reading.problems.push_back(line);
    }
  }
  return reading;
}

int records_to_import(const std::string& report) {
  const std::string label = "TOTALE RECORD DA IMPORTARE = ";
  const size_t at = report.find(label);
  return at == std::string::npos ? -1 : std::stoi(report.substr(at + label.size()));
}

TEST(Interoperability, YazReadsEveryRecordWritten) {
  char pattern[] = "/tmp/convela-yaz-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  fs::create_directories(dir / "UNIMARC");
  for (const fs::path& record : testing::all_samples()) {
    fs::copy_file(record, dir / "UNIMARC" / record.filename());
  }
  // What cataloguers really download, records too long for the catalogue among them.
  for (const auto& entry : fs::directory_iterator(testing::data_dir() / "downloads" / "UNIMARC")) {
    fs::copy_file(entry.path(), dir / "UNIMARC" / entry.path().filename());
  }
  for (const auto& file : corpus::generate(4000, 2026)) {
    std::ofstream(dir / "UNIMARC" / file.name, std::ios::binary) << file.bytes;
  }

  for (const char* option : {"0", "1"}) {
    const std::string command = "cd '" + dir.string() + "' && printf 'vdpn\\r" + option +
                                "' | '" CONVELA_BINARY "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << option;
    const int expected = records_to_import(read_file(dir / "REPORT.TXT"));
    EXPECT_GT(expected, 3500) << option;  // most of the generated corpus passes the length check

    fs::path records = dir / "000.MRC";
    if (option[0] != '0') {
      // "000.ISO" is read once each record's line breaks are removed.
      std::string problem;
      const std::string joined = testing::join_iso_lines(read_file(dir / "000.ISO"), problem);
      ASSERT_EQ(problem, "");
      records = dir / "joined.mrc";
      std::ofstream(records, std::ios::binary) << joined;
    }
    const YazReading reading = read_with_yaz(records);
    EXPECT_EQ(reading.records, expected) << option;
    EXPECT_EQ(reading.problems, std::vector<std::string>{}) << option;

    // The same records, checked strictly by our own reading of the format.
    std::string problem;
    const auto split = testing::split_records(read_file(records), problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(static_cast<int>(split.size()), expected);
    for (const std::string& record : split) {
      ASSERT_EQ(testing::iso2709_problem(record), "");
      // The longest record the catalogue's master file holds.
      ASSERT_LE(record.size(), 32767u);
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace convela
