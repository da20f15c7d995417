// Characters the target code lacks: their stand-ins in both forms, the marks after a Latin letter,
// and the characters that stay and are named.
#include <gtest/gtest.h>

#include "record/lacking_characters.h"
#include "record/trasformazioni.h"

namespace convela {
namespace {

struct Converted {
  std::string text;
  std::string named;  // the named characters, one blank between, "..." after the tenth
};

Converted convert(const std::string& field, Target target) {
  Converted c;
  UnshownCharacters unshown;
  TRASFORMAZIONI(field, target, c.text, unshown);
  for (size_t k = 0; k < unshown.size(); ++k) c.named += (k > 0 ? " " : "") + std::string(unshown[k]);
  if (unshown.more()) c.named += " ...";
  return c;
}

TEST(LackingCharacters, StandInsInBothForms) {
  struct Case {
    const char* input;
    const char* isismarc;
    const char* cdsisis;
  } cases[] = {
      // Letters that Unicode decomposes: the bare letter, or the letter with its first mark where
      // the two make a letter of the table.
      {"\xC4\x8D" "apek", "capek", "capek"},                      // č
      {"\xC4\x81\xC5\x91", "ao", "ao"},                           // ā ő
      {"\xC7\x98", "\xFC", "\x81"},                               // ǘ: ü, then its acute goes
      {"\xC7\xBB", "a", "a"},                                     // ǻ: the ring is no mark of the table
      {"\xC7\xBF", "\xF8", "o"},                                  // ǿ: ø, which CDS/ISIS lacks in turn
      {"\xE1\xBB\x87", "e", "e"},                                 // ệ: the dot below comes first
      // ISO 8859-1 for IsisMarc; the fixed stand-ins for CDS/ISIS.
      {"\xC3\xA6\xC3\x86\xC3\xB8\xC3\x98", "\xE6\xC6\xF8\xD8", "aeAEoO"},
      {"\xC3\x9F\xC3\xBE\xC3\x9E\xC3\xB0\xC3\x90", "\xDF\xFE\xDE\xF0\xD0", "ssthTHdD"},
      {"\xC3\xA5\xC3\xBD\xC3\xBF", "\xE5\xFD\xFF", "ayy"},
      {"20\xC2\xA0" "cm", "20\xA0" "cm", "20 cm"},
      {"\xC2\xAB" "a\xC2\xBB", "\xAB" "a\xBB", "\"a\""},
      {"\xC2\xA9 \xC2\xB0", "\xA9 \xB0", "\xC2\xA9 \xC2\xB0"},    // CDS/ISIS has none: they stay
      // The fixed stand-ins of both forms.
      {"\xC5\x82\xC5\x81\xC4\x91\xC4\x90\xC4\xA7\xC4\xA6\xC4\xB1\xC5\x93\xC5\x92", "lLdDhHioeOE", "lLdDhHioeOE"},
      {"\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9A\xE2\x80\x9B\xCA\xBC\xCA\xBB\xE2\x80\xB2", "'''''''", "'''''''"},
      {"\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x9E\xE2\x80\xB3", "\"\"\"\"", "\"\"\"\""},
      {"\xE2\x80\x90\xE2\x80\x91\xE2\x80\x92\xE2\x80\x93\xE2\x80\x94\xE2\x80\x95", "------", "------"},
      {"fine\xE2\x80\xA6", "fine...", "fine..."},
      // Marks after a Latin letter go, the whole run of them, also after a letter the table has;
      // after anything else they stay.
      {"c\xCC\x8C" "a\xCC\x84\xCC\x81", "ca", "ca"},
      {"\xC3\xA8\xCC\x81", "\xE8", "\x8A"},
      {"1\xCC\x81", "1\xCC\x81", "1\xCC\x81"},
      // Greek, Cyrillic and symbols stay as they are.
      {"\xCE\xB1\xD0\x96\xE2\x80\xA0", "\xCE\xB1\xD0\x96\xE2\x80\xA0", "\xCE\xB1\xD0\x96\xE2\x80\xA0"},
      // Next to the steps: a stand-in blank is no blank the steps would move or take away.
      {"a\xC2\xA0\xC2\x88" "b", "a\xA0<b", "a <b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(convert(c.input, Target::IsisMarc).text, c.isismarc) << c.input;
    EXPECT_EQ(convert(c.input, Target::CdsIsis).text, c.cdsisis) << c.input;
  }
}

TEST(LackingCharacters, NamedOnceInOrderTheFirstTen) {
  EXPECT_EQ(convert("\xC2\xA9 \xCE\xB1\xC2\xA9\xCE\xB2 \xCE\xB1", Target::CdsIsis).named,
            "\xC2\xA9 \xCE\xB1 \xCE\xB2");
  EXPECT_EQ(convert("\xC2\xA9 \xCE\xB1", Target::IsisMarc).named, "\xCE\xB1");
  // Stand-ins and dropped marks are not named; a mark after a blank is.
  EXPECT_EQ(convert("\xC4\x8D\xC3\xA6 \xCC\x81", Target::CdsIsis).named, "\xCC\x81");
  // Bytes that are not UTF-8 pass as they are, unnamed.
  EXPECT_EQ(convert("\xE8\x80", Target::CdsIsis).named, "");
  std::string greek;
  for (char32_t c = U'\u03B1'; c < U'\u03B1' + 10; ++c) greek += "\xCE" + std::string(1, static_cast<char>(0xB1 + (c - U'\u03B1')));
  EXPECT_EQ(convert(greek, Target::IsisMarc).named.ends_with("..."), false);  // exactly ten
  EXPECT_EQ(convert(greek + "\xCE\xBB", Target::IsisMarc).named,
            convert(greek, Target::IsisMarc).named + " ...");
}

// Fields made only of ASCII and the table's letters give the bytes of the steps alone.
TEST(LackingCharacters, PlainAndTableLettersAsBefore) {
  const std::string field = "\x1F" "aCitt\xC3\xA0 \xC3\xA8 [perch\xC3\xA9] \xC2\x88Il \xC2\x89" "caf\xC3\xA8\x1E";
  EXPECT_EQ(convert(field, Target::IsisMarc).text, "^aCitt\xE0 \xE8 ||perch\xE9|<Il >caf\xE8\x1E");
  EXPECT_EQ(convert(field, Target::CdsIsis).text, "^aCitt\x85 \x8A [perch\x82]<Il >caf\x8A\x1E");
  for (const Target target : {Target::IsisMarc, Target::CdsIsis}) EXPECT_EQ(convert(field, target).named, "");
}

TEST(LackingCharacters, LatinLetters) {
  for (const char32_t c : {U'a', U'Z', U'\u00E6', U'\u0142', U'\u0250', U'\u1E0D'}) EXPECT_TRUE(is_latin_letter(c)) << static_cast<unsigned>(c);
  for (const char32_t c : {U'1', U' ', U'\u00AA', U'\u03B1', U'\u0416', U'\u0301'}) EXPECT_FALSE(is_latin_letter(c)) << static_cast<unsigned>(c);
}

// The leads whose two-byte characters the conversion keeps and names without looking further:
// each of their characters is one that has no stand-in in either form, is no Latin letter and no
// mark. Greek and Cyrillic are among them; the Latin blocks, the marks and C2/C3 are not.
TEST(LackingCharacters, LeadsKeptAndNamedHoldNoCharacterWithAStandIn) {
  std::string kept;
  for (unsigned lead = 0xC0; lead <= 0xDF; ++lead) {
    if (!kept_and_named(static_cast<unsigned char>(lead))) continue;
    kept += static_cast<char>(lead);
    for (char32_t code = (lead & 0x1F) << 6; code < ((lead & 0x1F) << 6) + 0x40; ++code) {
      char room[8];
      EXPECT_EQ(stand_in(code, Target::IsisMarc, room), nullptr) << static_cast<unsigned>(code);
      EXPECT_EQ(stand_in(code, Target::CdsIsis, room), nullptr) << static_cast<unsigned>(code);
      EXPECT_FALSE(is_latin_letter(code)) << static_cast<unsigned>(code);
      EXPECT_FALSE(is_combining_diacritic(code)) << static_cast<unsigned>(code);
    }
  }
  for (const char lead : std::string("\xCE\xCF\xD0\xD1\xD2\xD3")) EXPECT_NE(kept.find(lead), std::string::npos);
  for (const char lead : std::string("\xC2\xC3\xC4\xC5\xC9\xCC\xCD")) EXPECT_EQ(kept.find(lead), std::string::npos);
  // A Cyrillic word with a mark after it, a Greek letter cut short, and Latin around them.
  const std::string field = "\x1F" "a\xD0\x96\xD0\xB8\xCC\x81\xCE\xB1\xC4\x8D\xCE\x1E";
  for (const Target target : {Target::IsisMarc, Target::CdsIsis}) {
    const Converted c = convert(field, target);
    EXPECT_EQ(c.text, "^a\xD0\x96\xD0\xB8\xCC\x81\xCE\xB1" "c\xCE\x1E");
    EXPECT_EQ(c.named, "\xD0\x96 \xD0\xB8 \xCC\x81 \xCE\xB1");
  }
}

}  // namespace
}  // namespace convela
