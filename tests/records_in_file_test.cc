// Files that hold several records, as a catalogue's export gives them.
#include <gtest/gtest.h>

#include <memory>

#include "support/iso2709_check.h"
#include "support/keys_script.h"
#include "support/fixed_clock.h"
#include "support/memory_console.h"
#include "support/memory_file_system.h"
#include "support/record_builder.h"
#include "run/convela.h"
#include "run/read_ahead.h"
#include "run/records_in_file.h"
#include "run/report.h"
#include "support/test_files.h"

namespace convela {
namespace {

using testing::keys;
using K = KeyCode;

std::vector<std::string> split(const std::string& file) {
  std::vector<std::string> out;
  for (const std::string_view record : records_in_file(file)) out.emplace_back(record);
  return out;
}

TEST(RecordsInFile, OnlyAnUnbrokenSequenceOfWholeRecordsIsSplit) {
  const std::string a = testing::unimarc_record({{"200", "1 \x1F" "aUno"}});
  const std::string b = testing::unimarc_record({{"200", "1 \x1F" "aDue"}});
  using List = std::vector<std::string>;
  struct Case {
    std::string file;
    List records;
  } cases[] = {
      {a + b, {a, b}},
      {a + "\n" + b + "\n", {a, b}},
      {a + "\r\n" + b + "\r\n" + a, {a, b, a}},
      {a, {a}},                              // one record: the file as it is
      {a + "\n", {a + "\n"}},
      {a + "\n\n" + b, {a + "\n\n" + b}},    // two line ends: not unbroken
      // Blanks after the last record (some exports pad their end): each record still counts.
      {a + b + " ", {a, b}},
      {a + b + a + "   ", {a, b, a}},
      {a + "\r\n" + b + "\r\n   ", {a, b}},
      {a + "   ", {a + "   "}},              // one record: the file, blanks and all
      {a + b + " x", {a + b + " x"}},        // anything else after the last record
      {a + b + " \n", {a + b + " \n"}},
      {a + "  " + b, {a + "  " + b}},        // blanks between records: not unbroken
      {a + b.substr(0, 30), {a + b.substr(0, 30)}},  // the second cut short
      {a + "x" + b.substr(1), {a + "x" + b.substr(1)}},  // the second's length not five digits
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.file), c.records) << c.file;
}

class MultiRecordRun : public ::testing::Test {
 protected:
  void convert(const char* option) {
    MemoryConsole console(30, 80, keys({"vdpn", K::Enter, option, "q"}));
    FixedClock clock{Date{14, 12, 2026}};
    Platform platform{console, files, clock};
    RunVariables run;
    CONVELA(run, platform);
  }
  MemoryFileSystem files;
};

TEST_F(MultiRecordRun, EachRecordConvertedAndTheFileJudgedWhole) {
  const auto real = [](int n) {
    return testing::sample("sbn-bncf-sbnweb/bncf-sbnweb-000" + std::to_string(n) + ".mrc");
  };
  const std::string refused = "00031nam0 2200010   450 \x1E\x1D\x1D\x1D\x1D\x1D\x1D";  // base 10
  // An export padded with blanks after its last record.
  files.add_file("UNIMARC", "tre", real(3) + "\n" + real(4) + "\n" + real(5) + "\n   ");
  files.add_file("UNIMARC", "uno", real(6));
  files.add_file("UNIMARC", "rifiutato", real(7) + refused);
  files.add_file("UNIMARC", "tronco", real(8) + real(9).substr(0, 500));
  convert("0");
  EXPECT_EQ(files.bytes("REPORT.TXT"),
            report_header("VDPN", Date{14, 12, 2026}) + file_line(1, "UNIMARC\\tre", true) +
                file_line(2, "UNIMARC\\uno", true) + file_line(3, "UNIMARC\\rifiutato", false) +
                // The refused record is named by its place in the file.
                "            MOTIVO : scheda 2: la scheda e' danneggiata (indirizzo base o directory): "
                "scaricarla di nuovo\r\n" +
                file_line(4, "UNIMARC\\tronco", false) +
                "            MOTIVO : la scheda e' incompleta o alterata (dichiara 1080 byte, il file "
                "ne ha 1580): scaricarla di nuovo\r\n" +
                totals_block(4, 5, 2));
  std::string problem;
  const auto records = testing::split_records(files.bytes("000.MRC"), problem);
  ASSERT_EQ(problem, "");
  ASSERT_EQ(records.size(), 5u);
  const char* titles[] = {"^a<L' >amore borghese", "^aPi\xF9 che amiche", "^aAgrigento romana",
                          "^aStorie di bambini", "^a<I >segreti di famiglia"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(testing::iso2709_problem(records[i]), "");
    EXPECT_NE(records[i].find(titles[i]), std::string::npos) << i;
  }
}

// A network share that gives a file in pieces: an export larger than the first read, whose size
// the listing did not give, still has every record converted.
TEST_F(MultiRecordRun, AnExportReadInPiecesIsConvertedWhole) {
  std::string exported;
  for (int i = 0; i < 100; ++i) {
    exported += testing::unimarc_record({{"001", "IT\\ICCU\\X\\" + std::to_string(i)},
                                         {"200", "1 \x1F" "aTitolo " + std::to_string(i) + std::string(900, '.')}});
  }
  ASSERT_GT(exported.size(), kFirstRead);
  files.leave_sizes_to_look_up();
  files.give_reads_of_at_most(1000);
  files.add_file("UNIMARC", "esportazione", exported);
  convert("0");
  EXPECT_EQ(files.bytes("REPORT.TXT"), report_header("VDPN", Date{14, 12, 2026}) +
                                           file_line(1, "UNIMARC\\esportazione", true) + totals_block(1, 100));
  std::string problem;
  EXPECT_EQ(testing::split_records(files.bytes("000.MRC"), problem).size(), 100u) << problem;
}

TEST_F(MultiRecordRun, SubjectsNumberedAfreshInEveryRecord) {
  const std::string record =
      testing::unimarc_record({{"200", "1 "}, {"606", "  \x1F" "aStoria\x1F" "2FIR"},
                               {"606", "  \x1F" "aArte\x1F" "2FIR"}});
  files.add_file("UNIMARC", "due", record + record);
  convert("0");
  std::string problem;
  const auto records = testing::split_records(files.bytes("000.MRC"), problem);
  ASSERT_EQ(records.size(), 2u);
  for (const std::string& r : records) {
    EXPECT_NE(r.find("^N1^1Storia\x1E^N2^1Arte\x1E"), std::string::npos);
  }
}

}  // namespace
}  // namespace convela
