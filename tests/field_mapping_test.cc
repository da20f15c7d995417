#include <gtest/gtest.h>

#include "record/field_mapping.h"
#include "record/leader_directory.h"
#include "support/collected_elements.h"
#include "support/record_builder.h"

namespace convela {
namespace {

using testing::InputField;
using testing::unimarc_record;

struct Mapped {
  testing::CollectedElements elements;  // as the mapping put them
  long long NNSOG = 0;
  ShelfMarkParts parts;
};

// Reads and maps one record; returns what the mapping put, for inspection.
Mapped mapped(const std::vector<InputField>& fields) {
  const std::string record = unimarc_record(fields);
  RecordVariables rec;
  Mapped result;
  EXPECT_TRUE(read_leader_and_directory(record, rec));
  map_directory_entries(record, rec, result.elements);
  result.NNSOG = rec.NNSOG;
  result.parts = rec.parts;
  return result;
}

struct MappingCase {
  const char* tag;
  const char* field;     // as in the record, without its terminator
  const char* out_tag;   // nullptr: dropped
  const char* data;      // expected element, terminator included
};

TEST(FieldMapping, TagsAndRulesOfTheTable) {
  const MappingCase cases[] = {
      // Whole-field rule: blank indicators go, a non-blank first indicator stays.
      {"205", "  \x1F" "a2. ed", "002", "\x1F" "a2. ed\x1E"},
      {"205", "1 \x1F" "a2. ed", "002", "1 \x1F" "a2. ed\x1E"},
      {"210", "  \x1F" "aFirenze\x1F" "cGiunti", "004", "\x1F" "aFirenze\x1F" "cGiunti\x1E"},
      {"215", "  \x1F" "a123 p.", "005", "\x1F" "a123 p.\x1E"},
      {"300", "  \x1F" "aNota", "007", "\x1F" "aNota\x1E"},
      {"326", "  \x1F" "aNota", "007", "\x1F" "aNota\x1E"},
      // Title rule: from subfield a on.
      {"200", "1 \x1F" "aCasa\x1F" "fdi Rossi", "001", "\x1F" "aCasa\x1F" "fdi Rossi\x1E"},
      {"200", "1 xx", "001", "1 xx\x1E"},  // no subfield a: the whole field
      // Series rule.
      {"410", " 1\x1F" "aCollana\x1F" "v3", "006", "\x1F" "aCollana\x1F" "v3\x1E"},
      {"410", " 0\x1F" "1001X\x1F" "aCollana\x1F" "112001Y", "006", "\x1F" "aCollana\x1E"},
      // ISBN rule: after subfield a, 1F b a space, no trimming.
      {"010", "  \x1F" "a88-04\x1F" "bril.\x1F" "dEUR 10", "008", "88-04 ril.\x1F" "dEUR 10\x1E"},
      {"010", "  x", "008", " x\x1E"},  // no subfield a: from the second byte
      // Author rule.
      {"700", " 1\x1F" "aRossi\x1F" "bMario\x1F" "3IT\\ICCU\\1\x1F" "4070", "009",
       "\x1F" "aRossi\x1F" "bMario\x1E"},
      // Without a $3 after $a: cut before the relator code $4, else the name whole.
      {"700", " 1\x1F" "aRossi", "009", "\x1F" "aRossi\x1E"},
      {"700", " 1\x1F" "3X\x1F" "aRossi\x1F" "bMario\x1F" "4070", "009", "\x1F" "aRossi\x1F" "bMario\x1E"},
      {"701", " 1\x1F" "aRossi \x1F" "4070", "012", "\x1F" "aRossi \x1E"},
      {"720", " 1\x1F" "aRossi\x1F" "3X", "009", "\x1F" "aRossi\x1E"},
      {"701", " 1\x1F" "aA\x1F" "3X", "012", "\x1F" "aA\x1E"},
      {"702", " 1\x1F" "aA\x1F" "3X", "012", "\x1F" "aA\x1E"},
      {"721", " 1\x1F" "aA\x1F" "3X", "012", "\x1F" "aA\x1E"},
      {"722", " 1\x1F" "aA\x1F" "3X", "012", "\x1F" "aA\x1E"},
      {"710", "02\x1F" "aEnte\x1F" "3X", "010", "\x1F" "aEnte\x1E"},
      {"711", "02\x1F" "aEnte\x1F" "3X", "013", "\x1F" "aEnte\x1E"},
      {"712", "02\x1F" "aEnte\x1F" "3X", "013", "\x1F" "aEnte\x1E"},
      // Classification rule.
      {"676", "  \x1F" "a853.914\x1F" "v21", "016", "853.914 (21 ed.)\x1E"},
      {"676", "  \x1F" "a853.914\x1F" "cNarrativa\x1F" "v21", "016",
       "853.914 - Narrativa (21 ed.)\x1E"},
      {"676", "  \x1F" "a853.914", "016", "853.914 ed.)\x1E"},
      // Linked-title rule.
      {"463", " 1\x1F" "1001X\x1F" "aVol. 1\x1F" "1200Y\x1F" "3Z", "017", "Vol. 1\x1E"},
      {"464", " 1\x1F" "aVol. 1\x1F" "1200Y", "017", "Vol. 1\x1E"},
      // Today's exports: the volume's own fields embedded, with no $3.
      {"463", " 1\x1F" "1001LO1\x1F" "12001 \x1F" "a Don Camaleo\x1F" "fCurzio Malaparte ", "017",
       "Don Camaleo\x1F" "fCurzio Malaparte \x1E"},
      {"463", " 1\x1F" "aVol. 1\x1F" "3Z\x1F" "1200Y", "017", "\x1E"},
      // Code-list rule.
      {"101", "0 \x1F" "aita\x1F" "aeng", "018", "ita - eng\x1E"},
      {"102", "  \x1F" "aIT\x1F" "bFI", "019", "IT\x1F" "bFI\x1E"},
      // Dropped tags.
      {"327", "  \x1F" "ax", nullptr, nullptr},
      {"599", "  \x1F" "ax", nullptr, nullptr},
      {"608", "  \x1F" "ax", nullptr, nullptr},
      {"703", "  \x1F" "ax", nullptr, nullptr},
      {"730", "  \x1F" "ax", nullptr, nullptr},
      {"461", "  \x1F" "ax", nullptr, nullptr},
      {"001", "IT\\ICCU\\X", nullptr, nullptr},
      {"20", "  \x1F" "ax", nullptr, nullptr},
  };
  for (const MappingCase& c : cases) {
    const testing::CollectedElements put = mapped({{c.tag, c.field}}).elements;
    if (c.out_tag == nullptr) {
      EXPECT_TRUE(put.ISISTAG.empty()) << c.tag;
    } else {
      ASSERT_EQ(put.ISISTAG.size(), 1u) << c.tag;
      EXPECT_EQ(put.ISISTAG[0], c.out_tag) << c.tag << " " << c.field;
      EXPECT_EQ(put.ISISDATI[0], c.data) << c.tag << " " << c.field;
    }
  }
}

TEST(FieldMapping, SubjectsNumberedWithinTheRecord) {
  const Mapped m = mapped(
      {{"606", "  \x1F" "aStoria\x1F" "xFonti\x1F" "xSec. 19\x1F" "2FIR\x1F" "3CFIC1"},
            {"600", "  \x1F" "aRossi\x1F" "yItalia\x1F" "2FIR"},
            {"607", "  \x1F" "aFirenze"},  // no subfield 2: the lone terminator
            {"601", "  \x1F" "aEnte\x1F" "2FIR"}});
  ASSERT_EQ(m.elements.ISISDATI.size(), 4u);
  EXPECT_EQ(m.elements.ISISTAG[0], "015");
  EXPECT_EQ(m.elements.ISISDATI[0], "^N1^1Storia^2Fonti^3Sec. 19\x1E");
  EXPECT_EQ(m.elements.ISISDATI[1], "^N2^1Rossi\x1F" "yItalia\x1E");
  EXPECT_EQ(m.elements.ISISDATI[2], "\x1E");
  EXPECT_EQ(m.elements.ISISDATI[3], "^N4^1Ente\x1E");
  EXPECT_EQ(m.NNSOG, 4);
}

TEST(FieldMapping, ShelfMarkPartsTakeTheLastClassAndTitle) {
  const ShelfMarkParts parts = mapped({{"676", "  \x1F" "a945.08\x1F" "cStoria"},
                                       {"700", " 1\x1F" "aRossi\x1F" "3X"},
                                       {"702", " 1\x1F" "aVerdi\x1F" "3Y"},
                                       {"200", "1 \x1F" "aLibro"},
                                       {"676", "  \x1F" "a853\x1F" "cNarrativa"}}).parts;
  EXPECT_EQ(parts.COLLOC1, "853");
  EXPECT_EQ(parts.COLLOC2, "ROS");  // the author, not the later secondary responsibility
  EXPECT_EQ(parts.COLLOC3, "LIB");
}

}  // namespace
}  // namespace convela
