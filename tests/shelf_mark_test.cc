#include <gtest/gtest.h>

#include "record/aree.h"
#include "record/added_fields.h"
#include "record/field_mapping.h"
#include "record/leader_directory.h"
#include "record_builder.h"

namespace convela {
namespace {

using testing::InputField;

struct Added {
  std::string f021, f022;
};

// Maps one record and composes the two added fields, as AREE does before the assembly.
Added added_fields(RunVariables& run, const std::vector<InputField>& fields) {
  run.MV = testing::unimarc_record(fields);
  RecordVariables rec;
  EXPECT_TRUE(read_leader_and_directory(run, rec));
  map_directory_entries(run, rec);
  compose_added_fields(run, rec);
  const size_t n = static_cast<size_t>(entry_count(rec));
  EXPECT_EQ(rec.ISISTAG[n + 1].value_or(""), "021");
  EXPECT_EQ(rec.ISISTAG[n + 2].value_or(""), "022");
  return {rec.ISISDATI[n + 1].value_or(""), rec.ISISDATI[n + 2].value_or("")};
}

const InputField kClass = {"676", "  \x1F" "a853.914\x1F" "cNarrativa"};
const InputField kAuthor = {"700", " 1\x1F" "aScrittore\x1F" "3IT\\ICCU\\CFIV\\1"};

TEST(ShelfMark, LibraryCodeClassAuthorAndTitle) {
  struct Case {
    const char* title;  // field 200
    const char* expected_s;
  } cases[] = {
      {"1 \x1F" "a\xC2\x88La \xC2\x89" "casa sul lago", "853.914 SCR CAS"},
      {"1 \x1F" "aCasa sul lago", "853.914 SCR CAS"},
      {"1 \x1F" "aLa casa sul lago", "853.914 SCR LA "},
      // The first end mark counts wherever it stands, also in a later subfield.
      {"1 \x1F" "aIl lago\x1F" "e\xC2\x88Un \xC2\x89racconto", "853.914 SCR RAC"},
      // Accented lower-case letters keep their case: only a to z are raised.
      {"1 \x1F" "a\xC3\xa8" "dipo", "853.914 SCR \xC3\xA8" "D"},
  };
  for (const Case& c : cases) {
    RunVariables run;
    run.BIB = "AB12";
    const Added a = added_fields(run, {kClass, kAuthor, {"200", c.title}});
    EXPECT_EQ(a.f021, "^bAB12^n^c" + std::string(c.expected_s) + "^mA^p\x1E") << c.title;
    EXPECT_EQ(a.f022, std::string(c.expected_s) + "\x1E") << c.title;
  }
}

TEST(ShelfMark, EmptyCodeAndMissingParts) {
  RunVariables run;
  run.BIB = "";
  const Added a = added_fields(run, {{"101", "  \x1F" "aita"}});
  EXPECT_EQ(a.f021, "^b^n^c  ^mA^p\x1E");
  EXPECT_EQ(a.f022, "  \x1E");
}

TEST(ShelfMark, PartsCarryFromRecordToRecord) {
  RunVariables run;
  added_fields(run, {{"676", "  \x1F" "a945.08\x1F" "cStoria"}, kAuthor, {"200", "1 \x1F" "aAlfa"}});
  // The next record has no class, author or title: it keeps the earlier parts.
  Added a = added_fields(run, {{"101", "  \x1F" "aita"}});
  EXPECT_EQ(a.f022, "945.08 SCR ALF\x1E");
  // A class without subfield c empties the class part.
  a = added_fields(run, {{"676", "  \x1F" "a945.08\x1F" "v21"}});
  EXPECT_EQ(a.f022, " SCR ALF\x1E");
}

TEST(ShelfMark, ShortNamesStopBeforeATerminator) {
  RunVariables run;
  const Added a = added_fields(run, {{"700", " 1\x1F" "aLi\x1F" "3X"}, {"200", "1 \x1F" "aIo"}});
  EXPECT_EQ(a.f022, " LI IO\x1E");
  const Added b = added_fields(run, {{"700", " 1\x1F" "aLi\x1F" "bMing\x1F" "3X"},
                                     {"200", "1 \x1F" "aUn \xC2\x89" "A\x1F" "eB"}});
  EXPECT_EQ(b.f022, " LI A\x1E");
  // A 700 without subfield 3 leaves the lone terminator: the author part is empty.
  const Added c = added_fields(run, {{"700", " 1\x1F" "aRossi"}});
  EXPECT_EQ(c.f022, "  A\x1E");
}

TEST(ShelfMark, FailedLengthCheckOrRefusedRecordKeepsParts) {
  RunVariables run;
  testing::StringSink sink;
  run.ANDOUT = &sink;
  added_fields(run, {kClass, kAuthor, {"200", "1 \x1F" "aAlfa"}});
  run.MV = "00010nam0 2200010";  // base address below 25
  EXPECT_EQ(AREE(run), AreeOutcome::Refused);
  EXPECT_EQ(run.COLLOC1 + "|" + run.COLLOC2 + "|" + run.COLLOC3, "853.914|Scr|Alf");
}

}  // namespace
}  // namespace convela
