// What the report says under a file's line: the reason a file or record was refused, and the
// warnings under a success line, as a cataloguer meets them in a run.
#include <gtest/gtest.h>

#include "record/refusal.h"
#include "run/convela.h"
#include "run/report.h"
#include "support/fixed_clock.h"
#include "support/iso2709_check.h"
#include "support/keys_script.h"
#include "support/memory_console.h"
#include "support/memory_file_system.h"
#include "support/record_builder.h"

namespace convela {
namespace {

TEST(Refusal, WhatAFileThatIsNoRecordHolds) {
  struct Case {
    std::string bytes;
    Refusal expected;
  } cases[] = {
      {"", Refusal::EmptyFile},
      {"<?xml version=\"1.0\"?><record/>", Refusal::Xml},
      {"\xEF\xBB\xBF \t\r\n<collection xmlns=\"x\">", Refusal::Xml},  // after a BOM and blanks
      {"<recordset>", Refusal::Xml},
      {"<marc:collection>", Refusal::Xml},
      {"<?XML version=\"1.0\"?>", Refusal::None},  // XML's openings in lower case only
      {"<!DOCTYPE html><html>", Refusal::WebPage},
      {"\n<HTML><BODY>", Refusal::WebPage},         // a web page's in any case
      {"<!doctype HTML>", Refusal::WebPage},
      {"<h1>scheda</h1>", Refusal::None},
      {"01000nam0 2200025   450 ", Refusal::None},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal_of_content(c.bytes), c.expected) << c.bytes;
}

TEST(Refusal, LengthLineNamesBothNumbersOnlyWhenTheyDiffer) {
  Text line;
  append_motivo_text(line, refusal_of_length("01000nam0 2200025   450 \x1E" "xx"));
  EXPECT_EQ(line, "la scheda e' incompleta o alterata (dichiara 1000 byte, il file ne ha 27): "
                  "scaricarla di nuovo");
  // A leader that counts a final 1E 1D 0A states the size: a line naming two equal numbers would
  // contradict itself.
  std::string counted = "00027nam0 2200025   450 \x1E" "x\x1D";
  EXPECT_EQ(refusal_of_length(counted).why, Refusal::NotIso2709);
  EXPECT_EQ(refusal_of_length("0a027nam0").why, Refusal::NotIso2709);
  EXPECT_EQ(refusal_of_length("12").why, Refusal::NotIso2709);
}

TEST(Refusal, FirstReasonOfTheList) {
  EXPECT_EQ(first_of(Motivo{Refusal::Damaged}, Motivo{Refusal::Xml}).why, Refusal::Xml);
  EXPECT_EQ(first_of(Motivo{Refusal::Marc21}, Motivo{Refusal::None}).why, Refusal::Marc21);
  EXPECT_EQ(first_of(Motivo{Refusal::None}, Motivo{Refusal::None}).why, Refusal::None);
}

// A run over an export of several records and single files: each warning names its record in
// the export, and the totals count the records warned about. The same record met again is not
// written a second time, whether it comes alone or inside an export, and its line names the copy
// written.
TEST(ReportNotes, WarningsNameTheirRecordAndCopiesAreRefused) {
  using K = KeyCode;
  const std::string first = testing::unimarc_record(
      {{"001", "IT\\ICCU\\A\\1"}, {"200", "1 \x1F" "aAlfa \xC2\xA9 1999"}});
  const std::string second = testing::unimarc_record({{"001", "IT\\ICCU\\A\\2"}, {"200", "1 \x1F" "aBeta"}});
  const std::string third = testing::unimarc_record({{"001", "IT\\ICCU\\A\\3"}, {"200", "1 \x1F" "aGamma"}});
  const std::string greek = testing::unimarc_record(
      {{"001", "IT\\ICCU\\A\\4"}, {"200", "1 \x1F" "a\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5\xCE\xB6"
                                         "\xCE\xB7\xCE\xB8\xCE\xB9\xCE\xBA\xCE\xBB caf\xE8"}});
  MemoryFileSystem files;
  files.add_file("UNIMARC", "a", first + second);
  files.add_file("UNIMARC", "b", second);           // saved again
  files.add_file("UNIMARC", "c", greek);
  files.add_file("UNIMARC", "d", testing::unimarc_record({{"001", ""}, {"200", "1 \x1F" "aSenza"}}));
  files.add_file("UNIMARC", "e", testing::unimarc_record({{"001", ""}, {"200", "1 \x1F" "aSenza"}}));
  files.add_file("UNIMARC", "f", third + second);   // inside an export, a third copy
  MemoryConsole console(60, 80, testing::keys({"vdpn", K::Enter, K::Enter, "q"}));
  FixedClock clock{Date{14, 12, 2026}};
  Platform platform{console, files, clock};
  RunVariables run;
  ASSERT_EQ(CONVELA(run, platform), 0);
  const std::string avviso = std::string(12, ' ') + "AVVISO : ";
  const std::string motivo = std::string(12, ' ') + "MOTIVO : ";
  const std::string kCopy = "stessa scheda del file n. 1, scheda 2 (001 IT\\ICCU\\A\\2): non importata una seconda volta\r\n";
  EXPECT_EQ(files.bytes("REPORT.TXT"),
            report_header("VDPN", clock.today()) + file_line(1, "UNIMARC\\a", true) +
                avviso + "scheda 1: caratteri che il catalogo non puo' mostrare, da correggere a mano: "
                         "\xC2\xA9\r\n" +
                file_line(2, "UNIMARC\\b", false) + motivo + kCopy +
                file_line(3, "UNIMARC\\c", true) +
                avviso + "la scheda contiene byte che non sono UTF-8: controllare le lettere accentate\r\n" +
                avviso + "caratteri che il catalogo non puo' mostrare, da correggere a mano: \xCE\xB1 \xCE\xB2 \xCE\xB3 "
                         "\xCE\xB4 \xCE\xB5 \xCE\xB6 \xCE\xB7 \xCE\xB8 \xCE\xB9 \xCE\xBA ...\r\n" +
                // An empty 001 never matches.
                file_line(4, "UNIMARC\\d", true) + file_line(5, "UNIMARC\\e", true) +
                file_line(6, "UNIMARC\\f", false) + motivo + "scheda 2: " + kCopy +
                totals_block(6, 6, 2, 2));
  // Each book reaches the catalogue once.
  std::string problem;
  const auto records = testing::split_records(testing::join_iso_lines(files.bytes("000.ISO"), problem), problem);
  EXPECT_EQ(records.size(), 6u) << problem;
  // The screen shows the count too, above the pointer to the report.
  bool shown = false;
  for (int r = 0; r < console.rows(); ++r) shown |= console.row_text(r) == "TOTALE RECORD CON AVVISI = 2";
  EXPECT_TRUE(shown);
}

// A C1 control character shows as nothing: the report names it by its code.
TEST(ReportNotes, AControlCharacterIsNamedByItsCode) {
  Text out;
  UnshownCharacters unshown;
  unshown.add("\xC2\x85");
  unshown.add("\xCE\xB1");
  unshown.add("\xC2\x9F");
  append_avviso_texts(out, true, unshown);
  EXPECT_EQ(out, "caratteri che il catalogo non puo' mostrare, da correggere a mano: U+0085 \xCE\xB1 U+009F\n");
}

// The 001 of the duplicate line is record text: it never writes bytes of its own into the report.
TEST(ReportNotes, DuplicateLineShowsTheIdSafely) {
  struct Case {
    std::string id;
    std::string shown;
  } const cases[] = {
      {"AB\r\nC\x1B[2J\x7F", "AB??C?[2J?"},
      {std::string("X\0Y", 3), "X?Y"},
      {std::string(40, 'Z'), std::string(40, 'Z')},
      {std::string(41, 'Z'), std::string(40, 'Z') + "..."},
      {std::string(39, 'Z') + "\xC3\xA8" "x", std::string(39, 'Z') + "..."},  // a letter cut: out whole
      {std::string(38, 'Z') + "\xC3\xA8" "x", std::string(38, 'Z') + "\xC3\xA8..."},
  };
  for (const Case& c : cases) {
    Text shown;
    append_shown_id(shown, c.id);
    EXPECT_EQ(shown, c.shown) << ::testing::PrintToString(c.id);
  }
  // Saved twice, a 001 holding CR LF, ESC and NUL gives one line per file and per note.
  using K = KeyCode;
  const std::string record =
      testing::unimarc_record({{"001", std::string("A\r\nB\x1B\0C", 7)}, {"200", "1 \x1F" "aTitolo"}});
  MemoryFileSystem files;
  files.add_file("UNIMARC", "a", record);
  files.add_file("UNIMARC", "b", record);
  MemoryConsole console(60, 80, testing::keys({"vdpn", K::Enter, K::Enter, "q"}));
  FixedClock clock{Date{14, 12, 2026}};
  Platform platform{console, files, clock};
  RunVariables run;
  ASSERT_EQ(CONVELA(run, platform), 0);
  const std::string report = files.bytes("REPORT.TXT");
  const std::string list = files.bytes("ELENCO.CSV");
  EXPECT_NE(list.find(";rifiutata;stessa scheda del file n. 1 (001 A??B??C): non importata una seconda volta\r\n"),
            std::string::npos);
  EXPECT_NE(report.find(std::string(12, ' ') + "MOTIVO : stessa scheda del file n. 1 (001 A??B??C): "
                        "non importata una seconda volta\r\n"),
            std::string::npos);
  for (size_t i = 0; i < report.size(); ++i) {
    const auto byte = static_cast<unsigned char>(report[i]);
    if (byte == '\r') {
      ASSERT_EQ(report[i + 1], '\n');
      ++i;
    } else if (byte != '\t') {
      ASSERT_TRUE(byte >= 0x20 && byte != 0x7F) << i;
    }
  }
}

}  // namespace
}  // namespace convela
