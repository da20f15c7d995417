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
Added added_fields(const std::vector<InputField>& fields, const Text& bib = "") {
  const std::string record = testing::unimarc_record(fields);
  RecordVariables rec;
  testing::CollectedElements put;
  EXPECT_TRUE(read_leader_and_directory(record, rec));
  map_directory_entries(record, rec, put);
  compose_added_fields(bib, rec, put);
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
      {"1 \x1F" "aLa casa sul lago", "853.914 SCR LAC"},  // no marks: the blank is skipped
      // The first end mark counts wherever it stands, also in a later subfield.
      {"1 \x1F" "aIl lago\x1F" "e\xC2\x88Un \xC2\x89racconto", "853.914 SCR RAC"},
  };
  for (const Case& c : cases) {
    const Added a = added_fields({kClass, kAuthor, {"200", c.title}}, "AB12");
    EXPECT_EQ(a.f021, "^bAB12^n^c" + std::string(c.expected_s) + "^mA^p\x1E") << c.title;
    EXPECT_EQ(a.f022, std::string(c.expected_s) + "\x1E") << c.title;
  }
}

TEST(ShelfMark, EmptyCodeAndMissingParts) {
  // No author and no title: the class part and one blank.
  const Added a = added_fields({{"101", "  \x1F" "aita"}});
  EXPECT_EQ(a.f021, "^b^n^c ^mA^p\x1E");
  EXPECT_EQ(a.f022, " \x1E");
}

// Today's exports give field 676 as $a $9 $v: the class's description in $9.
TEST(ShelfMark, ClassFromTodaysExports) {
  struct Case {
    const char* field;  // 676
    const char* f016;   // its output field
    const char* class_part;
  } cases[] = {
      {"  \x1F" "a759.5\x1F" "9PITTURA. ITALIA\x1F" "v21", "759.5 - PITTURA. ITALIA (21 ed.)\x1E", "759.5"},
      // With a $c, a $9 stays as it is.
      {"  \x1F" "a853\x1F" "cNarrativa\x1F" "9X\x1F" "v21", "853 - Narrativa\x1F" "9X (21 ed.)\x1E", "853"},
      // A $9 before $a goes with what precedes $a; each later $9 is read as $c.
      {"  \x1F" "9Y\x1F" "a945\x1F" "9STORIA\x1F" "9ITALIA", "945 - STORIA - ITALIA ed.)\x1E", "945"},
      // No $c and no $9: the class part is empty, as before.
      {"  \x1F" "a945.08\x1F" "v21", "945.08 (21 ed.)\x1E", ""},
      // SBN's "075." is 075 on the label (one final full stop goes); field 016 keeps it.
      {"  \x1F" "a075.\x1F" "9MUSEI\x1F" "v21", "075. - MUSEI (21 ed.)\x1E", "075"},
      {"  \x1F" "a075..\x1F" "cX", "075.. - X ed.)\x1E", "075."},
  };
  for (const Case& c : cases) {
    const std::string record = testing::unimarc_record({{"676", c.field}});
    RecordVariables rec;
    testing::CollectedElements put;
    ASSERT_TRUE(read_leader_and_directory(record, rec));
    map_directory_entries(record, rec, put);
    ASSERT_EQ(put.ISISDATI.size(), 1u);
    EXPECT_EQ(put.ISISDATI[0], c.f016) << c.field;
    EXPECT_EQ(rec.parts.COLLOC1, c.class_part) << c.field;
  }
}

// The author part comes from the field of the highest responsibility, the first of its rank: a
// translator, an editor or an illustrator (702) never names the book. A book whose author fields
// are all secondary is shelved under its title, as one without any: class, one blank, title.
TEST(ShelfMark, AuthorOfTheHighestResponsibilityOrTheTitle) {
  const auto author = [](const char* tag, const char* name) {
    return InputField{tag, std::string(" 1\x1F" "a") + name + "\x1F" "3IT\\ICCU\\X"};
  };
  struct Case {
    std::vector<InputField> fields;
    const char* expected;  // field 022
  } cases[] = {
      {{author("700", "Kafka, Franz"), author("702", "Franchetti, Primo")}, " KAF AGR\x1E"},
      {{author("702", "Franchetti, Primo"), author("700", "Kafka, Franz")}, " KAF AGR\x1E"},
      {{author("702", "Bianchi"), author("701", "Rossi"), author("712", "Ente")}, " ROS AGR\x1E"},
      {{author("701", "Rossi"), author("701", "Verdi")}, " ROS AGR\x1E"},  // the first of a rank
      {{author("722", "Famiglia"), author("710", "Accademia"), author("700", "Dante")}, " ACC AGR\x1E"},
          // Without a $3 after $a the name is kept (cut before $4): it counts.
      {{{"700", " 1\x1F" "aKafka"}, author("702", "Franchetti")}, " KAF AGR\x1E"},
      // Editors, translators, a family: under the title.
      {{author("712", "Ente"), author("702", "Bianchi")}, " AGR\x1E"},
      {{author("722", "Famiglia")}, " AGR\x1E"},
      {{}, " AGR\x1E"},
      // A field whose stored text is its lone terminator, or blank, gives no name.
      {{{"700", "  "}, {"701", "   \x1F" "3X"}, author("702", "Franchetti")}, " AGR\x1E"},
      // A 700 without $a still counts: its letters (none here) and then the title's.
      {{{"700", " 1\x1F" "3X"}, author("702", "Franchetti")}, "  AGR\x1E"},
  };
  for (Case& c : cases) {
    c.fields.push_back({"200", "1 \x1F" "aAgrigento romana\x1F" "fa cura di Bianchi"});
    EXPECT_EQ(added_fields(c.fields).f022, c.expected) << c.expected;
  }
  // A title with no letter or digit leaves the class part and one blank.
  EXPECT_EQ(added_fields({{"676", "  \x1F" "a937\x1F" "cX"}, {"200", "1 \x1F" "a..."}}).f022, "937 \x1E");
}

// Each record's shelf mark comes from that record alone, through the whole conversion too.
TEST(ShelfMark, NothingCarriesFromRecordToRecord) {
  RecordVariables rec;
  std::string out;
  const std::string full = testing::unimarc_record(
      {{"676", "  \x1F" "a945.08\x1F" "cStoria"}, kAuthor, {"200", "1 \x1F" "aAlfa"}});
  const ConversionSettings isismarc{"", Target::IsisMarc};
  ASSERT_EQ(AREE(full, isismarc, rec, out), AreeOutcome::Written);
  EXPECT_NE(out.find("945.08 SCR ALF\x1E"), std::string::npos);
  out.clear();
  const std::string bare = testing::unimarc_record({{"101", "  \x1F" "aita"}, {"200", "1 "}});
  ASSERT_EQ(AREE(bare, isismarc, rec, out), AreeOutcome::Written);
  EXPECT_NE(out.find("^b^n^c ^mA^p\x1E \x1E"), std::string::npos);
  EXPECT_EQ(out.find("945.08"), std::string::npos);
}

// Each part is the first three letters or digits of its text, in capitals for Latin letters,
// never past its subfield: what a cataloguer writes on the label.
TEST(ShelfMark, ThreeLettersOrDigitsOfEachPart) {
  struct Case {
    const char* author;  // subfield a of field 700 (followed by its $3)
    const char* title;   // field 200 from subfield a on
    const char* expected;
  } cases[] = {
      {"V\xC3\xA1zquez Montalb\xC3\xA1n, Manuel", "\x1F" "aPepe Carvalho", " VAZ PEP\x1E"},
      {"Hofstadter", "\x1F" "aG\xC3\xB6" "del, Escher, Bach", " HOF GOD\x1E"},
      {"H\xC3\xB8" "eg, Peter", "\x1F" "aIl senso di Smilla", " HOE ILS\x1E"},   // a fixed stand-in
      {"O\xCA\xBC" "Brian, Patrick", "\x1F" "aMaster", " OBR MAS\x1E"},       // a modifier letter
      {"O'Brian", "\x1F" "a\xC2\x88" "Il \xC2\x89" "53 poesie", " OBR 53P\x1E"},  // punctuation, digits
      {"De Carlo, Andrea", "\x1F" "aPi\xC3\xB9 che amiche", " DEC PIU\x1E"},
      {"D\xCA\xBC Orta", "\x1F" "a\xC3\x88 una vita che ti aspetto", " DOR EUN\x1E"},
      {"Vol\xC3\xB2", "\x1F" "aC\xCC\x8C" "apek", " VOL CAP\x1E"},  // a mark stored apart
      {"\xC3\x86sop", "\x1F" "aStra\xC3\x9F" "e", " AES STR\x1E"},  // each stand-in letter counts
      {"Gro\xC3\x9F", "\x1F" "a\xC3\x9F" "e", " GRO SSE\x1E"},
      {"\xD0\x9F\xD1\x83\xD1\x88\xD0\xBA\xD0\xB8\xD0\xBD", "\x1F" "a\xCE\xB1\xCE\xB2", " \xD0\x9F\xD1\x83\xD1\x88 \xCE\xB1\xCE\xB2\x1E"},
      {"\xC5\x8B" "a", "\x1F" "a\xC7\xBF" "ra", " \xC5\x8B" "A ORA\x1E"},  // ŋ as it is; ǿ through ø
      // Short names stop at their subfield, never taking the next one.
      {"Li", "\x1F" "aIo", " LI IO\x1E"},
      {"Li\x1F" "bMing", "\x1F" "aUn \xC2\x89" "A\x1F" "eB", " LI A\x1E"},
      // Bytes of no well-formed letter, symbols and emoji are skipped.
      {"\xC3" "AB\x80" "c", "\x1F" "a\xC2\xA9 1965 \xF0\x9F\x93\x9A" "x", " ABC 196\x1E"},
      {"\xE2\x80\x9C" "Ab\xE2\x80\x9D", "\x1F" "a...", " AB \x1E"},
  };
  for (const Case& c : cases) {
    const Added a = added_fields({{"700", std::string(" 1\x1F" "a") + c.author + "\x1F" "3X"},
                                  {"200", std::string("1 ") + c.title}});
    EXPECT_EQ(a.f022, c.expected) << c.author << " / " << c.title;
  }
}

}  // namespace
}  // namespace convela
