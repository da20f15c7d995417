// The one-pass character conversion against the chain of whole-text replacements followed by the
// marked pass over the characters they leave: the same bytes, and the same characters named, for
// every input, ill-formed UTF-8 included; and no terminator or CR left unnoted.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "support/chained_trasformazioni.h"
#include "record/trasformazioni.h"
#include "support/test_files.h"

namespace convela {
namespace {

namespace fs = std::filesystem;

std::string in_hex(const std::string& text) {
  std::string hex;
  for (const unsigned char c : text) {
    const char digits[] = "0123456789ABCDEF";
    hex += digits[c >> 4];
    hex += digits[c & 15];
    hex += ' ';
  }
  return hex;
}

void expect_same(const std::string& text) {
  for (const Target target : {Target::CdsIsis, Target::IsisMarc}) {
    std::string out(conversion_room(text.size()), '\0');
    UnshownCharacters unshown;
    bool ends_inside = false;
    char* const first = out.data();
    out.resize(static_cast<size_t>(TRASFORMAZIONI(text, target, first, unshown, ends_inside) - first));
    const testing::ChainedResult expected = testing::chained_conversion(text, target);
    ASSERT_EQ(out, expected.text)
        << in_hex(text) << (target == Target::IsisMarc ? " IsisMarc" : " CDS/ISIS");
    // Without a terminator or CR noted, the output holds one only as its last byte.
    const size_t end = out.find_first_of("\x1E\x1D\r");
    ASSERT_TRUE(ends_inside || end == std::string::npos || end + 1 == out.size()) << in_hex(text);
    std::vector<std::string> named;
    for (size_t k = 0; k < unshown.size(); ++k) named.emplace_back(unshown[k]);
    const size_t shown = std::min(expected.unshown.size(), UnshownCharacters::kNamed);
    ASSERT_EQ(named, std::vector<std::string>(expected.unshown.begin(), expected.unshown.begin() + shown))
        << ::testing::PrintToString(text);
    ASSERT_EQ(unshown.more(), expected.unshown.size() > UnshownCharacters::kNamed);
  }
}

TEST(TrasformazioniDifferential, WhereOneStepFeedsTheNext) {
  for (const char* text : {
           "\xC3\x83\xA0",               // the C3 of row 4 pairs with A0: a with grave
           "\xC3\x83\x9F",               // ... with 9F: sharp s, for IsisMarc only
           "\xC3\x83\x83", "\xC3\x83\xC3\x83", "\xC3\x83\xC3\xA0", "\xC3\x83\xC3\x80",
           "\xC3\xC3\xA0", "\xC3", "\xC3\x83", "\xC2", "\xC2\xC2\x88\x89",
           "^b,> x",                     // the blank moved before ">" completes "^b, "
           "\x1F" "b,\xC2\x89 x", "< <", "<  <", "  <  ", "> > ", ">>  ", "^b, , ", "[\xC3]\xA0",
           "\xC2\x88 \xC2\x89 \xC2\x88", " \xC2\x88\xC2\x89 ", "a < b > c", "^^b, b, ",
           // Characters the steps leave, beside the bytes the steps act on.
           "\xC3\x83\xC4\x8D", "\xC3\x83\xA8\xCC\x81", "a\xC2\xA0<b", "^b,\xC2\xA0x", "> \xCC\x81",
           "\xC3\x82\xC3\xA1", "\x1F" "b\xCC\x81, x", "\xC3\xA8\xCC\x81\xCC\xA3x", "<\xCC\x81",
           "\xE2\x80\xC3\xA8\x80", "\xC5\xC3\xA8", "[\xE2\x80\x94]", "\xC2\xAB\xC2\x88" "a\xC2\xBB",
       }) {
    expect_same(text);
  }
}

TEST(TrasformazioniDifferential, RealRecordsAndFuzzSeeds) {
  std::vector<fs::path> files = testing::all_samples();
  for (const char* folder : {"seeds", "regressions"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(CONVELA_FUZZ_DIR) / folder)) {
      files.push_back(entry.path());
    }
  }
  for (const fs::path& file : files) expect_same(testing::read_file(file));
}

// Random texts made of pieces: the bytes the steps look at, whole characters that the steps leave
// (letters the target lacks, marks, quotes, symbols, Greek) and pieces of them, and plain letters.
TEST(TrasformazioniDifferential, RandomTextsWithCharactersTheTargetLacks) {
  const char* const pieces[] = {
      "\xC2\x88", "\xC2\x89", " ", " ", "<", ">", "\x1F", "^", "b", ",", "[", "]", "a", "e", "\x1E",
      "\xC3\xA8", "\xC3\x83", "\xC3\x9F", "\xC3\xA5", "\xC3\xB8", "\xC3\x86", "\xC2\xA0", "\xC2\xA9",
      "\xC2\xB0", "\xC2\xAB", "\xC2\xBB", "\xC4\x8D", "\xC4\x81", "\xC5\x91", "\xC7\x98", "\xC7\xBB",
      "\xC7\xBF", "\xC5\x82", "\xC5\x93", "\xCA\xBC", "\xE2\x80\x99", "\xE2\x80\x9C", "\xE2\x80\x94",
      "\xE2\x80\xA6", "\xCC\x81", "\xCC\x80", "\xCC\xA3", "\xCC\x8C", "\xCE\xB1", "\xD0\x96", "\xD0\xB8\xCF\x89", "\xD0",
      "\xF0\x9F\x93\x9A", "\xC7\xAF", "\xE1\xBB\x87", "\xC2", "\xE2\x80", "\x80", "\xA8", "\xCC",
      // Zero-width and direction marks, dropped; the modifier letters of transliteration.
      "\xE2\x80\x8B", "\xE2\x80\x8E", "\xE2\x80\xAE", "\xE2\x81\xA0", "\xEF\xBB\xBF",
      "\xCA\xB9", "\xCA\xBA", "\xCA\xBE", "\xCA\xBF",
      // Line ends and terminators, which an invisible character between them may join.
      "\r", "\n", "\x1D",
  };
  std::mt19937 random(1313);
  std::uniform_int_distribution<size_t> length(0, 24), pick(0, std::size(pieces) - 1);
  std::string text;
  for (int n = 0; n < 300000; ++n) {
    text.clear();
    for (size_t i = length(random); i > 0; --i) text += pieces[pick(random)];
    expect_same(text);
    if (HasFatalFailure()) return;
  }
}

// Random texts drawn mostly from the bytes the steps look at, so that the steps meet often: short
// dense texts, and longer ones where runs of plain letters, copied in bulk, end at every position.
TEST(TrasformazioniDifferential, RandomTexts) {
  const unsigned char alphabet[] = {0xC2, 0xC3, 0xC3, 0x88, 0x89, 0x83, 0xA0, 0x9F, 0x80, 0xBC,
                                    ' ',  ' ',  '<',  '>',  0x1F, '^',  'b',  ',',  '[',  ']',
                                    'a',  0x1E, 0x1D};
  struct Draw {
    int longest;
    int plain_percent;  // how often a plain letter is drawn instead
  };
  for (const Draw draw : {Draw{16, 0}, Draw{64, 40}, Draw{64, 85}}) {
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> length(0, draw.longest), pick(0, sizeof alphabet),
        any(0, 255), percent(0, 99);
    std::string text;
    for (int n = 0; n < 1000000; ++n) {
      text.clear();
      for (int i = length(random); i > 0; --i) {
        if (percent(random) < draw.plain_percent) {
          text += static_cast<char>('c' + i % 20);
          continue;
        }
        const int k = pick(random);
        text += static_cast<char>(k == sizeof alphabet ? any(random) : alphabet[k]);
      }
      expect_same(text);
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace convela
