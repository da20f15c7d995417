// The run list's cells: what a record shows, and how a cell is written so that a spreadsheet
// reads it back as it is.
#include <gtest/gtest.h>

#include "record/aree.h"
#include "record/run_list_cells.h"
#include "run/run_list.h"
#include "support/record_builder.h"

namespace convela {
namespace {

TEST(RunList, CellsAreWrittenForASpreadsheet) {
  struct Case {
    std::string cell;
    std::string written;
  } const cases[] = {
      {"Il processo", "Il processo"},
      {"", ""},
      {"a;b", "\"a;b\""},
      {"detto \"il Grande\"", "\"detto \"\"il Grande\"\"\""},
      {"=SOMMA(1;2)", "\"'=SOMMA(1;2)\""},  // the guard first, then the quotes
      {"+39", "'+39"},
      {"-x", "'-x"},
      {"@a", "'@a"},
      // Control bytes show as "?", as in the report; the guard and the quotes still see them.
      {"a\r\nb\x1B\x7F", "\"a??b??\""},
      {"\tx", "'?x"},
      {"città", "città"},
      // Longer than sixteen bytes: what is looked for lies beyond the first sixteen.
      {"Storia della citt\xC3\xA0 di Roma", "Storia della citt\xC3\xA0 di Roma"},
      {"Storia della citt\xC3\xA0 di Roma; volume \"primo\"\x1F",
       "\"Storia della citt\xC3\xA0 di Roma; volume \"\"primo\"\"?\""},
      // Always well-formed UTF-8: a Latin-1 letter, a cut sequence, a surrogate, a C1 control.
      {"Citt\xE0 di Roma", "Citt? di Roma"},
      {"Roma \xC3", "Roma ?"},
      {"a\xED\xA0\x80" "b", "a???b"},
      {"a\xC2\x85" "b", "a?b"},
      // Greek, Cyrillic and accented letters stay, beside what does not.
      {"\xD0\x96\xD0\xB8\xC2\x9F\xCE\xB1\xC2\xA0\xC3\xA8\xC2\x88\xD0\xB8\xC2\xBF\xDF\xBF\xDF",
       "\xD0\x96\xD0\xB8?\xCE\xB1\xC2\xA0\xC3\xA8\xD0\xB8\xC2\xBF\xDF\xBF?"},
      // What the catalogue never gets, the cell does not show: the non-sorting marks and the
      // invisible characters (zero-width, direction marks, isolates, the byte-order mark).
      {"\xC2\x88La \xC2\x89" "casa \xC2\x98" "e \xC2\x9C" "x", "La casa e x"},
      {"\xE2\x80\x8E\xD7\x90\xE2\x80\x8F \xE2\x81\xA6x\xE2\x81\xA9\xEF\xBB\xBF\xE2\x80\xAE",
       "\xD7\x90 x"},
      // The guard and the quotes are judged on the cell as shown.
      {"\xE2\x80\x8B=1", "'=1"},
      {"\xE2\x80\x8B\t\xC3\xA8;", "\"'?\xC3\xA8;\""},
  };
  for (const Case& c : cases) {
    Text out = "x;";  // a cell follows others in its row
    append_cell(out, c.cell);
    EXPECT_EQ(out, "x;" + c.written) << c.cell;
  }
}

// A BID or an ISBN of digits stays text in a spreadsheet, its zeros whole; other cells do not
// change, and nor does a number that is more than digits.
TEST(RunList, NumbersStayText) {
  struct Case {
    std::string cell;
    CellKind kind;
    std::string written;
  } const cases[] = {
      {"0140449132", CellKind::Number, "=\"0140449132\""},
      {"9788806172137", CellKind::Number, "=\"9788806172137\""},
      {"884500012X", CellKind::Number, "=\"884500012X\""},
      {"884500012x", CellKind::Number, "=\"884500012x\""},
      {"12345678", CellKind::Number, "=\"12345678\""},              // a BnF BID
      {"\xE2\x80\x8E" "0140449132", CellKind::Number, "=\"0140449132\""},  // judged as shown
      {"ANA0328832", CellKind::Number, "ANA0328832"},
      {"88-06-17213-1", CellKind::Number, "88-06-17213-1"},
      {"X", CellKind::Number, "X"},
      {"12X3", CellKind::Number, "12X3"},
      {"", CellKind::Number, ""},
      {"-12", CellKind::Number, "'-12"},
      {"0140449132", CellKind::Text, "0140449132"},
  };
  for (const Case& c : cases) {
    Text out;
    append_cell(out, c.cell, c.kind);
    EXPECT_EQ(out, c.written) << c.cell;
  }
}

struct Shown {
  AreeOutcome outcome;
  RunListCells cells;
};

Shown shown(const std::vector<testing::InputField>& fields) {
  const std::string record = testing::unimarc_record(fields);
  Shown s;
  RecordVariables rec;
  std::string out;
  s.outcome = AREE(record, ConversionSettings{}, rec, out);
  run_list_cells(record, rec, s.outcome == AreeOutcome::Written, s.cells);
  return s;
}

TEST(RunList, WhatARecordShows) {
  const Shown kafka = shown({{"001", "ANA0328832"},
                             {"010", "  \x1F" "a8806172131\x1F" "bBr.\x1F" "a123"},
                             {"200", "1 \x1F" "a\xC2\x98Il \xC2\x9C" "processo\x1F" "fFranz Kafka"},
                             {"676", "  \x1F" "a833.912\x1F" "v21"},
                             {"702", " 1\x1F" "aFranchetti\x1F" "b, Primo\x1F" "3X"},
                             {"700", " 1\x1F" "aKafka\x1F" "b, Franz\x1F" "3Y"}});
  ASSERT_EQ(kafka.outcome, AreeOutcome::Written);
  EXPECT_EQ(kafka.cells.BID, "ANA0328832");
  EXPECT_EQ(kafka.cells.ISBN, "8806172131");
  EXPECT_EQ(kafka.cells.AUTORE, "Kafka, Franz");  // the author of the shelf mark, as stored
  EXPECT_EQ(kafka.cells.TITOLO, "\xC2\x98Il \xC2\x9C" "processo");  // its marks go when written
  EXPECT_EQ(kafka.cells.COLLOCAZIONE, " KAF PRO");
  // Names joined as the cataloguer writes them.
  EXPECT_EQ(shown({{"200", "1 \x1F" "aT"}, {"700", " 1\x1F" "aGroza,\x1F" "bIon"}}).cells.AUTORE, "Groza, Ion");
  EXPECT_EQ(shown({{"200", "1 \x1F" "aT"}, {"700", " 1\x1F" "aRossi\x1F" "bMario\x1F" "4070"}}).cells.AUTORE,
            "Rossi, Mario");
  EXPECT_EQ(shown({{"200", "1 \x1F" "aT"}, {"710", "02\x1F" "aEnte"}}).cells.AUTORE, "Ente");
  // The class part keeps its subfield marks as field 022 shows them.
  EXPECT_EQ(shown({{"200", "1 \x1F" "aT"}, {"676", "  \x1F" "a945\x1F" "v21\x1F" "cStoria"}}).cells.COLLOCAZIONE,
            "945^V21 T");
  // An edited book: the editor is its AUTORE, its shelf mark stands under the title.
  const Shown edited = shown({{"200", "1 \x1F" "aAgrigento romana"}, {"676", "  \x1F" "a937.\x1F" "9STORIA"},
                              {"702", " 1\x1F" "aRizzo\x1F" "b, Maria Serena\x1F" "3X"}});
  EXPECT_EQ(edited.cells.AUTORE, "Rizzo, Maria Serena");
  EXPECT_EQ(edited.cells.COLLOCAZIONE, "937 AGR");
  // A refused record shows what its directory holds, and no shelf mark.
  const Shown marc21 = shown({{"001", "ocm1"}, {"100", "1 \x1F" "aKafka"}, {"245", "10\x1F" "aIl processo"}});
  ASSERT_EQ(marc21.outcome, AreeOutcome::Refused);
  EXPECT_EQ(marc21.cells.BID, "ocm1");
  EXPECT_EQ(marc21.cells.TITOLO, "");
  EXPECT_EQ(marc21.cells.COLLOCAZIONE, "");
  const Shown authority = shown({{"001", "n1"}, {"700", " 1\x1F" "aKafka\x1F" "bFranz"}});
  EXPECT_EQ(authority.cells.AUTORE, "Kafka, Franz");
}

}  // namespace
}  // namespace convela
