#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <utility>

#include "record/letter_table.h"
#include "record/trasformazioni.h"
#include "support/whole_text_replace.h"
#include "text/text.h"

namespace convela {
namespace {

std::string convert(const std::string& text, const char* option) {
  std::string out = "kept";  // the conversion appends
  TRASFORMAZIONI(text, target_of(option), out);
  EXPECT_EQ(out.substr(0, 4), "kept");
  return out.substr(4);
}

struct Case {
  const char* input;
  const char* isismarc;
  const char* cdsisis;
};

TEST(Trasformazioni, WorkedExamplesBothTargets) {
  const Case cases[] = {
      {"\xC2\x88Il\xC2\x89 nome\x1E", "<Il >nome\x1E", "<Il >nome\x1E"},
      {"\xC2\x88Il \xC2\x89nome\x1E", "<Il >nome\x1E", "<Il >nome\x1E"},
      {"a  \xC2\x88" "b", "a <b", "a <b"},
      {"a < b > c", "a<b  >c", "a<b  >c"},
      {"\x1F" "aab\x1F" "b, cd\x1E", "^aab^bcd\x1E", "^aab^bcd\x1E"},
      {"[ab]", "||ab|", "[ab]"},
      {"citt\xC3\xA0", "citt\xE0", "citt\x85"},
      // Texts without any listed sequence pass unchanged, the terminator included.
      {"Plain text 123 ()\x1E", "Plain text 123 ()\x1E", "Plain text 123 ()\x1E"},
      {"x >  y", "x  > y", "x  > y"},
      {"^b, already", "^balready", "^balready"},
      {"[[[", "||||||", "[[["},
      // Letters without a row: ISO 8859-1 for IsisMarc, their stand-ins for CDS/ISIS; a C1
      // control (C2 98) stays.
      {"\xC3\x85\xC3\xA5\xC3\xBF\xC2\x98", "\xC5\xE5\xFF\xC2\x98", "Aay\xC2\x98"},
      {"\xC3\x9F", "\xDF", "ss"},
      {"\xC3\xA3\xC3\xB5\xC3\x87\xC3\x91", "\xE3\xF5\xC7\xD1", "\xE3\xF5\x80\xA5"},
      {"\xC3\x9C\xC3\xAD", "\xDC\xED", "\xDC\xA1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(convert(c.input, "0"), c.isismarc) << c.input;
    EXPECT_EQ(convert(c.input, " "), c.cdsisis) << c.input;
    EXPECT_EQ(convert(c.input, "1"), c.cdsisis) << c.input;
  }
}

TEST(Trasformazioni, EveryLetterRow) {
  // IsisMarc gives each letter its ISO 8859-1 code: the second UTF-8 byte plus 40.
  for (const LetterRow& row : kLetterTable) {
    const std::string letter = {'\xC3', static_cast<char>(row.second_byte)};
    EXPECT_EQ(convert(letter, "0"), std::string(1, static_cast<char>(row.second_byte + 0x40)));
    // The sharp s, which CDS/ISIS lacks, takes its stand-in.
    const std::string cds = row.cdsisis < 0 ? "ss" : std::string(1, static_cast<char>(row.cdsisis));
    EXPECT_EQ(convert(letter, " "), cds);
  }
}

// The common steps alone, for the run list's shelf mark, give what whole-text replacements in
// turn give, for texts with and without the bytes the steps look at.
TEST(Trasformazioni, CommonStepsAsWholeTextReplacements) {
  const char* const pieces[] = {"a", "Z", "1", " ", ",", "^", "b", "<", ">", "\x1F", "\xC2\x88", "\xC2\x89",
                                "\xC2", "\xC3\xA8", ".", "-"};
  const std::pair<const char*, const char*> steps[] = {{"\xC2\x88", "<"}, {"\xC2\x89", ">"}, {" <", "<"},
                                                       {"< ", "<"},         {"> ", " >"},        {"\x1F", "^"},
                                                       {"^b, ", "^b"}};
  std::mt19937 random(3012027);
  std::uniform_int_distribution<size_t> length(0, 14), pick(0, std::size(pieces) - 1);
  Text out, scratch;
  for (int n = 0; n < 100000; ++n) {
    Text text;
    for (size_t i = length(random); i > 0; --i) text += pieces[pick(random)];
    Text expected = text;
    for (const auto& [pattern, replacement] : steps) expected = replace_every(expected, pattern, replacement);
    common_steps(text, out, scratch);
    ASSERT_EQ(out, expected) << text;
  }
}

}  // namespace
}  // namespace convela
