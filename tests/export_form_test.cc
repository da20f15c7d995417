// Today's national-catalogue exports: the non-sorting marks C2 98 / C2 9C and letters stored
// decomposed reach the catalogue exactly as the classic form would.
#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "record/export_form.h"
#include "record/letter_table.h"
#include "record/whole_record_look.h"
#include "text/utf8.h"
#include "support/record_builder.h"
#include "support/test_files.h"

namespace convela {
namespace {

// The canonical decompositions (Unicode NFD) of the 48 letters of the character table that have
// one, in table order.
const char* const kDecomposed[48] = {
    "A\xCC\x80", "A\xCC\x81", "A\xCC\x82", "A\xCC\x83", "A\xCC\x88", "C\xCC\xA7", "E\xCC\x80",
    "E\xCC\x81", "E\xCC\x82", "E\xCC\x88", "I\xCC\x80", "I\xCC\x81", "I\xCC\x82", "I\xCC\x88",
    "N\xCC\x83", "O\xCC\x80", "O\xCC\x81", "O\xCC\x82", "O\xCC\x83", "O\xCC\x88", "U\xCC\x80",
    "U\xCC\x81", "U\xCC\x82", "U\xCC\x88", "a\xCC\x80", "a\xCC\x81", "a\xCC\x82", "a\xCC\x83",
    "a\xCC\x88", "c\xCC\xA7", "e\xCC\x80", "e\xCC\x81", "e\xCC\x82", "e\xCC\x88", "i\xCC\x80",
    "i\xCC\x81", "i\xCC\x82", "i\xCC\x88", "n\xCC\x83", "o\xCC\x80", "o\xCC\x81", "o\xCC\x82",
    "o\xCC\x83", "o\xCC\x88", "u\xCC\x80", "u\xCC\x81", "u\xCC\x82", "u\xCC\x88"};

std::string titled(const std::string& title) {
  return testing::unimarc_record({{"200", "1 \x1F" "a" + title + "\x1F" "fdi Autore"},
                                  {"700", " 1\x1F" "a" + title + "\x1F" "3X"}});
}

// Every decomposed letter converts, in both forms, to the very bytes of its precomposed letter:
// in the title, the author and the shelf mark taken from them.
TEST(ExportForm, DecomposedLetterGivesThePrecomposedBytes) {
  for (size_t row = 0; row < 48; ++row) {
    const std::string precomposed = {'\xC3', static_cast<char>(kLetterTable[row].second_byte)};
    for (const char* option : {"0", " "}) {
      EXPECT_EQ(testing::converted_alone(titled(std::string(kDecomposed[row]) + "ra"), "B", option),
                testing::converted_alone(titled(precomposed + "ra"), "B", option))
          << "row " << row + 1 << " option '" << option << "'";
    }
  }
}

TEST(ExportForm, WhatIsLeftAsItIs) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"\xC2\x98" "La \xC2\x9C" "casa", "\xC2\x88" "La \xC2\x89" "casa"},
      {"c\xCC\x8C" "apek", "c\xCC\x8C" "apek"},                // c with caron: not in the table
      {"y\xCC\x88", "y\xCC\x88"},                             // y with diaeresis: not in the table
      {"A\xCC\x8A", "A\xCC\x8A"},                             // A with ring: not in the table
      {"e\xCC\x80\xCC\x81", "\xC3\xA8\xCC\x81"},              // a second mark stays
      {"1\xCC\x80 \xCC\x80", "1\xCC\x80 \xCC\x80"},           // no base letter
      {"e\xCC", "e\xCC"},                                     // cut short at the end
      {"\xC2\x88" "Il \xC2\x89" "Caf\xC3\xA9\x1E", "\xC2\x88" "Il \xC2\x89" "Caf\xC3\xA9\x1E"},
      {"\xC3\x98\xC2\x9D\xC2", "\xC3\x98\xC2\x9D\xC2"},
  };
  for (const Case& c : cases) EXPECT_EQ(in_classic_form(c.in), c.out) << c.in;
}

// A real SBNweb record: "<Il >successo" in the title, the shelf mark's title part after the
// article, "Cerè" (stored e CC 80) as one byte in the author field, and the author part from the
// author (700 Camenar), not from the preface's writer (702 Cerè).
TEST(ExportForm, RealSbnRecordWithMarksAndDecomposedLetters) {
  const std::string record = testing::sample("sbn-bncf-sbnweb/bncf-sbnweb-0002.mrc");
  const std::string mrc = testing::converted_alone(record, "VDPN", "0");
  EXPECT_NE(mrc.find("^a<Il >successo adesso^e"), std::string::npos);
  EXPECT_NE(mrc.find("^aCer\xE8^bRoberto"), std::string::npos);
  EXPECT_NE(mrc.find("\x1E^bVDPN^n^c CAM SUC^mA^p\x1E CAM SUC\x1E\x1D"), std::string::npos);
  EXPECT_EQ(mrc.find('\xCC'), std::string::npos);
  EXPECT_EQ(mrc.find("\xC2\x98"), std::string::npos);
  const std::string iso = testing::converted_alone(record, "VDPN", " ");
  EXPECT_NE(iso.find("Cer\x8A"), std::string::npos);  // e with grave for CDS/ISIS
}

// A record whose export form stands in some of its fields only: each field converts as its
// classic form would, wherever in the record the changed characters stand (the first field, the
// last, two fields apart, the record's last byte before its terminator), and the other fields as
// stored.
TEST(ExportForm, OnlySomeFieldsInTheExportForm) {
  const std::string marked = "\xC2\x98" "Il \xC2\x9C" "nome e\xCC\x81";
  const std::string classic = "\xC2\x88" "Il \xC2\x89" "nome \xC3\xA9";
  const auto record = [](const std::string& title, const std::string& note, const std::string& last) {
    return testing::unimarc_record({{"001", "IT\\ICCU\\TO0\\0000001"},
                                    {"200", "1 \x1F" "a" + title},
                                    {"210", "  \x1F" "aRoma"},
                                    {"300", "  \x1F" "a" + note},
                                    {"676", "  \x1F" "a853.914" + last}});
  };
  const std::string plain = "Note";
  for (const char* option : {"0", " "}) {
    for (const auto& [title, note, last] : {std::tuple{marked, plain, std::string()},
                                            std::tuple{plain, marked, std::string()},
                                            std::tuple{marked, plain, std::string("e\xCC\x81")},
                                            std::tuple{plain, plain, std::string("e\xCC\x81")}}) {
      const auto to_classic = [&](const std::string& t) { return t == marked ? classic : t; };
      const std::string last_classic = last.empty() ? last : std::string("\xC3\xA9");
      EXPECT_EQ(testing::converted_alone(record(title, note, last), "VDPN", option),
                testing::converted_alone(record(to_classic(title), to_classic(note), last_classic), "VDPN", option))
          << option << " " << title << " " << note << " " << last;
    }
  }
}

// The look at the whole record against the character-by-character reading it stands for: texts
// of ASCII, two-byte characters (the ones to change among them), longer ones and bytes of none,
// drawn so that every kind meets the edges of the sixteen-byte steps; and every real record.
TEST(ExportForm, WholeRecordLookAsEveryCharacterReadInTurn) {
  const auto expected = [](std::string_view record) {
    std::size_t first = record.size(), last = 0;
    const bool utf8 = is_well_formed_utf8(record, [&](std::size_t i) {
      if (!changes_in_classic_form(record, i)) return;
      first = std::min(first, i);
      last = i;
    });
    if (!utf8) return WholeRecordLook{false, 0, record.size()};
    return WholeRecordLook{true, first, first < record.size() ? last + 1 : first};
  };
  const auto check = [&](const std::string& text) {
    const WholeRecordLook want = expected(text);
    const WholeRecordLook got = look_at_whole_record(text);
    ASSERT_EQ(std::tuple(got.utf8, got.classic_from, got.classic_to),
              std::tuple(want.utf8, want.classic_from, want.classic_to))
        << ::testing::PrintToString(text);
  };
  const char* const pieces[] = {"a", "a", "a", "a", "a", " ", "\x1E", "\xC3\xA8", "\xD0\x96", "\xC2\x88",
                                "\xC2\x98", "\xC2\x9C", "\xC2\x9F", "\xCC\x81", "\xCC", "\xC2", "\x98",
                                "\xDF\xBF", "\xE2\x80\x99", "\xF0\x9F\x93\x9A", "\xE2\x80", "\xC0\xAF",
                                "\xED\xA0\x80", "\xFF"};
  std::mt19937 random(34);
  std::uniform_int_distribution<size_t> length(0, 60), pick(0, std::size(pieces) - 1), rare(0, 9);
  for (int n = 0; n < 200000; ++n) {
    std::string text;
    for (size_t k = length(random); k > 0; --k) {
      const size_t p = pick(random);
      // Bytes of no character only now and then, so that most texts are UTF-8.
      text += p >= 20 && rare(random) != 0 ? "b" : pieces[p];
    }
    check(text);
    if (HasFatalFailure()) return;
  }
  for (const auto& file : testing::all_samples()) check(testing::read_file(file));
}

}  // namespace
}  // namespace convela
