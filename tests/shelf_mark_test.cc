#include <gtest/gtest.h>

#include "record/aree.h"
#include "record/added_fields.h"
#include "record/field_mapping.h"
#include "record/leader_directory.h"
#include "record/record_variables.h"
#include "support/collected_elements.h"
#include "support/record_builder.h"

namespace convela {
namespace {

using testing::InputField;

struct Added {
  std::string f021, f022;
};

// Maps one record and composes the two added fields, as AREE does before the assembly.
Added added_fields(ShelfMarkParts& parts, const std::vector<InputField>& fields,
                   const Text& bib = "") {
  const std::string record = testing::unimarc_record(fields);
  RecordVariables rec;
  testing::CollectedElements put;
  EXPECT_TRUE(read_leader_and_directory(record, rec));
  map_directory_entries(record, rec, parts, put);
  compose_added_fields(bib, parts, rec, put);
  const size_t n = put.ISISTAG.size() - 2;  // the two added fields come last
  EXPECT_EQ(put.ISISTAG[n], "021");
  EXPECT_EQ(put.ISISTAG[n + 1], "022");
  return {put.ISISDATI[n], put.ISISDATI[n + 1]};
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
    ShelfMarkParts parts;
    const Added a = added_fields(parts, {kClass, kAuthor, {"200", c.title}}, "AB12");
    EXPECT_EQ(a.f021, "^bAB12^n^c" + std::string(c.expected_s) + "^mA^p\x1E") << c.title;
    EXPECT_EQ(a.f022, std::string(c.expected_s) + "\x1E") << c.title;
  }
}

TEST(ShelfMark, EmptyCodeAndMissingParts) {
  ShelfMarkParts parts;
  const Added a = added_fields(parts, {{"101", "  \x1F" "aita"}});
  EXPECT_EQ(a.f021, "^b^n^c  ^mA^p\x1E");
  EXPECT_EQ(a.f022, "  \x1E");
}

TEST(ShelfMark, PartsCarryFromRecordToRecord) {
  ShelfMarkParts parts;
  added_fields(parts, {{"676", "  \x1F" "a945.08\x1F" "cStoria"}, kAuthor, {"200", "1 \x1F" "aAlfa"}});
  // The next record has no class, author or title: it keeps the earlier parts.
  Added a = added_fields(parts, {{"101", "  \x1F" "aita"}});
  EXPECT_EQ(a.f022, "945.08 SCR ALF\x1E");
  // A class without subfield c empties the class part.
  a = added_fields(parts, {{"676", "  \x1F" "a945.08\x1F" "v21"}});
  EXPECT_EQ(a.f022, " SCR ALF\x1E");
}

TEST(ShelfMark, ShortNamesStopBeforeATerminator) {
  ShelfMarkParts parts;
  const Added a = added_fields(parts, {{"700", " 1\x1F" "aLi\x1F" "3X"}, {"200", "1 \x1F" "aIo"}});
  EXPECT_EQ(a.f022, " LI IO\x1E");
  const Added b = added_fields(parts, {{"700", " 1\x1F" "aLi\x1F" "bMing\x1F" "3X"},
                                     {"200", "1 \x1F" "aUn \xC2\x89" "A\x1F" "eB"}});
  EXPECT_EQ(b.f022, " LI A\x1E");
  // A 700 without subfield 3 leaves the lone terminator: the author part is empty.
  const Added c = added_fields(parts, {{"700", " 1\x1F" "aRossi"}});
  EXPECT_EQ(c.f022, "  A\x1E");
}

TEST(ShelfMark, ALetterCutByTheThreeBytesIsLeftOut) {
  struct Case {
    const char* author;  // subfield a of field 700
    const char* title;   // subfield a of field 200
    const char* expected;
  } cases[] = {
      {"P\xC3\xB9", "Pi\xC3\xB9 luce", " P\xC3\xB9 PI\x1E"},         // "Più": the title's C3 has no room
      {"Rossi", "L'\xC3\x89" "cole", " ROS L'\x1E"},                   // "L'École"
      {"S\xC3\xA9neque", "Alfa", " S\xC3\xA9 ALF\x1E"},             // a whole letter stays
      {"\xE2\x80\x9C" "ab", "X\xE2\x80\x9C", " \xE2\x80\x9C X\x1E"},  // three-byte letters
      {"\xF0\x9F\x93\x9A", "AB\xE2\x80\x9C", "  AB\x1E"},  // four bytes, three held
      // Bytes that lead no letter, or a lead byte whose next byte does not continue it, stay.
      {"\xC3" "AB", "\x80" "ab", " \xC3" "AB \x80" "AB\x1E"},
  };
  for (const Case& c : cases) {
    ShelfMarkParts parts;
    const Added a = added_fields(parts, {{"700", std::string(" 1\x1F" "a") + c.author + "\x1F" "3X"},
                                         {"200", std::string("1 \x1F" "a") + c.title}});
    EXPECT_EQ(a.f022, c.expected) << c.title;
  }
}

TEST(ShelfMark, RecordRefusedForItsBaseAddressKeepsParts) {
  ShelfMarkParts parts;
  added_fields(parts, {kClass, kAuthor, {"200", "1 \x1F" "aAlfa"}});
  std::string out;
  EXPECT_EQ(AREE("00010nam0 2200010", ConversionSettings{}, parts, out), AreeOutcome::Refused);
  EXPECT_EQ(parts.COLLOC1 + "|" + parts.COLLOC2 + "|" + parts.COLLOC3, "853.914|Scr|Alf");
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace convela
