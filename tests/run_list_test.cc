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
  };
  for (const Case& c : cases) {
    Text out;
    append_cell(out, c.cell);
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
  EXPECT_EQ(kafka.cells.TITOLO, "Il processo");   // the non-sorting marks go, the article stays
  EXPECT_EQ(kafka.cells.COLLOCAZIONE, " KAF PRO");
  // Names joined as the cataloguer writes them.
  EXPECT_EQ(shown({{"200", "1 \x1F" "aT"}, {"700", " 1\x1F" "aGroza,\x1F" "bIon"}}).cells.AUTORE, "Groza, Ion");
  EXPECT_EQ(shown({{"200", "1 \x1F" "aT"}, {"700", " 1\x1F" "aRossi\x1F" "bMario\x1F" "4070"}}).cells.AUTORE,
            "Rossi, Mario");
  EXPECT_EQ(shown({{"200", "1 \x1F" "aT"}, {"710", "02\x1F" "aEnte"}}).cells.AUTORE, "Ente");
  // The class part keeps its subfield marks as field 022 shows them.
  EXPECT_EQ(shown({{"200", "1 \x1F" "aT"}, {"676", "  \x1F" "a945\x1F" "v21\x1F" "cStoria"}}).cells.COLLOCAZIONE,
            "945^V21  T");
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
